// The boar's falling-stone cast on the real level: the countdown on the tick,
// the cells chosen around the player, the markers' one step, the drop at the end
// of the next step, the stones' hurt and the drop timer that ends the cast.
#include <algorithm>
#include <set>

#include "boss_fixture.h"

namespace boss_test {
namespace {

using BossCastTest = BossLevelTest;

std::vector<game::boss_yezhu_luoshi*> falling_stones(game::Guanqia_1& level) {
    std::vector<game::boss_yezhu_luoshi*> out;
    for (engine::Node* n : level.jiguan_sort->children())
        if (auto* s = dynamic_cast<game::boss_yezhu_luoshi*>(n); s && !s->is_queued_for_deletion())
            out.push_back(s);
    return out;
}

int pips_shown(const Boss_yezhu& boss) {
    return static_cast<int>(std::count_if(boss.shifa_pips.begin(), boss.shifa_pips.end(),
                                          [](const engine::Node2D* p) { return p->visible(); }));
}

TEST_F(BossCastTest, EveryFourthIdleTickCastsMarkersStandOneStepAndTheStonesFallAfterIt) {
    add_arena();
    // in the corner: no lane of it reaches the player's two cells
    Boss_yezhu* boss = add_boss({0, 0}, Boss_yezhu::DOWN, [](Boss_yezhu& b) { b.shiye_id = 1; });
    ASSERT_FALSE(player()->boss_next_attack);
    EXPECT_EQ(pips_shown(*boss), 0);
    const char* ways[] = {"ui_left", "ui_right", "ui_left"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(step(ways[i]));
        EXPECT_EQ(pips_shown(*boss), i + 1);
        EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    }
    ASSERT_TRUE(step("ui_right"));  // the fourth tick: the cast, cells at this step's end
    EXPECT_EQ(boss->state, 103);
    EXPECT_EQ(pips_shown(*boss), 0);
    EXPECT_FALSE(boss->fanji);
    EXPECT_FALSE(boss->lanes[0]->is_monitoring());
    EXPECT_EQ(player()->state, Player::DAIJI);
    const Cell p = player()->cell();
    auto markers = group("yujing_boss_yezhu");
    ASSERT_EQ(markers.size(), 5u);
    std::set<std::pair<double, double>> at;
    for (auto* m : markers) {
        const Cell c = level()->cell_of(m->position + Vec2{0, 42.5});
        EXPECT_LE(std::abs(c.x - p.x), 1);
        EXPECT_LE(std::abs(c.y - p.y), 1);
        EXPECT_EQ(m->position, level()->map_position(c));  // the top corner
        EXPECT_EQ(m->get_node("obj_number")->get_property("text")->as_string(), "1");
        at.insert({m->position.x, m->position.y});
    }
    EXPECT_EQ(at.size(), 5u);

    // the next step's tick turns them to 0; its end drops the stones
    // the step goes to (3, 4): a stone there hurts the player once
    const bool on_new_cell = std::any_of(markers.begin(), markers.end(), [&](auto* m) {
        return level()->cell_of(m->position + Vec2{0, 42.5}) == (Cell{3, 4});
    });
    const int hp_before = ps().hp();
    press("ui_left");
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    release("ui_left");
    for (auto* m : group("yujing_boss_yezhu"))
        EXPECT_EQ(m->get_node("obj_number")->get_property("text")->as_string(), "0");
    EXPECT_TRUE(boss->_ready_luoshi);
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }, 2.0));
    EXPECT_TRUE(group("yujing_boss_yezhu").empty());
    auto falling = falling_stones(*level());
    ASSERT_EQ(falling.size(), 5u);
    EXPECT_TRUE(falling[0]->xiaoguo);
    for (std::size_t i = 1; i < falling.size(); ++i) EXPECT_FALSE(falling[i]->xiaoguo);
    EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    EXPECT_TRUE(boss->fanji);
    EXPECT_TRUE(boss->lanes[0]->is_monitoring());
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(player_idle(4.0));
    EXPECT_EQ(ps().hp(), hp_before - (on_new_cell ? std::max(0, 9 - ps().def()) : 0));
    EXPECT_TRUE(run_until([&] { return falling_stones(*level()).empty(); }, 2.0));
}

