// Hit exchanges played on the real level: the player walks against a monster,
// its blow lands through the melee damage area, the monster answers (or not),
// and the player is idle again once nothing is owed. Also what the damage areas
// must never hit.
#include "game/monsters/Attack_area.h"
#include "game/monsters/kinds/register_beasts.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "monster_fixture.h"

namespace monster_test {
namespace {

using player_test::FakeObject;

using MonsterExchangeTest = MonsterLevelTest;

TEST_F(MonsterExchangeTest, AnAnswerlessMonsterTakesTheBlowAndTheExchangeEndsIdle) {
    ps().set_mode_time_1(1);
    const int steps = ps().step_value();
    FakeObject* ticks = add_tick_counter();
    Monster* m = add_monster(ahead, 1, Monster::DOWN);  // wolf cub, faces the player
    const int hp_before = ps().hp();
    ASSERT_GT(ps().real_atk, 0);
    attack();
    ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI; }, 2.0));
    EXPECT_EQ(ps().shouji_normal(), 1);  // the answer is owed
    EXPECT_EQ(player_test::PlayerLevelTest::ticks(ticks), 1);
    ASSERT_TRUE(run_until([&] { return m->state == Monster::SHOUJI; }, 1.0));
    EXPECT_EQ(m->hp(), 12 - ps().real_atk);
    EXPECT_EQ(m->lose_hp, ps().real_atk);
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(m->state, Monster::DAIJI);
    EXPECT_EQ(m->fangxiang, Monster::DOWN);  // turned toward its attacker
    EXPECT_EQ(ps().hp(), hp_before);
    EXPECT_EQ(ps().shouji_normal(), 0);
    EXPECT_EQ(ps().step_value(), steps - 1);  // one turn of the rewind budget
    EXPECT_EQ(archive().beici_total(), 0);
}

TEST_F(MonsterExchangeTest, ACounteringMonsterStrikesBackAndTheHurtEndsTheExchange) {
    ps().set_mode_time_1(1);
    const int steps = ps().step_value();
    Monster* m = add_monster(ahead, 2, Monster::DOWN);  // hedgehog: fanji, atk 3
    const int hp_before = ps().hp();
    attack();
    ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI_FOE; }, 3.0));
    const int hurt = std::max(0, 3 - ps().real_def);
    EXPECT_EQ(ps().hp(), hp_before - hurt);
    EXPECT_EQ(player()->lose_hp, hurt);
    EXPECT_EQ(ps().shouji_normal(), 0);  // the counter was the blow owed
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(m->hp(), 10 - std::max(0, ps().real_atk - 1));
    EXPECT_EQ(ps().step_value(), steps - 1);  // charged once, at the hurt's end
    ASSERT_TRUE(run_until([&] { return m->state == Monster::DAIJI; }, 2.0));
}

TEST_F(MonsterExchangeTest, BlowsFromBehindAreBackstabsUnlessTheMonsterHasAHardShell) {
    struct Case {
        const char* what;
        int id;
        int facing;
        bool backstab;
        int facing_after;
    };
    const Case cases[] = {
        {"faces the player", 1, Monster::DOWN, false, Monster::DOWN},
        {"turned away", 1, Monster::UP, true, Monster::DOWN},
        {"sideways", 1, Monster::LEFT, true, Monster::DOWN},
        {"hard shell turned away", 11, Monster::UP, false, Monster::UP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level();
        game::register_monster_kinds(tree().registry());
        ps().tf_beici = 1.5;
        Monster* m = add_monster(ahead, c.id, c.facing);
        const int hp_before = m->hp();
        const int base = std::max(0, ps().real_atk - m->def);
        attack();
        ASSERT_TRUE(exchange_ends());
        EXPECT_EQ(archive().beici_total(), c.backstab ? 1 : 0);
        EXPECT_EQ(hp_before - m->hp(), c.backstab ? int(base * 1.5) : base);
        EXPECT_EQ(m->fangxiang, c.facing_after);
    }
}

TEST_F(MonsterExchangeTest, AGuardingMonsterTakesNothingUnlessItIsStunned) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN);
    m->wudi_normal = true;
    m->state = Monster::FANGYU;
    attack();
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(m->hp(), 12);
    EXPECT_EQ(m->lose_hp, 0);
    EXPECT_EQ(m->state, Monster::FANGYU);  // back to its guard

    m->state = Monster::XUANYUN;
    attack();
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(m->hp(), 12 - ps().real_atk);
}

