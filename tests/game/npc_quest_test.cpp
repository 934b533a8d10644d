// The quest NPC through the camp level: its reveal and record, the stages of its
// talk (offer, in progress, hand-in, closing line), the conversation scene that
// accepts and hands in, the ghost's change of look, special talks, leaving for
// good, and what happens when the scenes it opens are not there.
#include "tests/game/npc_fixture.h"

namespace npc_test {
namespace {

constexpr Cell kHunterCell{4, 2};

class QuestNpcTest : public NpcTest {
protected:
    game::npc* hunter() { return object<game::npc>("hunter"); }
    // The camp with quest NPC `id` standing where the hunter stands, (4, 2).
    game::npc* enter_with_npc(int id) {
        game::npc* n = nullptr;
        enter_camp([&](game::Guanqia_1& lv) {
            auto made = std::make_unique<game::npc>();
            made->id = id;
            n = swap_in(lv, "hunter", std::move(made));
        });
        return n;
    }
    void talk_to_hunter() {
        if (player_cell() != Cell{4, 3}) press("ui_up");
        press("ui_up");
    }
    // The conversation's dialogue box: its line, then closed.
    int talk_and_close() {
        talk_to_hunter();
        Overlay* b = box();
        EXPECT_NE(b, nullptr);
        if (!b) return 0;
        const int line = b->get("dialog_id");
        close_box();
        return line;
    }
};

TEST_F(QuestNpcTest, TheHunterIsRevealedAndRecordedWhenThePlayerComesNear) {
    ASSERT_NE(enter_camp(), nullptr);
    ASSERT_NE(hunter(), nullptr);
    press("ui_up");
    EXPECT_EQ(player_cell(), (Cell{4, 3}));
    EXPECT_EQ(hunter()->chushi(), 1);
    EXPECT_TRUE(hunter()->picture.look->visible());
    EXPECT_EQ(npc_record(1), (game::Json{{"jindu", 0}, {"chushi", 1}}));
    EXPECT_EQ(level()->cell_of(hunter()->position), kHunterCell);
}

TEST_F(QuestNpcTest, TheHuntersQuestRunsFromOfferToClosingLine) {
    ASSERT_NE(enter_camp(), nullptr);

    // Offer: the conversation scene gets the offer line and hosts its box.
    talk_to_hunter();
    EXPECT_EQ(player()->state, game::Player::MOVIE);
    EXPECT_EQ(player()->fangxiang, game::Player::UP);
    Overlay* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get("dialog_id"), 4110);
    EXPECT_TRUE(b->values["auto_play"].as_bool());
    auto* talk = dynamic_cast<game::stroy_duihua*>(b->parent());
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->quest_id, 3101);
    EXPECT_EQ(talk->npc_id, 1);
    EXPECT_FALSE(talk->quest_complete);
    EXPECT_EQ(main_ui_->anim->current_animation(), "ui_xiaoshi");

    // Closing it accepts the quest: goals built, stage 2 in the record.
    close_box();
    EXPECT_TRUE(quest().quest_doing().contains("3101"));
    ASSERT_EQ(quest().type_kill().size(), 1u);
    EXPECT_EQ(quest().type_kill().begin().value()["monster_id"], 2);
    EXPECT_EQ(hunter()->jindu(), 2);
    EXPECT_EQ(npc_record(1)["jindu"], 2);
    EXPECT_TRUE(overlays(kBox).empty());
    EXPECT_TRUE(idle());  // no quest card to close: play comes back

    // In progress: reminded, never handed in.
    EXPECT_EQ(talk_and_close(), 4120);
    EXPECT_TRUE(quest().quest_doing().contains("3101"));
    EXPECT_EQ(hunter()->jindu(), 2);
    EXPECT_TRUE(idle());

