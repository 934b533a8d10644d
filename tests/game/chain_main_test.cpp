// The main quest chain: which cutscene accepts and claims which main quest,
// the story progress each one raises, and the white wolf's death with its
// statues, Alis and the bow card.
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/anim/skeleton_player.h"
#include "game/state/Quest.h"

namespace chain_test {
namespace {

// An archer statue as the death scene sees it: armed (chushi 2), `action`
// turns it, `attack` shoots the wolf (the ball reaching the area of type
// 10001), and the gem's break raises the running story.
class StandInStatue : public player_test::FakeObject {
public:
    // The statue reacts by itself once the scene drives it: playing the gem's animation to its end
    // breaks it, and calling attack hits the wolf. The scene therefore meets live timing and
    // callbacks here, while the test reads only the counters afterwards.
    StandInStatue()
        : FakeObject("FOE_gongjian", {{"chushi", Value(2)}, {"action", Value(false)}}, {}, false) {
        add_to_group("FOE_body");
        anim = add_new_child<engine::AnimationPlayer>("animationplayer");
        anim->add_animation("cuihui", 0.5);
        gem = add_new_child<engine::SkeletonPlayer>("drogon_baoshi");
        gem->add_animation("newAnimation", 0.8);
        // The break hangs on the end of the 0.8 s gem animation, not its start. It writes chushi
        // straight into the value map, so the change comes from the statue and not from the scene,
        // and then raises the story, which moves the waiting scene on. The tree check covers a
        // statue that is no longer in one.
        gem->animation_completed.connect(life(), [this](const std::string&) {
            values["chushi"] = Value(3);
            ++broken;
            if (tree()) game::raise_running_story(*tree());
        });
        // The shot is counted before the wolf is looked up, so shots tells how often the scene
        // fired even if no wolf is left. The wolf is found by group at the moment of the call,
        // which keeps no pointer to a node that may be freed.
        add_method("attack", [this](const engine::Array&) {
            ++shots;
            if (engine::Node* wolf = tree()->first_node_in_group("npc_xiaobailang"))
                wolf->call("play_dead");
        });
    }
    // Counts the recorded writes to action by name, whatever value was written: setting it to true
    // and then to false gives 2.
    int turns() const {
        int n = 0;
        for (const auto& s : sets)
            if (s == "action") ++n;
        return n;
    }
    // Both players are children of the statue and live as long as it does; these are plain
    // pointers for reaching them and own nothing.
    engine::AnimationPlayer* anim = nullptr;
    engine::SkeletonPlayer* gem = nullptr;
    int shots = 0;
    // Goes up once per finished gem animation, and so once per raise of the story; more than 1
    // would mean the scene was moved on twice.
    int broken = 0;
};

class ChainMainTest : public ChainTest {
protected:
    // Reports a missing scene without stopping, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers that cannot go on without the scene wrap the result
    // in their own ASSERT_TRUE.
    engine::Node* run_story(int id) {
        engine::Node* s = start_story(id);
        EXPECT_NE(s, nullptr) << id;
        return s;
    }
    // Alternates between pressing whatever card is open and letting half a second pass, until the
    // scene is gone. Running out of time is not reported: with the default 30 s it gives up after
    // 60 rounds and simply returns, so the caller has to check story() or the scene afterwards.
    void press_cards_until_gone(double max_s = 30.0) {
        const double step = 0.5;
        for (double t = 0; t < max_s && story(); t += step) {
            if (open_card()) open_card()->press();
            seconds(step);
        }
    }
};

// Plays the scene to its end and then places the same wolf again. The second half shows that the
// raised progress matters: what stood at the start no longer survives one frame at progress 1.
TEST_F(ChainMainTest, TheFirstMeetingTakesQuest3001AndRaisesProgressOnce) {
    start_chain();
    // A NodeRef turns false once its node is freed, so the wolf's disappearance can be tested
    // later without touching a dead pointer.
    engine::NodeRef<engine::Node> wolf(place("npc_xiaobailang", {-680, -255}));
    frames(1);
    ASSERT_TRUE(wolf);
    ASSERT_TRUE(run_story(5));
    press_cards_until_gone();
    EXPECT_FALSE(story());
    EXPECT_FALSE(wolf) << "the wolf ran off and is gone";
    EXPECT_EQ(card_log, (std::vector<std::string>{"accept 3001"}));
    EXPECT_EQ(ps().quest_zhuid, 3001);
    EXPECT_EQ(ps().main_jindu, 1);
    EXPECT_EQ(boxes[0]->opened, 3);
    EXPECT_EQ(player()->state, Player::DAIJI);

    engine::NodeRef<engine::Node> again(place("npc_xiaobailang", {-680, -255}));
    frames(1);
    EXPECT_FALSE(again) << "at progress 1 there is no first wolf";
}

// Runs each scene from a chosen held quest and compares the exact cards, the quest left over and
// the action flag. The last two rows start scenes 6 and 9 with the wrong quest: the scene must
// still finish normally, with no card and the held quest untouched.
TEST_F(ChainMainTest, EachQuestSceneAcceptsAndClaimsItsMainQuests) {
    struct Case {
        int story;
        int quest_before;
        std::vector<std::string> cards;
        // The quest held at the end: 0 after a plain claim, the new id when the scene also accepts
        // one. For scene 11, claiming 3003 and accepting 3004 leaves 3004.
        int quest_after;
        // Whether the scene itself turns caozuo on. The loop clears the flag before every run, so
        // true can only come from the scene.
        bool action_on;
    };
    const Case cases[] = {
        {6, 3001, {"claim 3001"}, 0, true},
        {9, 3002, {"claim 3002"}, 0, true},
        {11, 3003, {"claim 3003", "accept 3004"}, 3004, false},
        // a hand-in of a quest never taken (or another one held) pays nothing
        {6, 0, {}, 0, true},
        {9, 3003, {}, 3003, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        start_chain();
        // Emptied after the start and before the scene, so that the exact comparison with c.cards
        // sees this row's cards and nothing from setting up or from the row before.
        cards.clear();
        card_log.clear();
        ps().quest_zhuid = c.quest_before;
        ps().caozuo = false;
        // Remembered instead of written as a number, so the check says "unchanged" whatever
        // progress start_chain leaves.
        const int progress = ps().main_jindu;
        ASSERT_TRUE(run_story(c.story));
        press_cards_until_gone();
        EXPECT_FALSE(story());
        EXPECT_EQ(card_log, c.cards);
        EXPECT_EQ(ps().quest_zhuid, c.quest_after);
        EXPECT_EQ(ps().caozuo, c.action_on);
        EXPECT_EQ(ps().main_jindu, progress) << "no progress";
        EXPECT_EQ(player()->state, Player::DAIJI);
        // These lists belong to the fixture and outlast a pass of the loop, so they are emptied
        // before the next start_chain builds a new level.
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

// The floating stone is optional for this scene. Both passes must end alike, in position, progress
// and quest; the pass without it proves that the scene does not wait for, or call, a stone that is
// not there.
TEST_F(ChainMainTest, TheJettySceneEndsWithTheWolfGoneWithOrWithoutTheStone) {
    for (bool stone : {true, false}) {
        SCOPED_TRACE(stone);
        start_chain();
        cards.clear();
        card_log.clear();
        ps().main_jindu = 4;
        player_test::FakeObject* fushi = nullptr;
        if (stone) {
            // The stone declares a move method, so the scene's call is accepted and recorded for
            // called("move") below.
            fushi = static_cast<player_test::FakeObject*>(
                level()->jiguan_sort->add_child(std::make_unique<player_test::FakeObject>(
                    "fushi_snd", std::map<std::string, Value>{}, std::vector<std::string>{"move"},
                    false)));
            fushi->add_to_group("stroy_jianzhu_fushi_snd");
        }
        engine::NodeRef<engine::Node> wolf(place("npc_xiaobai_2", {-340, 170}));
        lay_floor();
        frames(1);
        ASSERT_TRUE(wolf);
        // Taken before the scene starts, because the walk is checked relative to it. One cell LEFT
        // is (-85, -42.5), so five cells give (-425, -212.5).
        const Vec2 from = player()->position;
        ASSERT_TRUE(run_story(8));
        press_cards_until_gone();
        EXPECT_FALSE(story());
        EXPECT_EQ(ps().main_jindu, 5);
        EXPECT_EQ(ps().quest_zhuid, 3002);
        if (fushi) {
            EXPECT_TRUE(fushi->called("move"));
        }
        EXPECT_NEAR((player()->position - (from + Vec2{-425, -212.5})).length(), 0.0, 0.5)
            << "five cells LEFT";
        // The wolf may outlive the scene: it is still riding when play is given back, so its end
        // gets a wait of its own.
        EXPECT_TRUE(run_until([&] { return !wolf; }, 8.0)) << "it rides away and is gone";
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

// Follows a chain of reactions: the scene makes the statue shoot, the shot makes the wolf play
// dead, and the broken gem raises the story. Any missing link leaves the bow card unopened, so the
// wait for xiaobai_dead fails before the detailed checks.
TEST_F(ChainMainTest, TheWolfsDeathClaims3002Takes3003UnlocksTheBowAndEndsOnTheBowCard) {
    start_chain();
    ps().main_jindu = 7;
    ps().quest_zhuid = 3002;
    ps().caozuo = false;
    engine::NodeRef<engine::Node> wolf(place("npc_xiaobai_3", {425, -637.5}));
    engine::NodeRef<engine::Node> alis(place("npc_alis_snd", {1530, -765}));
    auto* statue = static_cast<StandInStatue*>(
        level()->jiguan_sort->add_child(std::make_unique<StandInStatue>()));
    frames(1);
    ASSERT_TRUE(wolf && alis);
    engine::NodeRef<engine::Node> scene(run_story(10));
    press_cards_until_gone(30.0);
    // The bow card is looked up by node name and pressed by hand further down, apart from the
    // quest cards that the helper presses.
    ASSERT_TRUE(run_until([&] { return find("xiaobai_dead") != nullptr; }, 5.0));
    EXPECT_EQ(statue->shots, 1);
    EXPECT_EQ(statue->turns(), 1 + 4) << "a turn before its shot and one after each walk";
    EXPECT_EQ(statue->broken, 1);
    EXPECT_FALSE(wolf) << "vanished";
    EXPECT_EQ(card_log, (std::vector<std::string>{"claim 3002", "accept 3003"}));
    EXPECT_EQ(ps().quest_zhuid, 3003);
    EXPECT_EQ(ps().main_jindu, 8);
    EXPECT_TRUE(ps().jiesuo_skill_1());
    EXPECT_EQ(boxes[0]->opened, 7);
    // Gives the card time to finish appearing, since a press before that does not count.
    seconds(0.6);
    emit_press(*find("xiaobai_dead"));
    frames(2);
    EXPECT_FALSE(scene) << "the card frees the cutscene";
    EXPECT_EQ(find("xiaobai_dead"), nullptr);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ps().main_jindu, 8) << "the card never raises the cutscene again";
}

// Two kinds of card share this scene. The unlock card comes first, over a blurred level, and is
// pressed by hand; only then do the quest cards for 3004 and 3005 follow, which the helper
// presses.
TEST_F(ChainMainTest, TheTreeSpiritSceneUnlocksTheSpiritsThroughItsCard) {
    start_chain();
    ps().main_jindu = 13;
    ps().quest_zhuid = 3004;
    ps().caozuo = false;
    engine::NodeRef<engine::Node> spirit(place("npc_jingling1_huoqu", {200, -300}));
    frames(1);
    ASSERT_TRUE(spirit);
    engine::NodeRef<engine::Node> scene(run_story(12));
    ASSERT_TRUE(run_until([&] { return find("jiesuo_shuling") != nullptr; }, 15.0));
    EXPECT_FALSE(spirit) << "it glided onto the player";
    EXPECT_TRUE(blur());
    seconds(0.6);
    emit_press(*find("jiesuo_shuling"));
    frames(1);
    EXPECT_FALSE(blur());
    press_cards_until_gone();
    EXPECT_FALSE(scene);
    EXPECT_EQ(card_log, (std::vector<std::string>{"claim 3004", "accept 3005"}));
    EXPECT_EQ(ps().quest_zhuid, 3005);
    EXPECT_EQ(ps().main_jindu, 14);
    EXPECT_TRUE(ps().jiesuo_tree());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(boxes[0]->opened, 3);
}

// Teleport points as the scenes see them: screen_id, chushi, monitoring.
player_test::FakeObject* add_point(engine::Node& layer, int screen_id, Vec2 at) {
    // The layer owns the point, so the returned pointer is good only while the level lives. It
    // starts with chushi 0, and the tests take a change to 1 as the sign that a scene has shown
    // it.
    auto* p = static_cast<player_test::FakeObject*>(
        layer.add_child(std::make_unique<player_test::FakeObject>(
            "chuansong",
            std::map<std::string, Value>{{"screen_id", Value(screen_id)},
                                         {"chushi", Value(0)},
                                         {"special_chuxian", Value(false)}},
            std::vector<std::string>{}, false)));
    p->position = at;
    p->add_to_group("obj_chuansong");
    return p;
}

// Point 8 is the control: it stands in the same layer as 1001 and must stay at 0, which shows that
// the scene picks its point by screen_id instead of showing them all.
TEST_F(ChainMainTest, TheWardensTalkShowsAndKeepsPoint1001AndGivesTheQuest) {
    start_chain();
    auto* p1001 = add_point(*level()->jiguan_sort, 1001, {170, -85});
    auto* other = add_point(*level()->jiguan_sort, 8, {340, -170});
    auto* warden = static_cast<player_test::FakeObject*>(
        level()->jiguan_sort->add_child(std::make_unique<player_test::FakeObject>(
            "npc", std::map<std::string, Value>{{"id", Value(5)}, {"jindu", Value(1)}},
            std::vector<std::string>{}, false)));
    warden->add_to_group("obj_NPC");
    frames(1);
    // The scene is built by hand here because it needs npc_id and quest_id before it enters the
    // tree. The pending id has to be set before the instance is made, as the scene's own story_id
    // is checked to be 7 straight afterwards.
    ps().story_id = 7;
    player()->hold_still();
    auto scene = tree().registry().instance("storygroup/screens/movie_2");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->get_property("story_id")->as_int(), 7);
    scene->set_property("npc_id", Value(5));
    scene->set_property("quest_id", Value(3103));
    // Entering the tree under the player starts the scene. Ownership moves with it, so the local
    // pointer must not be used after this line.
    player()->add_child(std::move(scene));
    ASSERT_TRUE(press_card(10.0));
    EXPECT_FALSE(story());
    EXPECT_EQ(p1001->get("chushi"), 1);
    EXPECT_EQ(other->get("chushi"), 0);
    EXPECT_EQ(level()->obj_chuansongdian.size(), 1u) << "kept shown in the level record";
    EXPECT_EQ(warden->get("jindu"), 2);
    EXPECT_EQ(card_log, (std::vector<std::string>{"accept 3103"}));
    EXPECT_EQ(ps().story_id, 0);
    auto* quest = tree().singleton_as<game::Quest>("Quest");
    EXPECT_TRUE(quest->quest_doing().contains("3103"));
    EXPECT_EQ(player()->state, Player::DAIJI) << "the card gave play back";
}

// The counterpart of the warden's talk: here both points turn to 1 whatever their screen_id, yet
// the level record stays empty, so the showing is not kept.
TEST_F(ChainMainTest, TheCorridorOpeningShowsEveryPointWithoutKeepingThem) {
    start_chain();
    auto* a = add_point(*level()->jiguan_sort, 7, {170, -85});
    auto* b = add_point(*level()->jiguan_sort, 1002, {340, -170});
    frames(1);
    ASSERT_TRUE(run_story(13));
    ASSERT_TRUE(story_gone(5.0));
    EXPECT_EQ(a->get("chushi"), 1);
    EXPECT_EQ(b->get("chushi"), 1);
    EXPECT_TRUE(level()->obj_chuansongdian.empty());
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    frames(2);
    EXPECT_TRUE(a->is_monitoring()) << "enterable from the next frame";
}

// With id 4 present the scene ends but the player stays in MOVIE, because the fake only records
// choose_dialog and never holds the talk that would give play back. Without her the scene has to
// give play back itself, or the player would be stuck.
TEST_F(ChainMainTest, TheForcedTalkHandsOverToShummOrGivesBackWithoutHer) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        start_chain();
        player_test::FakeObject* shumm = nullptr;
        if (present) {
            shumm = static_cast<player_test::FakeObject*>(
                level()->jiguan_sort->add_child(std::make_unique<player_test::FakeObject>(
                    "npc", std::map<std::string, Value>{{"id", Value(4)}},
                    std::vector<std::string>{"choose_dialog"}, false)));
            shumm->add_to_group("obj_NPC");
        }
        frames(1);
        ASSERT_NE(start_story(15), nullptr);
        frames(2);
        EXPECT_FALSE(story());
        EXPECT_EQ(ps().story_id, 0);
        if (shumm) {
            EXPECT_TRUE(shumm->called("choose_dialog"));
            EXPECT_EQ(player()->state, Player::MOVIE) << "her conversation gives back";
        } else {
            EXPECT_EQ(player()->state, Player::DAIJI);
        }
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

}  // namespace
}  // namespace chain_test
