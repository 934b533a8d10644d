// The player's on-screen direction controls: the four-way pad holds the action
// of the quadrant under the finger, the step buttons try one step per press.
#include <gtest/gtest.h>

#include "engine/render/recording_canvas.h"
#include "engine/ui/gui.h"
#include "game/level/UI_touch/UI_move_touch.h"
#include "game/level/UI_touch/ctl_joybtn.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/level/main_ui.h"
#include "player_fixture.h"

namespace {

using engine::InputEvent;
using game::ctl_joybtn;
using game::Player;
using player_test::PlayerLevelTest;

class DirectionControlsTest : public PlayerLevelTest {
protected:
    game::ctl_move_anjian& controls() {
        return *dynamic_cast<game::ctl_move_anjian*>(player()->ctl_move_anjian);
    }
    ctl_joybtn& pad() { return *controls().joybtn; }

    static InputEvent touch(engine::Vec2 local, bool pressed) {
        InputEvent ev;
        ev.type = InputEvent::Type::Touch;
        ev.pressed = pressed;
        ev.position = local;
        return ev;
    }
    static InputEvent slide(engine::Vec2 local) {
        InputEvent ev;
        ev.type = InputEvent::Type::TouchMotion;
        ev.position = local;
        return ev;
    }
    // Which of the four actions are held, as "l", "u", "d", "r" letters.
    std::string held() {
        std::string s;
        auto& in = tree().input();
        if (in.is_action_pressed("ui_left")) s += "l";
        if (in.is_action_pressed("ui_up")) s += "u";
        if (in.is_action_pressed("ui_down")) s += "d";
        if (in.is_action_pressed("ui_right")) s += "r";
        return s;
    }
    void stop_walking() { ps().caozuo = false; }  // the pad's actions alone are checked

    // The level with the HUD, as play has it.
    void start_with_hud() {
        start_level();
        ASSERT_NE(game::install_main_ui(tree()), nullptr);
        tree().advance_frames(1);
    }
    // A finger at a control's centre, through the Gui.
    void finger(int id, engine::Control& c, bool down) {
        InputEvent ev;
        ev.type = InputEvent::Type::Touch;
        ev.finger = id;
        ev.pressed = down;
        ev.position = engine::Gui::of(tree()).screen_transform(c).apply(c.size * 0.5);
        tree().input().push_event(ev);
    }
    game::UI_move_touch& touch_btn(int d) { return *controls().touch_btns[static_cast<size_t>(d)]; }
    // A first touch on a step button: one step, then the touch buttons.
    void become_touch_screen() {
        finger(0, *controls().move_btns[Player::DOWN], true);
        tree().advance_frames(1);
        finger(0, *controls().move_btns[Player::DOWN], false);
        run_until([&] { return !player()->ismoving; });
        tree().advance_frames(2);
    }
};

TEST_F(DirectionControlsTest, PadQuadrantsHoldTheirActionAndTheCentreCrossKeepsTheLastChoice) {
    struct Case {
        engine::Vec2 press;
        std::string held;
    };
    const Case cases[] = {
        {{200, 200}, "r"},
        {{156, 156}, "r"},
        {{200, 100}, "u"},
        {{156, 144}, "u"},
        {{100, 100}, "l"},
        {{144, 144}, "l"},
        {{100, 200}, "d"},
        {{144, 156}, "d"},
        {{0, 299}, "d"},
        {{299, 0}, "u"},
        // on the cross: nothing chosen since the press
        {{152, 190}, ""},
        {{190, 148}, ""},
        {{150, 150}, ""},
        {{145, 100}, ""},
    };
    start_level();
    stop_walking();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        pad().gui_event(touch(c.press, true));
        tree().advance_frames(1);
        EXPECT_EQ(held(), c.held);
        pad().gui_event(touch(c.press, false));
        tree().advance_frames(1);
        EXPECT_EQ(held(), "");
    }
}

TEST_F(DirectionControlsTest, SlidingSwitchesTheHeldActionAndTheCrossKeepsIt) {
    start_level();
    stop_walking();
    pad().gui_event(touch({200, 200}, true));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "r");
    pad().gui_event(slide({200, 100}));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "u");  // never both
    pad().gui_event(slide({152, 190}));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "u");
    EXPECT_EQ(pad().chosen(), ctl_joybtn::UP);
    pad().gui_event(touch({152, 190}, false));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "");
    EXPECT_EQ(pad().chosen(), ctl_joybtn::NONE);
}

