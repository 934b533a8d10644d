// The boar's lanes and charge played on the real level: the warning, the one
// action the player gets, the charge along the lane, the bump, the stop at the
// arena's edge, and a charge into a boss stone with the stun and the new stones.
#include <algorithm>

#include "boss_fixture.h"

namespace boss_test {
namespace {

using BossChargeTest = BossLevelTest;

TEST_F(BossChargeTest, ThePlayerSeenInALaneIsWarnedThenChargedAndHitWithBaseDefence) {
    Boss_yezhu* boss = add_boss({4, 1}, Boss_yezhu::LEFT);
    // the player on (4, 4) stands in the boss's DOWN lane
    EXPECT_TRUE(boss->skill_cf_yujing);
    EXPECT_EQ(boss->fangxiang, Boss_yezhu::DOWN);
    EXPECT_TRUE(player()->boss_next_attack);

    ASSERT_TRUE(step("ui_up"));  // to (4, 3): two cells ahead of the boss
    EXPECT_EQ(boss->state, 101);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(boss->obj_time_shifa->visible());
    ASSERT_TRUE(player_idle(3.0));  // the warning's one action

    ps().suit_def = 50;  // the suit's share must not count against the boar
    ps()._reak_def();
    const int hp_before = ps().hp();
    ASSERT_TRUE(step("ui_down"));  // back to (4, 4), still in the lane
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(run_until([&] { return ps().hp() < hp_before; }, 3.0));
    EXPECT_FALSE(player()->boss_next_attack);  // cleared before the damage lands
    EXPECT_EQ(ps().hp(), hp_before - std::max(0, 10 - ps().def()));
    EXPECT_EQ(player()->lose_hp, 10 - ps().def());
    EXPECT_EQ(player()->state, Player::SHOUJI_FOE);
    EXPECT_EQ(cell_of(*boss), (Cell{4, 3}));  // one cell, then back from the bump
    EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    EXPECT_TRUE(boss->obj_time_shifa->visible());
    // still in the lane: the end of the hurt readies the next charge
    ASSERT_TRUE(run_until([&] { return boss->state == 101; }, 3.0));
    ASSERT_TRUE(player_idle(3.0));
}

TEST_F(BossChargeTest, AChargeRunsAlongItsLaneToTheArenaEdgeEvenWhenThePlayerLeftIt) {
    Boss_yezhu* boss = add_boss({7, 4}, Boss_yezhu::UP);
    ASSERT_EQ(boss->fangxiang, Boss_yezhu::LEFT);
    ASSERT_TRUE(step("ui_right"));  // to (5, 4), still in the lane
    EXPECT_EQ(boss->state, 101);
    ASSERT_TRUE(player_idle(3.0));
    ASSERT_TRUE(step("ui_up"));  // out of it: the readied charge keeps its aim
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(player_idle(3.0));
    EXPECT_EQ(cell_of(*boss), (Cell{0, 4}));  // the last floor before the void
    EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    EXPECT_FALSE(boss->skill_cf_yujing);
    EXPECT_FALSE(player()->boss_next_attack);
    EXPECT_TRUE(boss->lanes[0]->is_monitoring());
}

TEST_F(BossChargeTest, DuringACutsceneAStoppedChargeOnlyRaisesItsStep) {
    Boss_yezhu* boss = add_boss({7, 0}, Boss_yezhu::LEFT);  // no lane holds (4, 4)
    auto* movie = place({-9, -9}, "movie", {{"jindu", Value(1)}}, {}, false);
    movie->add_to_group("movie_story");
    player()->hold_still();
    player()->boss_next_attack = true;  // the cutscene leaves it as it was
    boss->set_jiance_false();
    boss->state = 101;
    boss->fangxiang = Boss_yezhu::RIGHT;  // (8, 0), then off the map
    boss->move_fangxiang();
    ASSERT_TRUE(run_until([&] { return movie->get("jindu") == 2; }, 2.0));
    EXPECT_EQ(cell_of(*boss), (Cell{8, 0}));
    EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    EXPECT_TRUE(player()->boss_next_attack);
    EXPECT_EQ(player()->state, Player::MOVIE);
    tree().advance_frames(30);
    EXPECT_FALSE(boss->lanes[0]->is_monitoring());
}

TEST_F(BossChargeTest, AStoneOnTheLaneStunsTheBossAndTheLastOneBrokenBringsTwoNewOnes) {
    Boss_yezhu* boss = add_boss({4, 0}, Boss_yezhu::LEFT, [](Boss_yezhu& b) {
        b.jieduan1_zuobiao1 = {1, 1};
        b.jieduan1_zuobiao2 = {7, 7};
    });
    Boss_yz_stone* stone = add_stone({4, 1});  // on the lane's first cell
    tree().advance_frames(2);
    ASSERT_TRUE(boss->skill_cf_yujing);
    boss->state = 101;
    ASSERT_TRUE(step("ui_left"));  // to (3, 4): off the lane, the aim stays
    // met at once: no movement
    ASSERT_TRUE(run_until([&] { return boss->state == 102; }, 1.0));
    EXPECT_EQ(cell_of(*boss), (Cell{4, 0}));
    EXPECT_EQ(boss->skill, 4);
    EXPECT_EQ(boss->last_stone_zuobiao, level()->level_position(*stone));
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(player_idle(3.0));
    EXPECT_EQ(boss->jieduan, 1);
    std::vector<Cell> laid;
    for (auto* s : stones()) laid.push_back(cell_of(*s));
    std::sort(laid.begin(), laid.end());
    EXPECT_EQ(laid, (std::vector<Cell>{{1, 1}, {7, 7}}));
    // the stun counts down on the tick and hands the lanes back
    for (int i = 0; i < 3 && boss->state == 102; ++i)
        ASSERT_TRUE(step(i % 2 ? "ui_right" : "ui_left"));
    ASSERT_TRUE(run_until([&] { return boss->state == Boss_yezhu::DAIJI; }, 2.0));
    EXPECT_EQ(boss->skill, 0);
    EXPECT_TRUE(boss->lanes[0]->is_monitoring());
}

TEST_F(BossChargeTest, FromThePhaseOnStonesAvoidTheBrokenStoneThePlayerAndTheBoss) {
    Boss_yezhu* boss = add_boss({0, 0}, Boss_yezhu::LEFT, [](Boss_yezhu& b) {
        b.jieduan = 2;
        b.zuobiao1 = {0, 0};  // unset
        b.zuobiao2 = {4, 4};  // the player's
        b.zuobiao3 = {2, 2};
        b.zuobiao4 = {6, 6};
        b.zuobiao5 = {0, 2};  // where the stone breaks
        b.zuobiao6 = {0, 1};  // the boss's cell after its step
    });
    add_stone({0, 2});
    tree().advance_frames(2);
    player()->hold_still();
    boss->set_jiance_false();
    boss->state = 101;
    boss->fangxiang = Boss_yezhu::DOWN;  // (0, 1), then the stone on (0, 2)
    boss->move_fangxiang();
    ASSERT_TRUE(player_idle(3.0));
    EXPECT_EQ(boss->jieduan, 3);
    std::vector<Cell> laid;
    for (auto* s : stones()) laid.push_back(cell_of(*s));
    std::sort(laid.begin(), laid.end());
    EXPECT_EQ(laid, (std::vector<Cell>{{2, 2}, {6, 6}}));
}

TEST_F(BossChargeTest, APlacedStoneStaysHiddenUntilSeenAndIsKeptForTheRestore) {
    auto s = std::make_unique<Boss_yz_stone>();  // placed in the map: hidden
    s->position = level()->cell_centre({4, 1});
    auto* stone = static_cast<Boss_yz_stone*>(level()->jiguan_sort->add_child(std::move(s)));
    tree().advance_frames(2);
    ASSERT_EQ(stone->chushi(), 0);
    EXPECT_FALSE(stone->sprite->visible());
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(run_until([&] { return stone->chushi() == 1; }, 1.0));
    EXPECT_TRUE(stone->sprite->visible());
    ASSERT_EQ(level()->zs_zhoubian_array.size(), 1u);
    EXPECT_EQ(level()->zs_zhoubian_array[0].as_vec2(), level()->level_position(*stone));
    EXPECT_TRUE(stone->is_in_group("zs_zhoubian"));
    // it blocks its cell: the player stays put
    ASSERT_TRUE(player_idle());
    press("ui_up");
    tree().advance_frames(30);
    release("ui_up");
    EXPECT_EQ(player()->cell(), (Cell{4, 2}));
}

TEST_F(BossChargeTest, ALaneReachesFanweiCellsAndABrokenLengthFallsBackToTen) {
    struct Case {
        int fanwei;
        Cell boss;
        bool seen;
    };
    const Case cases[] = {
        {10, {4, 0}, true},   // four cells off
        {3, {4, 0}, false},   // beyond a short lane
        {3, {4, 1}, true},    // its last cell
        {0, {4, 0}, true},    // named in the log, ten cells
        {10, {3, 0}, false},  // off the line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fanwei) + " at " + std::to_string(c.boss.x) + "," +
                     std::to_string(c.boss.y));
        start_level();
        game::register_monster_kinds(tree().registry());
        register_boss();
        Boss_yezhu* boss =
            add_boss(c.boss, Boss_yezhu::LEFT, [&](Boss_yezhu& b) { b.fanwei_cells = c.fanwei; });
        EXPECT_EQ(boss->skill_cf_yujing, c.seen);
        EXPECT_EQ(player()->boss_next_attack, c.seen);
    }
}

}  // namespace
}  // namespace boss_test
