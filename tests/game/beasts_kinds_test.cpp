// The monster kinds on the real level: the pangolin's guard while the player is
// near, the wildcat's fake death that waits for the player to go, and the
// unicorn's patrol, reservations and strikes; and the kinds placed by a map.
#include "game/monsters/kinds/FOE_chuanshanjia.h"
#include "game/monsters/kinds/FOE_dujiaoshou.h"
#include "game/monsters/kinds/FOE_limao.h"
#include "beasts_fixture.h"
#include "engine/tiled/tiled_loader.h"
#include "game/monsters/kinds/FOE_gongjian.h"
#include "game/monsters/kinds/jiguan_ctlmonster.h"

namespace monster_test {
namespace {

using game::FOE_chuanshanjia;
using game::FOE_dujiaoshou;
using game::FOE_limao;

// ---- pangolin ------------------------------------------------------------------------

TEST_F(BeastsTest, APangolinCurlsUpWhileThePlayerIsNearAndShrugsOffNormalHits) {
    // The player starts on (4, 4), two cells below the pangolin's (4, 2), so its guard is down at
    // first; the step up to (4, 3) makes them neighbours.
    auto* p = add_kind<FOE_chuanshanjia>({4, 2}, 5, Monster::DOWN);
    tree().advance_frames(10);
    EXPECT_FALSE(p->wudi_normal);
    ASSERT_TRUE(step("ui_up"));  // now right in front of it
    EXPECT_TRUE(p->wudi_normal);
    // The flag is already set when the step ends, while the FANGYU state is waited for, so the two
    // must not be expected in the same frame.
    ASSERT_TRUE(run_until([&] { return p->state == Monster::FANGYU; }, 2.0));
    attack();
    ASSERT_TRUE(exchange_ends());
    // Health stays at the full 18 and no loss is recorded, so the blow is shrugged off as a whole
    // and not just reduced.
    EXPECT_EQ(p->hp(), 18);
    EXPECT_EQ(p->lose_hp, 0);
    ASSERT_TRUE(run_until([&] { return p->state == Monster::FANGYU; }, 2.0));
    // Back on (4, 4) the flag drops at once; the return to DAIJI takes some frames more.
    ASSERT_TRUE(step("ui_down"));
    EXPECT_FALSE(p->wudi_normal);
    EXPECT_TRUE(run_until([&] { return p->state == Monster::DAIJI; }, 2.0));
}

TEST_F(BeastsTest, AStunnedPangolinTakesFullDamageEvenWithThePlayerBesideIt) {
    auto* p = add_kind<FOE_chuanshanjia>({4, 2}, 5, Monster::DOWN);
    // The stun has to be in place before the player comes near, or the approach would curl the
    // pangolin up first.
    p->state = Monster::XUANYUN;  // as the bow leaves it, from afar
    p->set_yun_time(3);           // long enough to outlast the step's tick
    ASSERT_TRUE(step("ui_up"));
    // Nearness sets the flag even on a stunned pangolin but leaves its state alone. The full
    // damage below therefore shows that the flag by itself does not block a hit.
    EXPECT_TRUE(p->wudi_normal);
    EXPECT_EQ(p->state, Monster::XUANYUN);
    attack();
    ASSERT_TRUE(exchange_ends());
    // Its defence is 2 and damage cannot go below zero: with real_atk 10 the blow takes 8 and
    // leaves 10, and with real_atk 2 or less all 18 remain.
    EXPECT_EQ(p->hp(), 18 - std::max(0, ps().real_atk - 2));
}

// ---- wildcat -------------------------------------------------------------------------

TEST_F(BeastsTest, AWildcatStaysDownWhileThePlayerStandsByAndRisesWhenItLeaves) {
    // The step value is the count of the fake death. It is set in the setup callback, so the cat
    // enters the level with it.
    auto* cat = add_kind<FOE_limao>({4, 2}, 8, Monster::DOWN,
                                    [](FOE_limao& c) { c.set_property("step", Value(2)); });
    EXPECT_TRUE(cat->dead_real);
    EXPECT_TRUE(cat->is_in_group("FOE_limao"));
    ASSERT_TRUE(step("ui_up"));
    EXPECT_TRUE(cat->player_xiangjiao);
    // The loss is worked out before the health is overwritten: from 16 it becomes 15 lost and 1
    // left, which still add up to 16. In the other order hp() - 1 would give 0.
    cat->lose_hp = cat->hp() - 1;
    cat->set_hp(1);
    attack();
    ASSERT_TRUE(exchange_ends());
    // The blow that would kill puts the cat in DEAD_FALSE instead, with its shape disabled until
    // it rises.
    ASSERT_EQ(cat->state, Monster::DEAD_FALSE);
    EXPECT_TRUE(cat->shape->is_disabled());
    // two steps that keep the player beside it run the count out
    ASSERT_TRUE(step("ui_left"));
    // The player goes from (4, 3) to (3, 3) and back. Cell (3, 3) touches the cat's (4, 2) only at
    // a corner.
    ASSERT_TRUE(step("ui_right"));
    // A second's worth of frames gives the cat time to rise if the spent count were enough by
    // itself; it must stay down while the player is near.
    tree().advance_frames(60);
    EXPECT_LE(cat->step(), 0);
    EXPECT_EQ(cat->state, Monster::DEAD_FALSE);
    // With the count already spent, the step down to (4, 4) is what lets it rise: health returns
    // from nothing to 16, the count to the 2 it was placed with, and the shape is enabled again.
    ASSERT_TRUE(step("ui_down"));  // out of its reach
    EXPECT_FALSE(cat->player_xiangjiao);
    EXPECT_EQ(cat->state, Monster::DAIJI);
    EXPECT_EQ(cat->hp(), 16);
    EXPECT_EQ(cat->step(), 2);
    EXPECT_FALSE(cat->shape->is_disabled());
}

TEST_F(BeastsTest, ALivingWildcatIsNotHealedByThePlayerWalkingAway) {
    // A step of 0 looks like a count that has run out, so only the living state keeps the player's
    // departure from triggering the recovery.
    auto* cat = add_kind<FOE_limao>({4, 2}, 8, Monster::DOWN);  // placed with step 0
    ASSERT_TRUE(step("ui_up"));
    cat->lose_hp = 3;
    cat->set_hp(cat->hp() - 3);
    ASSERT_TRUE(step("ui_down"));
    // 16 - 3 = 13; the recovery of a cat rising from its fake death would have shown 16.
    EXPECT_EQ(cat->hp(), 13);
}

TEST_F(BeastsTest, WildcatsGoWithTheMotherWhoseIdTheyCarry) {
    // The mother's id is 7, so the cat with child_id 7 goes with her and the one with child_id 2
    // stays.
    Monster* mother = add_monster(ahead, 7, Monster::DOWN);  // skill 2
    auto* hers = add_kind<FOE_limao>({1, 1}, 8, Monster::LEFT,
                                     [](FOE_limao& c) { c.set_property("child_id", Value(7)); });
    auto* other = add_kind<FOE_limao>({7, 1}, 8, Monster::LEFT,
                                      [](FOE_limao& c) { c.set_property("child_id", Value(2)); });
    // The cat that goes is freed, so both are watched through NodeRef; the raw pointer would
    // dangle after that.
    engine::NodeRef<FOE_limao> hers_ref(hers), other_ref(other);
    mother->lose_hp = mother->hp() - 1;
    mother->set_hp(1);
    attack();
    ASSERT_TRUE(exchange_ends());
    ASSERT_TRUE(run_until([&] { return !hers_ref.get(); }, 2.0));
    EXPECT_NE(other_ref.get(), nullptr);
}

// ---- unicorn -------------------------------------------------------------------------

TEST_F(BeastsTest, AUnicornPatrolsOneCellPerStepAndTurnsOnItsTurnTiles) {
    // It starts between its two turn tiles, (3, 1) and (5, 1), and the player only walks to and
    // fro on row 4, off its lane, so nothing but the patrol moves it.
    auto* u = add_kind<FOE_dujiaoshou>({4, 1}, 6, Monster::RIGHT, [](FOE_dujiaoshou& u) {
        u.zuobiao1 = {3, 1};
        u.zuobiao2 = {5, 1};
    });
    EXPECT_TRUE(u->is_in_group("FOE_move"));
    // Facing RIGHT it reaches (5, 1), turns there, passes (4, 1) to (3, 1), turns again and comes
    // back over (4, 1) to (5, 1).
    const Cell expected[] = {{5, 1}, {4, 1}, {3, 1}, {4, 1}, {5, 1}};
    const char* steps[] = {"ui_left", "ui_right", "ui_left", "ui_right", "ui_left"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        press(steps[i]);
        ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        release(steps[i]);
        // The target cell holds -1 from the moment the move begins and gets code 3 once the
        // unicorn stands on it, so the check has to come before the wait for DAIJI.
        EXPECT_EQ(main_layer().get_cell(expected[i]), -1);  // reserved while it comes
        ASSERT_TRUE(run_until([&] { return u->state == Monster::DAIJI; }, 2.0));
        EXPECT_EQ(cell_of(*u), expected[i]);
        EXPECT_EQ(main_layer().get_cell(expected[i]), 3);
        // The next key press needs an idle player, and the unicorn may arrive before the player's
        // own step is over.
        ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 2.0));
    }
}

