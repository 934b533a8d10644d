// The player state's derived values, achievements, quests, the world tick, the
// scene change and the one-shot sound.
#include <gtest/gtest.h>

#include "game/state/dialog_next.h"
#include "game/state/world_tick.h"
#include "state_fixture.h"

using namespace state_test;
using game::Json;

namespace {

// A node with a text, as HUD labels and marker labels are.
class Label : public engine::Node {
public:
    explicit Label(std::string name) : Node(std::move(name)) {}
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        // Exposed by name, so code that holds a plain node and writes its "text" property fills
        // the field the tests read back.
        list.add("text", &text);
    }
    std::string text;
};

// The parts of the HUD the state singletons touch.
class TinyHud : public engine::Node {
public:
    // The child names matter: the tests fetch the two labels and the icon by these strings, so
    // they have to stay as the state singletons and the tests spell them.
    TinyHud() : Node("MainUi") {
        add_child(std::make_unique<Label>("obj_text_atk"));
        add_child(std::make_unique<Label>("obj_text_def"));
        // The badge icon starts hidden, so a later visible() of true can be put down to an
        // announcement or an unlock.
        add_child(std::make_unique<engine::Node>("icon_tishi"))->set_visible(false);
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        list.add("onoff_smallmap", &onoff_smallmap);
    }
    bool onoff_smallmap = false;
};

// A scene whose instances say they exist and keep what was set on them.
class Probe : public engine::Node2D {
public:
    // An empty group name joins no group. The toast and the quest card pass one because the tests
    // find them through it; the story probe is looked up by its node path instead.
    explicit Probe(std::string name, std::string group = {}) : Node2D(std::move(name)) {
        if (!group.empty()) add_to_group(group);
    }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        // "wenzi" and "path" share one field so that one class can stand in for the toast (a text)
        // and for the story (a target scene). If both were set on one instance, the later write
        // would win.
        list.add("wenzi", &text);
        list.add("path", &text);
        list.add("zuobiao", &where);
        list.add("id", &id);
        list.add("quest_zhu", &flag);
        list.add("complete", &complete);
        list.add("award_teshu_story", &story);
    }
    std::string text;
    engine::Vec2 where;
    int id = 0;
    bool flag = false;
    bool complete = false;
    int story = 0;
};

}  // namespace

// ---- derived values --------------------------------------------------------

TEST_F(StateTest, RealAttackTakesSuitBuffAndRageAndTruncates) {
    start();
    struct Case {
        int atk, suit_atk;
        double buff, rage;
        int real_atk;
    };
    // The rows fit (atk + suit) * (1 + buff) * rage with a single truncation at the end: 7 * 1.25
    // * 1.5 = 13.125 gives 13, while cutting 8.75 to 8 first would give 12. Likewise 6 * 1.5 * 1.5
    // = 13.5 gives 13.
    const Case cases[] = {
        {7, 0, 0.25, 1.0, 8},   // 8.75 truncated
        {7, 0, 0.25, 1.5, 13},  // full rage
        {6, 2, 0.0, 1.0, 8},   {6, 0, 0.5, 1.5, 13}, {0, 0, 0.0, 1.0, 0},
    };
    auto& p = ps();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atk);
        // The suit and rage values are assigned straight to their fields, so they go in before the
        // setters; by the last call, set_atk, the four inputs of this row are in place when
        // real_atk is read.
        p.suit_atk = c.suit_atk;
        p.nuqi_add_atk = c.rage;
        p.set_atk_buff(c.buff);
        p.set_atk(c.atk);
        EXPECT_EQ(p.real_atk, c.real_atk);
    }
    // The stage block holds the buff at 0.
    p.suit_atk = 0;
    p.nuqi_add_atk = 1.0;
    // The buff is raised to 0.5 before the block goes on, so reading 0 afterwards shows that the
    // block overrides a buff that was already there.
    p.set_atk_buff(0.5);
    p.set_screen_atkbuff_onoff(true);
    EXPECT_EQ(p.atk_buff(), 0.0);
    EXPECT_EQ(p.real_atk, p.atk());
}

TEST_F(StateTest, TheSuitGivesItsBonusesAndTheHudShowsTheDerivedValues) {
    start();
    // The HUD joins after start(), because start() builds a new tree. The tree owns the node and
    // the raw pointer is borrowed. It has to be there before the setters below, whose results are
    // read from its labels.
    auto* hud = static_cast<TinyHud*>(tree().add_singleton(std::make_unique<TinyHud>()));
    auto& p = ps();
    p.set_atk(6);
    p.set_def(1);
    p.set_now_suit(3);
    // The expected bonuses are read from the suit table instead of being written out, so a change
    // to the numbers of suit 3 does not break the test.
    EXPECT_EQ(p.suit_atk, js().suit_data.get_int(3, "atk"));
    EXPECT_EQ(p.suit_def, js().suit_data.get_int(3, "def"));
    EXPECT_EQ(p.suit_sskill1, js().suit_data.get_int(3, "specal_sskill"));
    EXPECT_EQ(p.real_def, 1 + p.suit_def);
    EXPECT_EQ(static_cast<Label*>(hud->get_node("obj_text_atk"))->text, std::to_string(p.real_atk));
    EXPECT_EQ(static_cast<Label*>(hud->get_node("obj_text_def"))->text, std::to_string(p.real_def));
}