TEST_F(MonsterExchangeTest, TheBlowActsOnlyOnARealMonsterNeverOnAFloorAreaWithMonsterMembers) {
    // a floor area on the ray's layer with everything a monster would have,
    // added first so that the blow meets it first
    FakeObject* floor = place(ahead, "Ground_duchi",
                              {{"type", Value(4)},
                               {"hp", Value(5)},
                               {"max_hp", Value(5)},
                               {"def", Value(0)},
                               {"state", Value(0)},
                               {"fangxiang", Value(3)},
                               {"lianji", Value(false)},
                               {"skill", Value(0)}});
    floor->add_to_group("monster");
    press("ui_up");  // bumped alone it blocks the way and is never attacked
    tree().advance_frames(3);
    release("ui_up");
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(player()->cell(), player_cell);
    Monster* m = add_monster(ahead, 1, Monster::DOWN);
    // the blow itself, as the swing lays it
    auto area = std::make_unique<game::Attack_area>();
    area->from_player = true;
    area->atk = 3;
    area->fangxiang = Player::DOWN;
    area->position = game::pixel_step(Player::UP);
    player()->add_child(std::move(area));
    tree().advance_frames(3);
    EXPECT_EQ(floor->get("hp"), 5);
    EXPECT_TRUE(floor->sets.empty());
    EXPECT_EQ(m->hp(), 9);
    EXPECT_EQ(ps().shouji_normal(), 0);  // nothing booked for the floor
}

TEST_F(MonsterExchangeTest, AMonstersStrikeHitsOnlyThePlayerNeverTheMonsterBesideIt) {
    Monster* striker = add_monster({2, 2}, 1, Monster::RIGHT);
    Monster* beside = add_monster({3, 2}, 1, Monster::LEFT);
    const int hp_before = ps().hp();
    striker->anima_attack(Monster::RIGHT);
    tree().advance_seconds(1.0);
    EXPECT_EQ(beside->hp(), 12);
    EXPECT_EQ(beside->state, Monster::DAIJI);
    EXPECT_EQ(ps().hp(), hp_before);
    EXPECT_EQ(striker->state, Monster::DAIJI);  // "gongji" ended the strike
}

TEST_F(MonsterExchangeTest, AMonsterHoldingThePlayerInItsRangeStrikesAtEveryAttack) {
    Monster* target = add_monster(ahead, 1, Monster::DOWN);
    Monster* watcher = add_monster({5, 4}, 1, Monster::LEFT);  // beside the player, facing it
    watcher->lianji = true;
    const int hp_before = ps().hp();
    attack();
    ASSERT_TRUE(run_until([&] { return watcher->state == Monster::ATTACK; }, 2.0));
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(ps().hp(), hp_before - std::max(0, 4 - ps().real_def));
    EXPECT_EQ(target->hp(), 12 - ps().real_atk);
    EXPECT_TRUE(watcher->lianji);  // only a step clears it
    ASSERT_TRUE(step("ui_left"));
    EXPECT_FALSE(watcher->lianji);
}

TEST_F(MonsterExchangeTest, WithTheLastRewindStepTheEndOfTheExchangeOpensTheDeathScreen) {
    ps().set_mode_time_1(1);
    ps().set_step_value(1);
    add_monster(ahead, 1, Monster::DOWN);
    attack();
    ASSERT_TRUE(run_until([&] { return made(Player::ui_dead_scene) == 1; }, 3.0));
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(ps().step_value(), 0);
}

TEST_F(MonsterExchangeTest, AStrikeEndsWithItsSkeletonOrWithItsLungeWhenTheTableSaysSo) {
    Monster* plain = add_monster({1, 1}, 1, Monster::DOWN);        // ends with "gongji" (0.7 s)
    Monster* tree_guard = add_monster({6, 1}, 18, Monster::DOWN);  // attack_from_anim 1 (0.6 s)
    for (Monster* m : {plain, tree_guard}) {
        m->state = Monster::ATTACK;
        m->start_atack = true;
    }
    tree().advance_seconds(0.65);
    EXPECT_EQ(plain->state, Monster::ATTACK);
    EXPECT_EQ(tree_guard->state, Monster::DAIJI);
    tree().advance_seconds(0.1);
    EXPECT_EQ(plain->state, Monster::DAIJI);
}

