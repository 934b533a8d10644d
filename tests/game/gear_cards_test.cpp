// The time-rewind transition (plain from the HUD's save button, with its card
// from Huazhi's menu) and the treasure-map card: when the mode switches on, when
// presses count, and how each gives play back.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/level/level_timer.h"
#include "game/level/main_ui_buttons.h"
#include "game/menus/gear/UI_zhuanchang.h"
#include "game/menus/gear/cangbaotu.h"
#include "gear_fixture.h"

namespace {

using engine::Value;
using game::UI_zhuanchang;
using game::cangbaotu;
using game::Player;
using gear_test::GearTest;

// Drives the two scenes inside a running level, the transition under the HUD and the map card
// under the level, and reads the player state, HUD and sound list at chosen moments. Times add up
// within a test, so each wait is measured from where the last one ended. A NodeRef is taken while
// the scene lives and turns false once it is freed, which is how the tests see it go without
// touching the raw pointer.
class GearCardsTest : public GearTest {
protected:
    UI_zhuanchang* transition(bool yindao) {
        auto z = tree().registry().instance(UI_zhuanchang::scene_path);
        EXPECT_NE(z, nullptr);
        z->set_property("yindao", Value(yindao));
        return static_cast<UI_zhuanchang*>(hud_->add_child(std::move(z)));
    }
    cangbaotu* map_card() {
        auto c = tree().registry().instance(cangbaotu::scene_path);
        EXPECT_NE(c, nullptr);
        return static_cast<cangbaotu*>(level()->add_child(std::move(c)));
    }
};

TEST_F(GearCardsTest, TheSaveButtonRestartsTheModeWithAFullBudgetAndLeavesTheHudAlone) {
    start();
    // Starts with the mode already at 1 and 37 steps left, so the 2 seen after the press and the
    // later "100/100" both prove a restart and a refill.
    ps().set_mode_time_1(1);
    ps().set_step_value(37);
    auto* buttons =
        dynamic_cast<game::main_ui_buttons*>(hud_->find_child(game::main_ui_buttons::kind_name));
    ASSERT_NE(buttons, nullptr);
    const std::string hud_anim = hud_->animation->current_animation();
    buttons->_on_btn_save_pressed();
    auto* z = dynamic_cast<UI_zhuanchang*>(hud_->find_child("UI_zhuanchang", false));
    ASSERT_NE(z, nullptr);
    engine::NodeRef<UI_zhuanchang> ref(z);
    EXPECT_EQ(ps().mode_timehuisu_1(), 2);
    ps().caozuo = false;  // the player waits for the flash
    run_s(0.4);
    EXPECT_EQ(sounds(UI_zhuanchang::sound_flash), 1);
    EXPECT_EQ(ps().mode_timehuisu_1(), 2);
    // 0.9 s after the press: the mode has gone from 2 to 1 and the budget is full, yet the
    // transition is still in the tree.
    run_s(0.5);
    EXPECT_EQ(ps().mode_timehuisu_1(), 1);
    EXPECT_EQ(hud_->time_label->text, "100/100");
    EXPECT_TRUE(ref);
    run_s(0.8);
    EXPECT_FALSE(ref);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(hud_->animation->current_animation(), hud_anim);  // the HUD is not touched
}

TEST_F(GearCardsTest, TheModeIsOnBeforeTheTransitionGoesEvenWhenPlayEndsFirst) {
    start();
    UI_zhuanchang* z = transition(false);
    engine::NodeRef<UI_zhuanchang> ref(z);
    tree().advance_frames(1);
    // With this timer stopped, the mode can come on only by the transition's own ending, which is
    // what the last check needs.
    z->timer_start->stop();  // a start timer that never fires in time
    run_s(2.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ps().mode_timehuisu_1(), 1);
}

TEST_F(GearCardsTest, TheTutorialCardTakesOnePressAfterItAppearedAndGivesPlayBack) {
    start();
    lock_player();
    // lock_player() switched the blur on; it is cleared here so that finding it on later proves
    // the card did it.
    level()->world_env->effects.dof_blur_enabled = false;
    UI_zhuanchang* z = transition(true);
    engine::NodeRef<UI_zhuanchang> ref(z);
    run_s(1.65);  // "play" is over: the card appears
    EXPECT_EQ(ps().mode_timehuisu_1(), 1);
    EXPECT_TRUE(z->card->visible());
    EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    EXPECT_FALSE(ps().caozuo);
    z->_on_Button_pressed();  // still appearing
    EXPECT_TRUE(ref);
    run_s(0.5);
    // The confirm tap below reaches the card through focus, so both the flag and the focused
    // button must hold first.
    ASSERT_TRUE(z->caozuo);
    EXPECT_EQ(focused(), z->card_look.button);
    tap("ui_queren");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(given_back());
    EXPECT_EQ(hud_->animation->current_animation(), "ui_xiaoshi");  // played back
    EXPECT_EQ(sounds(UI_zhuanchang::sound_card), 1);
    EXPECT_EQ(ps().mode_timehuisu_1(), 1);
}

TEST_F(GearCardsTest, TheMapCardTakesOnePressThenThePlayerMovesAtOnce) {
    start();
    lock_player();
    // Values other than 0, so the reset on the accepted press can be seen.
    ps().story_id = 7;
    level()->main_story = 1;
    cangbaotu* card = map_card();
    engine::NodeRef<cangbaotu> ref(card);
    tree().advance_frames(1);
    EXPECT_EQ(sounds("audio/UI/small_map.mp3"), 1);
    card->_on_Button_pressed();  // still appearing
    EXPECT_TRUE(ref);
    EXPECT_EQ(ps().story_id, 7);
    run_s(0.5);
    ASSERT_TRUE(card->caozuo);
    card->_on_Button_pressed();
    // No frame runs between the two presses, so the card still exists for the second. The sound
    // count goes from 1 to 2, not 3.
    card->_on_Button_pressed();  // the second press is not taken
    EXPECT_EQ(sounds("audio/UI/small_map.mp3"), 2);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_TRUE(given_back());
    tree().advance_frames(1);
    EXPECT_FALSE(ref);
    const engine::Vec2 from = player()->position;
    EXPECT_TRUE(step("ui_right"));
    EXPECT_NE(player()->position, from);
}

}  // namespace
