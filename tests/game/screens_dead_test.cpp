// The death screen: its monologue lines in turn, and the reload of the last save
// (or of level 1 without one), with the time-rewind mode ended.
#include <gtest/gtest.h>

#include "engine/render/screen_environment.h"
#include "exchange_counters.h"
#include "game/menus/screens/UI_dead.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using game::UI_dead;

// Opens the death screen over a running level and moves the clock through its two stages: the line
// stays up for chuxian_s, then the reload sets the player state and a fade leads to the new level.
// The tests change some state, die, and check after the stage that matters to them.
class DeadTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        start_screens();
    }
    // The death screen over the level, run until the scene change has ended.
    UI_dead* die() {
        player()->hold_still();
        auto* d = open<UI_dead>(UI_dead::scene_path);
        tree().advance_frames(1);
        return d;
    }
    // Kept apart from run_past_change(), so that a test can look at the state set by the reload
    // while the old scene is still fading. The 0.1 s only clears the boundary.
    void run_past_reload() { tree().advance_seconds(UI_dead::chuxian_s + 0.1); }
    void run_past_change() { tree().advance_seconds(1.5); }
};

TEST_F(DeadTest, LinesComeInTurnAndTheEleventhDeathShowsTheFirstAgain) {
    struct Case {
        int last, shown;
    };
    // dead_dubai_id holds the line shown last. Opening the screen adds one and starts over after
    // ten: 9 gives 10, 10 gives 1.
    const Case cases[] = {{0, 1}, {1, 2}, {9, 10}, {10, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        ps().dead_dubai_id = c.last;
        auto* d = open<UI_dead>(UI_dead::scene_path);
        tree().advance_frames(1);
        EXPECT_EQ(ps().dead_dubai_id, c.shown);
        EXPECT_EQ(d->label->text, js().dead_list_data.get_text(c.shown, "dead_text"));
        EXPECT_FALSE(d->label->text.empty());
        d->queue_free();
        // The old screen has to be gone before the next case opens its own.
        tree().advance_frames(1);
    }
}

TEST_F(DeadTest, AMissingLineIsNamedAndTheReloadStillHappens) {
    js().dead_list_data.load_text(R"({"1": {"dead_text": "一"}, "2": {"dead_text": "二"}})");
    ps().dead_dubai_id = 2;
    // Must exist before die(), since the missing record is logged while the screen opens.
    state_test::LogCapture log;
    UI_dead* d = die();
    EXPECT_EQ(ps().dead_dubai_id, 3);
    EXPECT_EQ(d->label->text, "……");
    EXPECT_TRUE(log.has("dead_list.json: record \"3\" missing"));
    run_past_reload();
    run_past_change();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_1");
}

TEST_F(DeadTest, WithoutASaveFileDeathLeadsToLevelOneAtItsStart) {
    // These values differ from the ones expected after the reload, so a field that is not reset
    // shows up.
    ps().set_money_tianfu(999);
    exchange_counters::set_owed_blows(ps(), 2);
    ps().movie = true;
    ps().tansuolv = 7;
    ps().set_atk_buff(0.5);
    die();
    tree().advance_seconds(UI_dead::chuxian_s - 0.2);
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_9xx");  // still showing the line
    run_past_reload();
    // set right after the call, while the fade still runs
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(ps().shouji_normal(), 0);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    EXPECT_EQ(ps().atk_buff(), 0.0);
    EXPECT_EQ(hud->animation->current_animation(), "ui_xiaoshi");
    run_past_change();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_1");
    EXPECT_EQ(ps().start_zuobiao, Vec2(0, 0));
    EXPECT_EQ(ps().money_tianfu(),
              js().save_data.get_int("money_tianfu", -1));  // the default record
    // The comparison above would also hold if 999 had got into the record itself, so the old
    // amount is ruled out separately.
    EXPECT_NE(ps().money_tianfu(), 999);
}

TEST_F(DeadTest, WithASaveEverythingSinceItIsUndone) {
    ps().set_money_tianfu(30);
    level()->save_dikuai();
    // The level id and the position passed here are what come back below as the scene path and
    // start_zuobiao.
    ASSERT_TRUE(ps().save_game(901, {340, -127.5}).ok());
    ps().set_money_tianfu(99);
    (*ps().save_item_dictionary)["1"] = 5;  // a key picked up since
    die();
    run_past_reload();
    run_past_change();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_901");
    EXPECT_EQ(ps().start_zuobiao, Vec2(340, -127.5));
    EXPECT_EQ(ps().money_tianfu(), 30);
    EXPECT_EQ((*ps().save_item_dictionary)["1"], 0);
}

TEST_F(DeadTest, ADeathInTimeRewindEndsTheModeRefillsTheStepsAndDropsTheTint) {
    ps().set_mode_time_1(1);
    ps().set_step_value(0);
    level()->world_env->effects.adjustment_enabled = true;
    die();
    // Checked without run_past_change(): the mode ends with the reload and does not wait for the
    // new scene.
    run_past_reload();
    EXPECT_EQ(ps().mode_timehuisu_1(), 0);
    EXPECT_EQ(ps().step_value(), 100);
    EXPECT_FALSE(level()->world_env->effects.adjustment_enabled);
}

TEST_F(DeadTest, ARewindBeingRestartedIsLeftAsItIs) {
    // Only the mode's value differs in kind from the test above: with mode 1 the steps are
    // refilled to 100, with mode 2 the 40 must stay.
    ps().set_mode_time_1(2);
    ps().set_step_value(40);
    die();
    run_past_reload();
    EXPECT_EQ(ps().mode_timehuisu_1(), 2);
    EXPECT_EQ(ps().step_value(), 40);
}

}  // namespace
}  // namespace screens_test
