// The end-of-demo screen: presses wait for its opening, one press is taken, the
// title button leaves through its "load" animation, the quit button quits.
#include <gtest/gtest.h>

#include "game/menus/screens/denglu.h"
#include "game/state/UiLoading.h"
#include "game/story/worlds/ui_demo_thanks.h"
#include "worlds_fixture.h"

namespace worlds_test {
namespace {

// Both tests put the screen into a running level with open() and feed it presses by signal,
// pointer or key. The screen's caozuo flag is the gate: presses count only once it is true, and
// accepting one closes it again. Counting this click sound therefore counts accepted presses.
constexpr const char* click = "audio/UI/btn_anxia.mp3";

class DemoThanksTest : public WorldsTest {
protected:
    game::ui_demo_thanks* open() {
        start_worlds();
        tree().registry().register_scene(game::denglu::scene_path, [this] {
            ++titles;
            return std::make_unique<engine::Node>("stand_in_title");
        });
        auto s = tree().registry().instance(game::ui_demo_thanks_scene);
        // The current scene owns the screen, so the returned pointer must not be used once the
        // title scene has replaced that scene.
        return static_cast<game::ui_demo_thanks*>(tree().current_scene()->add_child(std::move(s)));
    }
    int titles = 0;
};

TEST_F(DemoThanksTest, PressesWaitForTheOpeningAndOnlyTheFirstIsTaken) {
    game::ui_demo_thanks* s = open();
    emit_press(*s, "btn_title");
    emit_press(*s, "btn_exit");
    EXPECT_EQ(sounds(click), 0) << "refused during \"new\"";
    EXPECT_FALSE(tree().quit_requested());
    ASSERT_TRUE(run_until([&] { return s->caozuo; }, 2.0));

    press_button(*s, "btn_title");  // pointer
    EXPECT_TRUE(s->animation->is_playing("load"));
    // Both buttons are tried again, the accepted one included, because one press has to shut out
    // the pair.
    emit_press(*s, "btn_exit");
    emit_press(*s, "btn_title");
    EXPECT_EQ(sounds(click), 1) << "the click of the accepted press only";
    EXPECT_FALSE(tree().quit_requested());
    ASSERT_TRUE(
        run_until([&] { return tree().current_scene_path() == game::denglu::scene_path; }, 3.0));
    EXPECT_EQ(titles, 1);
}

TEST_F(DemoThanksTest, TheKeyboardConfirmsTheFocusedButtonAndQuitLeavesTheGame) {
    game::ui_demo_thanks* s = open();
    ASSERT_TRUE(run_until([&] { return s->caozuo; }, 2.0));
    EXPECT_TRUE(s->btn_title->has_focus());
    // Press and release each get a frame of their own, so the key is seen going down and then up.
    press("ui_down");
    frames(1);
    release("ui_down");
    frames(1);
    ASSERT_TRUE(s->btn_exit->has_focus());
    press("ui_queren");
    frames(1);
    release("ui_queren");
    frames(1);
    EXPECT_TRUE(tree().quit_requested());
    EXPECT_EQ(sounds(click), 1);
    EXPECT_FALSE(s->caozuo);
    // Quitting skips the "load" animation that the title button waits for.
    EXPECT_FALSE(s->animation->is_playing("load"));
}

}  // namespace
}  // namespace worlds_test
