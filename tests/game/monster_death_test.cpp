// What a monster's health does: the hit number and the cap, the real death with
// its rewards and its record in the level, the fake death and revival of a
// wildcat, a death while striking, and the regeneration of skill-5 monsters.
#include "exchange_counters.h"
#include "game/level/main_ui.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/Quest.h"
#include "monster_fixture.h"

namespace monster_test {
namespace {

// Adds the HUD to the monster level so that a kill's award can be read where the player sees it.
// Most tests bring a monster to 1 health, let a real blow finish it and wait for the outcome;
// those on strikes and healing set the health directly, to control the moment and the amount.
class MonsterDeathTest : public MonsterLevelTest {
protected:
    // Table-driven tests call this again for each case, on top of the framework's own call, so
    // every case starts on a fresh level. Pointers taken before such a call, hud_ included, belong
    // to the previous level and must be fetched anew.
    void SetUp() override {
        MonsterLevelTest::SetUp();
        hud_ = game::install_main_ui(tree());
    }
    // Leaves the monster one blow from death.
    static void weaken(Monster& m) {
        // The loss goes in before the health because setting the health shows the hit number from
        // lose_hp. A wolf cub at 12 gets a loss of 11 and is left with 1.
        m.lose_hp = m.hp() - 1;
        m.set_hp(1);
    }
    std::string key_of(const Monster& m) { return level()->node_position_text(m); }

