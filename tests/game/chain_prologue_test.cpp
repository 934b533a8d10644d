// The prologue: the wake-up scene with its skip and its move card, the ghost
// scene, the snake scene with its four actors, the closing lines, and the
// level-start sweep placeholder.
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "game/level/level_timer.h"

namespace chain_test {
namespace {

class ChainPrologueTest : public ChainTest {
protected:
    // movie_start as the level start starts it: the player locked, no pending id.
    engine::Node* start_wake_up() {
        player()->hold_still();
        return game::start_story_scene(tree(), 1, *player());
    }
    // Null until the wake-up scene has opened the card, so tests poll it to learn that the scene
    // has come that far.
    engine::Node* move_card() { return find("movie_yindao_move"); }
};

// Waits for each step in turn, so a scene that stalls fails at the step it did not reach. The
// limits are per step, not for the whole scene.
TEST_F(ChainPrologueTest, WakeUpRunsItsStepsAndGivesBackWithActionOnAndThePlayerIdle) {
    start_chain();
    ps().caozuo = false;
    // Set to a non-zero value so that the 0 expected at the end must have been written during the
    // scene.
    level()->main_story = 1;
    engine::NodeRef<engine::Node> scene(start_wake_up());
    ASSERT_TRUE(scene);
    // The list is empty until a dialogue box has been made, so the emptiness test has to come
    // before boxes[0] is read.
    ASSERT_TRUE(run_until([&] { return !boxes.empty() && boxes[0]->opened == 1; }, 4.0))
        << "blink, emote, then the dialogue";
    ASSERT_TRUE(run_until([&] { return !level()->timer_move->is_stopped(); }, 2.0))
        << "the level title and the control timer";
    ASSERT_TRUE(run_until([&] { return move_card() != nullptr; }, 4.0));
    EXPECT_TRUE(blur());
    seconds(0.6);  // the card's appear animation arms it
    emit_press(*move_card());
    // A second press in the same frame reaches the card before it can be freed. The sound count of
    // 2 at the end, one for opening and one for closing, also shows that it closed once.
    emit_press(*move_card());  // the same frame: one raise only
    frames(2);
    EXPECT_FALSE(scene);
    EXPECT_FALSE(blur());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(sounds(game::card_sound), 2) << "the card opens and closes with its sound";
}

// Presses up twice, before and after the scene's own animation has ended, with a cancel in between
// that must do nothing. The skip has to restore everything the full run would, but without the
// title and control timer that a later step brings.
TEST_F(ChainPrologueTest, UpSkipsTheWakeUpOnlyOnceItsOwnAnimationHasEnded) {
    start_chain(true, false);  // the dialogue stays open until the skip
    ps().caozuo = false;
    engine::NodeRef<engine::Node> scene(start_wake_up());
    // Five frames are far less than the animation needs, so the first press comes safely too
    // early.
    frames(5);
    tap("ui_up");
    EXPECT_TRUE(scene) << "before \"1\" has ended the step action does nothing";
    ASSERT_TRUE(run_until([&] { return !boxes.empty() && boxes[0]->opened == 1; }, 4.0));
    tap("ui_cancel");
    EXPECT_TRUE(scene) << "the skip is on ui_up, not on the cancel action";
    tap("ui_up");
    EXPECT_FALSE(scene) << "skipped in the middle of its dialogue";
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(blur());
    EXPECT_TRUE(level()->timer_move->is_stopped()) << "step 3 had not run: no title, no timer";
}

// Sends the same action twice, before and after the 0.6 s the card needs to appear. Only the
// second may close it, and closing must also finish the wake-up scene waiting behind it.
TEST_F(ChainPrologueTest, TheMoveCardClosesOnCancelOnceItHasAppeared) {
    start_chain();
    engine::NodeRef<engine::Node> scene(start_wake_up());
    ASSERT_TRUE(run_until([&] { return move_card() != nullptr; }, 8.0));
    engine::NodeRef<engine::Node> card(move_card());
    tap("ui_cancel");
    EXPECT_TRUE(card) << "not armed while it appears";
    seconds(0.6);
    tap("ui_cancel");
    EXPECT_FALSE(card);
    EXPECT_FALSE(scene) << "its raise ran the wake-up's last step";
}

// The waits follow the order in which the actors leave: first the ghost, then the snake, and the
// rabbit and hunter by the end of the scene. The rabbit is checked in between, while it is visible
// again and not yet freed.
TEST_F(ChainPrologueTest, TheSnakeSceneRunsItsActorsAndRaisesProgressByOne) {
    start_chain();
    ps().main_jindu = 1;
    engine::NodeRef<engine::Node> ghost(place("npc_start_youling", {200, -100}));
    engine::NodeRef<engine::Node> rabbit(place("npc_heitu", {300, -100}));
    engine::NodeRef<engine::Node> hunter(place("npc_ordlieren_one", {400, -100}));
    engine::NodeRef<engine::Node> snake(place("npc_she_attack", {500, -100}));
    frames(1);
    // All four must have survived their first frame; otherwise the later waits for them to vanish
    // would pass at once and prove nothing.
    ASSERT_TRUE(ghost && rabbit && hunter && snake);
    engine::NodeRef<engine::Node> scene(start_story(3));
    ASSERT_TRUE(scene);
    ASSERT_TRUE(run_until([&] { return !ghost; }, 25.0)) << "the ghost's chatter ends";
    ASSERT_TRUE(run_until([&] { return !snake; }, 10.0)) << "the hunter's strike frees the snake";
    EXPECT_TRUE(rabbit->is_visible_in_tree()) << "the rabbit is back";
    ASSERT_TRUE(story_gone(15.0));
    EXPECT_FALSE(rabbit);
    EXPECT_FALSE(hunter);
    EXPECT_EQ(boxes[0]->opened, 3);
    EXPECT_EQ(ps().main_jindu, 2);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ps().story_id, 0);
}

TEST_F(ChainPrologueTest, TheOtherPrologueScenesLeaveProgressAlone) {
    struct Case {
        int story;
        // How often the dialogue box is opened during the scene: twice for scene 2, once for scene
        // 4.
        int groups;
    };
    const Case cases[] = {{2, 2}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        start_chain();
        ps().main_jindu = 1;
        ASSERT_NE(start_story(c.story), nullptr);
        ASSERT_TRUE(story_gone(20.0));
        EXPECT_EQ(boxes[0]->opened, c.groups);
        EXPECT_EQ(ps().main_jindu, 1);
        EXPECT_EQ(player()->state, Player::DAIJI);
        // Read after the scene has gone, so a camera that the scene moved away must already be
        // back over the player, to within half a unit.
        auto* cam = player()->camera;
        EXPECT_NEAR((cam->global_position() - player()->global_position()).length(), 0.0, 0.5)
            << "camera home at the end";
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

// Progress is set before the actors are placed, and one frame is enough for them to decide. At 1
// all four stay; at 2 all four are gone, which keeps them from turning up again after the snake
// scene.
TEST_F(ChainPrologueTest, PrologueActorsExistOnlyUpToProgressOne) {
    const char* kinds[] = {"npc_start_youling", "npc_heitu", "npc_ordlieren_one", "npc_she_attack"};
    for (int progress : {1, 2}) {
        SCOPED_TRACE(progress);
        start_chain();
        ps().main_jindu = progress;
        // References instead of pointers, since at progress 2 the nodes are already freed when
        // they are read.
        std::vector<engine::NodeRef<engine::Node>> placed;
        for (const char* k : kinds) placed.emplace_back(place(k, {0, -200}));
        frames(1);
        for (auto& a : placed) EXPECT_EQ(static_cast<bool>(a), progress == 1);
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

// The two passes differ only in story_id. With 0 the sweep ends by starting the control timer;
// with 4 it ends by starting that story, and the timer must still be stopped.
TEST_F(ChainPrologueTest, TheSweepPlaceholderEndsInTheTitleOrInItsStory) {
    for (int sid : {0, 4}) {
        SCOPED_TRACE(sid);
        start_chain();
        auto n = tree().registry().create_kind("tansuo_xiuxiqu");
        ASSERT_NE(n, nullptr);
        // The properties go in before the node joins the tree, because within a frame of joining
        // it has started the sweep and freed itself.
        n->set_property("chushi", Value(Vec2{0, 0}));
        n->set_property("end", Value(Vec2{0, -2}));
        n->set_property("time", Value(0.5));
        n->set_property("story_id", Value(sid));
        engine::NodeRef<engine::Node> placeholder(level()->jiguan_sort->add_child(std::move(n)));
        frames(1);
        EXPECT_FALSE(placeholder) << "frees itself once the sweep is under way";
        if (sid == 0) {
            // The placeholder is gone by now, so this waits for what the sweep leads to, not for
            // the node.
            EXPECT_TRUE(run_until([&] { return !level()->timer_move->is_stopped(); }, 5.0));
        } else {
            EXPECT_TRUE(run_until([&] { return story() != nullptr; }, 5.0));
            EXPECT_TRUE(level()->timer_move->is_stopped()) << "the story instead of the title";
        }
        boxes.clear();
        sounds_made.clear();
        menus.clear();
    }
}

}  // namespace
}  // namespace chain_test
