// Shared set-up of the total-menu tests: the running fixture level with the real
// HUD and the real total-menu scenes, opened the way players open it (the HUD's
// menu button), and stand-in pages for the tabs that are built elsewhere.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/menus/total/UI_Total.h"
#include "game/menus/total/register_total.h"
#include "game/state/Quest.h"
#include "player_fixture.h"
#include "support/gui_click.h"

namespace total_test {

using engine::Value;
using engine::Vec2;

// A page of a tab built elsewhere: a control that records what the menu set on it.
class StandInPage : public engine::Control {
public:
    explicit StandInPage(int tab) : Control("page_" + std::to_string(tab)), tab(tab) {}
    void bind_properties(engine::PropertyList& list) override {
        Control::bind_properties(list);
        list.add("caozuo", &caozuo);
        list.add("yindao", &yindao);
        list.add("onoff_caozuo", &onoff_caozuo);
    }
    int tab;
    bool caozuo = true, yindao = false, onoff_caozuo = true;
};

class TotalTest : public player_test::PlayerLevelTest {
protected:
    // The level with the HUD and this folder's scenes; `stand_ins` are the tabs
    // whose pages get a stand-in.
    void start(std::vector<int> stand_ins = {2, 3, 4, 5, 6, 7}) {
        start_level();
        game::register_total_scenes(tree().registry());
        for (int t : stand_ins)
            tree().registry().register_scene(game::UI_Total::page_scene(t),
                                             [t] { return std::make_unique<StandInPage>(t); });
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        tree().advance_frames(1);
    }
    // Opens the menu through the HUD's button, as a player does.
    game::UI_Total* open() {
        auto* b = dynamic_cast<game::main_ui_buttons*>(
            hud_->find_child(game::main_ui_buttons::kind_name));
        if (!b) return nullptr;
        b->_on_btn_totalui_pressed();
        tree().advance_frames(1);
        return menu();
    }
    game::UI_Total* menu() {
        for (engine::Node* n : hud_->children())
            if (auto* m = dynamic_cast<game::UI_Total*>(n); m && !m->is_queued_for_deletion())
                return m;
        return nullptr;
    }
    // The one page in the page area (the one not queued for freeing).
    engine::Node* page(game::UI_Total& m) {
        engine::Node* shown = nullptr;
        for (engine::Node* n : m.obj_ctl_gongneng->children())
            if (!n->is_queued_for_deletion()) shown = n;
        return shown;
    }
    int page_tab(game::UI_Total& m) {
        engine::Node* p = page(m);
        if (auto* s = dynamic_cast<StandInPage*>(p)) return s->tab;
        return p ? -1 : 0;
    }
    void tap(const char* action) {
        press(action);
        tree().advance_frames(1);
        release(action);
        tree().advance_frames(1);
    }
    // A left click at a control's centre, through the Gui.
    void click(engine::Control& c) { test_support::gui_click(tree(), c); }
    game::Quest& quest() { return *tree().singleton_as<game::Quest>("Quest"); }
    game::JsonShuju& js() { return *tree().singleton_as<game::JsonShuju>("JsonShuju"); }

    game::MainUi* hud_ = nullptr;
};

// Labels under a node whose text contains `part`.
inline std::vector<engine::Label*> labels_with(engine::Node& root, const std::string& part) {
    std::vector<engine::Label*> out;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (auto* l = dynamic_cast<engine::Label*>(&n);
            l && l->text.find(part) != std::string::npos && l->is_visible_in_tree())
            out.push_back(l);
        for (engine::Node* c : n.children()) walk(*c);
    };
    walk(root);
    return out;
}

}  // namespace total_test
