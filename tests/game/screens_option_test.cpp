// The options panel opened from the HUD, the window switch and volumes, the
// feature notice, closing back to play and quitting; the exit confirmation
// behind the window's close request; the three button looks.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "game/level/main_ui_buttons.h"
#include "game/menus/screens/AndroidOption.h"
#include "game/menus/screens/UI_exit.h"
#include "game/menus/screens/UI_option.h"
#include "game/menus/screens/button_looks.h"
#include "game/menus/screens/option_settings.h"
#include "game/menus/screens/play_time_service.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using game::AndroidOption;
using game::OptionSettings;
using game::UI_exit;
using game::UI_option;

// Opens the options panel from the HUD and the exit confirmation from a back request, then works
// them by button signals, pointer clicks and key taps. The options panel refuses confirm and quit
// until its opening animation ends, so most tests first let 0.5 s pass. Results are read from the
// settings, the player and level state, the tree's quit flag and the FakeService log.
class OptionTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        start_screens();
    }
    // The HUD's options button, as the player presses it.
    UI_option* open_from_hud() {
        hud->btn_option->pressed.emit();
        tree().advance_frames(1);
        for (engine::Node* n : level()->children())
            if (auto* o = dynamic_cast<UI_option*>(n)) {
                // Kept as a NodeRef so that a test can still ask about the panel after it has
                // closed, when the returned pointer is no longer valid.
                panel = o;
                return o;
            }
        return nullptr;
    }
    OptionSettings& settings() { return *OptionSettings::of(tree()); }
    engine::NodeRef<engine::Node> panel;
};

TEST_F(OptionTest, TheWindowButtonTakesThePointerAtOnceAndConfirmOnceOpen) {
    auto* o = open_from_hud();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->caozuo);
    click(o->btn_window);  // while "chuxian" still plays
    EXPECT_TRUE(settings().is_fullscreen());
    // Emitting the signal directly bypasses the pointer, which is how the panel tells a confirm
    // from a click. The mode therefore goes windowed, fullscreen by the click, unchanged here, and
    // windowed again by the confirm below.
    o->btn_window->pressed.emit();  // a confirm before the panel is open is refused
    EXPECT_TRUE(settings().is_fullscreen());

    tree().advance_seconds(0.5);
    ASSERT_TRUE(o->caozuo);
    EXPECT_EQ(focused(), o->btn_window);
    tap("ui_queren");
    EXPECT_FALSE(settings().is_fullscreen());  // twice: back where it started
    // The label names the mode that the next press leads to, not the present one.
    EXPECT_EQ(o->btn_window->text, "切换到全屏");
}

TEST(OptionSettingsRules, FullscreenAndBackComesBackAsA1280By720Window) {
    // Declared before the settings, which keep only a plain pointer to it, and so destroyed after
    // them.
    auto platform = engine::make_null_platform();
    OptionSettings s(platform.get());
    s.toggle_window_mode();
    EXPECT_TRUE(platform->is_fullscreen());
    s.toggle_window_mode();
    EXPECT_FALSE(platform->is_fullscreen());
    EXPECT_EQ(platform->window_size(), engine::Vec2(1280, 720));
}

TEST_F(OptionTest, VolumesStepBetweenSilentAndFull) {
    auto* o = open_from_hud();
    tree().advance_seconds(0.5);
    // The volume starts at 10 and moves by one: 10 - 3 = 7, and the bar follows.
    for (int i = 0; i < 3; ++i) o->btn_sound_down->pressed.emit();
    EXPECT_EQ(settings().sound_volume(), 7);
    EXPECT_EQ(o->sound_bar->value, 7);
    // More presses than there are steps. The single press up then gives 1, so the surplus is
    // dropped at 0; a running count would stand at 10 - 12 + 1 = -1.
    for (int i = 0; i < 12; ++i) o->btn_music_down->pressed.emit();
    EXPECT_EQ(settings().music_volume(), 0);
    o->btn_music_up->pressed.emit();
    EXPECT_EQ(settings().music_volume(), 1);
    // Starts from the 7 left by the first loop and runs into the upper limit.
    for (int i = 0; i < 5; ++i) o->btn_sound_up->pressed.emit();
    EXPECT_EQ(settings().sound_volume(), OptionSettings::max_volume);
}

TEST_F(OptionTest, TheFeatureButtonRaisesNoticeTwentyTwoOncePerPress) {
    auto* o = open_from_hud();
    tree().advance_seconds(0.5);
    o->btn_gongneng->pressed.emit();
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    EXPECT_TRUE(level()->ui_tishi_on);
    o->btn_gongneng->pressed.emit();  // another notice shows: dropped
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    // Stands for the notice closing. The flag alone decides whether a press makes a new notice.
    level()->ui_tishi_on = false;
    o->btn_gongneng->pressed.emit();
    EXPECT_EQ(made(Player::ui_tishi_scene), 2);
    EXPECT_TRUE(alive(panel));
}

TEST_F(OptionTest, ClosingClearsTheStoryAndGivesEverythingBack) {
    auto* o = open_from_hud();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    // Both are set after the panel has opened, so it is the closing that has to clear them.
    ps().story_id = 5;
    level()->main_story = 3;
    tree().advance_seconds(0.5);
    tap("ui_cancel");
    tap("ui_cancel");  // one close only
    // Closing plays out over time too, and the player and the HUD are given back only at its end.
    tree().advance_seconds(0.5);
    EXPECT_FALSE(alive(panel));
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
    // The level may have no ui_qianjing, so it is checked only where there is one.
    if (level()->ui_qianjing) {
        EXPECT_TRUE(level()->ui_qianjing->visible());
    }
    EXPECT_TRUE(hud->ui_panel->visible());
}

