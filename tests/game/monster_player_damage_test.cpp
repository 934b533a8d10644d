// What the player's body shows and does when monsters hurt it: the number and
// the bars over its head, death by a blow, and the other feedback it gives
// (toasts, level-up, rage pips, a tree spirit's power, level 8's hidden chest).
#include "game/combat/hit_exchange.h"
#include "monster_fixture.h"

namespace monster_test {
namespace {

using player_test::FakeObject;

// Adds two things to the monster level: a toast scene whose instances are counted, and a single
// blow struck from the cell to the player's right.
class PlayerDamageTest : public MonsterLevelTest {
protected:
    void SetUp() override {
        MonsterLevelTest::SetUp();
        // a toast stand-in that stays, so the column is seen as busy
        tree().registry().register_scene(Player::item_toast_scene, [this] {
            // Runs each time the scene is instanced, so toasts_made counts toasts that were really
            // created, not those still waiting their turn.
            ++toasts_made;
            return std::make_unique<FakeObject>(
                "Icon_tishi_item",
                std::map<std::string, Value>{{"icon", Value("")}, {"number", Value(0)}},
                std::vector<std::string>{}, false);
        });
    }
    // A monster beside the player strikes it once.
    Monster* strike(int atk) {
        // (5, 4) is the cell to the right of the player on (4, 4), so the monster has to face LEFT
        // to look at it.
        Monster* m = add_monster({5, 4}, 1, Monster::LEFT);
        m->atk = atk;
        // Booked by hand because anima_attack() is called directly here; the tests read this debt
        // back through shouji_normal().
        game::hit_exchange::blow_owed(ps());  // the strike is owed
        m->anima_attack(Monster::LEFT);
        return m;
    }
    int toasts_made = 0;
};

TEST_F(PlayerDamageTest, AStrikeShowsTheNumberAndSlidesTheHealthBar) {
    ps().set_hp(40);
    // Adding real_def cancels the player's defence, so exactly 4 gets through whatever that
    // defence is: 40 - 4 = 36.
    strike(4 + ps().real_def);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI_FOE; }, 2.0));
    EXPECT_EQ(ps().hp(), 36);
    EXPECT_EQ(player()->obj_number->text, "-4");
    EXPECT_TRUE(player()->obj_number_anim->is_playing("diaoxue"));
    EXPECT_TRUE(player()->hp_bar->visible());
    EXPECT_EQ(player()->hp_bar_text->text, "36/" + std::to_string(ps().max_hp()));
    // The label is already right when the blow lands, but the bar slides, so its value is read
    // only after the slide has had time to end.
    tree().advance_seconds(0.35);
    EXPECT_DOUBLE_EQ(player()->hp_bar->value, 36.0);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 2.0));
    EXPECT_EQ(ps().shouji_normal(), 0);

    // This holds only while max_hp() is at most 45; with a larger maximum the label would read 45
    // instead.
    ps().set_hp(45);  // a heal past the maximum shows the maximum
    EXPECT_TRUE(player()->obj_number_anim->is_playing("huifu"));
    EXPECT_EQ(player()->hp_bar_text->text,
              std::to_string(ps().max_hp()) + "/" + std::to_string(ps().max_hp()));
    ps().set_mp(50);
    EXPECT_TRUE(player()->mp_bar->visible());
    EXPECT_EQ(player()->mp_bar_text->text, "50/" + std::to_string(ps().max_mp()));
}

TEST_F(PlayerDamageTest, ABlowPastTheLastHealthShowsZeroAndStartsDeathOnce) {
    ps().set_hp(5);
    // 20 gets through against 5 health: health stops at 0 rather than -15, while the number over
    // the head still shows the whole blow.
    strike(20 + ps().real_def);
    ASSERT_TRUE(run_until([&] { return made(Player::ui_dead_scene) > 0; }, 2.0));
    EXPECT_EQ(ps().hp(), 0);
    EXPECT_EQ(player()->obj_number->text, "-20");
    EXPECT_EQ(player()->hp_bar_text->text, "0/" + std::to_string(ps().max_hp()));
    EXPECT_EQ(player()->state, Player::MOVIE);  // not hurt: dead
    EXPECT_EQ(ps().shouji_normal(), 1);         // the killing strike took nothing off
    // A second monster hits the dead player; the 1.5 s let that blow land, and the count of death
    // screens must stay at 1.
    strike(20 + ps().real_def);
    tree().advance_seconds(1.5);
    EXPECT_EQ(made(Player::ui_dead_scene), 1);
}

