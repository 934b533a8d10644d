// The setters of PlayerShuju with the real HUD: thresholds, displays, death,
// rage, the step budget, slow motion, and the load running them.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.h"
#include "engine/io/json.h"
#include "engine/render/screen_environment.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "exchange_counters.h"
#include "game/level/main_ui.h"
#include "player_fixture.h"

namespace {

using game::MainUi;
using game::Player;

// Assigns values through the setters of the player state and checks what the running level, its
// player and the HUD make of them. start() has to come first in a test, because it loads the
// level, installs the HUD and fills the hud pointer. Most tests walk a table of cases in one
// running level, so state carries over from row to row, and each row first sets the values it
// depends on, unless the sequence itself is under test. Displays that leave no lasting state are
// recognised by the lines they log. The last test builds its own tree from a save file instead.
class SettersTest : public player_test::PlayerLevelTest {
protected:
    void start() {
        start_level();
        hud = game::install_main_ui(tree());
        tree().advance_frames(1);
    }
    // Sets health with no hit or heal display in the way.
    void quiet_hp(int v) {
        // set_hp compares the new value with hp_bijiao to choose between hit and heal. Making the
        // two equal first leaves no difference to display.
        ps().hp_bijiao = v;
        ps().set_hp(v);
    }
    MainUi* hud = nullptr;
};

TEST_F(SettersTest, LowHealthWarningShowsAtAQuarterOfMaximumHealth) {
    start();
    struct Case {
        int max_hp, hp;
        bool warning;
        const char* label;
    };
    // The limit is a quarter of the maximum, inclusive: at 40 it is 10, so 10 warns and 11 does
    // not. At 41 it is 10.25, so the answers are the same. Zero still warns.
    const Case cases[] = {
        {40, 10, true, "10/40"},    {40, 11, false, "11/40"}, {40, 0, true, "0/40"},
        {41, 10, true, "10/41"},    {41, 11, false, "11/41"}, {100, 25, true, "25/100"},
        {100, 26, false, "26/100"}, {40, 55, false, "40/40"},  // clamped to the maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        player()->dead_state = true;  // health 0 here is about the warning only
        // The maximum goes first because set_hp clamps against it: 55 with a maximum of 40 is
        // stored as 40.
        ps().set_max_hp(c.max_hp);
        quiet_hp(c.hp);
        EXPECT_EQ(hud->obj_hp_tishi->visible(), c.warning);
        EXPECT_EQ(hud->obj_text_hp->text, c.label);
        EXPECT_EQ(hud->progress_hp->value, std::min(c.hp, c.max_hp));
        EXPECT_EQ(hud->progress_hp->max_value, c.max_hp);
    }
}

TEST_F(SettersTest, HitAndHealDisplaysFollowTheLastValueShown) {
    start();
    ps().set_max_hp(40);
    struct Case {
        const char* name;
        int before, after;
        bool hp_tishi;
        bool hurt, heal;
        int stored;
    };
    // A drop shows the hit, a rise shows the heal unless hp_tishi is off, and an equal value shows
    // neither. A rise from 30 to 45 still counts as a heal although only 40 is stored.
    const Case cases[] = {
        {"a hit", 30, 20, true, true, false, 20},
        {"a heal", 20, 30, true, false, true, 30},
        {"a heal over the maximum", 30, 45, true, false, true, 40},
        {"a heal while heal displays are off", 20, 30, false, false, false, 30},
        {"the same value", 30, 30, true, false, false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quiet_hp(c.before);
        // Has to follow quiet_hp, because every set_hp turns this switch back on.
        ps().hp_tishi = c.hp_tishi;
        state_test::LogCapture log;  // re-arms the once-only lines of the displays
        ps().set_hp(c.after);
        EXPECT_EQ(log.has("shouji_anima"), c.hurt);
        EXPECT_EQ(log.has("huifu_hpbar"), c.heal);
        EXPECT_EQ(ps().hp(), c.stored);
        // After clamping at the top, the comparison value follows the stored 40, not the assigned
        // 45. At the bottom it behaves differently, as the death test shows.
        EXPECT_EQ(ps().hp_bijiao, c.stored);
        // The switch lasts for one assignment: even the row that turned it off finds it on again
        // afterwards.
        EXPECT_TRUE(ps().hp_tishi);
    }
}

TEST_F(SettersTest, HealthZeroOpensTheDeathScreenOnceAndKeepsTheNegativeComparison) {
    start();
    ps().set_max_hp(40);
    // Starts just above zero without a display, so the next assignment is the one fatal blow.
    quiet_hp(5);
    ps().set_hp(-3);
    EXPECT_EQ(ps().hp(), 0);
    // The clamp to 0 is the setter's own store: the comparison keeps what was assigned.
    EXPECT_EQ(ps().hp_bijiao, -3);
    EXPECT_TRUE(player()->dead_state);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(made(Player::ui_dead_scene), 1);
    EXPECT_EQ(hud->obj_text_hp->text, "0/40");

    // The player is already dead, so neither a repeated zero nor a lower value may run the death
    // again.
    ps().set_hp(0);
    ps().set_hp(-10);
    EXPECT_EQ(made(Player::ui_dead_scene), 1) << "a second blow opens no second screen";
}

TEST_F(SettersTest, HealthZeroInTheOtherWorldOpensTheResetDialogInstead) {
    start();
    int opened = 0;
    // Puts a counter behind the HUD method that the level's reset calls by name, so the test sees
    // how often the dialog is asked for.
    hud->add_method("ui_chongzhi", [&](const engine::Array&) { ++opened; });
    // This flag alone decides between the reset dialog and the death screen; the rest of the setup
    // matches an ordinary death.
    level()->specail_guan = true;
    // Gives the hit counter something to lose, so the 0 read later proves that it was cleared.
    exchange_counters::set_announced_hits(ps(), 4);
    ps().set_max_hp(40);
    quiet_hp(5);
    // Begun after the preparation, so the log holds only what the fatal assignment wrote.
    state_test::LogCapture log;
    ps().set_hp(0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(made(Player::ui_dead_scene), 0);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(ps().shouji_cishu(), 0);
    EXPECT_TRUE(log.has("受击次数0")) << "cleared through the singleton, so logged";
    ps().set_hp(0);
    EXPECT_EQ(opened, 1);
}

// Each level and each player connect themselves to the state, so after a scene
// change only the level now running and its player answer: one death screen,
// the new player's displays, and nothing reaches the freed ones.
TEST_F(SettersTest, AfterASceneChangeOnlyTheRunningLevelAndItsPlayerAnswerTheState) {
    // The HUD made here is kept through the scene change and must still show the new player's
    // health at the end.
    start();
    engine::TiledLoader loader(*repo_files_);
    auto next = loader.load(tree().registry(), "tests/fixtures/maps/level/player_walk.tmj");
    ASSERT_NE(next, nullptr);
    tree().set_current_scene(std::move(next), "scenes/guanqia/Guanqia_9xx");
    tree().advance_frames(2);
    // From here player() means the one in the second level; the first went with its scene.
    ASSERT_NE(player(), nullptr);
    ASSERT_FALSE(player()->dead_state);

    ps().set_max_hp(40);
    quiet_hp(30);
    {
        // The inner block ends the capture before the fatal assignment, so the log covers this one
        // hit.
        state_test::LogCapture log;
        ps().set_hp(20);
        EXPECT_TRUE(log.has("shouji_anima")) << "the new player shows the hit";
    }
    ps().set_hp(0);
    EXPECT_TRUE(player()->dead_state);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(made(Player::ui_dead_scene), 1) << "only the running level opens the screen";
    EXPECT_EQ(hud->obj_text_hp->text, "0/40");
}

TEST_F(SettersTest, ManaIsClampedAndEitherDirectionShowsTheBar) {
    start();
    ps().set_max_mp(200);
    struct Case {
        int before, after, stored;
        bool display;
    };
    // Mana is held between 0 and the maximum: 250 becomes 200 and -20 becomes 0. Unlike health,
    // gaining and losing share one display, and only an unchanged value such as 80 to 80 shows
    // nothing.
    const Case cases[] = {
        {200, 150, 150, true}, {150, 250, 200, true}, {50, -20, 0, true}, {80, 80, 80, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Equal values keep the preparing assignment from showing the bar, as quiet_hp does for
        // health.
        ps().mp_bijiao = c.before;
        ps().set_mp(c.before);
        state_test::LogCapture log;
        ps().set_mp(c.after);
        EXPECT_EQ(log.has("huifu_mpbar"), c.display);
        EXPECT_EQ(ps().mp(), c.stored);
        EXPECT_EQ(hud->obj_text_mp->text, std::to_string(c.stored) + "/200");
        EXPECT_EQ(hud->progress_mp->value, c.stored);
    }
}

TEST_F(SettersTest, RageStepsOneTwoThreeThenRestartsAtOne) {
    start();
    // The suit has to be on before rage is assigned; without it the value is stored and nothing
    // else happens.
    ps().suit_sskill1 = 1;
    ps().set_atk(10);
    struct Case {
        int assigned, stored;
        bool pip1, pip2, icon;
        int real_atk;
        const char* colour;
    };
    // The rows build on each other and must stay in this order. At 3 the pips give way to the icon
    // and attack rises from 10 to 15, a factor of 1.5. Assigning 4 restarts at 1, yet the icon and
    // the 15 remain, while the colour returns to white.
    const Case cases[] = {
        {1, 1, true, false, false, 10, "#ffffff"},
        {2, 2, true, true, false, 10, "#ffffff"},
        {3, 3, false, false, true, 15, "#32ff00"},
        {4, 1, true, false, true, 15, "#ffffff"},  // the boosted blow resets the factor, not this
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assigned);
        ps().set_nuqi_value(c.assigned);
        EXPECT_EQ(ps().nuqi_value(), c.stored);
        EXPECT_TRUE(hud->obj_nuqi_quyu->visible());
        EXPECT_EQ(hud->nuqi_pip[0]->visible(), c.pip1);
        EXPECT_EQ(hud->nuqi_pip[1]->visible(), c.pip2);
        // The third pip stays hidden in every row, because at the third step the icon appears
        // instead.
        EXPECT_FALSE(hud->nuqi_pip[2]->visible());
        EXPECT_EQ(hud->obj_nuqi_icon->visible(), c.icon);
        EXPECT_EQ(ps().real_atk, c.real_atk);
        EXPECT_EQ(hud->dump_state()["atk_colour"], c.colour);
    }
}

TEST_F(SettersTest, RageWithoutTheRageSuitIsOnlyStored) {
    start();
    ps().suit_sskill1 = 0;
    ps().set_nuqi_value(3);
    EXPECT_EQ(ps().nuqi_value(), 3);
    EXPECT_FALSE(hud->obj_nuqi_quyu->visible());
    EXPECT_FALSE(hud->obj_nuqi_icon->visible());
    // Even at the full value of 3 the attack factor keeps its neutral 1.0.
    EXPECT_EQ(ps().nuqi_add_atk, 1.0);
}

TEST_F(SettersTest, StepBudgetClampsAtItsMaximumAndWarnsAtTenLeft) {
    start();
    // Set before any assignment, since it is both the upper limit and the figure after the slash
    // in the label.
    ps().max_step_value = 100;
    ps().set_mode_time_1(1);
    EXPECT_TRUE(hud->time_huisu_ui->visible());
    struct Case {
        int assigned, stored;
        const char* animation;
    };
    // Only the top is clamped: 120 becomes 100, but -2 is stored and displayed as it is. The
    // warning animation starts at exactly 10, so 11 still plays the normal one.
    const Case cases[] = {{120, 100, "fangda"}, {100, 100, "fangda"}, {11, 11, "fangda"},
                          {10, 10, "tishi"},    {1, 1, "tishi"},      {-2, -2, "tishi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assigned);
        ps().set_step_value(c.assigned);
        EXPECT_EQ(ps().step_value(), c.stored);
        EXPECT_EQ(hud->time_label->text, std::to_string(c.stored) + "/100");
        EXPECT_EQ(hud->daodiji_animationplay->current_animation(), c.animation);
    }
    ps().set_mode_time_1(2);
    EXPECT_FALSE(hud->time_huisu_ui->visible());
}

TEST_F(SettersTest, TimeRewindModeSwitchesTimeObjectsAndTintsOnlyWhenItStarts) {
    start();
    // Both objects record the calls made to them. The groups they join next are how the mode
    // change finds them, and each group is called with its own method.
    auto* barrier = place({-20, -20}, "barrier", {}, {"change_state"}, false);
    barrier->add_to_group("obj_nishijie");
    auto* item = place({-21, -20}, "item", {}, {"_choose_chushi"}, false);
    item->add_to_group("item_group");
    ASSERT_NE(level()->world_env, nullptr);
    // Switched off first, so that finding it on later can only come from the mode change.
    level()->world_env->effects.adjustment_enabled = false;
    ps().set_step_value(37);

    ps().set_mode_time_1(1);
    EXPECT_TRUE(barrier->called("change_state"));
    EXPECT_TRUE(item->called("_choose_chushi"));
    EXPECT_TRUE(hud->time_huisu_ui->visible());
    // The panel has to show the budget assigned before the mode began, not a refilled one.
    EXPECT_EQ(hud->time_label->text, "37/100");
    EXPECT_TRUE(level()->world_env->effects.adjustment_enabled);

    // Forgets the calls of the first change, so the second one has to produce its own.
    barrier->calls.clear();
    item->calls.clear();
    ps().set_mode_time_1(2);
    EXPECT_TRUE(barrier->called("change_state")) << "every change reaches the time objects";
    EXPECT_TRUE(item->called("_choose_chushi"));
    EXPECT_FALSE(hud->time_huisu_ui->visible());
    EXPECT_TRUE(level()->world_env->effects.adjustment_enabled)
        << "the death screen and the closing cutscene switch the tint off, not the mode";
}

TEST_F(SettersTest, UnlockFlagsShowTheirButtonsAndSomeNeverHideAgain) {
    start();
    struct Case {
        const char* name;
        // A pointer to the setter lets one loop drive all the flags and pair each with the node it
        // reveals.
        void (game::PlayerShuju::*set)(bool);
        engine::Node* node;
        bool hidden_again;
    };
    const Case cases[] = {
        {"minimap", &game::PlayerShuju::set_jiesuo_smallmap, hud->btn_minimap, true},
        {"world map", &game::PlayerShuju::set_jiesuo_worldmap, hud->btn_worldmap, true},
        {"skill 1", &game::PlayerShuju::set_jiesuo_skill_1, hud->skill_quyu, true},
        {"skill 2", &game::PlayerShuju::set_jiesuo_skill_2, hud->icon_skill_2, false},
        {"skill 3", &game::PlayerShuju::set_jiesuo_skill_3, hud->icon_skill_3, false},
        {"tree spirits", &game::PlayerShuju::set_jiesuo_tree, hud->equip_shuling1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (ps().*c.set)(true);
        EXPECT_TRUE(c.node->visible());
        (ps().*c.set)(false);
        // The node must be visible exactly when hidden_again is false. For example, clearing skill
        // 1 hides its area, while clearing skill 2 leaves the icon in place.
        EXPECT_EQ(c.node->visible(), !c.hidden_again);
    }
}

TEST_F(SettersTest, CurrenciesAndTheSpiritSlotAreShown) {
    start();
    ps().set_money_tianfu(37);
    ps().set_archive_cp(5);
    EXPECT_EQ(hud->obj_exp_text->text, "37");
    EXPECT_EQ(hud->obj_cp_text->text, "5");

    const int spirit = 1;
    // The number of uses is read from the game's data, so the test holds when that table is
    // rebalanced.
    const int uses = static_cast<int>(
        tree().singleton_as<game::JsonShuju>("JsonShuju")->shuling_data.get_int(spirit, "cishu"));
    // With zero uses the label would read 0/0 and prove nothing about the spirit being loaded.
    ASSERT_GT(uses, 0);
    ps().set_equip_shuling1(spirit);
    const std::string n = std::to_string(uses);
    EXPECT_EQ(hud->shuling1_text->text, n + "/" + n);
    EXPECT_FALSE(hud->shuling1_icon->texture.empty());
    // A known count, set by hand before the slot is emptied. The label and the icon must clear
    // while this number stays.
    ps().equip_shuling1_cishu = 1;
    ps().set_equip_shuling1(0);
    EXPECT_EQ(hud->shuling1_text->text, "");
    EXPECT_TRUE(hud->shuling1_icon->texture.empty());
    EXPECT_EQ(ps().equip_shuling1_cishu, 1) << "unequipping keeps the uses left";
}

TEST_F(SettersTest, BossKillSlowsTimeAndZoomsUntilTheShortWaitEnds) {
    start();
    ASSERT_NE(player()->camera, nullptr);
    ps().set_time_low(true);
    // Time scale and zoom change inside the setter, so both are checked before a frame has passed.
    EXPECT_DOUBLE_EQ(tree().time_scale(), 0.1);
    EXPECT_EQ(player()->camera->zoom, (engine::Vec2{0.9, 0.9}));
    // 0.12 s of game time at a tenth of the speed is 1.2 s of frames.
    tree().advance_frames(66);
    EXPECT_TRUE(ps().time_low());
    // The two advances bracket the end of the wait: 66 frames must be too few and 78 enough. At
    // sixty frames a second the 1.2 s are 72 frames.
    tree().advance_frames(12);
    EXPECT_FALSE(ps().time_low());
    EXPECT_DOUBLE_EQ(tree().time_scale(), 1.0);
    EXPECT_EQ(player()->camera->zoom, (engine::Vec2{1.0, 1.0}));
}

// The card and map popups take the action flag, and give it back when they close:
// a popup that cannot be made must not take it, or nothing would give it back.
TEST_F(SettersTest, PopupsTakeTheActionFlagOnlyWhenTheyOpen) {
    start();
    struct Case {
        const char* scene;
        void (game::PlayerShuju::*set)(int);
        int (game::PlayerShuju::*get)() const;
        int id;
    };
    const Case cases[] = {
        {"scenes/UI/xiaogongneng/UI_award_tianfu", &game::PlayerShuju::set_award_tianfu_tishi,
         &game::PlayerShuju::award_tianfu_tishi, 3},
        {"storygroup/screens/cangbaotu/cbt_2", &game::PlayerShuju::set_cbt_tishi,
         &game::PlayerShuju::cbt_tishi, 2},
    };
    std::vector<engine::Node*> made_popups;  // outlives the registered makers
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        made_popups.clear();
        // The previous row's popup took the flag and never closed, so each row has to give it back
        // first.
        ps().caozuo = true;
        (ps().*c.set)(c.id);  // the popup is not built yet
        EXPECT_TRUE(ps().caozuo);
        EXPECT_EQ((ps().*c.get)(), 0);

        tree().registry().register_scene(c.scene, [&made_popups] {
            // The id starts at 0, so finding the requested id on the popup afterwards proves that
            // the setter wrote it.
            auto n = std::make_unique<player_test::FakeObject>(
                "popup",
                std::map<std::string, engine::Value>{{"id", engine::Value(0)},
                                                     {"type", engine::Value(-1)}},
                std::vector<std::string>{}, false);
            // Only a plain pointer is kept for the checks; ownership leaves with the returned
            // object and passes to the tree.
            made_popups.push_back(n.get());
            return n;
        });
        (ps().*c.set)(c.id);
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ((ps().*c.get)(), 0) << "a request: back to 0 once served";
        ASSERT_EQ(made_popups.size(), 1u);
        EXPECT_EQ(made_popups[0]->parent(), hud) << "added to the HUD: it outlives the level";
        EXPECT_EQ(made_popups[0]->get_property("id")->as_int(), c.id);
        (ps().*c.set)(0);
        EXPECT_EQ(made_popups.size(), 1u) << "0 asks for nothing";
    }
}

// The load of the save record goes through the setters, so the HUD shows it.
class SetterLoadTest : public state_test::StateTest {};

TEST_F(SetterLoadTest, TheLoadRunsTheSettersOfWhatItCopies) {
    // Takes the shipped record as a base, so the file stays complete and only the values under
    // test differ.
    auto r = *engine::parse_json(
        state_test::read_file(state_test::source_data() / "json_data" / "savedata.json"),
        "savedata.json");
    r["saveload_zuobiao"] = game::Json::array({1, 340.0, -297.5});
    // Naming std::pair in the first entry fixes the type of the list, which lets the remaining
    // entries be written with bare braces.
    for (auto [k, v] : {std::pair{"maxhp", 60},
                        {"maxmp", 150},
                        {"money_tianfu", 77},
                        {"archive_cp", 5},
                        {"atk", 9},
                        {"def", 2}})
        r[k] = v;
    r["jiesuo_worldmap"] = true;
    r["jiesuo_skill_1"] = true;
    state_test::write_file(save_path(), engine::dump_json_line(r));
    // The new tree must come after the file is written, because its state singletons take their
    // values from that save.
    tree_ = std::make_unique<engine::SceneTree>();
    game::install_state_singletons(*tree_, *files_);
    MainUi* hud = game::install_main_ui(*tree_);
    tree_->advance_frames(1);
    // Only the maximum was changed in the record, yet the bar must read full at the new figure.
    // Mana follows the same pattern.
    EXPECT_EQ(hud->obj_text_hp->text, "60/60");
    EXPECT_EQ(hud->progress_hp->max_value, 60);
    EXPECT_EQ(hud->obj_text_mp->text, "150/150");
    EXPECT_EQ(hud->obj_exp_text->text, "77");
    EXPECT_EQ(hud->obj_cp_text->text, "5");
    EXPECT_TRUE(hud->btn_worldmap->visible());
    EXPECT_TRUE(hud->skill_quyu->visible());
    // Compared with the computed real_def and not with the 2 from the record, because the HUD
    // shows the resulting defence.
    EXPECT_EQ(hud->obj_text_def->text, std::to_string(ps().real_def));
    EXPECT_FALSE(hud->ui_panel->visible()) << "no scene yet: the title's hidden panel";
}

}  // namespace