    // Goals met: the very next talk hands it in.
    for (int i = 0; i < 3; ++i) quest().update_type_kill(2);
    ASSERT_EQ(quest().quest_complete(), game::Json::array({"3101"}));
    talk_to_hunter();
    b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get("dialog_id"), 4130);
    talk = dynamic_cast<game::stroy_duihua*>(b->parent());
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->quest_complete);
    EXPECT_EQ(talk->award_teshu_story, 35);
    close_box();
    EXPECT_TRUE(quest().quest_complete().empty());
    EXPECT_TRUE(quest().quest_complete_int().empty());
    EXPECT_EQ(quest().quest_done(), game::Json::array({3101}));
    EXPECT_EQ(hunter()->jindu(), 4);
    EXPECT_EQ(npc_record(1)["jindu"], 4);
    EXPECT_TRUE(idle());

    // Handed in: its closing line, and nothing more to take.
    EXPECT_EQ(talk_and_close(), 4140);
    EXPECT_EQ(quest().quest_done(), game::Json::array({3101}));
    EXPECT_TRUE(idle());
}

TEST_F(QuestNpcTest, QuestCardsAreOpenedForTheAcceptAndTheHandIn) {
    restart({kBox, kCard});
    ASSERT_NE(enter_camp(), nullptr);
    talk_to_hunter();
    close_box();
    auto cards = overlays(kCard);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->get("id"), 3101);
    EXPECT_FALSE(cards[0]->values["complete"].as_bool());
    // The card gives play back when closed; until then the player waits.
    EXPECT_EQ(player()->state, game::Player::MOVIE);
    cards[0]->queue_free();
    game::give_play_back(tree(), {.action_on = true});
    tree().advance_frames(1);

    for (int i = 0; i < 3; ++i) quest().update_type_kill(2);
    talk_to_hunter();
    close_box();
    cards = overlays(kCard);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(cards[0]->values["complete"].as_bool());
    EXPECT_EQ(cards[0]->get("award_teshu_story"), 35);
}

TEST_F(QuestNpcTest, TheStageReachesTheSaveAndComesBackWithTheLevel) {
    ASSERT_NE(enter_camp(), nullptr);
    talk_to_hunter();
    close_box();
    ASSERT_EQ(npc_record(1)["jindu"], 2);

    // Leave and come back: the restore gives the stage and the reveal back.
    ASSERT_NE(leave_and_come_back(), nullptr);
    EXPECT_EQ((*record(kCamp))["obj_npc_group"]["1"], (game::Json{{"jindu", 2}, {"chushi", 1}}));
    ASSERT_NE(hunter(), nullptr);
    EXPECT_EQ(hunter()->jindu(), 2);
    EXPECT_EQ(hunter()->chushi(), 1);
    EXPECT_TRUE(hunter()->picture.look->visible());
    EXPECT_EQ(talk_and_close(), 4120);
}

TEST_F(QuestNpcTest, EachStageSpeaksItsLine) {
    // npc 1: quest 3101 (offerable); npc 3: no quest; npc 8: quest 3107, which
    // cannot be offered (jiequ_type 0).
    struct Case {
        int npc_id;
        int jindu;
        bool goals_met;
        int line;
        int quest_passed;
        bool hand_in;
        int choice;
    };
    const Case cases[] = {
        {1, 0, false, 4110, 3101, false, 0}, {1, 1, false, 4110, 3101, false, 0},
        {1, 2, false, 4120, 0, false, 0},    {1, 2, true, 4130, 3101, true, 0},
        {1, 3, true, 4130, 3101, true, 0},   {1, 4, false, 4140, 0, false, 0},
        {3, 0, false, 4300, 0, false, 0},    {8, 0, false, 4800, 0, false, 0},
        {5, 2, false, 4520, 0, false, 1},     // the in-progress line carries its choice
        {1, 7, false, 4110, 3101, false, 0},  // a stage no NPC has: spoken to as stage 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("npc " + std::to_string(c.npc_id) + " stage " + std::to_string(c.jindu));
        restart({kBox});
        game::npc* n = enter_with_npc(c.npc_id);
        ASSERT_NE(n, nullptr);
        if (c.goals_met) quest().quest_complete().push_back("3101");
        n->set_jindu(c.jindu);
        talk_to_hunter();
        Overlay* b = box();
        ASSERT_NE(b, nullptr);
        auto* talk = dynamic_cast<game::stroy_duihua*>(b->parent());
        ASSERT_NE(talk, nullptr);
        EXPECT_EQ(talk->dialog_id, c.line);
        EXPECT_EQ(talk->quest_id, c.quest_passed);
        EXPECT_EQ(talk->quest_complete, c.hand_in);
        EXPECT_EQ(talk->choose_xuanxiang, c.choice);
        EXPECT_EQ(b->get("choose_xuanxiang"), c.choice);
        // The plain moves to 1 and 3 never reach the record.
        EXPECT_EQ(npc_record(c.npc_id)["jindu"], c.jindu);
    }
}

