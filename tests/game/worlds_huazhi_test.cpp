// Huazhi's thread: her two actors (existence by progress, the fruit sister, the
// teleport points she leaves open) and the four cutscenes up to the finale,
// which ends the time-rewind mode and hands over to the end-of-demo screen.
#include <gtest/gtest.h>

#include "worlds_fixture.h"

namespace worlds_test {
namespace {

using game::npc_huazhi_beikun;
using game::npc_huazhi_end;

// Each test sets main_jindu, places the actors and points it needs, starts one cutscene by story
// id (16 to 19) and waits for it to be freed. A finished cutscene raises main_jindu by one: 8 to
// 9, 9 to 10, 11 to 12 and 15 to 16. Actors may be freed along the way, so they are mostly held in
// NodeRefs and tested before use. The finale needs far more set-up and has a fixture of its own.
class HuazhiTest : public WorldsTest {};

TEST_F(HuazhiTest, ActorsExistByProgressAndThePastEndActorOpensEveryPoint) {
    struct Case {
        int progress;
        bool beikun_stays;
        bool end_stays;
    };
    // The rows sit on both sides of each limit: the first actor stays at 9 and is gone at 10, the
    // second stays at 11 and is gone at 12.
    const Case cases[] = {
        {9, true, true}, {10, false, true}, {11, false, true}, {12, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        start_worlds();
        // Progress is set before the actors are added, since they decide by it whether to stay.
        ps().main_jindu = c.progress;
        FakeObject* a = add_point({3, 0}, 9);
        FakeObject* b = add_point({4, 0}, 1002, true);
        engine::NodeRef<npc_huazhi_beikun> beikun(add_actor<npc_huazhi_beikun>({2, 2}));
        engine::NodeRef<npc_huazhi_end> end(add_actor<npc_huazhi_end>({3, 2}));
        // No frame has run since the actors were added. The points open only during the two frames
        // that follow, so an opening made while adding would fail here.
        EXPECT_EQ(a->get("chushi"), 0) << "the level's restore comes first";
        frames(2);
        EXPECT_EQ(static_cast<bool>(beikun), c.beikun_stays);
        EXPECT_EQ(static_cast<bool>(end), c.end_stays);
        for (FakeObject* p : {a, b}) {
            // At 12 the second actor is gone and both points read 1. This holds whatever their
            // screen_id or special_chuxian, which differ between the two on purpose.
            EXPECT_EQ(p->get("chushi"), c.end_stays ? 0 : 1);
            EXPECT_EQ(p->get("monitoring"), c.end_stays ? 0 : 1);
        }
        if (end) {
            EXPECT_TRUE(end->is_in_group("zx_dikuai"));
            EXPECT_FALSE(end->dragon->visible()) << "hidden until revealed";
        }
    }
}

TEST_F(HuazhiTest, BeikunLooksAtTrappedHuazhiAndGivesBackWithTheCameraHome) {
    start_worlds();
    ps().main_jindu = 8;
    // Starts false and is expected to be false still at the end, unlike in the cutscenes that hand
    // control back by setting it.
    ps().caozuo = false;
    auto* huazhi = add_actor<npc_huazhi_beikun>({4, -4});
    const Vec2 at = on_level(*huazhi);
    engine::NodeRef<engine::Node> story(start_story(16));
    ASSERT_TRUE(story);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dialog_id, 11600);
    // The box is told to expect two groups, and the count shown at the end must match.
    EXPECT_EQ(boxes[0]->maxdialog_group, 2);
    ASSERT_TRUE(run_until([&] { return huazhi->animation->is_playing("angry"); }, 1.5));
    EXPECT_TRUE(near(camera_on_level(), at)) << "the camera went to her";
    ASSERT_TRUE(run_until([&] { return !story; }, 6.0));
    EXPECT_EQ(groups_shown(), 2);
    EXPECT_EQ(ps().main_jindu, 9);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(ps().caozuo) << "no give back here turns the action flag on";
    EXPECT_TRUE(near(player()->camera->global_position(), player()->global_position()));
}

TEST_F(HuazhiTest, JiejiuWalksUpTurnsHerIntoTheFruitSisterAndSeesHerLeave) {
    start_worlds();
    ps().main_jindu = 9;
    engine::NodeRef<npc_huazhi_beikun> huazhi(add_actor<npc_huazhi_beikun>({2, -2}));
    const Vec2 walk_to = level()->cell_centre({1, -1});
    lay_floor();
    auto* story = dynamic_cast<game::movie_story*>(start_story(17));
    ASSERT_NE(story, nullptr);
    // Replaces the cutscene's own walking target with a cell on the floor laid above. It has to be
    // set before the waits below let the walk run.
    story->player_moveposition = walk_to;
    engine::NodeRef<engine::Node> ref(story);
    // She is freed later in this cutscene. The `huazhi &&` test makes the condition false in that
    // case, where a bare access would go through an empty reference.
    ASSERT_TRUE(run_until([&] { return huazhi && huazhi->animation->is_playing("kaixin"); }, 3.0));
    EXPECT_TRUE(near(on_level(*player()), walk_to));
    EXPECT_FALSE(player()->story_move);
    ASSERT_TRUE(
        run_until([&] { return huazhi && huazhi->dragon->is_playing("newAnimation"); }, 4.0));
    // The same dragon node now shows another figure, so the change happens on the existing actor
    // and no second one is spawned.
    EXPECT_EQ(huazhi->dragon->figure, npc_huazhi_beikun::jiejie_ske);
    EXPECT_TRUE(huazhi->dragon->is_looping());
    ASSERT_TRUE(run_until([&] { return !ref; }, 5.0));
    EXPECT_FALSE(huazhi) << "she left with \"likai\"";
    EXPECT_EQ(groups_shown(), 3);
    EXPECT_EQ(ps().main_jindu, 10);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(HuazhiTest, ACutsceneWhoseActorIsMissingStillGivesBack) {
    start_worlds();
    engine::NodeRef<engine::Node> story(start_story(16));
    ASSERT_TRUE(run_until([&] { return !story; }, 6.0));
    EXPECT_EQ(groups_shown(), 2);
    // Progress was not set in this test. The same story ended at 9 when started from 8, so it adds
    // one to the current value and does not write a fixed number.
    EXPECT_EQ(ps().main_jindu, 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(HuazhiTest, ShusijieEndOpensTheLevelsPointsForGoodAsHuazhiVanishes) {
    start_worlds();
    ps().main_jindu = 11;
    engine::NodeRef<npc_huazhi_end> huazhi(add_actor<npc_huazhi_end>({3, -3}));
    // One point has special_chuxian set and the other does not. Both are expected to open.
    FakeObject* a = add_point({5, 0}, 9, true);
    FakeObject* b = add_point({6, 0}, 1002);
    engine::NodeRef<engine::Node> story(start_story(18));
    ASSERT_TRUE(run_until([&] { return huazhi && huazhi->animation->is_playing("xiaoshi"); }, 8.0));
    // chushi is already 1 when her vanishing begins, while monitoring is checked only after the
    // cutscene has ended and two more frames have run.
    for (FakeObject* p : {a, b}) EXPECT_EQ(p->get("chushi"), 1);
    EXPECT_EQ(level()->obj_chuansongdian.size(), 2u) << "kept in the level record";
    ASSERT_TRUE(run_until([&] { return !story; }, 5.0));
    EXPECT_FALSE(huazhi);
    frames(2);
    for (FakeObject* p : {a, b}) EXPECT_EQ(p->get("monitoring"), 1);
    EXPECT_EQ(groups_shown(), 3);
    EXPECT_EQ(ps().main_jindu, 12);
    EXPECT_TRUE(near(player()->camera->global_position(), player()->global_position()));
}

class FinaleTest : public WorldsTest {
protected:
    // The base set-up and start_worlds() come first, because create_kind below needs the grass
    // kind that start_worlds() registers.
    void SetUp() override {
        WorldsTest::SetUp();
        start_worlds();
        ps().main_jindu = 13;  // the gallery was entered at 13: its grass stands
        // The mode, the step value of 40 and the colour adjustment together stand for a rewind in
        // progress. The cutscene has to undo all three.
        ps().set_mode_time_1(1);
        ps().set_step_value(40);
        level()->world_env->effects.adjustment_enabled = true;
        for (engine::Cell c : {engine::Cell{2, -4}, engine::Cell{3, -4}}) {
            auto g = tree().registry().create_kind(game::jinzhi_cao::kind_name);
            ASSERT_NE(g, nullptr);
            // A plain view of the node, used to place it while `g` still owns it. Ownership passes
            // to the level in add_child below.
            auto* n2 = dynamic_cast<engine::Node2D*>(g.get());
            n2->position = level()->cell_centre(c);
            grass.emplace_back(
                static_cast<engine::Node2D*>(level()->jiguan_sort->add_child(std::move(g))));
        }
        // the end-of-demo screen has tests of its own
        tree().registry().register_scene(game::ui_demo_thanks_scene, [this] {
            auto n = std::make_unique<engine::Node>("ui_demo_thanks");
            // The pointer is noted before ownership leaves with the return, so the test can count
            // the screens built and look at their parent.
            end_screens.push_back(n.get());
            return n;
        });
        // The two points differ in screen_id, 11 against 9, and only the first is expected to
        // open.
        road = add_point({2, -8}, 11, true);
        other = add_point({-3, 0}, 9, true);
        // This frame has to run while main_jindu is still 13, so the grass meets the value of the
        // entry. Setting 15 first would show it a later one.
        frames(1);
        ps().main_jindu = 15;  // raised twice during the visit
    }
    // References that turn false when the cutscene removes the grass, which is how the test sees
    // it go.
    std::vector<engine::NodeRef<engine::Node2D>> grass;
    std::vector<engine::Node*> end_screens;
    FakeObject* road = nullptr;
    FakeObject* other = nullptr;
};

TEST_F(FinaleTest, TheRewindEndsTheGrassGoesAndTheEndScreenTakesOver) {
    ASSERT_TRUE(grass[0] && grass[1]);
    // Taken now because the grass is freed before the end, where this position is needed to judge
    // how far the player walked.
    const Vec2 gap = on_level(*grass[0].get());
    lay_floor();
    engine::NodeRef<engine::Node> story(start_story(19));
    ASSERT_TRUE(story);
    EXPECT_EQ(boxes[0]->dialog_id, 11900);
    EXPECT_EQ(boxes[0]->maxdialog_group, 5);

    // the transition: the mode ends under it, the road opens when it ends
    ASSERT_TRUE(run_until([&] { return ps().mode_timehuisu_1() == 0; }, 10.0));
    // Refilled to the maximum from the 40 given in the set-up.
    EXPECT_EQ(ps().step_value(), ps().max_step_value);
    EXPECT_FALSE(level()->world_env->effects.adjustment_enabled);
    // A wait of its own, since the road opens later than the mode ends.
    ASSERT_TRUE(run_until([&] { return road->get("chushi") == 1; }, 3.0));
    EXPECT_EQ(road->get("special_chuxian"), 0) << "cleared first: no pan, no raise";
    EXPECT_EQ(other->get("chushi"), 0) << "only the points to the road beyond";
    // Story 18 left two points in this record. Here the opening must leave no entry.
    EXPECT_TRUE(level()->obj_chuansongdian.empty()) << "not kept";
    EXPECT_TRUE(near(player()->camera->global_position(), player()->global_position()));
    ASSERT_TRUE(run_until([&] { return !grass[0] && !grass[1]; }, 2.0));

    ASSERT_TRUE(run_until([&] { return !end_screens.empty(); }, 12.0));
    EXPECT_EQ(end_screens.size(), 1u);
    EXPECT_EQ(end_screens[0]->parent(), tree().current_scene()) << "added to the running level";
    EXPECT_EQ(groups_shown(), 5);
    // One raise from 15, although the grass was set up at 13.
    EXPECT_EQ(ps().main_jindu, 16);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_FLOAT_EQ(player()->modulate.a, 0.0f) << "the player faded away";
    EXPECT_EQ(player()->state, Player::MOVIE) << "only the end screen's buttons act";
    const Vec2 end = on_level(*player());
    const Vec2 point = on_level(*road);
    EXPECT_GT((point - end).length(), 80.0) << "stopped short of the point";
    // The player ends nearer to the point than the first grass stood, so the walk led on past the
    // gap it had blocked.
    EXPECT_LT((point - end).length(), (point - gap).length());
    // The cutscene is required to be gone only one frame after these checks, not at the moment the
    // end screen appears.
    frames(1);
    EXPECT_FALSE(story);
}

}  // namespace
}  // namespace worlds_test