TEST_F(StateTest, BowCostHalvesRoundedUpInRewindModeOnly) {
    start();
    struct Case {
        int base, reduction, mode, cost;
    };
    // The reduction comes off first, then mode 1 halves and rounds up: 25 / 2 = 12.5 costs 13, and
    // (25 - 5) / 2 costs 10. Mode 2 pays the full 25. A reduction of 40 against a base of 25 stops
    // at 0 and does not go negative.
    const Case cases[] = {{25, 0, 0, 25}, {25, 0, 1, 13}, {25, 0, 2, 25},
                          {25, 5, 0, 20}, {25, 5, 1, 10}, {25, 40, 0, 0}};
    auto& p = ps();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reduction) + " mode " + std::to_string(c.mode));
        p.skill1_mp = c.base;
        p.tf_skill1_mp_int = c.reduction;
        p.set_mode_time_1(c.mode);
        EXPECT_EQ(p.skill1_mp_zhenshi(), c.cost);
    }
    EXPECT_EQ(p.skill1_fanwei_zhenshi(), 3);
}

TEST_F(StateTest, LeavingTheOtherWorldClearsOnlyItsKeys) {
    start();
    *ps().save_item_dictionary = Json{{"1", 2}, {"2", 1}, {"3", 0}, {"4", 0},  {"5", 1},
                                      {"6", 3}, {"7", 0}, {"8", 0}, {"104", 1}};
    ps()._clear_keys_yishijie();
    // The whole dictionary is compared, so a key that was erased instead of set to 0 fails too.
    // Keys "5" and "6" drop from 1 and 3 to 0, while "1", "2" and "104" keep their counts.
    EXPECT_EQ(*ps().save_item_dictionary, (Json{{"1", 2},
                                                {"2", 1},
                                                {"3", 0},
                                                {"4", 0},
                                                {"5", 0},
                                                {"6", 0},
                                                {"7", 0},
                                                {"8", 0},
                                                {"104", 1}}));
}

TEST_F(StateTest, EquippingASpiritFillsItsUsesAndUnequippingKeepsThem) {
    start();
    ps().set_equip_shuling1(1);
    // The expected number of uses comes from row 1 of the spirit table, the same row as the id
    // equipped above.
    const int uses = static_cast<int>(js().shuling_data.get_int(1, "cishu"));
    EXPECT_EQ(ps().equip_shuling1_cishu, uses);
    // One use is left by hand, so a refill on unequipping (id 0) to a larger number, or a reset to
    // 0, would show in the check below.
    ps().equip_shuling1_cishu = 1;
    ps().set_equip_shuling1(0);
    EXPECT_EQ(ps().equip_shuling1_cishu, 1);
}

// ---- achievements ----------------------------------------------------------

class ArchiveTest : public StateTest {
protected:
    // The order counts: the base SetUp makes the user folder and file access, start() builds the
    // tree from them, and the HUD, the toast scene and the level are then placed in that tree.
    void SetUp() override {
        StateTest::SetUp();
        start();
        hud_ = static_cast<TinyHud*>(tree().add_singleton(std::make_unique<TinyHud>()));
        tree().registry().register_scene("scenes/UI/Tishi_archive", [] {
            return std::make_unique<Probe>("toast", "Tishi_archive");
        });
        tree().set_current_scene(std::make_unique<TinyLevel>(1));
        ps().set_jiesuo_archive(true);
        // This comes last because start() has already filled the thresholds from the shipped
        // table. With 10 for each kind, the tests can use the same numbers for all of them.
        for (int kind = 1; kind <= game::ArchiveShuju::kinds; ++kind)
            archive().threshold(kind) = 10;
    }
    // The cast holds because the scene registered in SetUp makes Probe nodes and puts them in this
    // group. The texts come back in group order.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (engine::Node* n : tree().get_nodes_in_group("Tishi_archive"))
            out.push_back(static_cast<Probe*>(n)->text);
        return out;
    }
    bool badge_shown() { return hud_->get_node("icon_tishi")->visible(); }
    TinyHud* hud_ = nullptr;
};

TEST_F(ArchiveTest, AReachedThresholdIsAnnouncedOnceUntilReArmed) {
    struct Case {
        int kind;
        std::size_t badge;  // index into ui_tishi
    };
    // Kinds 1 to 7 add to the first badge counter, kinds 8 and 9 to the second.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}, {9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The cases share one run, so the badge counters and toasts of the previous kind are
        // cleared first. queue_free() is deferred, so a frame has to pass before the old toast is
        // out of the group.
        archive().ui_tishi = {};
        for (engine::Node* n : tree().get_nodes_in_group("Tishi_archive")) n->queue_free();
        tree().advance_frames(1);

        // 9 is below the threshold of 10, so the flag stays up, meaning that this kind can still
        // be announced.
        archive().set_counter(c.kind, 9);
        EXPECT_TRUE(archive().flag(c.kind));
        // The jump skips the exact value 10, so a comparison for equality would miss it.
        archive().set_counter(c.kind, 12);  // 9 -> 12 passes 10
        EXPECT_FALSE(archive().flag(c.kind));
        EXPECT_EQ(archive().ui_tishi[c.badge], 1);
        EXPECT_EQ(toasts(), std::vector<std::string>{game::ArchiveShuju::tishi_text(c.kind)});
        EXPECT_TRUE(badge_shown());
        // The counter is still past 10, but the flag is down, so the badge stays at 1.
        archive().set_counter(c.kind, 20);
        EXPECT_EQ(archive().ui_tishi[c.badge], 1);

        // flag() hands out a reference, so this writes the kind's own flag. The next write, 21
        // against 10, announces again although the counter never fell below the threshold, and the
        // badge goes from 1 to 2.
        archive().flag(c.kind) = true;  // a claim re-arms it
        archive().set_counter(c.kind, 21);
        EXPECT_EQ(archive().ui_tishi[c.badge], 2);
    }
}

