// Set-up of the screen tests: the player tests' level run (player_fixture.h)
// with the real HUD and the screens of game/menus/screens registered over the
// stand-ins, tiny levels 1 to 9 to change to, and helpers to open a screen and
// drive its buttons as a player would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/script.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/level/main_ui.h"
#include "game/menus/screens/play_time_service.h"
#include "game/menus/screens/register_screens.h"
#include "game/state/scene_links.h"
#include "player_fixture.h"
#include "state_fixture.h"
#include "support/gui_click.h"

namespace screens_test {

namespace fs = std::filesystem;
using engine::Value;
using engine::Vec2;
using game::Player;

// A pointer click on the button's centre, through the Gui.
inline void click_button(engine::SceneTree& tree, engine::Button* b) {
    ASSERT_NE(b, nullptr);
    test_support::gui_click(tree, *b);
}

// The storefront's service as a test sees it: what the game told it, in order.
class FakeService : public game::PlayTimeService {
public:
    explicit FakeService(std::vector<std::string>* log)
        : PlayTimeService(singleton_name), log(log) {}
    void start(const std::string& id) override { log->push_back("start " + id); }
    void leave() override { log->push_back("leave"); }
    std::vector<std::string>* log;
};

class ScreensTest : public player_test::PlayerLevelTest {
protected:
    // A fresh run on fixture level 901 (player_walk.tmj) with the HUD.
    void start_screens(const std::string& map = "player_walk.tmj") {
        start_level(map);
        hud = game::install_main_ui(*tree_);
        for (int id = 1; id <= 9; ++id)
            tree_->registry().register_scene(game::JsonShuju::level_path(id), [id] {
                return std::make_unique<state_test::TinyLevel>(id);
            });
        tree_->registry().register_scene(game::JsonShuju::level_path(901), [] {
            return std::make_unique<state_test::TinyLevel>(901);
        });
        game::register_screen_scenes(*tree_);
        tree_->advance_frames(1);
    }

    // Instances `path` into the running scene, as the callers do.
    template <class T>
    T* open(const std::string& path) {
        auto node = game::instance_scene(*tree_, path);
        auto* screen = dynamic_cast<T*>(node.get());
        EXPECT_NE(screen, nullptr) << path;
        game::add_to_running_scene(*tree_, std::move(node));
        return screen;
    }

    void click(engine::Button* b) { click_button(*tree_, b); }
    // One frame with `action` pressed, then released.
    void tap(const char* action) { engine::tap_action(*tree_, action, 7); }

    game::JsonShuju& js() { return *tree_->singleton_as<game::JsonShuju>("JsonShuju"); }
    engine::Control* focused() { return engine::Gui::of(*tree_).focused(); }
    bool alive(const engine::NodeRef<engine::Node>& n) {
        return n.get() && !n->is_queued_for_deletion();
    }

    game::MainUi* hud = nullptr;
};

}  // namespace screens_test
