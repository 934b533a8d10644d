// The poison pool through a running level: one hit per entry, landed once the
// step's end waits for it, none for an idle player, no timer for the last health.
#include "game/level/Ground/Ground_duchi.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ground_fixture.h"

namespace ground_test {
namespace {

game::Ground_duchi* pool(game::Guanqia_1& level) {
    for (engine::Node* n : level.ground_sort->children())
        if (auto* p = dynamic_cast<game::Ground_duchi*>(n)) return p;
    return nullptr;
}

class GroundDuchiTest : public GroundLevelTest {
protected:
    // ground_duchi.tmj: the player on (1, 1) facing right, the pool on (2, 1).
    void SetUp() override {
        GroundLevelTest::SetUp();
        start_level("ground_duchi.tmj");
        ps().set_max_hp(200);
        ps().set_hp(200);
    }
    int damage() const { return static_cast<int>(std::floor(200 * 0.1)); }
};

TEST_F(GroundDuchiTest, WalkingOntoThePoolHurtsOnceAndEndsTheExchange) {
    game::Ground_duchi* p = pool(*level());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(level()->tilemap->get_cell({2, 1}), 3);
    tap("ui_right");
    // the hit is booked while the player walks on, and landed once the step has ended
    ASSERT_TRUE(run_until([&] { return ps().shouji_cishu() == 1; }, 1.0));
    EXPECT_TRUE(p->shoot);
    ASSERT_TRUE(run_until([&] { return ps().hp() < 200; }, 1.0));
    EXPECT_EQ(ps().hp(), 200 - damage());
    EXPECT_EQ(player()->lose_hp, damage());
    EXPECT_EQ(ps().shouji_cishu(), 0);
    EXPECT_EQ(ps().shouji_normal(), 1);
    EXPECT_EQ(player()->anim_player->current_animation(), "shouji");
    EXPECT_EQ(p->timers_running(), 1);
    // the pool's timer closes its part of the exchange; the player is idle again
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 2.0));
    EXPECT_EQ(ps().shouji_normal(), 0);
    EXPECT_EQ(p->timers_running(), 0);
    // standing on it does nothing more
    tree().advance_seconds(2.0);
    EXPECT_EQ(ps().hp(), 200 - damage());
    EXPECT_EQ(ps().shouji_cishu(), 0);
    // walking off and on again is a new entry
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_left"));
    EXPECT_EQ(player_cell(), (Cell{2, 1}));
    EXPECT_EQ(ps().hp(), 200 - 2 * damage());
}

TEST_F(GroundDuchiTest, AnIdlePlayerPutOnThePoolBooksNoHit) {
    start_level("ground_duchi.tmj", Cell{2, 1});
    ps().set_max_hp(200);
    ps().set_hp(200);
    EXPECT_EQ(player_cell(), (Cell{2, 1}));
    tree().advance_seconds(1.0);
    EXPECT_EQ(ps().shouji_cishu(), 0);
    EXPECT_EQ(ps().hp(), 200);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(GroundDuchiTest, AHitThatTakesTheLastHealthStartsNoTimer) {
    ps().set_hp(damage());
    tap("ui_right");
    ASSERT_TRUE(run_until([&] { return ps().hp() <= 0; }, 2.0));
    game::Ground_duchi* p = pool(*level());
    EXPECT_EQ(p->timers_running(), 0);
    tree().advance_seconds(1.0);
    // nothing closes the exchange: death takes over from here
    EXPECT_EQ(ps().shouji_normal(), 1);
    EXPECT_NE(player()->anim_player->current_animation(), "shouji");
}

}  // namespace
}  // namespace ground_test