TEST_F(BeastsTest, AUnicornStrikesAPlayerWhoStepsInFrontOfItOrTwoCellsAhead) {
    struct Case {
        const char* what;
        Cell at;
        Cell strikes_from;
    };
    // The player steps from (4, 4) into (4, 3). From (4, 1) that is the second cell ahead, so the
    // unicorn advances to (4, 2) first; from (4, 2) it is the first, so it strikes where it
    // stands.
    for (const Case c : {Case{"two ahead: it steps forward", {4, 1}, {4, 2}},
                         Case{"right in front: it stays", {4, 2}, {4, 2}}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        game::register_beasts(tree().registry(), nullptr);
        auto* u = add_kind<FOE_dujiaoshou>(c.at, 6, Monster::DOWN, [](FOE_dujiaoshou& u) {
            // The turn tiles lie at the far ends of the column, so no turn takes part in either
            // case.
            u.zuobiao1 = {4, 0};
            u.zuobiao2 = {4, 8};
        });
        const int hp_before = ps().hp();
        press("ui_up");
        ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        release("ui_up");
        // The hit is booked as soon as the player starts moving, before the unicorn has struck.
        EXPECT_EQ(ps().shouji_cishu(), 1);
        ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI_FOE; }, 3.0));
        // The strike is worth 7 less the player's defence, never below zero: a real_def of 2 costs
        // 5 health, and one of 7 or more costs nothing.
        EXPECT_EQ(ps().hp(), hp_before - std::max(0, 7 - ps().real_def));
        EXPECT_EQ(cell_of(*u), c.strikes_from);
        EXPECT_EQ(u->fangxiang, Monster::DOWN);
        ASSERT_TRUE(exchange_ends());
    }
}