TEST_F(QuestNpcTest, AnNpcWithoutAQuestGivesPlayBackAfterItsLine) {
    game::npc* n = enter_with_npc(3);
    ASSERT_NE(n, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(talk_and_close(), 4300);
        EXPECT_TRUE(idle());
        EXPECT_EQ(n->jindu(), 0);
        EXPECT_TRUE(quest().quest_doing().empty());
    }
    // Walking on works again.
    press("ui_left");
    EXPECT_EQ(player_cell(), (Cell{3, 3}));
}

TEST_F(QuestNpcTest, TheGhostShowsItsTrueLookBeforeSpeakingOnEveryVisit) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_NE(visit == 0 ? enter_camp() : leave_and_come_back(), nullptr);
        auto* ghost = object<game::npc>("ghost");
        ASSERT_NE(ghost, nullptr);
        press("ui_down");  // (4, 5): the ghost on (4, 6) is revealed
        EXPECT_EQ(ghost->chushi(), 1);
        press("ui_down");  // bump: the change of look plays first
        EXPECT_EQ(player()->state, game::Player::MOVIE);
        EXPECT_TRUE(ghost->animation->is_playing());
        EXPECT_EQ(ghost->animation->current_animation(), "choose_ziyuan");
        EXPECT_EQ(box(), nullptr);
        ASSERT_TRUE(run_until([&] { return box() != nullptr; }));
        EXPECT_EQ(ghost->chushi(), 3);
        EXPECT_TRUE(ghost->look_true->visible());
        EXPECT_FALSE(ghost->picture.look->visible());
        EXPECT_EQ(box()->get("dialog_id"), 4300);
        EXPECT_EQ(npc_record(3)["chushi"], 1);  // the true look is never recorded
        close_box();
        EXPECT_TRUE(idle());
        // Once changed, the next talk needs no change of look.
        press("ui_down");
        ASSERT_NE(box(), nullptr);
        EXPECT_FALSE(ghost->animation->is_playing());
        close_box();
        // back to the start cell for the next visit
        press("ui_up");
    }
}

TEST_F(QuestNpcTest, AnNpcThatLeavesAfterItsHandInIsGoneForGood) {
    // The rabbit girl (npc 2) wants the mouse found: quest 3102, item 110; her
    // record says she leaves after the hand-in.
    ASSERT_NE(enter_camp(), nullptr);
    auto* rabbit = object<game::npc>("rabbit");
    ASSERT_NE(rabbit, nullptr);
    press("ui_left");  // (3, 4)
    press("ui_up");    // (3, 3)
    press("ui_up");    // bump the rabbit on (3, 2)
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->get("dialog_id"), 4210);
    close_box();
    ASSERT_TRUE(quest().quest_doing().contains("3102"));

    // The mouse on (2, 4): its talk counts item 110 and it leaves.
    press("ui_down");  // (3, 4)
    auto* mouse = object<game::npc_smalllaoshu>("mouse");
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->chushi(), 1);
    const std::string mouse_key = level()->node_position_text(*mouse);
    EXPECT_EQ(level()->door_key_group.json()[mouse_key], 1);
    press("ui_left");  // bump: dialogue 4066 as its child
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->get("dialog_id"), 4066);
    EXPECT_EQ(box()->parent(), mouse);
    EXPECT_EQ(player()->state, game::Player::MOVIE);
    close_box();
    ASSERT_TRUE(run_until([&] { return object("mouse") == nullptr; }));
    EXPECT_TRUE(idle());
    EXPECT_EQ(quest().quest_complete(), game::Json::array({"3102"}));
    EXPECT_EQ(level()->door_key_group.json()[mouse_key], 2);

    // Hand-in: she plays "xiaoshi", then leaves the level and the record.
    press("ui_up");  // (3, 3)
    press("ui_up");  // bump
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->get("dialog_id"), 4230);
    close_box();
    EXPECT_EQ(quest().quest_done(), game::Json::array({3102}));
    EXPECT_EQ(rabbit->animation->current_animation(), "xiaoshi");
    ASSERT_TRUE(run_until([&] { return object("rabbit") == nullptr; }));
    EXPECT_EQ(npc_record(2)["chushi"], 2);

    // Next visit: neither is there.
    ASSERT_NE(leave_and_come_back(), nullptr);
    tree().advance_frames(2);
    EXPECT_EQ(object("rabbit"), nullptr);
    EXPECT_EQ(object("mouse"), nullptr);
}