TEST_F(DirectionControlsTest, PadLetsGoOfItsActionsButNotOfAHeldKey) {
    start_level();
    stop_walking();
    press("ui_right");  // the keyboard holds right as well
    pad().gui_event(touch({200, 200}, true));
    tree().advance_frames(1);
    pad().gui_event(touch({200, 200}, false));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "r");
}

TEST_F(DirectionControlsTest, HidingTheControlsUnderAFingerStopsTheWalk) {
    start_level();
    pad().gui_event(touch({100, 200}, true));  // down
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    player()->ctl_move_anjian->set_visible(false);  // a cutscene takes control
    tree().advance_frames(1);
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(pad().tracking());
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
    tree().advance_seconds(1.0);
    EXPECT_EQ(player()->cell(), (engine::Cell{4, 5}));  // the step under way, no more
}

TEST_F(DirectionControlsTest, TouchOnThePadReachesItThroughTheGuiAndHoldingRepeatsSteps) {
    start_level();
    const engine::Vec2 screen = pad().position + engine::Vec2{100, 200};  // down quadrant
    tree().input().push_event(touch(screen, true));
    tree().advance_seconds(1.0);  // 0.4 s a step: three steps start
    InputEvent up = touch(screen, false);
    tree().input().push_event(up);
    run_until([&] { return !player()->ismoving; });
    tree().advance_frames(2);
    EXPECT_EQ(held(), "");
    EXPECT_EQ(player()->cell(), (engine::Cell{4, 7}));
}

TEST_F(DirectionControlsTest, StepButtonTriesOneStepOnlyWhileTheIdlePlayerMayAct) {
    start_level();
    game::move_btn& right = *controls().move_btns[Player::RIGHT];
    right._on_button_down();
    EXPECT_TRUE(player()->ismoving);
    right._on_button_down();  // walking: nothing
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
    tree().advance_seconds(0.5);
    EXPECT_EQ(player()->cell(), (engine::Cell{5, 4}));  // held or not, one step a press

    ps().caozuo = false;
    controls().move_btns[Player::UP]->_on_button_down();
    tree().advance_seconds(0.5);
    EXPECT_EQ(player()->cell(), (engine::Cell{5, 4}));
    EXPECT_EQ(player()->fangxiang, Player::RIGHT);  // the idle pose keeps the facing

    ps().caozuo = true;
    player()->hold_still();
    controls().move_btns[Player::UP]->_on_button_down();
    EXPECT_FALSE(player()->ismoving);
}

TEST_F(DirectionControlsTest, StepButtonHandsABumpedObjectToTheDispatch) {
    start_level();
    (*ps().save_item_dictionary)["1"] = 0;
    place({4, 3}, "Door_white", {{"type", 1}, {"color_state", 1}, {"state", 0}});
    controls().move_btns[Player::UP]->_on_button_down();
    EXPECT_FALSE(player()->ismoving);            // the ray met the door: no step
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);  // notice 0: no key
    EXPECT_EQ(player()->cell(), (engine::Cell{4, 4}));
}

TEST_F(DirectionControlsTest, AFirstTouchSwapsTheStepButtonsForTouchButtonsForTheNextLevelToo) {
    start_with_hud();
    for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
        EXPECT_TRUE(controls().move_btns[d]->visible());
        EXPECT_FALSE(touch_btn(d).visible());
        // the same place: the player's thumb finds them where the step buttons were
        EXPECT_EQ(touch_btn(d).position, controls().move_btns[d]->position);
    }
    become_touch_screen();
    EXPECT_EQ(player()->cell(), (engine::Cell{4, 5}));  // the touch still took its one step
    for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
        EXPECT_FALSE(controls().move_btns[d]->visible());
        EXPECT_TRUE(touch_btn(d).visible());
    }
    EXPECT_TRUE(tree().singleton_as<game::MainUi>("MainUi")->touch_screen);
    // the next level's controls, under the same HUD
    auto* next = level()->add_new_child<game::ctl_move_anjian>();
    EXPECT_TRUE(next->touch_btns[Player::UP]->visible());
    EXPECT_FALSE(next->move_btns[Player::UP]->visible());
}