TEST_F(ArchiveTest, TwoKindsInOneFrameShowOneToastAndRaiseBothBadges) {
    // No frame runs between these three calls. Kinds 1 and 4 raise the first badge to 2 and kind 8
    // raises the second to 1; the one toast carries the text of the first call, yet the flags of
    // all three kinds are spent.
    archive().set_kill_monster_total(10);
    archive().set_beici_total(10);
    archive().set_player_lv(10);
    EXPECT_EQ(toasts(), std::vector<std::string>{"成就达成：击杀怪物"});
    EXPECT_EQ(archive().ui_tishi[0], 2);
    EXPECT_EQ(archive().ui_tishi[1], 1);
    EXPECT_FALSE(archive().type_1_tishi);
    EXPECT_FALSE(archive().type_4_tishi);
    EXPECT_FALSE(archive().type_8_tishi);
}

TEST_F(ArchiveTest, WhileLockedTheBadgeCountsButShowsOnlyOnUnlocking) {
    ps().set_jiesuo_archive(false);
    EXPECT_FALSE(badge_shown());
    // Reaching the threshold while locked still counts and still spends the flag.
    archive().set_baoxiang_open(10);
    EXPECT_EQ(archive().ui_tishi[0], 1);
    EXPECT_FALSE(archive().type_7_tishi);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(badge_shown());
    // Unlocking reads the stored badge count and shows the icon. The toast is not made up for
    // afterwards.
    ps().set_jiesuo_archive(true);
    EXPECT_TRUE(badge_shown());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ArchiveTest, AThresholdOfZeroAnnouncesNothing) {
    archive().need_map_value = 0;
    // 50 is past a threshold of 0, but 0 counts as no goal: the flag stays up and the badge stays
    // at 0.
    archive().set_map_100(50);
    EXPECT_TRUE(archive().type_5_tishi);
    EXPECT_EQ(archive().ui_tishi[0], 0);
}

TEST_F(ArchiveTest, TheFirstCardPopupReachesAThresholdOfTwo) {
    // The card count starts at 1, not 0, so the first popup brings it to 2 and meets the threshold
    // set below in a single step.
    EXPECT_EQ(archive().kapai_count(), 1);
    archive().need_kapai_count = 2;
    archive().set_kapai_count(archive().kapai_count() + 1);
    EXPECT_FALSE(archive().type_9_tishi);
    EXPECT_EQ(archive().ui_tishi[1], 1);
}

TEST_F(ArchiveTest, ThresholdsFollowTheChainsInFileOrder) {
    // The capture takes over the log sink until the test ends, so lines logged about the sparse
    // entries land in it.
    LogCapture log;  // the test entries carry only the fields the choice reads
    js().archive_data.load_text(R"({
        "102": {"id": 102, "type": 1, "canshu1": 25, "end": 1},
        "101": {"id": 101, "type": 1, "canshu1": 10, "end": 0},
        "201": {"id": 201, "type": 2, "canshu1": 50, "end": 0}
    })");
    // 7 is a marker that appears in none of the entries: a threshold that still reads 7 was not
    // written by the choice.
    for (int kind = 1; kind <= game::ArchiveShuju::kinds; ++kind) archive().threshold(kind) = 7;
    // A claim is two steps: the id joins the claimed list, then the choice runs again, since the
    // thresholds checked below come from that second step.
    auto claim = [&](int id) {
        archive().complete_id->push_back(id);
        archive()._choose_shuju();
    };
    *archive().complete_id = Json::array();
    archive()._choose_shuju();
    // Entry 102 is the first unclaimed one of type 1 in the text, so its 25 is taken although 101
    // has the lower id.
    EXPECT_EQ(archive().need_monster_total, 25);  // file order, not id order
    EXPECT_EQ(archive().need_tf_total, 50);
    EXPECT_EQ(archive().need_beici_total, 7);  // no entry: the value stays
    claim(102);
    // The "end" mark on 102 does not close the chain while 101 is unclaimed, so its 10 comes next.
    EXPECT_EQ(archive().need_monster_total, 10);
    claim(101);
    // With 102 and 101 both claimed nothing of type 1 is left, and one of them carried "end": 1,
    // so the threshold becomes the finished marker.
    EXPECT_EQ(archive().need_monster_total, game::ArchiveShuju::finished_chain);
    claim(201);
    EXPECT_EQ(archive().need_tf_total, 50);  // every entry claimed, none ends the chain

    // Even a million does not announce a finished chain: the flag is still up.
    archive().set_kill_monster_total(1000000);
    EXPECT_TRUE(archive().type_1_tishi);
}

// Unlike the tests above, this one keeps the tables that start() loads from the real data folder,
// so it fails when an edit there leaves a kind without a threshold.
TEST_F(StateTest, ShippedAchievementChainsGiveEveryKindAThreshold) {
    start();
    for (int kind = 1; kind <= game::ArchiveShuju::kinds; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_GT(archive().threshold(kind), 0);
    }
}

// ---- quests ----------------------------------------------------------------

class QuestTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        start();
        // The capture lasts until SetUp returns, so it covers the loading of the sparse quests and
        // leaves the logging of the tests themselves alone.
        LogCapture log;  // the test quests carry only the fields the counting reads
        // type_N is the kind of goal N and typeN_canshu1 its target: kind 1 counts kills of a
        // monster, 2 an item, 3 a level. typeN_canshu2 is the amount for kills and items. Kind 9
        // in quest 9005 is one that no update call serves.
        js().quest_data.load_text(R"({
            "9001": {"mubiao_count": 2, "type_1": 1, "type1_canshu1": 5, "type1_canshu2": 3,
                                        "type_2": 1, "type2_canshu1": 7, "type2_canshu2": 2},
            "9002": {"mubiao_count": 1, "type_1": 2, "type1_canshu1": 110, "type1_canshu2": 3},
            "9003": {"mubiao_count": 2, "type_1": 3, "type1_canshu1": 4, "type_2": 3, "type2_canshu1": 6},
            "9004": {"mubiao_count": 0},
            "9005": {"mubiao_count": 1, "type_1": 9, "type1_canshu1": 1},
            "9006": {"mubiao_count": 1, "type_1": 1, "type1_canshu1": 5, "type1_canshu2": 1},
            "9007": {"mubiao_count": 2, "type_1": 1, "type1_canshu1": 5, "type1_canshu2": 1,
                                        "type_2": 1, "type2_canshu1": 5, "type2_canshu2": 1}
        })");
    }
    // add_to_questdoing() takes no arguments, so the id and the goal count have to be put on the
    // quest node before it is called.
    void accept(int id) {
        quest().id = id;
        quest().mubiao_count = static_cast<int>(js().quest_data.get_int(id, "mubiao_count"));
        quest().add_to_questdoing();
    }
    // quest_complete() holds ids as text while quest_complete_int() holds numbers, so the id is
    // turned into a JSON string first: the number 9001 would not match "9001". The search also
    // relies on repeated calls giving the same list, since its begin and end must belong together.
    bool complete(int id) {
        return quest().quest_complete().size() > 0 &&
               std::find(quest().quest_complete().begin(), quest().quest_complete().end(),
                         Json(std::to_string(id))) != quest().quest_complete().end();
    }
};

TEST_F(QuestTest, AQuestCompletesWhenEveryGoalIsMet) {
    accept(9001);
    // Three kills of monster 5 meet the first goal, so the quest stands at 1 of 2 and goal "1" is
    // dropped from the open kill goals.
    for (int i = 0; i < 3; ++i) quest().update_type_kill(5);
    EXPECT_EQ(quest().quest_doing()["9001"]["now_count"], 1);
    EXPECT_FALSE(quest().type_kill().contains("1"));
    // The second goal needs two kills of monster 7, so the quest is still open after this one and
    // completes with the next.
    quest().update_type_kill(7);
    EXPECT_FALSE(complete(9001));
    quest().update_type_kill(7);
    EXPECT_TRUE(complete(9001));
    EXPECT_EQ(quest().quest_complete_int(), Json::array({9001}));
    EXPECT_FALSE(quest().quest_doing().contains("9001"));
    // The record holds the same state before any save.
    EXPECT_EQ((*js().save_data.get("quest_state"))["quest_complete"], Json::array({"9001"}));

    // Handing in takes the id out of both completed lists and files it, as a number, under the
    // done ones.
    quest().hand_in(9001);
    EXPECT_TRUE(quest().quest_complete().empty());
    EXPECT_TRUE(quest().quest_complete_int().empty());
    EXPECT_EQ(quest().quest_done(), Json::array({9001}));
}

TEST_F(QuestTest, ItemsCountAsTextAndSeveralAtOnce) {
    accept(9002);
    // "11" and "1100" overlap the wanted "110" as text, and 5 pieces would be enough for the goal
    // of 3, so a match on part of the id would complete the quest here.
    quest().update_type_item("11", 5);
    quest().update_type_item("1100", 5);
    EXPECT_FALSE(complete(9002));
    quest().update_type_item("110", 4);  // 4 toward 3 meets it in one call
    EXPECT_TRUE(complete(9002));
}

TEST_F(QuestTest, GoalKeysAreNeverReused) {
    accept(9001);  // goals "1" and "2"
    quest().update_type_kill(5);
    quest().update_type_kill(5);
    quest().update_type_kill(5);
    quest().update_type_kill(7);
    quest().update_type_kill(7);
    // The three kills of 5 and two of 7 have closed both goals. The list is empty, yet the next
    // goal must get key "3": keys come from a running counter, not from the number of open goals.
    EXPECT_TRUE(quest().type_kill().empty());
    accept(9006);
    EXPECT_TRUE(quest().type_kill().contains("3"));
    EXPECT_EQ(quest().total_kill, 3);
    // The counter survives a save and a load.
    ps().shuju_save();
    // The counter is wiped in memory, so the 3 read below can only have come from the record.
    quest().total_kill = 0;
    quest().load_from_json();
    EXPECT_EQ(quest().total_kill, 3);
}

TEST_F(QuestTest, OneKillCountsForEveryOpenGoalItMeets) {
    accept(9001);
    accept(9006);
    accept(9007);  // two goals on the same monster, both met and removed in one walk
    // One kill of monster 5 moves four goals: the first of 9001 from 0 to 1 of 3, the single goal
    // of 9006, and both of 9007. The last three are met and removed during the walk, which must
    // not make it skip a neighbour.
    quest().update_type_kill(5);
    EXPECT_TRUE(complete(9006));
    EXPECT_TRUE(complete(9007));
    EXPECT_EQ(quest().type_kill()["1"]["now_count"], 1);  // 9001's first goal
}

