// Ice through a running level: the player goes on as if the direction were
// pressed again: a slide, idle before a refused cell, or a bump.
#include <gtest/gtest.h>

#include "ground_fixture.h"

namespace ground_test {
namespace {

class GroundIceTest : public GroundLevelTest {};

// ground_ice.tmj: from (1, 2) right: ice (2, 2), ice (3, 2), floor (4, 2).
TEST_F(GroundIceTest, IceSlidesThePlayerOnUntilFloor) {
    start_level("ground_ice.tmj", Cell{1, 2});
    Thing* counter = add_tick_counter();
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{4, 2}));
    EXPECT_EQ(ticks(counter), 3);
    EXPECT_FALSE(ps().movie);
    EXPECT_FALSE(player()->isdaiji);
}

// From (1, 1) right: ice on (2, 1) before an empty cell.
TEST_F(GroundIceTest, IceBeforeARefusedCellLeavesThePlayerIdleOnIt) {
    start_level("ground_ice.tmj");
    Thing* counter = add_tick_counter();
    ASSERT_TRUE(go("ui_right"));
    tree().advance_seconds(0.5);
    EXPECT_EQ(player_cell(), (Cell{2, 1}));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ticks(counter), 1);
    EXPECT_FALSE(ps().movie);
    EXPECT_FALSE(player()->isdaiji);
}

// As if the direction were pressed: an idle monster is attacked; one being hit is
// left alone and the player stays idle on the ice, not locked.
TEST_F(GroundIceTest, IceBeforeAMonsterHandsItToTheBump) {
    struct Case {
        int monster_state;
        int player_state;
    };
    const Case cases[] = {{0, Player::ATTACK}, {1, Player::DAIJI}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monster_state);
        start_level("ground_ice.tmj");
        Thing* monster =
            place({3, 1}, "Monster", {{"type", Value(4)}, {"state", Value(c.monster_state)}});
        monster->add_to_group("monster");
        tap("ui_right");
        ASSERT_TRUE(run_until(
            [&] {
                return player_cell() == Cell{2, 1} && !player()->ismoving;
            },
            2.0));
        tree().advance_frames(3);
        EXPECT_EQ(player()->state, c.player_state);
        EXPECT_EQ(player()->fangxiang, Player::RIGHT);
        EXPECT_FALSE(ps().movie);
    }
}

}  // namespace
}  // namespace ground_test