    game::MainUi* hud_ = nullptr;
};

TEST_F(MonsterDeathTest, AKillPaysItsAwardCountsForQuestsAndEndsTheExchange) {
    struct Case {
        double tf_killexp;
        int award;
    };
    // The award is cut to a whole number: 5 * 1.5 = 7.5 pays 7.
    for (const Case c : {Case{1.0, 5}, Case{1.5, 7}}) {
        SCOPED_TRACE(c.tf_killexp);
        SetUp();
        auto* quest = tree().singleton_as<game::Quest>("Quest");
        quest->type_kill()["1"] = {
            {"id", 2001}, {"monster_id", 1}, {"need_count", 3}, {"now_count", 0}};
        ps().tf_killexp = c.tf_killexp;
        const int money = ps().money_tianfu();
        const int kills = archive().kill_monster_total();
        Monster* m = add_monster(ahead, 1, Monster::DOWN);  // wolf cub: kept dead
        // The key comes from the monster's position, so it must be taken while the monster still
        // exists; after the kill only the string may be used.
        const std::string key = key_of(*m);
        weaken(*m);
        attack();
        ASSERT_TRUE(exchange_ends());
        EXPECT_EQ(ps().shouji_normal(), 0);
        EXPECT_TRUE(run_until([&] { return tree().get_nodes_in_group("monster").empty(); }));
        EXPECT_EQ(ps().money_tianfu(), money + c.award);
        EXPECT_EQ(archive().kill_monster_total(), kills + 1);
        EXPECT_EQ(archive().tianfu_value_total(), c.award);
        EXPECT_EQ(hud_->exp_value, c.award);
        EXPECT_EQ(quest->type_kill()["1"]["now_count"], 1);
        const Value* rec = level()->array_monster.find(Value(key));
        ASSERT_NE(rec, nullptr);
        // 2 marks a monster as dead for the level's restore, while 1 marks it as merely revealed.
        EXPECT_EQ(*rec, Value(2));
    }
}

TEST_F(MonsterDeathTest, AMonsterNotKeptDeadLeavesItsLevelEntryAsItWas) {
    Monster* m = add_monster(ahead, 2, Monster::DOWN);  // hedgehog: save_in_json 0
    const std::string key = key_of(*m);
    // An entry of 1 is planted first, so the check at the end can tell an untouched entry from one
    // overwritten with 2.
    level()->array_monster.set(Value(key), Value(1));
    weaken(*m);
    attack();
    ASSERT_TRUE(exchange_ends());
    EXPECT_TRUE(run_until([&] { return tree().get_nodes_in_group("monster").empty(); }));
    EXPECT_EQ(*level()->array_monster.find(Value(key)), Value(1));
}

TEST_F(MonsterDeathTest, DeathSkillsAndRageFollowTheirSwitches) {
    struct Case {
        const char* what;
        int id;
        bool atkbuff_off;
        int suit;
        int nuqi_before;
        double atk_buff_after;
        int nuqi_after;
    };
    // The last two rows differ only in the rage held before the kill: 1 goes to 2, but 3 is
    // already full and goes to 1, neither 4 nor 0.
    const Case cases[] = {
        {"boar cub raises the attack buff", 10, false, 0, 0, 0.1, 0},
        {"not in a stage that switches it off", 10, true, 0, 0, 0.0, 0},
        {"a rage suit fills a pip", 1, false, 1, 1, 0.0, 2},
        {"a kill at full rage starts over at 1", 1, false, 1, 3, 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ps().set_screen_atkbuff_onoff(c.atkbuff_off);
        ps().suit_sskill1 = c.suit;
        ps().set_nuqi_value(c.nuqi_before);
        Monster* m = add_monster(ahead, c.id, Monster::DOWN);
        weaken(*m);
        attack();
        ASSERT_TRUE(exchange_ends());
        ASSERT_TRUE(run_until([&] { return tree().get_nodes_in_group("monster").empty(); }));
        EXPECT_DOUBLE_EQ(ps().atk_buff(), c.atk_buff_after);
        EXPECT_EQ(ps().nuqi_value(), c.nuqi_after);
    }
}

TEST_F(MonsterDeathTest, TheHitNumberShowsEvenANoughtAndHealingStopsAtTheMaximum) {
    Monster* m = add_monster({1, 1}, 1, Monster::DOWN);
    m->lose_hp = 0;
    // Setting the health to its present value must still show the number, as a blow that does no
    // damage does.
    m->set_hp(m->hp());
    EXPECT_EQ(m->obj_diaoxue->text, "-0");
    EXPECT_TRUE(m->obj_diaoxue_anim->is_playing("diaoxue"));
    m->set_property("hp", 6);
    EXPECT_EQ(m->obj_hp_now->text, "6/12");
    m->set_property("hp", 40);
    EXPECT_EQ(m->hp(), 12);
    EXPECT_EQ(m->hp_bijiao, 12);
    // The bar gets 30 frames to reach its value, which is ten times the health: 12 gives 120.
    tree().advance_frames(30);
    EXPECT_DOUBLE_EQ(m->obj_hp_progress->value, 120.0);
}

TEST_F(MonsterDeathTest, ADeathWithAStoryHandsThePlayerToIt) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN, 1, [](Monster& mm) { mm.story = 1; });
    weaken(*m);
    attack();
    // Waits for the story scene itself, because this exchange leaves the player in MOVIE and not
    // idle.
    ASSERT_TRUE(run_until([&] { return made(story_scene) == 1; }, 3.0));
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(ps().story_id, 1);
    EXPECT_EQ(ps().shouji_normal(), 0);  // the blow it owed is settled
}

TEST_F(MonsterDeathTest, AMonsterHitWhileStrikingDiesOnlyOnceItsBlowIsOut) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN);
    const int hp_before = ps().hp();
    // Booked by hand since no player blow started this exchange; the strike is then forced through
    // state and start_atack.
    exchange_counters::set_owed_blows(ps(), 1);  // the strike is owed
    m->state = Monster::ATTACK;
    m->start_atack = true;
    tree().advance_frames(2);  // the strike has started
    m->lose_hp = 12;
    m->set_hp(0);
    EXPECT_EQ(m->state, Monster::ATTACK);  // not yet dying
    ASSERT_TRUE(run_until([&] { return m->state == Monster::DEAD; }, 1.0));
    EXPECT_TRUE(run_until([&] { return ps().hp() < hp_before; }, 0.5));  // the blow landed
    // The end of "gongji" normally returns a striker to DAIJI; arriving late, it must not bring a
    // dying monster back to idle.
    tree().advance_seconds(0.25);  // "gongji" has completed meanwhile
    EXPECT_EQ(m->state, Monster::DEAD);
    EXPECT_TRUE(run_until([&] { return tree().get_nodes_in_group("monster").empty(); }, 2.0));
}

