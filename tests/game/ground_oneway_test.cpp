// One-way currents through a running level: a push per current, a fall off one
// that points at nothing, and the direction chosen from the main code.
#include "game/level/Ground/Ground_oneway.h"

#include <gtest/gtest.h>

#include "ground_fixture.h"

namespace ground_test {
namespace {

class GroundOnewayTest : public GroundLevelTest {};

// ground_oneway.tmj: from (1, 1) a step right lands on a current to the right on
// (2, 1), which pushes onto another on (3, 1), which pushes onto the floor (4, 1).
TEST_F(GroundOnewayTest, TwoCurrentsInARowPushTwice) {
    start_level("ground_oneway.tmj");
    Thing* counter = add_tick_counter();
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{4, 1}));
    EXPECT_EQ(player()->position, level()->cell_centre({4, 1}));
    EXPECT_EQ(player()->fangxiang, Player::RIGHT);
    // the walk and the two pushes are steps of their own
    EXPECT_EQ(ticks(counter), 3);
    EXPECT_FALSE(ps().movie);
    EXPECT_FALSE(player()->isdaiji);
}

// From (2, 3) a step right lands on a current pointing up at an empty cell.
TEST_F(GroundOnewayTest, ACurrentPointingAtNothingDropsThePlayer) {
    start_level("ground_oneway.tmj", Cell{2, 3});
    tap("ui_right");
    ASSERT_TRUE(run_until(
        [&] { return player()->anim_player->current_animation() == "diaoluoxuanya"; }, 3.0));
    EXPECT_EQ(player_cell(), (Cell{3, 2}));
    EXPECT_EQ(player()->fangxiang, Player::UP);
    // and it comes back on the cell it last walked from
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 5.0));
    EXPECT_EQ(player_cell(), (Cell{2, 3}));
}

TEST(GroundOnewayKind, TheDirectionComesFromTheCodeAndTheFrameSetFromTheDirection) {
    struct Case {
        int code;
        int fangxiang;
        const char* frames;
    };
    const Case cases[] = {
        {14, 0, "sprite/screens/shushijie/ground/shui_up"},
        {15, 1, "sprite/screens/shushijie/ground/shui_down"},
        {16, 2, "sprite/screens/shushijie/ground/shui_right"},
        {17, 3, "sprite/screens/shushijie/ground/shui_left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        game::Ground_oneway current;
        EXPECT_TRUE(current.call("choose_fangxiang", {engine::Value(c.code)}));
        EXPECT_EQ(current.fangxiang, c.fangxiang);
        current.choose_sprite(current.fangxiang);
        EXPECT_EQ(current.sprite_frames, c.frames);
    }
    game::Ground_oneway current;
    current.fangxiang = 2;
    current.choose_fangxiang(13);  // not a current's code: logged, kept
    EXPECT_EQ(current.fangxiang, 2);
}

}  // namespace
}  // namespace ground_test
