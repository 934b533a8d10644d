// The story gate and the story trigger in a running level: refusals with their
// dialogue and push back, the chest gate, one-shot stories under the object
// layer, and what survives a re-entry and a save.
#include <gtest/gtest.h>

#include "game/objects/gates/jinzhi_juqing.h"
#include "game/objects/gates/movie_obj.h"
#include "gates_fixture.h"
#include "state_fixture.h"

namespace gates_test {
namespace {

using game::jinzhi_juqing;
using game::movie_obj;

// A chest as the chest gate counts it: a member of "jinzhi_baoxiang" with chushi.
class ChestStub : public engine::Node2D {
public:
    explicit ChestStub(int c) : Node2D("chest"), chushi(c) { add_to_group("jinzhi_baoxiang"); }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("chushi", &chushi);
    }
    int chushi;
};

class StoryGateTest : public GatesTest {
protected:
    jinzhi_juqing* gate() { return object<jinzhi_juqing>("gate"); }
};

// gates_lanes.tmj: the gate stands on (3, 1), wants progress 5, pushes LEFT and
// says dialogue 101; the player starts on (1, 1) facing RIGHT.
TEST_F(StoryGateTest, AProgressGateRefusesBelowItsProgressAndLetsThePlayerByAtIt) {
    struct Case {
        int main_jindu;
        bool refused;
    };
    for (const Case c : {Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.main_jindu);
        start_run("gates_lanes.tmj");
        ps().main_jindu = c.main_jindu;
        ASSERT_TRUE(go("ui_right"));
        ASSERT_TRUE(go_until_stopped("ui_right"));
        EXPECT_EQ(player_cell(), (Cell{3, 1}));
        if (!c.refused) {
            EXPECT_EQ(player()->state, Player::DAIJI);
            EXPECT_TRUE(dialogues_.empty());
            EXPECT_FALSE(ps().movie);
            continue;
        }
        // locked on the gate with the dialogue as the gate's child
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_TRUE(ps().movie);
        ASSERT_EQ(dialogues_.size(), 1u);
        TestDialogue* box = dialogues_[0];
        EXPECT_EQ(box->parent(), gate());
        EXPECT_EQ(box->dialog_id, 101);
        EXPECT_FALSE(player()->ctl_move_anjian->visible()) << "the HUD is out for the dialogue";
        EXPECT_EQ(level()->minimap_anim->current_animation(), "xiaoshi");
        EXPECT_TRUE(box->auto_play);
        EXPECT_TRUE(box->auto_queue);
        tree().advance_seconds(1.0);
        EXPECT_EQ(player_cell(), (Cell{3, 1})) << "nothing moves until the dialogue closes";

        box->close();
        ASSERT_TRUE(run_until([&] { return idle(); }));
        EXPECT_EQ(player_cell(), (Cell{2, 1}));
        EXPECT_EQ(player()->fangxiang, Player::LEFT);
        EXPECT_FALSE(ps().movie);
        EXPECT_EQ(gate()->jindu(), 1) << "ready for the next refusal";
        EXPECT_TRUE(player()->ctl_move_anjian->visible());

        // and again: each refusal is a refusal of its own
        ASSERT_TRUE(go_until_stopped("ui_right"));
        ASSERT_EQ(dialogues_.size(), 2u);
        dialogues_[1]->close();
        ASSERT_TRUE(run_until([&] { return idle(); }));
        EXPECT_EQ(player_cell(), (Cell{2, 1}));
    }
}

TEST_F(StoryGateTest, AChestGateHoldsUntilEveryCountedChestIsOpen) {
    struct Case {
        const char* what;
        std::vector<int> chests;  // chushi of each member of "jinzhi_baoxiang"
        bool refused;
    };
    const Case cases[] = {
        {"no chest in the level", {}, false},
        {"one still closed", {2, 1}, true},
        {"all open", {2, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_run("gates_lanes.tmj");
        ps().main_jindu = 0;  // the progress plays no part in a chest gate
        gate()->jinzhi_type = 2;
        for (int chushi : c.chests)
            level()->jiguan_sort->add_child(std::make_unique<ChestStub>(chushi));
        EXPECT_EQ(gate()->refuses(), c.refused);
        ASSERT_TRUE(go("ui_right"));
        ASSERT_TRUE(go_until_stopped("ui_right"));
        EXPECT_EQ(dialogues_.size(), c.refused ? 1u : 0u);
        EXPECT_EQ(player()->state, c.refused ? Player::MOVIE : Player::DAIJI);
    }
}

// From (3, 2) a step UP enters the gate; the push LEFT lands on (2, 1), where a
// stone would refuse a normal step.
TEST_F(StoryGateTest, ThePushBackIgnoresWhatWouldRefuseANormalStep) {
    start_run("gates_lanes.tmj", Cell{3, 2});
    auto stone = tree().registry().instance("scenes/Ground/senlin/Stone");
    ASSERT_NE(stone, nullptr);
    static_cast<engine::Node2D*>(stone.get())->position = level()->cell_centre({2, 1});
    level()->jiguan_sort->add_child(std::move(stone));
    ASSERT_TRUE(go_until_stopped("ui_up"));
    EXPECT_EQ(player_cell(), (Cell{3, 1}));
    ASSERT_EQ(dialogues_.size(), 1u);
    dialogues_[0]->close();
    ASSERT_TRUE(run_until([&] { return idle(); }));
    EXPECT_EQ(player_cell(), (Cell{2, 1}));
}

// Without its dialogue (scene missing, or an id the table lacks) or with a
// direction that is none, a refusal still ends with the player in control.
TEST_F(StoryGateTest, AGateWithoutItsDialogueOrDirectionNeverStrandsThePlayer) {
    struct Case {
        const char* what;
        bool box_scene;
        int dialog_id;
        int fangxiang;
        Cell ends_on;
        const char* logged;
    };
    const Case cases[] = {
        {"no dialogue box", false, 101, 0, {2, 1}, "dialogue box scenes/UI/UI_duihua is missing"},
        {"unknown dialogue", true, 999999, 0, {2, 1}, "\"dialog_id\": 999999"},
        {"no direction", true, 101, 7, {3, 1}, "\"fangxiang\" is 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state_test::LogCapture log;
        with_dialogue_ = c.box_scene;
        prepare_ = [&c](game::Guanqia_1& scene) {
            auto* g = placed<jinzhi_juqing>(scene, "gate");
            g->fangxiang = c.fangxiang;
            g->dialog_id = c.dialog_id;
        };
        start_run("gates_lanes.tmj");
        ps().main_jindu = 0;
        ASSERT_TRUE(go("ui_right"));
        tap("ui_right");
        if (c.box_scene && c.dialog_id == 101) {
            ASSERT_TRUE(run_until([&] { return !dialogues_.empty(); }));
            dialogues_[0]->close();
        }
        ASSERT_TRUE(run_until([&] { return idle() && !ps().movie; }));
        EXPECT_EQ(player_cell(), c.ends_on);
        EXPECT_TRUE(log.has(c.logged));
        EXPECT_TRUE(log.has("Guanqia_960: object \"gate\""));
    }
}

class StoryTriggerTest : public GatesTest {
protected:
    movie_obj* trigger() { return object<movie_obj>("trigger"); }
    bool recorded(int story) {
        for (const auto& e : *ps().juqing_savegroup)
            if (e == story) return true;
        return false;
    }
};

// The trigger stands on (3, 4) with story 5; the player starts on (2, 4).
TEST_F(StoryTriggerTest, WalkingIntoATriggerStartsItsStoryOnceUnderTheObjectLayer) {
    start_run("gates_lanes.tmj", Cell{2, 4});
    ASSERT_NE(trigger(), nullptr);
    ASSERT_TRUE(go_until_stopped("ui_right"));
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_EQ(stories_.size(), 1u);
    EXPECT_EQ(stories_[0], kStory5);
    EXPECT_NE(level()->jiguan_sort->find_child("story", false), nullptr)
        << "the story goes under the level's object layer";
    EXPECT_EQ(ps().story_id, 5);
    EXPECT_EQ(ps().story_sort, 0) << "the player took the layer choice";
    EXPECT_FALSE(ps().movie);
    EXPECT_TRUE(recorded(5));

    // the story ends; walking off and on again starts nothing
    player()->let_go();
    ps().story_id = 0;
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{3, 4}));
    EXPECT_EQ(stories_.size(), 1u);
}

TEST_F(StoryTriggerTest, ARecordedStoryKeepsItsTriggerAwayUntilAnOlderSaveIsLoaded) {
    start_run("gates_lanes.tmj", Cell{2, 4});
    ASSERT_TRUE(ps().save_game(960, {0, 0}).ok());  // saved before the story
    ASSERT_TRUE(go_until_stopped("ui_right"));
    ASSERT_EQ(stories_.size(), 1u);
    player()->let_go();

    enter("gates_lanes.tmj", Cell{2, 4});  // the same run: the story is recorded
    EXPECT_EQ(trigger(), nullptr);

    start_run("gates_lanes.tmj", Cell{2, 4});  // continue from the older save
    ASSERT_NE(trigger(), nullptr);
    EXPECT_FALSE(recorded(5));

    ASSERT_TRUE(go_until_stopped("ui_right"));
    player()->let_go();
    ASSERT_TRUE(ps().save_game(960, {0, 0}).ok());
    start_run("gates_lanes.tmj", Cell{2, 4});  // continue from the newer one
    EXPECT_EQ(trigger(), nullptr);
    EXPECT_TRUE(recorded(5));
}

TEST_F(StoryTriggerTest, ATimeRewindTriggerExistsOnlyInTheMode) {
    start_run("gates_lanes.tmj");
    EXPECT_EQ(object<movie_obj>("time_trigger"), nullptr);
    // in the mode it is there and starts its story like any trigger (on (6, 4))
    start_run("gates_lanes.tmj", Cell{5, 4}, [&] { ps().set_mode_time_1(1); });
    ASSERT_NE(object<movie_obj>("time_trigger"), nullptr);
    ASSERT_TRUE(go_until_stopped("ui_right"));
    ASSERT_EQ(stories_.size(), 1u);
    EXPECT_EQ(stories_[0], kStory1);
    EXPECT_TRUE(recorded(1));
}

TEST_F(StoryTriggerTest, ATriggerWithAnUnknownStoryIsNamedAndStaysQuiet) {
    state_test::LogCapture log;
    prepare_ = [](game::Guanqia_1& scene) { placed<movie_obj>(scene, "trigger")->story_id = 999; };
    start_run("gates_lanes.tmj", Cell{2, 4});
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{3, 4}));
    EXPECT_TRUE(stories_.empty());
    EXPECT_FALSE(recorded(999));
    EXPECT_TRUE(log.has("\"story_id\": 999 is not in story_id_scenes_data"));
}

}  // namespace
}  // namespace gates_test
