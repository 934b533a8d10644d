// Shared set-up of the bow tests: the monster fixture's level (a 9 x 9 floor,
// the player on (4, 4) facing UP) with the HUD, its skill button and the bow's
// cast and arrow registered.
#pragma once

#include "game/combat/skill_gongjian_jian.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "monster_fixture.h"

namespace bow_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Monster;
using game::Player;
using player_test::FakeObject;

class BowTest : public monster_test::MonsterLevelTest {
protected:
    void SetUp() override {
        MonsterLevelTest::SetUp();
        prepare();
    }
    // A fresh run of the level, set up as at the start of a test.
    void restart() {
        start_level();
        game::register_monster_kinds(tree().registry());
        prepare();
    }
    void prepare() {
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        tree().advance_frames(1);
        buttons_ = dynamic_cast<game::main_ui_buttons*>(
            hud_->find_child(game::main_ui_buttons::kind_name));
        ASSERT_NE(buttons_, nullptr);
        ps().set_jiesuo_skill_1(true);
        ps().set_mp(ps().max_mp());
    }
    // The HUD's skill button.
    void cast() { buttons_->_on_btn_skill_1_pressed(); }
    // Runs until the shot has resolved and nothing is owed.
    bool shot_ends(double max_s = 5.0) {
        return run_until(
            [&] {
                return player()->state == Player::DAIJI && ps().shouji_normal() <= 0 &&
                       ps().shouji_cishu() <= 0;
            },
            max_s);
    }
    int arrows() {
        int n = 0;
        for (engine::Node* c : level()->jiguan_sort->children())
            if (dynamic_cast<game::skill_gongjian_jian*>(c) && !c->is_queued_for_deletion()) ++n;
        return n;
    }

    game::MainUi* hud_ = nullptr;
    game::main_ui_buttons* buttons_ = nullptr;
};

}  // namespace bow_test