TEST_F(DirectionControlsTest, NothingOfTheControlsIsDrawnUntilAFingerTouchesTheScreen) {
    // what the pad and each button draw: nothing for keyboard and mouse players
    auto drawn = [&] {
        engine::RecordingCanvas rec;
        pad().draw_control(rec);
        for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
            controls().move_btns[d]->draw_control(rec);
            touch_btn(d).draw_control(rec);
        }
        return rec.ops.size();
    };
    start_with_hud();
    stop_walking();
    tree().advance_frames(2);
    EXPECT_EQ(drawn(), 0u);
    // a finger on the world, off every control, is a touch screen too
    InputEvent ev;
    ev.type = InputEvent::Type::Touch;
    ev.finger = 3;
    ev.pressed = true;
    ev.position = {640, 300};
    tree().input().push_event(ev);
    tree().advance_frames(1);
    ev.pressed = false;
    tree().input().push_event(ev);
    tree().advance_frames(1);
    EXPECT_TRUE(controls().touch_screen());
    EXPECT_GT(drawn(), 0u);
    EXPECT_EQ(held(), "") << "the touch on the world walked nowhere";
}

TEST_F(DirectionControlsTest, AHeldTouchButtonWalksStepAfterStepAndLettingGoStops) {
    start_with_hud();
    become_touch_screen();
    const engine::Cell from = player()->cell();
    finger(0, touch_btn(Player::DOWN), true);
    tree().advance_seconds(1.0);  // 0.4 s a step: three steps start
    EXPECT_TRUE(touch_btn(Player::DOWN).held());
    finger(0, touch_btn(Player::DOWN), false);
    run_until([&] { return !player()->ismoving; });
    tree().advance_seconds(1.0);
    EXPECT_EQ(player()->cell(), (from + engine::Cell{0, 3}));
    EXPECT_FALSE(tree().input().is_action_pressed("ui_down"));
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(DirectionControlsTest, FingersOnTouchButtonsHoldAndLetGoIndependently) {
    struct Step {
        int finger, fangxiang;
        bool down;
        std::string held;  // after the step
    };
    const Step steps[] = {
        {0, Player::DOWN, true, "d"},    {1, Player::RIGHT, true, "dr"},
        {2, Player::RIGHT, true, "dr"},   // a second finger on a held button
        {2, Player::RIGHT, false, "dr"},  // ... lets nothing go
        {0, Player::DOWN, false, "r"},   {3, Player::LEFT, true, "lr"},
        {1, Player::RIGHT, false, "l"},  {3, Player::LEFT, false, ""},
    };
    start_with_hud();
    become_touch_screen();
    stop_walking();
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "finger " << s.finger << (s.down ? " down" : " up"));
        finger(s.finger, touch_btn(s.fangxiang), s.down);
        tree().advance_frames(1);
        EXPECT_EQ(held(), s.held);
    }
    // a key held on the keyboard outlasts the touch button
    press("ui_left");
    finger(0, touch_btn(Player::LEFT), true);
    tree().advance_frames(1);
    finger(0, touch_btn(Player::LEFT), false);
    tree().advance_frames(1);
    EXPECT_EQ(held(), "l");
    release("ui_left");
    tree().advance_frames(1);
    // with the pad's finger down as well, each keeps its own
    pad().gui_event(touch({100, 100}, true));  // left
    finger(1, touch_btn(Player::UP), true);
    tree().advance_frames(1);
    EXPECT_EQ(held(), "lu");
    pad().gui_event(touch({100, 100}, false));
    tree().advance_frames(1);
    EXPECT_EQ(held(), "u");
    finger(1, touch_btn(Player::UP), false);
    tree().advance_frames(1);
    EXPECT_EQ(held(), "");
}

TEST_F(DirectionControlsTest, TouchButtonsTakeTheMouseAndLetGoWhenHiddenUnderIt) {
    start_with_hud();
    become_touch_screen();
    stop_walking();
    auto& right = touch_btn(Player::RIGHT);
    InputEvent ev;
    ev.type = InputEvent::Type::PointerButton;
    ev.button = 1;
    ev.pressed = true;
    ev.position = engine::Gui::of(tree()).screen_transform(right).apply(right.size * 0.5);
    tree().input().push_event(ev);
    tree().advance_frames(1);
    EXPECT_EQ(held(), "r");
    player()->ctl_move_anjian->set_visible(false);  // a cutscene takes control
    tree().advance_frames(1);
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(right.held());
}

}  // namespace
