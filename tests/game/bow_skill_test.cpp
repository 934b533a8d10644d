// The bow skill played on the real level: the HUD's skill button casts, the
// cast lays the arrow, the arrow flies its range or meets a monster, and the
// shot resolves as one turn once both the arrow and the cast are done.
#include <cmath>

#include "bow_fixture.h"
#include "game/state/ArchiveShuju.h"

namespace bow_test {
namespace {

using BowSkillTest = BowTest;
constexpr Cell two_ahead{4, 2};

TEST_F(BowSkillTest, AShotIntoNothingFliesItsRangeAndIsOneTurnOfTheRewindBudget) {
    ps().set_mode_time_1(1);
    const int steps = ps().step_value();
    const int mp = ps().mp();
    FakeObject* ticks = add_tick_counter();  // also a wildcat: the delay timer runs
    cast();
    EXPECT_EQ(ps().mp(), mp - 13);  // half of 25, rounded up
    ASSERT_EQ(player()->state, Player::SKILL_GONGJIAN);
    ASSERT_TRUE(run_until([&] { return arrows() == 1; }, 1.0));
    game::skill_gongjian_jian* arrow = nullptr;
    for (engine::Node* c : level()->jiguan_sort->children())
        if (auto* a = dynamic_cast<game::skill_gongjian_jian*>(c)) arrow = a;
    ASSERT_NE(arrow, nullptr);
    const Vec2 from = player()->position;
    EXPECT_EQ(arrow->end_position, from + game::pixel_step(Player::UP) * 3.0);
    EXPECT_EQ(arrow->fangxiang, Player::DOWN);
    EXPECT_EQ(player_test::PlayerLevelTest::ticks(ticks), 0);  // nothing ticks while it flies
    ASSERT_TRUE(run_until([&] { return arrows() == 0; }, 2.0));
    ASSERT_TRUE(run_until([&] { return player_test::PlayerLevelTest::ticks(ticks) == 1; }, 1.0));
    EXPECT_EQ(ps().step_value(), steps - 1);
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);  // the wildcats' delay
    ASSERT_TRUE(shot_ends(player()->delay_timer_s + 0.1));
    EXPECT_EQ(player_test::PlayerLevelTest::ticks(ticks), 1);
}

TEST_F(BowSkillTest, WithUnlimitedManaTheCastNeedsNone) {
    ps().screen_mp_wuxian = true;
    ps().set_mp(0);
    cast();
    EXPECT_EQ(ps().mp(), 0);
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);
    EXPECT_TRUE(shot_ends());
}

TEST_F(BowSkillTest, TheArrowHurtsTheFirstRevealedMonsterHeadOnOrFromBehind) {
    struct Case {
        const char* what;
        int id;
        int facing;
        bool backstab;
    };
    const Case cases[] = {
        {"wolf cub facing the shooter", 1, Monster::DOWN, false},
        {"wolf cub turned away", 1, Monster::UP, true},
        {"beetle's shell turned away", 11, Monster::UP, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ps().tf_beici = 1.5;
        Monster* hidden = add_monster(ahead, 1, Monster::DOWN, 0);
        Monster* m = add_monster(two_ahead, c.id, c.facing);
        const int hp = m->hp();
        const int base = std::max(0, ps().real_atk - m->def);
        cast();
        ASSERT_TRUE(shot_ends());
        const int expected =
            c.backstab ? int(std::trunc(base * 1.5 * 0.8)) : int(std::trunc(base * 0.8));
        EXPECT_EQ(m->lose_hp, expected);
        EXPECT_EQ(m->hp(), hp - expected);
        EXPECT_EQ(hidden->hp(), 12);  // a hidden monster does not stop the arrow
        EXPECT_EQ(archive().beici_total(), c.backstab ? 1 : 0);
        EXPECT_EQ(m->shouji_type, Monster::HIT_ARROW);
        EXPECT_FALSE(player()->skill1_shouji);  // two cells off: nothing owed
    }
}

TEST_F(BowSkillTest, APointBlankHitIsAnsweredAndTheTurnWaitsForTheAnswer) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN);  // a wolf cub never counters a blow
    const int hp = ps().hp();
    cast();
    ASSERT_TRUE(run_until([&] { return player()->skill1_shouji; }, 1.0));
    EXPECT_EQ(ps().shouji_normal(), 1);
    EXPECT_TRUE(m->player_skill1_fanji);
    EXPECT_TRUE(player()->skill1_anim_end);  // the arrow is done before the cast
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);
    ASSERT_TRUE(run_until([&] { return player()->state != Player::SKILL_GONGJIAN; }, 2.0));
    EXPECT_TRUE(player()->state == Player::SHOUJI || player()->state == Player::SHOUJI_FOE);
    ASSERT_TRUE(shot_ends());
    EXPECT_EQ(ps().hp(), hp - std::max(0, 4 - ps().real_def));  // its counter landed
    EXPECT_FALSE(player()->skill1_shouji);
}