TEST_F(QuestTest, ASecondLevelGoalJoinsTheFirst) {
    accept(9003);
    // Level goals are kept as one array for each quest id, so the second goal has to be appended;
    // writing it over the first would leave [6].
    EXPECT_EQ(quest().type_guanqia()["9003"], Json::array({4, 6}));
    // Level 5 lies between the targets 4 and 6 but is neither, so nothing counts.
    quest().update_type_guanqia(5);
    EXPECT_EQ(quest().quest_doing()["9003"]["now_count"], 0);
    quest().update_type_guanqia(4);
    EXPECT_EQ(quest().quest_doing()["9003"]["now_count"], 1);
    EXPECT_FALSE(complete(9003));
    quest().update_type_guanqia(6);
    EXPECT_TRUE(complete(9003));
    EXPECT_FALSE(quest().type_guanqia().contains("9003"));
}

TEST_F(QuestTest, AQuestWithoutKnownGoalsStaysInProgress) {
    // Quest 9004 has a goal count of 0, so a plain "0 of 0 met" test would complete it at once. It
    // has to stay in progress.
    accept(9004);
    accept(9005);
    // Quest 9005 has target 1, the number used in each of these three calls, but its goal kind
    // matches none of them.
    quest().update_type_kill(1);
    quest().update_type_item("1", 1);
    quest().update_type_guanqia(1);
    EXPECT_TRUE(quest().quest_doing().contains("9004"));
    EXPECT_TRUE(quest().quest_doing().contains("9005"));
    EXPECT_TRUE(quest().quest_complete().empty());
}

TEST_F(QuestTest, TheMainQuestCardRecordsTheQuestInProgress) {
    tree().set_current_scene(std::make_unique<TinyLevel>(1));
    tree().registry().register_scene("scenes/UI/xiaogongneng/UI_quest_small",
                                     [] { return std::make_unique<Probe>("card", "quest_card"); });
    // The arguments are the quest id, whether it is complete, and the story given as the award. An
    // open main quest is kept in quest_zhuid, and a completed one resets that to 0.
    quest()._choose_zhuxian(3001, false, 0);
    EXPECT_EQ(ps().quest_zhuid, 3001);
    quest()._choose_zhuxian(3001, true, 7);
    EXPECT_EQ(ps().quest_zhuid, 0);
    auto cards = tree().get_nodes_in_group("quest_card");
    ASSERT_EQ(cards.size(), 2u);
    // Both calls left a card in the group, and the second entry is the one made by the completing
    // call.
    auto* last = static_cast<Probe*>(cards[1]);
    EXPECT_EQ(last->id, 3001);
    EXPECT_TRUE(last->flag);
    EXPECT_TRUE(last->complete);
    EXPECT_EQ(last->story, 7);
    // The main quest lives in quest_zhuid alone; it does not enter the list of quests in progress.
    EXPECT_TRUE(quest().quest_doing().empty());
}

// ---- world tick ------------------------------------------------------------