TEST_F(BeastsTest, AUnicornOnATurnTileTurnsToStrikeAndThenHoldsItsFacing) {
    // on its turn tile facing away: the player behind it is in front after the turn
    auto* u = add_kind<FOE_dujiaoshou>({4, 2}, 6, Monster::UP, [](FOE_dujiaoshou& u) {
        // The unicorn stands on this turn tile facing UP while the player comes into (4, 3) behind
        // it. The turn to DOWN is made before the cells ahead are judged, which puts the player
        // right in front.
        u.zuobiao1 = {4, 2};
        u.zuobiao2 = {4, 6};
    });
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(u->fangxiang, Monster::DOWN);
    EXPECT_FALSE(u->zhuanxiang);
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(cell_of(*u), (Cell{4, 2}));
    // The player leaves (4, 3) sideways, freeing the cell ahead. The test waits only for the start
    // of the step, so that the unicorn can still be seen in MOVE.
    press("ui_left");
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    release("ui_left");
    EXPECT_EQ(u->fangxiang, Monster::DOWN);  // no second turn on the same tile
    EXPECT_EQ(u->state, Monster::MOVE);
    ASSERT_TRUE(run_until([&] { return u->state == Monster::DAIJI; }, 2.0));
    EXPECT_EQ(cell_of(*u), (Cell{4, 3}));
}

