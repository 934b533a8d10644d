// Shared set-up of the handbook tests: the player fixture's running level with
// the handbook scenes registered, a stand-in total menu (its page area and the
// members the page writes), stand-ins for the tutorial cards, and helpers to
// open the page, press through the Gui and run game time.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/menus/handbook/UI_award_tianfu.h"
#include "game/menus/handbook/UI_kapai_detailed.h"
#include "game/menus/handbook/UI_tianfu.h"
#include "game/menus/handbook/UI_tianfu_kapai.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/register_handbook.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/ArchiveShuju.h"
#include "player_fixture.h"
#include "support/gui_click.h"

namespace handbook_test {

using engine::Value;
using engine::Vec2;
using game::Json;
using game::Player;

// The total menu as the page sees it: `level_up_anim`, and frame > panel >
// page area > page.
class FakeTotal : public engine::Node2D {
public:
    FakeTotal() : Node2D("UI_Total") {
        auto* panel = add_new_child<engine::Node2D>("panel");
        obj_ctl_gongneng = panel->add_new_child<engine::Node2D>("obj_ctl_gongneng");
    }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("level_up_anim", &level_up_anim);
    }
    bool level_up_anim = false;
    engine::Node2D* obj_ctl_gongneng = nullptr;
};

class HandbookTest : public player_test::PlayerLevelTest {
protected:
    static constexpr const char* kapai_card = game::UI_tianfu::yindao_kapai_scene;
    static constexpr const char* book_card = game::UI_tianfu::yindao_book_scene;

    void start() {
        start_level();
        game::register_handbook_scenes(tree().registry());
        for (const char* path : {kapai_card, book_card}) {
            player_test::SceneCounter* c = &counters_[path];
            tree().registry().register_scene(path, [c] {
                auto n = std::make_unique<engine::Node2D>("yindao_card");
                ++c->made;
                c->last.push_back(n.get());
                return n;
            });
        }
        ps().jiesuo_book = true;
        ps().own_tianfu->clear();  // the default record owns card 1; each test says its own
    }

    // Owns cards: id -> level.
    void own(std::initializer_list<std::pair<int, int>> cards) {
        for (auto [id, lv] : cards) game::handbook::set_kapai_level(ps(), id, lv);
    }

    // The page inside a stand-in menu, run past its opening.
    game::UI_tianfu* open_page(bool yindao = false) {
        auto* menu = static_cast<FakeTotal*>(level()->add_child(std::make_unique<FakeTotal>()));
        menu_ = menu;
        auto page = tree().registry().instance(game::UI_tianfu::scene_path);
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        if (yindao) {
            page->set_property("caozuo", Value(false));
            page->set_property("yindao", Value(true));
        }
        auto* p = static_cast<game::UI_tianfu*>(menu->obj_ctl_gongneng->add_child(std::move(page)));
        EXPECT_TRUE(run_until([p] { return p->obj_kapai_group->visible(); }, 2.0));
        tree().advance_frames(1);
        return p;
    }

    void run_s(double s) { tree().advance_frames(static_cast<int>(s * 60) + 1); }

    // A left click at the control's centre, through the Gui.
    void click(engine::Control& c) { test_support::gui_click(tree(), c); }
    // One press of an action, as a key or a controller button gives it.
    void tap(const char* action) {
        tree().input().action_press(action, 3);
        tree().advance_frames(1);
        tree().input().action_release(action, 3);
        tree().advance_frames(1);
    }
    engine::Control* focused() { return engine::Gui::of(tree()).focused(); }

    game::UI_tianfu_kapai* card(game::UI_tianfu& page, int id) { return page.kapai[id - 1]; }
    game::ArchiveShuju& archive() {
        return *tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
    }
    game::JsonShuju& js() { return *tree().singleton_as<game::JsonShuju>("JsonShuju"); }
    int notices(int code) {
        int n = 0;
        for (engine::Node* s : counters_[game::Player::ui_tishi_scene].last)
            if (s->get_property("tishi_type") && s->get_property("tishi_type")->as_int() == code)
                ++n;
        return n;
    }

    FakeTotal* menu_ = nullptr;
};

}  // namespace handbook_test
