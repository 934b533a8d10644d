// The whole game in the test's own process: the App the binary runs, headless,
// with every scene, object, menu and singleton it registers, started in a real
// level. The test drives frames and input itself and looks at the live tree.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/headless/script.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/app/app.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "support/gui_click.h"

namespace composed_test {

namespace fs = std::filesystem;
using engine::Vec2;
using game::Player;

class ComposedGame : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("jiyi_composed_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
    }
    void TearDown() override {
        app_.reset();
        fs::remove_all(root_);
    }

    // A fresh run in `scene`, played until its title card and control timer
    // have given the player control and the HUD.
    void start(const std::string& scene = "scenes/guanqia/Guanqia_2") {
        app_.reset();
        game::Options o;
        o.headless = true;
        o.data_dir = (fs::path(JIYI_SOURCE_DIR) / "data").string();
        o.user_dir = (root_ / "user").string();
        o.scene = scene;
        o.seed = 1;
        app_ = std::make_unique<game::App>(o);
        std::string error;
        ASSERT_TRUE(app_->start_headless(&error)) << error;
        // Entered as continue enters it, so the HUD comes with the control timer.
        ASSERT_TRUE(loading()._chuxian(scene, {}));
        ASSERT_TRUE(run_until([&] { return !loading().is_changing(); }, 3.0));
        ASSERT_NE(level(), nullptr);
        ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 5.0))
            << "state " << player()->state;
    }

    engine::SceneTree& tree() { return app_->tree(); }
    game::Guanqia_1* level() { return game::Guanqia_1::running(tree()); }
    Player* player() { return level() ? level()->player.get() : nullptr; }
    game::PlayerShuju& ps() { return *tree().singleton_as<game::PlayerShuju>("PlayerShuju"); }
    game::MainUi& hud() { return *tree().singleton_as<game::MainUi>("MainUi"); }
    game::UiLoading& loading() { return *tree().singleton_as<game::UiLoading>("UiLoading"); }
    fs::path save_file() const { return root_ / "user" / "savedata_jiyi.json"; }

    bool player_can_act() { return player() && player()->state == Player::DAIJI && ps().caozuo; }
    // The panel shows once its fade has played back, and the minimap with it.
    bool hud_shown() {
        return hud().ui_panel && hud().ui_panel->visible() && hud().ui_panel->modulate.a > 0.99f;
    }

    void tap(const std::string& action) {
        engine::tap_action(tree(), action, 100);
        tree().advance_frames(1);
    }
    void key(int code) {
        engine::InputEvent ev;
        ev.type = engine::InputEvent::Type::Key;
        ev.pressed = true;
        ev.key = code;
        tree().input().push_event(ev);
        tree().advance_frames(1);
        ev.pressed = false;
        tree().input().push_event(ev);
        tree().advance_frames(1);
    }
    // A left click on the control's centre, through the Gui.
    void click(engine::Control& c) { test_support::gui_click(tree(), c); }
    bool run_until(const std::function<bool()>& done, double max_s = 5.0) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            tree().advance_frames(1);
        }
        return done();
    }
    // Holds `action` for one step and waits for it to end: true when the player
    // stands on another cell.
    bool step_moves(const char* action = "ui_up") {
        const engine::Cell before = player()->cell();
        tree().input().action_press(action, 100);
        const bool started = run_until([&] { return player()->ismoving; }, 1.0);
        tree().input().action_release(action, 100);
        return started && run_until([&] { return !player()->ismoving; }, 2.0) &&
               player()->cell() != before;
    }

    // Nodes of `kind` anywhere under the root.
    std::vector<engine::Node*> nodes_of_kind(const std::string& kind) {
        std::vector<engine::Node*> out;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            if (n.kind() == kind) out.push_back(&n);
            for (engine::Node* c : n.children()) walk(*c);
        };
        walk(*tree().root());
        return out;
    }

    fs::path root_;
    std::unique_ptr<game::App> app_;
};

}  // namespace composed_test