TEST_F(BeastsTest, AStepWhileTheUnicornMovesIsJudgedAgainstTheCellsBeyondItsTarget) {
    struct Case {
        const char* what;
        Cell player_target;
        Cell ends_on;
        bool strikes;
        // In the first case this stays 3 although the unicorn does go on to (4, 3): only the case
        // without a strike reserves N1.
        int reserved_n1;  // code of (4, 3) just after the decision
    };
    // moving from (4, 1) to (4, 2) facing DOWN: N1 is (4, 3), N2 (4, 4)
    for (const Case c : {Case{"into N2: on to N1, then the strike", {4, 4}, {4, 3}, true, 3},
                         Case{"into N1: stops at its target", {4, 3}, {4, 2}, true, 3},
                         Case{"elsewhere: N1 reserved, on to it", {0, 8}, {4, 3}, false, -1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto* u = add_kind<FOE_dujiaoshou>({4, 1}, 6, Monster::DOWN, [](FOE_dujiaoshou& u) {
            u.zuobiao1 = {4, 0};
            u.zuobiao2 = {4, 8};
        });
        // N1 is given code 3 beforehand, so the -1 expected in the last case can only come from
        // the reservation made by the second call.
        main_layer().set_cell({4, 3}, 3);
        // The player does not walk in this test; its step is imitated by writing next_zuobiao and
        // then setting step_from_move. (0, 8) is off the lane, so the first call starts a plain
        // move.
        ps().next_zuobiao = {0, 8};
        u->set_property("step_from_move", Value(true));
        ASSERT_EQ(u->state, Monster::MOVE);
        // The new target must be written before the second call, which judges it while the unicorn
        // is still in MOVE.
        ps().next_zuobiao = {double(c.player_target.x), double(c.player_target.y)};
        u->set_property("step_from_move", Value(true));
        EXPECT_EQ(main_layer().get_cell({4, 3}), c.reserved_n1);
        EXPECT_EQ(ps().shouji_cishu(), c.strikes ? 1 : 0);
        EXPECT_EQ(u->shoot, c.strikes);
        ASSERT_TRUE(run_until([&] { return u->state != Monster::MOVE; }, 2.0));
        EXPECT_EQ(cell_of(*u), c.ends_on);
        EXPECT_EQ(u->state, c.strikes ? Monster::ATTACK : Monster::DAIJI);
        // In all three cases the cell it ends on carries code 3 again, so no reservation is left
        // behind.
        EXPECT_EQ(main_layer().get_cell(c.ends_on), 3);
    }
}

TEST_F(BeastsTest, AHitUnicornSitsTheStepOutAndItsNextAttackMoveGoesOneCellFurther) {
    auto* u = add_kind<FOE_dujiaoshou>({2, 1}, 6, Monster::RIGHT, [](FOE_dujiaoshou& u) {
        u.zuobiao1 = {0, 1};
        u.zuobiao2 = {8, 1};
    });
    // A stunned unicorn does not move with the player's step but keeps step_from_move set, and the
    // attack move below makes up for it.
    u->state = Monster::XUANYUN;
    ASSERT_TRUE(step("ui_left"));
    EXPECT_EQ(cell_of(*u), (Cell{2, 1}));
    EXPECT_TRUE(u->step_from_move());
    u->state = Monster::DAIJI;
    u->set_property("step_from_attack", Value(true));  // as the player's blow tells it
    ASSERT_TRUE(run_until([&] { return u->state == Monster::DAIJI; }, 2.0));
    // Two cells from (2, 1): one for the attack move and one for the step it sat out. The kept
    // flag is cleared, so that step is not made up twice.
    EXPECT_EQ(cell_of(*u), (Cell{4, 1}));
    EXPECT_FALSE(u->step_from_move());
}

}  // namespace
}  // namespace monster_test

namespace monster_test {
namespace {

// A map places the kinds with their values: monsters and the altar on their
// cell's centre, the statue on its cell's top corner, points given as text.
TEST_F(BeastsTest, AMapPlacesTheKindsWithTheirPointsAndTheStatueOnItsCorner) {
    engine::TiledLoader loader(*repo_files_);
    // The kinds are registered with the loader this time, where the set-up passes nullptr, and
    // before load is handed the registry.
    game::register_beasts(tree().registry(), &loader);
    auto scene = loader.load(tree().registry(), "tests/fixtures/maps/beasts/beasts_placed.tmj");
    ASSERT_NE(scene, nullptr);
    tree().set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_9xx");
    tree().advance_frames(2);
    ASSERT_NE(level(), nullptr);

    // The cast gives null both for a missing object and for one built as another type, so the
    // assertion below covers the name and the kind.
    auto* u = dynamic_cast<FOE_dujiaoshou*>(level()->jiguan_sort->find_child("unicorn"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->position, level()->cell_centre({4, 1}));  // snapped to the centre
    EXPECT_EQ(u->zuobiao1, (Vec2{3, 1}));
    EXPECT_EQ(u->zuobiao2, (Vec2{5, 1}));
    EXPECT_EQ(u->max_hp, 24);

    auto* statue = dynamic_cast<game::FOE_gongjian*>(level()->jiguan_sort->find_child("statue"));
    ASSERT_NE(statue, nullptr);
    // The statue keeps map_position, the top corner of (6, 4), where the unicorn above is moved to
    // cell_centre.
    EXPECT_EQ(statue->position, level()->map_position({6, 4}));
    EXPECT_EQ(statue->warning_tiles(), 3);

    auto* altar = dynamic_cast<game::jiguan_ctlmonster*>(level()->jiguan_sort->find_child("altar"));
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->camera_position, (Vec2{85, -42.5}));
    EXPECT_EQ(altar->move_speed, 0.5);
}

}  // namespace
}  // namespace monster_test