TEST_F(OptionTest, QuitTellsTheServiceThenQuits) {
    std::vector<std::string> told;
    // The fake is added under the service's own singleton name, where the quit path looks for it.
    tree().add_singleton(std::make_unique<FakeService>(&told));
    auto* o = open_from_hud();
    o->btn_exit->pressed.emit();  // not yet open
    EXPECT_FALSE(tree().quit_requested());
    tree().advance_seconds(0.5);
    o->btn_exit->pressed.emit();
    EXPECT_TRUE(tree().quit_requested());
    // The whole log is compared, so a second "leave" or a stray "start" would fail as well.
    EXPECT_EQ(told, std::vector<std::string>{"leave"});
}

// Adds the singleton that receives back requests and a search for open confirmations. The
// singleton's caozuo is the lock between them: false while a confirmation is open, true when the
// next request may open one.
class ExitTest : public OptionTest {
protected:
    AndroidOption& back() {
        return *tree().singleton_as<AndroidOption>(AndroidOption::singleton_name);
    }
    std::vector<UI_exit*> confirmations() {
        std::vector<UI_exit*> out;
        // A closed confirmation can stay among the children until its queued deletion runs, so
        // queued ones are left out and do not count as open.
        for (engine::Node* n : tree().current_scene()->children())
            if (auto* e = dynamic_cast<UI_exit*>(n); e && !e->is_queued_for_deletion())
                out.push_back(e);
        return out;
    }
};

TEST_F(ExitTest, OneConfirmationAtATimeAndCloseLetsTheNextRequestIn) {
    EXPECT_TRUE(back().go_back_request());
    EXPECT_TRUE(back().go_back_request());  // ignored while one is open
    tree().advance_frames(1);
    ASSERT_EQ(confirmations().size(), 1u);
    EXPECT_FALSE(back().caozuo);
    // The focus starts on close, so a confirm pressed without looking returns to the game and does
    // not quit.
    EXPECT_EQ(focused(), confirmations()[0]->btn_close);

    tap("ui_queren");  // the focused close
    EXPECT_TRUE(confirmations().empty());
    EXPECT_TRUE(back().caozuo);
    EXPECT_FALSE(tree().quit_requested());
    back().go_back_request();
    tree().advance_frames(1);
    EXPECT_EQ(confirmations().size(), 1u);
}

TEST_F(ExitTest, AfterASceneChangeEndsTheConfirmationTheNextRequestOpensOne) {
    back().go_back_request();
    tree().advance_frames(1);
    // The confirmation goes away with its scene and its close button is never pressed. The lock
    // has to be released on this road too, or the next request would be ignored.
    ASSERT_TRUE(tree().change_scene(game::JsonShuju::level_path(2)));
    tree().advance_frames(2);
    EXPECT_TRUE(confirmations().empty());
    back().go_back_request();
    tree().advance_frames(1);
    EXPECT_EQ(confirmations().size(), 1u);
}

TEST_F(ExitTest, QuitReportsTheLeaveFirst) {
    std::vector<std::string> told;
    tree().add_singleton(std::make_unique<FakeService>(&told));
    back().go_back_request();
    tree().advance_frames(1);
    // Unlike the options panel, the confirmation accepts the click one frame after the request,
    // with no opening to wait for.
    click(confirmations()[0]->btn_exit);
    EXPECT_TRUE(tree().quit_requested());
    EXPECT_EQ(told, std::vector<std::string>{"leave"});
}

TEST_F(ExitTest, ButtonLooksFollowFocusAndHold) {
    back().go_back_request();
    tree().advance_frames(1);
    UI_exit* e = confirmations()[0];
    // normal_new_total: marks and gold text on focus
    EXPECT_TRUE(e->btn_close->find_child("marker", false)->visible());
    EXPECT_EQ(e->btn_close->font.color, game::colour_of("#e2b814"));
    EXPECT_FALSE(e->btn_exit->find_child("marker", false)->visible());
    // Moves the focus off close, which must lose its highlight and gold text. The frame after it
    // lets the looks catch up.
    e->btn_exit->grab_focus();
    tree().advance_frames(1);
    EXPECT_FALSE(e->btn_close->find_child("highlight", false)->visible());
    EXPECT_EQ(e->btn_close->font.color, game::colour_of("#ffffff"));

    // Yishijie_option: tinted and shrunk while held
    auto* b = e->btn_close;
    // Puts a second look on a button that has one already. Close is out of focus here, so its text
    // starts white and must return to white on release.
    game::dress<game::Yishijie_option>(b);
    tree().advance_frames(1);
    b->button_down.emit();
    EXPECT_EQ(b->font.color, game::colour_of("#e7aa18"));
    // While held, a button 100 wide is drawn 95 wide.
    EXPECT_DOUBLE_EQ(b->press_scale, 0.95);
    b->button_up.emit();
    EXPECT_EQ(b->font.color, game::colour_of("#ffffff"));
}

}  // namespace
}  // namespace screens_test
