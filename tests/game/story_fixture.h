// Shared set-up of the story tests, on the player tests' set-up: a fixture
// level running with the real player, the story scenes and cards registered,
// and stand-ins for what other modules build: the dialogue box (it opens, shows
// its group for a moment, closes and raises its owner's jindu, as the real box
// does), the one-shot sound (counted by stream), the total menu and the notice.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/render/screen_environment.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/level/main_ui_buttons.h"
#include "game/state/dialog_next.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "player_fixture.h"
#include "support/gui_click.h"

namespace story_test {

using engine::Value;
using engine::Vec2;
using game::Player;

// What a dialogue box was asked and showed; it outlives the box, which its
// cutscene frees, so a test may read it afterwards.
struct BoxRecord {
    int opened = 0;  // groups shown
    int dialog_id = 1;
    int maxdialog_group = 1;
    std::optional<Value> get_property(std::string_view name) const {
        if (name == "dialog_id") return Value(dialog_id);
        if (name == "maxdialog_group") return Value(maxdialog_group);
        return std::nullopt;
    }
};

// The dialogue box as its owners see it: `dialog_id`, `maxdialog_group`, and
// "duihua" on `animtionplayer`; each opening closes by itself after 0.2 s (with
// auto_close) and raises the parent's jindu, or waits for close().
class StandInBox : public engine::Node {
public:
    explicit StandInBox(bool auto_close, std::shared_ptr<BoxRecord> record = nullptr)
        : Node("UI_duihua"),
          auto_close(auto_close),
          record(record ? std::move(record) : std::make_shared<BoxRecord>()),
          opened(this->record->opened),
          dialog_id(this->record->dialog_id),
          maxdialog_group(this->record->maxdialog_group) {
        anim = add_new_child<engine::AnimationPlayer>("animtionplayer");
        anim->add_animation("duihua", 0.1);
        anim->add_animation("xiaoshi", 0.1);
        anim->animation_finished.connect(life(), [this](const std::string& n) {
            if (n == "duihua") {
                ++opened;
                if (this->auto_close) anim->play("xiaoshi");
            } else if (n == "xiaoshi") {
                game::raise_jindu(*parent());
            }
        });
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        list.add("dialog_id", &dialog_id);
        list.add("maxdialog_group", &maxdialog_group);
    }
    void close() { anim->play("xiaoshi"); }

    bool auto_close;
    std::shared_ptr<BoxRecord> record;
    int& opened;  // groups shown
    int& dialog_id;
    int& maxdialog_group;
    engine::AnimationPlayer* anim = nullptr;
};

// Counts what it was given and frees itself, as overlays do.
class Recorder : public player_test::FakeObject {
public:
    explicit Recorder(std::map<std::string, Value> values)
        : FakeObject("stand_in", std::move(values), {}, false) {}
};

class StoryTest : public player_test::PlayerLevelTest {
protected:
    void SetUp() override {
        engine::reset_log_once();
        PlayerLevelTest::SetUp();
    }
    void TearDown() override {
        PlayerLevelTest::TearDown();
        engine::reset_log_once();
    }

    // The level running, with the story scenes and the stand-ins in place.
    // `with_box` false leaves the dialogue box unbuilt.
    void start(bool with_box = true, bool auto_close = true) {
        start_level();
        auto& reg = tree().registry();
        game::register_story_scenes(reg);
        if (with_box)
            reg.register_scene(game::ui_duihua_scene, [this, auto_close] {
                boxes.push_back(std::make_shared<BoxRecord>());
                return std::make_unique<StandInBox>(auto_close, boxes.back());
            });
        reg.register_scene(game::dialog_next::scene_path, [this] {
            auto n = std::make_unique<Recorder>(
                std::map<std::string, Value>{{"stream", Value("")}, {"volume_db", Value(0.0)}});
            sounds_made.push_back(n.get());
            return n;
        });
        reg.register_scene(game::ui_total_scene, [this] {
            auto n =
                std::make_unique<Recorder>(std::map<std::string, Value>{{"yindao", Value(false)}});
            menus.push_back(n.get());
            return n;
        });
    }

    // Starts story `id` of the story table as the player's step end would.
    engine::Node* start_story(int id) {
        ps().story_id = id;
        player()->hold_still();
        return game::start_story_scene(tree(), id, *player());
    }

    // Floor over the fixture's cells from `a` to `b`, for scenes that walk the
    // player there (a walk never ends over the void).
    void lay_floor(engine::Cell a = {-8, -8}, engine::Cell b = {8, 8}) {
        for (int x = a.x; x <= b.x; ++x)
            for (int y = a.y; y <= b.y; ++y)
                if (main_layer().get_cell({x, y}) == -1) main_layer().set_cell({x, y}, 3);
    }

    engine::Node* story() { return tree().first_node_in_group(game::movie_story_group); }
    template <class T = engine::Node>
    T* find(const std::string& name) {
        return dynamic_cast<T*>(tree().root()->find_child(name));
    }
    bool blur() { return level()->world_env->effects.dof_blur_enabled; }
    // Presses the button named `name` under `owner` without the GUI, for two
    // presses within one frame.
    static void emit_press(engine::Node& owner, const std::string& name = "Button") {
        auto* b = dynamic_cast<engine::Button*>(owner.find_child(name));
        ASSERT_NE(b, nullptr) << name;
        b->pressed.emit();
    }
    // Clicks the middle of the button named `name` under `owner` with the
    // pointer, through the GUI (so whatever lies above it takes the click).
    void press_button(engine::Node& owner, const std::string& name = "Button") {
        auto* b = dynamic_cast<engine::Button*>(owner.find_child(name));
        ASSERT_NE(b, nullptr) << name;
        test_support::gui_click(tree(), *b);
    }
    void frames(int n) { tree().advance_frames(n); }
    void seconds(double s) { tree().advance_frames(static_cast<int>(s * 60) + 1); }
    int sounds(const std::string& stream) {
        int n = 0;
        for (auto* s : sounds_made)
            if (s->values["stream"].as_string() == stream) ++n;
        return n;
    }

    std::vector<std::shared_ptr<BoxRecord>> boxes;  // one per box made, in order
    std::vector<Recorder*> sounds_made;
    std::vector<Recorder*> menus;
};

}  // namespace story_test