TEST_F(BowSkillTest, ABouncingMonsterSendsHalfTheHitBackAndTheHurtEndsTheShot) {
    Monster* m = add_monster(two_ahead, 1, Monster::DOWN);
    m->gongjian_fantan = 1;
    ps().real_atk = 7;  // 7 x 0.8: a hit of 5
    const int hp = ps().hp();
    cast();
    ASSERT_TRUE(run_until([&] { return m->lose_hp > 0; }, 2.0));
    EXPECT_EQ(m->lose_hp, 5);
    EXPECT_EQ(player()->lose_hp, 3);
    EXPECT_EQ(ps().hp(), hp - 3);
    EXPECT_FALSE(player()->skill1_panduan);
    ASSERT_TRUE(shot_ends());
}

TEST_F(BowSkillTest, AStunningHitLeavesTheFrogDizzy) {
    Monster* m = add_monster(two_ahead, 14, Monster::DOWN);
    cast();
    ASSERT_TRUE(run_until([&] { return m->lose_hp > 0; }, 2.0));
    EXPECT_EQ(m->state, Monster::XUANYUN);
    ASSERT_TRUE(shot_ends());
}

TEST_F(BowSkillTest, APointBlankShotThatStunsCountsTheAnswerAsGivenAndTheTurnEnds) {
    Monster* frog = add_monster(ahead, 14, Monster::DOWN);  // the arrow stuns it
    const int hp = ps().hp();
    cast();
    ASSERT_TRUE(run_until([&] { return frog->lose_hp > 0; }, 2.0));
    EXPECT_EQ(frog->state, Monster::XUANYUN);
    ASSERT_TRUE(shot_ends());
    EXPECT_EQ(ps().shouji_normal(), 0);
    EXPECT_FALSE(player()->skill1_shouji);
    EXPECT_FALSE(frog->player_skill1_fanji);
    EXPECT_EQ(ps().hp(), hp);  // a stunned frog strikes no one
    EXPECT_TRUE(can_act_again());
}

TEST_F(BowSkillTest, AGuardingMonsterTakesNothingFromTheArrowAndTheRageIsSpentAnyway) {
    Monster* m = add_monster(two_ahead, 1, Monster::DOWN);
    m->wudi_normal = true;
    m->state = Monster::XUANYUN;  // stunned: melee would hurt it, the arrow never does
    ps().nuqi_add_atk = 1.5;
    cast();
    ASSERT_TRUE(run_until([&] { return m->shouji_type == Monster::HIT_ARROW; }, 2.0));
    EXPECT_EQ(m->lose_hp, 0);
    EXPECT_EQ(m->hp(), 12);
    EXPECT_DOUBLE_EQ(ps().nuqi_add_atk, 1.0);
}

TEST_F(BowSkillTest, TheResolutionDropsThePlayerWhoseFloorWentOrEndsTheRewind) {
    // the floor gone under the player as the shot resolves
    cast();
    main_layer().set_cell(player_cell, -1);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::MOVIE; }, 2.0));
    EXPECT_EQ(player()->anim_player->current_animation(), "diaoluoxuanya");

    // the last unit of the rewind budget
    restart();
    ps().set_mode_time_1(1);
    ps().set_step_value(1);
    cast();
    ASSERT_TRUE(run_until([&] { return player()->state == Player::MOVIE; }, 2.0));
    EXPECT_EQ(made(Player::ui_dead_scene), 1);
    EXPECT_FALSE(ps().caozuo);
}

TEST_F(BowSkillTest, TooLittleManaRaisesTheNoticeAndCastsNothing) {
    ps().set_mp(5);
    cast();
    EXPECT_EQ(ps().mp(), 5);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    tree().advance_seconds(1.0);
    EXPECT_EQ(arrows(), 0);
}

TEST_F(BowSkillTest, APointBlankKillOwesNothingOnceTheMonsterHasDied) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN);
    ps().real_atk = 20;  // 16 of its 12
    cast();
    ASSERT_TRUE(run_until([&] { return m->hp() <= 0; }, 2.0));
    ASSERT_TRUE(shot_ends());
    EXPECT_FALSE(player()->skill1_shouji);
    EXPECT_EQ(ps().shouji_normal(), 0);
}

}  // namespace
}  // namespace bow_test
