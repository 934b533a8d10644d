// Shared set-up of the gear tests: the handbook fixture's running level (its
// press, tap and time helpers) with the HUD and the gear scenes registered, a
// stand-in for the one-shot sound and a stand-in running cutscene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/level/main_ui.h"
#include "game/menus/gear/register_gear.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"
#include "handbook_fixture.h"

namespace gear_test {

using engine::Value;
using engine::Vec2;
using game::Player;
using player_test::FakeObject;

// A running cutscene as overlays see it: in "movie_story", with a step counter.
class FakeStory : public engine::Node2D {
public:
    FakeStory() : Node2D("movie_fake") {}
    void ready() override { add_to_group("movie_story"); }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("jindu", &jindu);
    }
    int jindu = 0;
};

class GearTest : public handbook_test::HandbookTest {
protected:
    void start() {
        sounds_made_.clear();  // a second start drops the old run's sounds
        HandbookTest::start();
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        game::register_gear_scenes(tree().registry());
        tree().registry().register_scene(game::dialog_next::scene_path, [this] {
            auto n = std::make_unique<FakeObject>(
                "dialog_next",
                std::map<std::string, Value>{{"stream", Value("")}, {"volume_db", Value(0.0)}},
                std::vector<std::string>{}, false);
            sounds_made_.push_back(n.get());
            return n;
        });
        tree().advance_frames(1);
    }
    // What an opener that hid the HUD has done: player locked, HUD out, blur on.
    void lock_player() {
        player()->hold_still();
        ps().caozuo = false;
        hud_->animation->play("ui_xiaoshi");
        if (level()->world_env) level()->world_env->effects.dof_blur_enabled = true;
    }
    bool given_back() {
        return player()->state == Player::DAIJI && ps().caozuo &&
               !level()->world_env->effects.dof_blur_enabled;
    }
    int sounds(const std::string& stream) {
        int n = 0;
        for (FakeObject* s : sounds_made_)
            if (s->values["stream"].as_string() == stream) ++n;
        return n;
    }

    game::MainUi* hud_ = nullptr;
    std::vector<FakeObject*> sounds_made_;
};

}  // namespace gear_test