namespace {

// Every counter the tick touches; each write is logged as "name.property=value".
class TickProbe : public engine::Node {
public:
    // The log is borrowed, not owned: the vector has to be alive whenever one of this probe's
    // logged properties is written.
    TickProbe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        for (auto& [prop, field] : std::initializer_list<std::pair<const char*, int*>>{
                 {"state", &state},
                 {"step", &step},
                 {"yun_time", &yun_time},
                 {"chushi", &chushi},
                 {"next_path", &next_path},
                 {"chazhi", &chazhi},
                 {"shifa_daojishi", &shifa_daojishi},
                 {"shifa_time", &shifa_time}}) {
            // The pointer and the name are copied into locals and captured by value because the
            // getter and setter outlive this loop and its temporary list.
            int* p = field;
            std::string name = prop;
            list.add(
                name, [p] { return engine::Value(*p); },
                [this, p, name](const engine::Value& v) {
                    *p = static_cast<int>(v.as_int());
                    log_->push_back(this->name() + "." + name + "=" + std::to_string(*p));
                    return true;
                });
        }
        // Bound straight to the field, so a write to it would not appear in the log.
        list.add("kaiqi", &kaiqi);
        list.add(
            "_ready_luoshi", [this] { return engine::Value(ready_luoshi); },
            [this](const engine::Value& v) {
                ready_luoshi = v.as_bool();
                log_->push_back(this->name() + "._ready_luoshi");
                return true;
            });
    }
    // The test writes these fields directly, which bypasses the logging setters, so the log is
    // still empty when the tick starts. The counters begin above 0, and one tick gives step 3 to 2
    // or yun_time 2 to 1.
    int state = 0, step = 3, yun_time = 2, chushi = 1, next_path = 0, chazhi = 1;
    int shifa_daojishi = 4, shifa_time = 2;
    bool kaiqi = false, ready_luoshi = false;

private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(StateTest, TheTickWalksItsGroupsInOrderWhateverTheTreeOrder) {
    start();
    std::vector<std::string> log;
    auto level = std::make_unique<TinyLevel>(1);
    // The level owns the new node. The pointer returned here stays good after the level is moved
    // into the tree, since the move hands over the owner and not the nodes.
    auto add = [&](const char* name, std::initializer_list<const char*> groups) {
        auto* n =
            static_cast<TickProbe*>(level->add_child(std::make_unique<TickProbe>(name, &log)));
        for (const char* g : groups) n->add_to_group(g);
        return n;
    };
    // Tree order is the reverse of the tick's order.
    add("elf", {"path_foe"})->chazhi = 2;
    // An open plate counts its step down; the idle one below, with kaiqi false, must stay out of
    // the log.
    add("plate", {"jiguan_caita_time"})->kaiqi = true;
    add("idle_plate", {"jiguan_caita_time"});
    // The boss sits in two groups. In state 102 it loses a unit of yun_time as a monster, and its
    // cast counters must not move.
    add("boss", {"monster", "boos_yezhu"})->state = 102;
    add("hit_monster", {"monster"})->state = 1;
    // A stunned monster counts down even while it is not revealed (chushi 0), unlike the boss's
    // cast countdown.
    auto* hidden = add("hidden_stunned", {"monster"});
    hidden->state = 5;
    hidden->chushi = 0;
    add("cat", {"FOE_limao"})->state = 4;
    add("standing_cat", {"FOE_limao"});
    tree().set_current_scene(std::move(level));

    // Setting the switch to true runs the tick inside the setter and puts the switch back to
    // false, which is why the getter reads false right afterwards.
    ps().set_step_onoff(true);
    EXPECT_FALSE(ps().step_onoff());
    // The order is cats, monsters, plates, then path walkers; inside the monster group the two
    // come in tree order. The elf's next_path takes its chazhi, 2.
    const std::vector<std::string> expected = {"cat.step=2", "boss.yun_time=1",
                                               "hidden_stunned.yun_time=1", "plate.step=2",
                                               "elf.next_path=2"};
    EXPECT_EQ(log, expected);

    log.clear();
    // Writing false is not a step, so no counter moves.
    ps().set_step_onoff(false);
    EXPECT_TRUE(log.empty());
}

TEST_F(StateTest, TheBossCountsItsCastDownByState) {
    start();
    struct Case {
        const char* name;
        int state, chushi, shifa_time;
        std::vector<std::string> writes;
        std::string marker;  // what the warning markers show
    };
    // Idle and revealed, the wait goes from 4 to 3. In state 103 the cast time drops and the
    // markers show it. On the last tick it goes from 1 to 0, the markers show 0, the rock fall is
    // made ready, and the time is filled up to 1 again; the markers keep the 0.
    const Case cases[] = {
        {"idle and revealed", 0, 1, 2, {"boss.shifa_daojishi=3"}, ""},
        {"idle, not revealed", 0, 0, 2, {}, ""},
        {"casting", 103, 1, 2, {"boss.shifa_time=1"}, "1"},
        {"last cast tick",
         103,
         1,
         1,
         {"boss.shifa_time=0", "boss._ready_luoshi", "boss.shifa_time=1"},
         "0"},
        {"hurt", 1, 1, 2, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto level = std::make_unique<TinyLevel>(1);
        auto* boss =
            static_cast<TickProbe*>(level->add_child(std::make_unique<TickProbe>("boss", &log)));
        boss->add_to_group("boos_yezhu");
        boss->state = c.state;
        boss->chushi = c.chushi;
        boss->shifa_time = c.shifa_time;
        std::vector<Label*> labels;
        // Two markers make sure that the number reaches the whole group and not just its first
        // member.
        for (const char* m : {"marker_a", "marker_b"}) {
            engine::Node* marker = level->add_child(std::make_unique<engine::Node>(m));
            marker->add_to_group("yujing_boss_yezhu");
            labels.push_back(
                static_cast<Label*>(marker->add_child(std::make_unique<Label>("obj_number"))));
        }
        tree().set_current_scene(std::move(level));
        // The tick is called directly here, without the player's step switch, after the new level
        // has replaced the one from the previous case.
        game::world_tick(tree());
        EXPECT_EQ(log, c.writes);
        for (Label* l : labels) EXPECT_EQ(l->text, c.marker);
    }
}

TEST_F(StateTest, ALevelWithoutCountersOnlyResetsTheSwitch) {
    start();
    tree().set_current_scene(std::make_unique<TinyLevel>(1));
    LogCapture log;
    // Empty groups are normal, so the tick must pass over them without a warning or an error in
    // the log.
    ps().set_step_onoff(true);
    EXPECT_FALSE(ps().step_onoff());
    EXPECT_TRUE(log.faults.empty());
}

// ---- scene change ----------------------------------------------------------

class SceneChangeTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        start();
        tree().set_current_scene(std::make_unique<TinyLevel>(0), "scenes/UI/denglu");
    }
    // Fetched anew on each call, because a change replaces the scene and an older pointer would
    // refer to the level that was left. The result is null if the scene is not a TinyLevel.
    TinyLevel* level() { return dynamic_cast<TinyLevel*>(tree().current_scene()); }
    // Frames until the change has ended, at most `seconds` of game time.
    void finish(double seconds = 2.0) {
        // The time limit keeps a change that never ends from hanging the test: the loop stops and
        // the checks after it fail instead.
        for (double t = 0; t < seconds && loading().is_changing();
             t += engine::SceneTree::kFixedStep)
            tree().advance_frames(1);
    }
};