TEST_F(PlayerDamageTest, ToastsOfOneMomentFollowEachOtherAFifthOfASecondApart) {
    // Both requests come in the same frame, so only the first toast may exist right after them.
    player()->ui_item_tishi(100001, 5);
    player()->ui_item_tishi(1, 2);
    EXPECT_EQ(toasts_made, 1);
    auto* first = dynamic_cast<FakeObject*>(player()->ctl_item_tishi->child(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->values["icon"], Value("sprite/item/lingqi.png"));
    EXPECT_EQ(first->values["number"], Value(5));
    // The two waits bracket the gap: at 0.15 s the second toast is still held back, at 0.25 s in
    // total it has been made.
    tree().advance_seconds(0.15);
    EXPECT_EQ(toasts_made, 1);
    tree().advance_seconds(0.1);
    EXPECT_EQ(toasts_made, 2);
}

TEST_F(PlayerDamageTest, ALevelUpWhileANoticeShowsPlaysItsEffectButDropsTheNotice) {
    for (bool notice_up : {false, true}) {
        SCOPED_TRACE(notice_up);
        // Each pass needs a fresh level and a fresh count of scenes made: the second pass expects
        // 0 notices after the first one made 1.
        start_level();
        level()->ui_tishi_on = notice_up;
        player()->_level_up();
        EXPECT_TRUE(player()->anim_level_up->visible());
        EXPECT_EQ(made(Player::ui_tishi_scene), notice_up ? 0 : 1);
        // Once over, the effect must be hidden and back on frame 0, ready to play from its start
        // at the next level-up.
        tree().advance_seconds(1.5);
        EXPECT_FALSE(player()->anim_level_up->visible());
        EXPECT_EQ(player()->anim_level_up->frame(), 0);
    }
}

TEST_F(PlayerDamageTest, RagePipsShowTheValueAndOtherValuesChangeNothing) {
    const struct {
        int value;
        std::array<bool, 3> shown;
    } cases[] = {{1, {true, false, false}},
                 {2, {true, true, false}},
                 {3, {true, true, true}},
                 {0, {true, true, true}},
                 {4, {true, true, true}}};
    // The rows share one player and depend on their order: 3 lights every pip, and 0 and 4 must
    // then leave them lit. In particular, 0 does not clear them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        player()->_ui_nuqi_progress(c.value);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(player()->nuqi_pips[i]->visible(), c.shown[i]) << i;
    }
}

TEST_F(PlayerDamageTest, ATreeSpiritGivesBackHealthOrManaByItsShare) {
    // Starting low leaves room for the gain, which is cut to a whole number: a maximum of 45 would
    // give 10 + int(13.5) = 23.
    ps().set_hp(10);
    player()->_choose_shuling_shuju(1);  // 0.3 of the maximum health
    EXPECT_EQ(ps().hp(), 10 + int(0.3 * ps().max_hp()));
    ps().set_mp(50);
    player()->_choose_shuling_shuju(2);  // half the maximum mana
    EXPECT_EQ(ps().mp(), 50 + ps().max_mp() / 2);
    // The capture has to exist before the call with the unknown id 77, which must leave health
    // alone and name the id in the log.
    state_test::LogCapture log;
    const int hp = ps().hp();
    player()->_choose_shuling_shuju(77);
    EXPECT_EQ(ps().hp(), hp);
    EXPECT_TRUE(log.has("77"));
}

TEST_F(PlayerDamageTest, ThreeFallsInLevel8WithTheMapUnsolvedRevealTheHiddenChest) {
    struct Case {
        int level_id;
        bool map_owned;
        int solved;
        bool reveals;
    };
    // Only the first row meets all three conditions; each of the others breaks exactly one:
    // already solved, map not owned, or another level.
    const Case cases[] = {
        {8, true, 0, true}, {8, true, 1, false}, {8, false, 0, false}, {901, true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level_id) + " owned " + std::to_string(c.map_owned) +
                     " solved " + std::to_string(c.solved));
        start_level();
        level()->id = c.level_id;
        // The entry is a pair whose second element is the solved flag; without the map the key is
        // not set here at all. The reveal is expected to turn that flag to 1.
        if (c.map_owned) (*ps().cbt_group)["2"] = game::Json::array({2, c.solved});
        // The chest starts unrevealed and unmonitored, so that both changes can be seen after the
        // third fall.
        FakeObject* chest = place({1, 1}, "jiguan_baoxiang", {{"chushi", Value(0)}}, {}, false);
        chest->add_to_group("baoxiang_chuxian");
        chest->set_monitoring(false);
        ASSERT_TRUE(step("ui_right"));  // (5, 4): a safe cell
        // Takes the ground away beside the player, so every forced move to the right from (5, 4)
        // ends in a fall.
        main_layer().set_cell(6, 4, -1);
        for (int fall = 0; fall < 3; ++fall) {
            player()->move_also(Player::RIGHT);
            // Waiting for the animation to start comes first: the wait for its end could otherwise
            // succeed at once, before the fall has begun. The extra frame lets what follows the
            // animation happen before the state is read.
            ASSERT_TRUE(run_until([&] { return player()->anim_player->is_playing("chuxian"); }));
            ASSERT_TRUE(run_until([&] { return !player()->anim_player->is_playing(); }));
            tree().advance_frames(1);
            // After the third fall the state depends on the case, so it is checked below the loop.
            if (fall < 2) {
                EXPECT_EQ(player()->state, Player::DAIJI);
            }
        }
        if (!c.reveals) {
            EXPECT_EQ(player()->state, Player::DAIJI);
            EXPECT_EQ(chest->get("chushi"), 0);
            continue;
        }
        EXPECT_EQ(player()->state, Player::MOVIE);  // the camera shows the chest
        EXPECT_EQ((*ps().cbt_group)["2"][1], 1);
        EXPECT_EQ(player()->cbt_zhuiya, 0);
        // The reveal comes in the middle of the camera scene: at 0.55 s the chest is out but the
        // player is still held, and by 1.55 s control is back and the camera is at its origin.
        tree().advance_seconds(0.55);
        EXPECT_EQ(chest->get("chushi"), 1);
        EXPECT_TRUE(chest->is_monitoring());
        // The reveal must also reach the level's own record, keyed by the chest's position text,
        // and not just the node.
        EXPECT_EQ(level()->baoxiang.json()[level()->node_position_text(*chest)], 1);
        EXPECT_EQ(player()->state, Player::MOVIE);
        tree().advance_seconds(1.0);
        EXPECT_EQ(player()->state, Player::DAIJI);
        EXPECT_EQ(player()->camera->position, (Vec2{0, 0}));
    }
}

}  // namespace
}  // namespace monster_test