TEST_F(QuestNpcTest, TheHunterIsAbsentOnceTheStoryHasPassedHim) {
    // npc 1's record: gone after story progress 7.
    for (int progress : {7, 8}) {
        SCOPED_TRACE(progress);
        restart({kBox});
        ps().main_jindu = progress;
        ASSERT_NE(enter_camp(), nullptr);
        EXPECT_EQ(object("hunter") != nullptr, progress <= 7);
    }
}

TEST_F(QuestNpcTest, ASpecialTalkRunsItsStoryUnderThePlayerAndAcceptsAtItsEnd) {
    // npc 5 (quest 3103) offers through story 7, storygroup/screens/movie_2.
    restart({kBox, "storygroup/screens/movie_2"});
    game::npc* n = enter_with_npc(5);
    ASSERT_NE(n, nullptr);
    talk_to_hunter();
    auto stories = overlays("storygroup/screens/movie_2");
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0]->parent(), player());
    EXPECT_EQ(stories[0]->get("npc_id"), 5);
    EXPECT_EQ(stories[0]->get("quest_id"), 3103);
    EXPECT_EQ(ps().story_id, 7);
    EXPECT_EQ(box(), nullptr);  // the story talks, not the conversation scene
    // At its end the story accepts as the conversation does.
    game::npc_accept_quest(tree(), 3103, 5);
    EXPECT_TRUE(quest().quest_doing().contains("3103"));
    EXPECT_EQ(n->jindu(), 2);
    EXPECT_EQ(npc_record(5)["jindu"], 2);
}

TEST_F(QuestNpcTest, AMissingSpecialTalkStoryFallsBackToThePlainOffer) {
    LogCapture log;
    ASSERT_NE(enter_with_npc(5), nullptr);
    talk_to_hunter();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->get("dialog_id"), 4510);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(log.count("special talk 7"), 1);
    close_box();
    EXPECT_TRUE(quest().quest_doing().contains("3103"));
}

TEST_F(QuestNpcTest, WithoutADialogueBoxTheTalkStillAcceptsAndPlayComesBack) {
    restart({});  // the dialogue box scene is not built yet
    ASSERT_NE(enter_camp(), nullptr);
    talk_to_hunter();
    tree().advance_frames(2);
    EXPECT_TRUE(quest().quest_doing().contains("3101"));
    EXPECT_EQ(hunter()->jindu(), 2);
    EXPECT_TRUE(idle());
    EXPECT_TRUE(tree().get_nodes_in_group("test_overlay").empty());
    press("ui_left");
    EXPECT_EQ(player_cell(), (Cell{3, 3}));
}

TEST_F(QuestNpcTest, AnIdMissingFromTheTableIsNamedAndTheBumpGivesPlayBack) {
    LogCapture log;
    ASSERT_NE(enter_with_npc(77), nullptr);
    talk_to_hunter();
    tree().advance_frames(2);
    EXPECT_EQ(log.count("id 77 is not in npc_data"), 1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(idle());                     // not left locked by the dispatch
    EXPECT_EQ(player_cell(), (Cell{4, 3}));  // it still blocks its cell
}

TEST_F(QuestNpcTest, AStageSetBeforeTheRevealIsKept) {
    // A cutscene may force a talk before the player has seen the NPC.
    ASSERT_NE(enter_camp(), nullptr);
    ASSERT_EQ(hunter()->chushi(), 0);
    hunter()->set_property("jindu", Value(2));
    EXPECT_EQ(npc_record(1), (game::Json{{"jindu", 2}, {"chushi", 0}}));
    press("ui_up");
    EXPECT_EQ(npc_record(1), (game::Json{{"jindu", 2}, {"chushi", 1}}));
}

}  // namespace
}  // namespace npc_test