TEST_F(SceneChangeTest, ChangeCoversSwitchesUncoversAndShowsTheTitle) {
    const double half = game::UiLoading::chuxian_s / 2;
    ASSERT_TRUE(loading()._chuxian("scenes/guanqia/Guanqia_2", {340, -297.5}));
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(340, -297.5));  // stored before the fade
    EXPECT_TRUE(loading().cover().visible());
    EXPECT_EQ(tree().current_scene_path(), "scenes/UI/denglu");

    // Half of the fade-in leaves the cover partly opaque; the wide range of 0.2 to 0.8 avoids
    // tying the test to the exact curve.
    tree().advance_seconds(half);
    EXPECT_EQ(tree().current_scene_path(),
              "scenes/UI/denglu");  // the old scene runs under the cover
    EXPECT_GT(loading().cover().modulate.a, 0.2f);
    EXPECT_LT(loading().cover().modulate.a, 0.8f);

    // The two extra steps carry the clock safely past the end of the fade-in, where rounding in
    // the summed frame times could leave it just short.
    tree().advance_seconds(half + 2 * engine::SceneTree::kFixedStep);
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_2");
    EXPECT_EQ(level()->titles, 0);  // not before the cover is gone

    std::string finished;
    // Connected before finish(), which is what runs the rest of the change; the signal would be
    // missed if the handler came later.
    loading().change_finished.connect([&](const std::string& p) { finished = p; });
    finish();
    EXPECT_EQ(finished, "scenes/guanqia/Guanqia_2");
    EXPECT_FLOAT_EQ(loading().cover().modulate.a, 0.0f);
    EXPECT_FALSE(loading().cover().visible());
    EXPECT_EQ(level()->titles, 1);
    EXPECT_EQ(level()->timer_started, 1);
}

TEST_F(SceneChangeTest, TheTitleStepDependsOnTheNewScene) {
    tree().registry().register_scene("test/story_level", [] {
        auto l = std::make_unique<TinyLevel>(3);
        l->main_story = 39;
        return l;
    });
    tree().registry().register_scene("test/first_sight_level", [] {
        auto l = std::make_unique<TinyLevel>(1);
        l->first_shiye = 1;
        return l;
    });
    struct Case {
        std::string path;
        int titles;
    };
    // The title and the control timer start together, and only for a scene with a non-zero id, no
    // main story and no first sight. A fresh TinyLevel is built for each change, so its counts
    // begin at 0.
    const Case cases[] = {{"scenes/guanqia/Guanqia_4", 1},
                          {"scenes/UI/denglu", 0},  // scene id 0
                          {"test/story_level", 0},
                          {"test/first_sight_level", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(loading()._chuxian(c.path, {0, 0}));
        EXPECT_EQ(ps().start_zuobiao, engine::Vec2(0, 0));
        // Each change has to end before the next case begins, since a change that is still running
        // refuses a second one.
        finish();
        EXPECT_EQ(tree().current_scene_path(), c.path);
        EXPECT_EQ(level()->titles, c.titles);
        EXPECT_EQ(level()->timer_started, c.titles);
    }
}

TEST_F(SceneChangeTest, ASecondChangeWhileOneRunsIsRefused) {
    LogCapture log;
    ASSERT_TRUE(loading()._chuxian("scenes/guanqia/Guanqia_2", {85, 42.5}));
    tree().advance_frames(3);
    EXPECT_FALSE(loading()._chuxian("scenes/guanqia/Guanqia_5", {0, 0}));
    EXPECT_TRUE(log.has("\"scenes/guanqia/Guanqia_5\" refused"));
    // The refused call must not touch the stored start position: it still holds the place of the
    // first change, not (0, 0).
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(85, 42.5));
    finish();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_2");
    EXPECT_EQ(level()->titles, 1);
    // Once it has ended, the next change runs.
    EXPECT_TRUE(loading()._chuxian("scenes/guanqia/Guanqia_5", {0, 0}));
    finish();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_5");
}

TEST_F(SceneChangeTest, APathWithoutASceneIsRefusedBeforeAnythingChanges) {
    LogCapture log;
    engine::Node* before = tree().current_scene();
    // A known non-zero place is stored first, so that an early write of the refused call's (0, 0)
    // would be noticed.
    ps().start_zuobiao = {85, 42.5};
    EXPECT_FALSE(loading()._chuxian("scenes/guanqia/Guanqia_404", {0, 0}));
    EXPECT_FALSE(loading().is_changing());
    EXPECT_FALSE(loading().cover().visible());
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(85, 42.5));
    finish();
    EXPECT_EQ(tree().current_scene(), before);
    EXPECT_TRUE(log.has("Guanqia_404"));
}

TEST_F(SceneChangeTest, APendingStoryRunsFirstAndIsHandedThePathAndPosition) {
    // The story is hung under the level's "player" child, so the current scene has to have one.
    tree().set_current_scene(std::make_unique<TinyLevel>(9), "scenes/guanqia/Guanqia_9");
    const int story = 20;
    const std::string story_path = js().story_id_scenes_data.get_text(story, "scenes");
    // The path comes from the shipped story table. Without row 20 the rest of the test would have
    // no scene to register, so it stops here.
    ASSERT_FALSE(story_path.empty());
    tree().registry().register_scene(story_path, [] { return std::make_unique<Probe>("story"); });

    loading().story_id = story;
    // The call reports success although no scene change has begun: it has started the story
    // instead and cleared story_id. That clearing is what lets the story's own closing call go
    // through to the real change.
    ASSERT_TRUE(loading()._chuxian("scenes/guanqia/Guanqia_3", {170, 85}));
    EXPECT_EQ(loading().story_id, 0);
    EXPECT_FALSE(loading().is_changing());
    EXPECT_FALSE(loading().cover().visible());
    // The position went to the story node and is not stored as the start place until the closing
    // call.
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(0, 0));
    auto* started = dynamic_cast<Probe*>(tree().current_scene()->get_node("player/story"));
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->text, "scenes/guanqia/Guanqia_3");
    EXPECT_EQ(started->where, engine::Vec2(170, 85));

    // The story's own closing call changes the scene.
    ASSERT_TRUE(loading()._chuxian(started->text, started->where));
    finish();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_3");
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(170, 85));
}