TEST_F(MonsterDeathTest, AMonsterWithAStoryHitWhileStrikingStillDiesAndRunsItsStory) {
    Monster* m = add_monster(ahead, 1, Monster::DOWN, 1, [](Monster& mm) { mm.story = 1; });
    exchange_counters::set_owed_blows(ps(), 1);
    m->state = Monster::ATTACK;
    m->start_atack = true;
    tree().advance_frames(2);
    m->lose_hp = 12;
    m->set_hp(0);
    ASSERT_TRUE(run_until([&] { return m->state == Monster::DEAD; }, 1.0));
    EXPECT_TRUE(run_until([&] { return made(story_scene) == 1; }, 2.0));
    EXPECT_EQ(ps().story_id, 1);
}

TEST_F(MonsterDeathTest, AWildcatFakesDeathRevivesAfterItsTicksAndPaysInFullOnlyOnce) {
    // dead_real selects the fake death, and step is the number of ticks until the revival.
    Monster* cat = add_monster(ahead, 8, Monster::DOWN, 1, [](Monster& m) {
        m.dead_real = true;
        m.set_property("step", 2);
        m.add_to_group("FOE_limao");
    });
    const int money = ps().money_tianfu();
    weaken(*cat);
    attack();
    ASSERT_TRUE(exchange_ends());
    ASSERT_TRUE(run_until([&] { return cat->state == Monster::DEAD_FALSE; }));
    EXPECT_EQ(ps().money_tianfu(), money + 5);
    EXPECT_EQ(archive().kill_monster_total(), 1);
    EXPECT_FALSE(cat->first_award);
    EXPECT_TRUE(cat->shape->is_disabled());
    EXPECT_FALSE(cat->stat_box->visible());
    EXPECT_EQ(cat->obj_setp->text, "2");

    // held down while the player stands over it
    cat->player_xiangjiao = true;
    // Two ticks use up the count of 2, yet the overlap keeps the cat down. The third tick, after
    // the overlap is cleared, revives it and restores the count to 2.
    ps().set_step_onoff(true);
    ps().set_step_onoff(true);
    tree().advance_seconds(0.5);
    EXPECT_EQ(cat->state, Monster::DEAD_FALSE);
    cat->player_xiangjiao = false;
    ps().set_step_onoff(true);  // each later tick tries again
    tree().advance_seconds(0.5);
    EXPECT_EQ(cat->state, Monster::DAIJI);
    EXPECT_EQ(cat->hp(), cat->max_hp);
    EXPECT_EQ(cat->step(), 2);
    EXPECT_FALSE(cat->shape->is_disabled());
    EXPECT_TRUE(cat->stat_box->visible());

    // The same pointer still serves, because a fake death leaves the node in the level.
    weaken(*cat);
    attack();
    ASSERT_TRUE(exchange_ends());
    ASSERT_TRUE(run_until([&] { return cat->state == Monster::DEAD_FALSE; }));
    // Measured from the money before the first kill: 5 for that one plus 1 for this.
    EXPECT_EQ(ps().money_tianfu(), money + 6);  // a token this time
    EXPECT_EQ(archive().kill_monster_total(), 1);
}

TEST_F(MonsterDeathTest, AMushroomHealsAtEachTurnButNotOnTheTurnItIsHit) {
    Monster* m = add_monster(ahead, 13, Monster::DOWN);  // 24 health, heals 2
    m->lose_hp = 14;
    m->set_hp(10);
    ASSERT_TRUE(step("ui_left"));
    EXPECT_EQ(m->hp(), 12);
    // Stepping back also returns the player to the cell facing the mushroom, which the attack
    // below needs.
    ASSERT_TRUE(step("ui_right"));
    EXPECT_EQ(m->hp(), 14);
    attack();
    ASSERT_TRUE(exchange_ends());
    // The 2 subtracted is the mushroom's defence, not its heal. With a real_atk of 5 the blow
    // takes 3, leaving 11, and the next step heals it to 13.
    const int after_hit = 14 - std::max(0, ps().real_atk - 2);
    EXPECT_EQ(m->hp(), after_hit);  // the hit skipped the heal
    ASSERT_TRUE(step("ui_left"));
    EXPECT_EQ(m->hp(), after_hit + 2);
}

}  // namespace
}  // namespace monster_test