TEST_F(MonsterExchangeTest, AStunCountsDownOnTheTicksAndEndsAFractionLater) {
    struct Case {
        int yun_time;
        int ticks;
        bool still_stunned;
        const char* label;
    };
    const Case cases[] = {{1, 1, false, ""}, {2, 1, true, "1"}, {2, 2, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.yun_time) + " after " + std::to_string(c.ticks));
        start_level();
        game::register_monster_kinds(tree().registry());
        Monster* m = add_monster({1, 1}, 1, Monster::DOWN);
        m->state = Monster::XUANYUN;
        m->set_yun_time(c.yun_time);
        tree().advance_frames(30);
        for (int i = 0; i < c.ticks; ++i) ps().set_step_onoff(true);
        tree().advance_frames(10);
        EXPECT_EQ(m->state, Monster::XUANYUN);  // 0.3 s have not passed
        tree().advance_frames(20);
        EXPECT_EQ(m->state, c.still_stunned ? Monster::XUANYUN : Monster::DAIJI);
        if (c.still_stunned) {
            EXPECT_EQ(m->obj_xuanyuntime->text, c.label);
            EXPECT_TRUE(m->obj_xuanyuntime->visible());
        } else {
            EXPECT_EQ(m->yun_time(), 1);  // the table's length again
            EXPECT_FALSE(m->sprite->visible());
        }
    }
}

// A warning monster hit from the side or the back turns its tile onto the
// player; countering or not, every exchange ends with nothing owed, so the next
// one still waits for its blows.
TEST_F(MonsterExchangeTest, EveryKindOfExchangeEndsWithNothingOwed) {
    struct Case {
        const char* what;
        int id;      // 4 the striped snake (a warning range), 16 the bramble (none)
        int facing;  // DOWN faces the player
        bool fanji;
        int blows;  // blows landing in the first exchange
    };
    const Case cases[] = {
        {"snake, front, no counter", 4, Monster::DOWN, false, 0},
        {"snake, side, no counter", 4, Monster::LEFT, false, 1},  // the turned tile warns
        {"snake, back, no counter", 4, Monster::UP, false, 1},
        {"snake, front, counter", 4, Monster::DOWN, true, 1},
        {"snake, side, counter", 4, Monster::RIGHT, true, 1},  // the counter is the warned strike
        {"snake, back, counter", 4, Monster::UP, true, 1},
        {"bramble, front, no counter", 16, Monster::DOWN, false, 0},
        {"bramble, side, no counter", 16, Monster::LEFT, false, 0},
        {"bramble, back, no counter", 16, Monster::UP, false, 0},
        {"bramble, front, counter", 16, Monster::DOWN, true, 1},
        {"bramble, side, counter", 16, Monster::RIGHT, true, 1},
        {"bramble, back, counter", 16, Monster::UP, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level();
        game::register_monster_kinds(tree().registry());
        game::register_beasts(tree().registry(), nullptr);  // the warning tiles
        Monster* m = add_monster(ahead, c.id, c.facing);
        m->fanji = c.fanji;
        tree().advance_frames(3);  // its tile settles on the idle player, booking nothing
        const int blow = m->demage_type == 1 ? int(ps().max_hp() * m->demage_progress)
                                             : std::max(0, m->atk - ps().real_def);
        // then a second exchange, the monster facing the player who stayed put
        for (int blows : {c.blows, c.fanji ? 1 : 0}) {
            ASSERT_TRUE(run_until([&] { return m->state == Monster::DAIJI; }, 2.0));
            const int hp_before = ps().hp();
            attack();
            ASSERT_TRUE(exchange_ends());
            tree().advance_seconds(1.0);  // a blow still on its way lands by now
            EXPECT_EQ(ps().shouji_normal(), 0);
            EXPECT_EQ(ps().shouji_cishu(), 0);
            EXPECT_EQ(ps().hp(), hp_before - blows * blow);
            EXPECT_EQ(player()->state, Player::DAIJI);
        }
        EXPECT_TRUE(can_act_again());
    }
}

TEST_F(MonsterExchangeTest, AWarningRangeLongerThanOneCellStrikesTheTileThatWarned) {
    // the green snake with a range of two tiles
    auto& js = *tree().singleton_as<game::JsonShuju>("JsonShuju");
    game::Json table = js.monster_data.data();
    game::Json far = table["3"];
    far["s_fanwei_value"] = 2;
    table["90"] = far;
    ASSERT_TRUE(js.monster_data.load_text(table.dump()).empty());
    game::register_beasts(tree().registry(), nullptr);    // the warning tiles
    Monster* m = add_monster({4, 1}, 90, Monster::DOWN);  // tiles on (4, 2) and (4, 3)
    const int hp_before = ps().hp();
    ASSERT_TRUE(step("ui_up"));  // onto the far tile
    EXPECT_EQ(player()->cell(), (Cell{4, 3}));
    ASSERT_TRUE(exchange_ends());
    EXPECT_EQ(ps().hp(), hp_before - std::max(0, m->atk - ps().real_def));
    EXPECT_EQ(ps().shouji_normal(), 0);
    EXPECT_EQ(ps().shouji_cishu(), 0);
    EXPECT_TRUE(can_act_again());
}

}  // namespace
}  // namespace monster_test