TEST_F(SceneChangeTest, AStoryThatCannotStartDoesNotStrandTheChange) {
    LogCapture log;
    loading().story_id = 999999;
    ASSERT_TRUE(loading()._chuxian("scenes/guanqia/Guanqia_2", {0, 0}));
    // The id is cleared even though the story could not start, and the same call goes on with the
    // change, so the player is not left in the old scene.
    EXPECT_EQ(loading().story_id, 0);
    finish();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_2");
    EXPECT_TRUE(log.has("story 999999"));
}

TEST_F(SceneChangeTest, TheDeathScreensReReadIsHandedOutWhileTheOldLevelIsLeft) {
    tree().set_current_scene(std::make_unique<TinyLevel>(4), "scenes/guanqia/Guanqia_4");
    // The save has to succeed first, because the re-read and the start place below both come from
    // it.
    ASSERT_TRUE(ps().save_game(4, {85, 42.5}).ok());
    ps().set_money_tianfu(999);  // since the last save: to be undone
    // The death screen re-reads the record and changes scene in the same frame.
    js()._load_from_json();
    auto place = js().saved_level_start();
    ASSERT_TRUE(place.has_value());
    ASSERT_TRUE(loading()._chuxian(place->path, place->zuobiao));
    EXPECT_EQ(ps().money_tianfu(), 999);  // the singletons follow one idle frame later
    tree().advance_frames(1);
    // The idle frame hands out the re-read record, and the unsaved 999 is gone while the old level
    // is still being left.
    EXPECT_NE(ps().money_tianfu(), 999);
    finish();
    EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_4");
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(85, 42.5));
}

// ---- one-shot sound --------------------------------------------------------

TEST_F(StateTest, TheOneShotSoundPlaysWhenAddedAndFreesItselfWhenDone) {
    start();
    tree().set_current_scene(std::make_unique<TinyLevel>(1));
    LogCapture log;

    // The instance is not in the tree yet. Its stream, volume and pitch are set now because it
    // plays as soon as it is added.
    auto sound = tree().registry().instance(game::dialog_next::scene_path);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->set_property("stream", engine::Value("audio/UI/complete.mp3")));
    EXPECT_TRUE(sound->set_property("volume_db", engine::Value(-5.0)));
    EXPECT_TRUE(sound->set_property("pitch_scale", engine::Value(0.7)));
    auto* added =
        static_cast<game::dialog_next*>(tree().current_scene()->add_child(std::move(sound)));
    // The reference turns false once the node is freed, which makes it fit for the wait below; the
    // raw pointer must not be used after that.
    engine::NodeRef<engine::Node> ref(added);
    EXPECT_TRUE(added->is_playing());
    EXPECT_EQ(added->stream, "audio/UI/complete.mp3");
    EXPECT_DOUBLE_EQ(added->volume_db, -5.0);

    auto* click = static_cast<game::dialog_next*>(tree().current_scene()->add_child(
        tree().registry().instance(game::dialog_next::scene_path)));
    EXPECT_EQ(click->stream, game::dialog_next::default_stream);  // no stream set: the click
    engine::NodeRef<engine::Node> click_ref(click);

    // Silent here unless an earlier test in this process made the sound kit's
    // pieces; then each ends after its own length.
    for (int i = 0; i < 600 && (ref || click_ref); ++i) tree().advance_frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(click_ref);
}

// ---- start-up and dump -----------------------------------------------------

TEST_F(StateTest, TheLoadSetsTheMinimapSwitchAndTheDumpHasEverySection) {
    // The tree is built by hand instead of with start(), because the HUD must already be there
    // when the record is handed out and the save file must be written before the singletons load.
    tree_ = std::make_unique<engine::SceneTree>();
    auto* hud = static_cast<TinyHud*>(tree_->add_singleton(std::make_unique<TinyHud>()));
    // Starting from the shipped save keeps the record complete; just the fields this test needs
    // are changed.
    Json r = *engine::load_json(*files_, engine::Files::Root::Data, "json_data/savedata.json");
    r["jiesuo_mainui_smallmap"] = true;
    r["saveload_zuobiao"] = Json::array({1, 0, 0});
    tree_->registry().register_scene(game::JsonShuju::level_path(1),
                                     [] { return std::make_unique<TinyLevel>(1); });
    write_file(save_path(), engine::dump_json_line(r));
    game::install_state_singletons(*tree_, *files_);
    // Installing the singletons loads the record, and this idle frame passes it on, which is when
    // the HUD's switch is set.
    tree_->advance_frames(1);
    EXPECT_TRUE(hud->onoff_smallmap);

    for (const char* name : {"PlayerShuju", "JsonShuju", "ArchiveShuju", "Quest", "UiLoading"})
        EXPECT_NE(tree_->singleton(name), nullptr) << name;
    std::vector<std::string> names;
    for (const auto& [name, fn] : game::state_dump_sections(*tree_)) {
        names.push_back(name);
        EXPECT_TRUE(fn().is_object()) << name;
    }
    // The order is checked as well as the names. The record appears as "save_data", not under the
    // name of the singleton that holds it.
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerShuju", "save_data", "ArchiveShuju", "Quest",
                                               "UiLoading"}));
    // The first section is the player's, as checked just above. It calls the value "max_hp" where
    // the record has "maxhp".
    EXPECT_EQ(game::state_dump_sections(*tree_)[0].second()["max_hp"], r["maxhp"]);
}