TEST_F(BossCastTest, ChosenCellsAreRevealedArenaFloorOffTheBossAndItsStones) {
    struct Case {
        const char* what;
        int region_code;
        int luoshi_shuliang;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"at most five", 3, 5, 5},
        {"all free cells", 3, 9, 7},
        {"no revealed floor", 11, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level();
        game::register_monster_kinds(tree().registry());
        register_boss();
        add_arena(c.region_code);
        Boss_yezhu* boss = add_boss({5, 5}, Boss_yezhu::UP, [&](Boss_yezhu& b) {
            b.shiye_id = 0;  // 0 names the last zone
            b.luoshi_shuliang = c.luoshi_shuliang;
        });
        add_stone({3, 3});
        tree().advance_frames(1);
        boss->_choose_zuobiao();
        EXPECT_EQ(boss->zuobiao_array.size(), c.chosen);
        std::set<Cell> distinct(boss->zuobiao_array.begin(), boss->zuobiao_array.end());
        EXPECT_EQ(distinct.size(), c.chosen);
        EXPECT_FALSE(distinct.count({5, 5}));
        EXPECT_FALSE(distinct.count({3, 3}));
    }
}

TEST_F(BossCastTest, AStoneHurtsThePlayerOnceAndADropWithoutCellsStillEndsTheCast) {
    Boss_yezhu* boss = add_boss({0, 0}, Boss_yezhu::DOWN);
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        bool hurt;
    };
    const Case cases[] = {
        {"two stones, one on the player", {{4, 4}, {0, 8}}, true},
        {"no cell at all", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(player_idle());
        const int hp_before = ps().hp();
        boss->state = 103;
        boss->zuobiao_array = c.cells;
        boss->_ready_luoshi = true;
        player()->hold_still();
        player()->luoshi_jizhong = true;
        boss->_create_luoshi();
        EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
        if (c.hurt) {
            ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI_FOE; }, 1.0));
            EXPECT_FALSE(player()->luoshi_jizhong);
        }
        ASSERT_TRUE(player_idle(3.0));
        // the stone hurts once, however long the player stands in it
        EXPECT_EQ(ps().hp(), hp_before - (c.hurt ? std::max(0, 9 - ps().def()) : 0));
    }
}

TEST_F(BossCastTest, ANormalHitWhileTheMarkersShowZeroDropsTheStonesAtTheHurtsEnd) {
    // straight ahead of the player, its DOWN lane on the player's cell
    Boss_yezhu* boss = add_boss(ahead, Boss_yezhu::DOWN, [](Boss_yezhu& b) {
        b.set_jiance_false();  // casting: the lanes are off
        b.state = 103;
    });
    boss->zuobiao_array = {{2, 2}};
    boss->_ready_luoshi = true;
    boss->fanji = false;
    const int hp_before = ps().hp();
    attack();
    ASSERT_TRUE(run_until([&] { return !falling_stones(*level()).empty(); }, 2.0));
    EXPECT_EQ(boss->state, Boss_yezhu::DAIJI);
    EXPECT_FALSE(boss->_ready_luoshi);
    EXPECT_TRUE(player()->luoshi_jizhong);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_LE(ps().shouji_normal(), 0);  // the blow owed was cancelled
    // the lanes, back on, see the player: the drop timer readies the charge
    ASSERT_TRUE(run_until([&] { return boss->state == 101; }, 3.0));
    EXPECT_TRUE(player()->boss_next_attack);
    ASSERT_TRUE(player_idle(3.0));
    EXPECT_EQ(ps().hp(), hp_before);
    EXPECT_LT(boss->hp(), boss->max_hp);
}

}  // namespace
}  // namespace boss_test
