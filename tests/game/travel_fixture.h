// Shared set-up of the travel screens' tests, on the teleport tests' set-up: the
// teleport fixture levels under level paths (the road with its altar, the stage
// 2001, the hub 10004), the real HUD and the real world map, teleport menu and
// altar confirmation.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/gui.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/menus/travel/register_travel.h"
#include "teleport_fixture.h"

namespace travel_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;
using teleport_test::centre;
using teleport_test::hub;
using teleport_test::road;
using teleport_test::stage;

class TravelTest : public teleport_test::TeleportTest {
protected:
    // A fresh run with the travel screens and the HUD.
    void start_travel() {
        start_run(false);
        game::register_travel_scenes(tree().registry());
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        tree().advance_frames(1);
    }

    // Marks levels as visited (their record exists).
    void visit(std::initializer_list<int> ids) {
        game::Json state = game::Json::object();
        if (const game::Json* old = js().save_data.get("guanqia_state")) state = *old;
        for (int id : ids) state[std::to_string(id)] = game::Json::object();
        js().save_data.set("guanqia_state", state);
    }

    // Runs until nothing is pressed or the screen's appear animations ended.
    bool settle(double s = 1.0) {
        tree().advance_seconds(s);
        return true;
    }
    void tap(const char* action) {
        press(action);
        tree().advance_frames(1);
        release(action);
        tree().advance_frames(1);
    }

    template <class T>
    T* first_of_kind(const std::string& kind) {
        T* found = nullptr;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            if (found) return;
            if (n.kind() == kind && !n.is_queued_for_deletion()) found = dynamic_cast<T*>(&n);
            for (engine::Node* c : n.children()) walk(*c);
        };
        walk(*tree().root());
        return found;
    }
    engine::Control* focused() {
        auto* gui = engine::Gui::find(&tree());
        return gui ? gui->focused() : nullptr;
    }
    bool free_to_act() { return player()->state == Player::DAIJI && ps().caozuo; }
    bool blur_on() { return level()->world_env && level()->world_env->effects.dof_blur_enabled; }

    game::MainUi* hud_ = nullptr;
};

}  // namespace travel_test
