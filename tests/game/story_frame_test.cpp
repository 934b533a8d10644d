// The story frame: steps that wait for the completions that raise jindu (the
// dialogue box, the player's emotes, the control timer, anything assigning it),
// the moves of the player and camera, and giving control back.
#include <gtest/gtest.h>

#include "game/level/level_timer.h"
#include "game/objects/object_model.h"
#include "game/story/chain/register_chain.h"
#include "game/story/scenes/register_scenes.h"
#include "story_fixture.h"

namespace story_test {
namespace {

// A cutscene whose steps are given by the test, each recorded as it starts.
class TestMovie : public game::movie_story {
public:
    using Steps = std::function<engine::Task<void>(TestMovie&)>;
    // The two dialogue values are arbitrary but distinct from the box record's defaults of 1, so a
    // test can see that they were passed on to the box.
    TestMovie(Steps steps, std::vector<std::string>* log)
        : movie_story("test_movie"), log(log), steps_(std::move(steps)) {
        dialog_id = 14200;
        maxdialog_group = 2;
    }
    // what a step may use, open to the test
    using movie_story::camera_hold;
    using movie_story::camera_home;
    using movie_story::camera_move;
    using movie_story::camera_release;
    using movie_story::dialogue;
    using movie_story::emote;
    using movie_story::give_back;
    using movie_story::level_timer;
    using movie_story::offer_skip;
    using movie_story::raised;
    using movie_story::stop_steps;
    using movie_story::walk_player;
    // Owned by the fixture, so the entries can still be read after the cutscene has been freed.
    std::vector<std::string>* log;

protected:
    engine::Task<void> run() override { return steps_(*this); }

private:
    // Kept as a member because a coroutine lambda reads its captures through the closure object.
    // If the closure died while a step was suspended, the resumed step would read freed memory.
    Steps steps_;
};

class StoryFrameTest : public StoryTest {
protected:
    // Sets the pending story and holds the player first, as start_story() does. The first step
    // runs inside add_child, so the log may already have entries when this returns.
    TestMovie* add_movie(TestMovie::Steps steps) {
        ps().story_id = 99;
        player()->hold_still();
        return static_cast<TestMovie*>(
            player()->add_child(std::make_unique<TestMovie>(std::move(steps), &log)));
    }
    std::vector<std::string> log;
};

TEST_F(StoryFrameTest, EachCompletionRunsTheNextStepAndTheLastGivesBack) {
    start();
    ps().caozuo = false;
    // Four steps, each ended by a different kind of completion: the box closing, the emote ending,
    // the control timer running out and the box closing again.
    TestMovie* m = add_movie([](TestMovie& s) -> engine::Task<void> {
        s.log->push_back("1");
        co_await s.dialogue();
        s.log->push_back("2");
        co_await s.emote("bq_wenhao");
        s.log->push_back("3");
        co_await s.level_timer();
        s.log->push_back("4");
        co_await s.dialogue();
        // The two flags show up in the checks at the end: action_on turns caozuo back on, and
        // progress takes main_jindu from 0 to 1.
        game::GiveBack how;
        how.action_on = true;
        how.progress = true;
        s.give_back(how);
    });
    engine::NodeRef<engine::Node> ref(m);
    EXPECT_TRUE(m->is_in_group(game::movie_story_group));
    // Both dialogue steps use this one box; the count is checked again at the end and must still
    // be 1.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dialog_id, 14200);
    EXPECT_EQ(boxes[0]->maxdialog_group, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"1"}));  // step 1 is the start-up's

    ASSERT_TRUE(run_until([&] { return log.size() == 2; }, 1.0));  // the box closed
    ASSERT_TRUE(run_until([&] { return log.size() == 3; }, 2.0));  // the emote ended
    EXPECT_EQ(ps().caozuo, false) << "the control timer raises the story, nothing else";
    ASSERT_TRUE(run_until([&] { return log.size() == 4; }, 3.0));  // the control timer ran out
    EXPECT_FALSE(ps().caozuo);
    ASSERT_TRUE(run_until([&] { return !ref; }, 1.0));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(ps().main_jindu, 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(story(), nullptr);
}

TEST_F(StoryFrameTest, TwoRaisesInOneStepAdvanceTwiceAndLateRaisesAreIgnored) {
    start();
    TestMovie* m = add_movie([](TestMovie& s) -> engine::Task<void> {
        co_await s.raised();
        s.log->push_back("2");
        co_await s.raised();
        s.log->push_back("3");
    });
    // two statues breaking in one step
    EXPECT_TRUE(game::raise_running_story(tree()));
    // No frame passes between the two raises, so the first must resume the coroutine at once and
    // let it reach its second wait. Otherwise the second raise would find nothing waiting and "3"
    // would be missing.
    EXPECT_TRUE(game::raise_running_story(tree()));
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));
    // Counting starts at 1, so two raises give 3.
    EXPECT_EQ(m->jindu(), 3);
    game::raise_running_story(tree());  // nothing waits any more
    EXPECT_EQ(log.size(), 2u);
    m->queue_free();
    frames(1);
    EXPECT_FALSE(game::raise_running_story(tree())) << "no story runs";
}

TEST_F(StoryFrameTest, AFreedSceneRunsNoFurtherStep) {
    start();
    TestMovie* m = add_movie([](TestMovie& s) -> engine::Task<void> {
        co_await s.dialogue();
        s.log->push_back("after");
    });
    m->queue_free();  // a scene change while the box is open
    // One second is well past the 0.2 s in which the box would have closed by itself, so an empty
    // log means that the suspended step was dropped, not merely late.
    frames(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(StoryFrameTest, WithoutADialogueBoxTheDialogueStepsAreSkipped) {
    // The box scene isn't registered, so each dialogue step finishes without waiting. The whole
    // script runs inside add_movie(), which is why the log is complete before any frame is
    // advanced.
    start(/*with_box=*/false);
    TestMovie* m = add_movie([](TestMovie& s) -> engine::Task<void> {
        co_await s.dialogue();
        co_await s.dialogue();
        s.log->push_back("end");
        s.give_back({});
    });
    (void)m;
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    frames(1);
    EXPECT_EQ(story(), nullptr);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(StoryFrameTest, WalksAndCameraMovesReachTheirTargetsAndCameraHomeComesBack) {
    start();
    const Vec2 from = player()->position;
    const Vec2 to = from + Vec2{170, 85};
    bool walking_seen = false;
    // Captures locals by reference, which holds only because every step that reads them ends
    // before the test body does.
    add_movie([&](TestMovie& s) -> engine::Task<void> {
        co_await s.walk_player(to, 0.5);
        s.log->push_back("walked");
        co_await s.camera_move({1870, -245}, 1.0);
        s.log->push_back("camera");
        // Parks the script so the camera can be measured at its target before camera_home() moves
        // it.
        co_await s.raised();
        s.camera_home();
        s.log->push_back("home");
    });
    ASSERT_TRUE(run_until(
        [&] {
            // Made sticky, because story_move is already false again by the time the log entry
            // ends this loop.
            walking_seen = walking_seen || player()->story_move;
            return log.size() == 1;
        },
        1.0));
    EXPECT_TRUE(walking_seen);
    EXPECT_FALSE(player()->story_move);
    EXPECT_NEAR(player()->position.x, to.x, 1e-6);
    EXPECT_NEAR(player()->position.y, to.y, 1e-6);
    ASSERT_TRUE(run_until([&] { return log.size() == 2; }, 1.5));
    // The target of camera_move() is in level coordinates, so the level's own offset is taken off
    // before comparing.
    const Vec2 cam = player()->camera->global_position() - level()->global_position();
    EXPECT_NEAR(cam.x, 1870, 1e-6);
    EXPECT_NEAR(cam.y, -245, 1e-6);
    game::raise_running_story(tree());
    EXPECT_EQ(log.back(), "home");
    EXPECT_NEAR(player()->camera->global_position().x, player()->global_position().x, 1e-6);
}

TEST_F(StoryFrameTest, SkipActsOnlyWhileItsGateIsOnAndOnlyOnce) {
    start(true, /*auto_close=*/false);  // the dialogue stays open until skipped
    int skips = 0;
    TestMovie* m = add_movie([](TestMovie& s) -> engine::Task<void> {
        co_await s.dialogue();
        s.log->push_back("after the dialogue");
    });
    engine::NodeRef<engine::Node> ref(m);
    // The steps are stopped before control is given back, so the suspended dialogue step can't go
    // on and write to the log.
    m->offer_skip([m, &skips] {
        ++skips;
        m->stop_steps();
        m->give_back({});
    });
    press("ui_cancel");  // the gate is off
    frames(2);
    release("ui_cancel");
    frames(1);
    EXPECT_EQ(skips, 0);
    // This is the cutscene's own flag, separate from the player state's caozuo, and it is what
    // lets the skip through.
    m->caozuo = true;  // one of its animations has ended
    // Held for two frames on purpose: the handler must still run once, not once per frame.
    press("ui_cancel");
    frames(2);
    release("ui_cancel");
    EXPECT_EQ(skips, 1);
    ASSERT_TRUE(run_until([&] { return !ref; }, 0.2));
    EXPECT_TRUE(log.empty()) << "no step runs after the skip";
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(StoryFrameTest, CameraHoldKeepsTheCameraWhileThePlayerWalks) {
    start();
    const Vec2 to = player()->position + Vec2{170, 85};
    add_movie([&](TestMovie& s) -> engine::Task<void> {
        // Unlike camera_move(), the held point is compared below with the camera's global
        // position, with no level offset taken off.
        s.camera_hold({1790, -545});
        co_await s.walk_player(to, 0.5);
        s.camera_release();
        s.log->push_back("walked");
    });
    ASSERT_TRUE(run_until([&] { return log.size() == 1; }, 1.0));
    // Further frames after the release show that letting go doesn't bring the camera back to the
    // player.
    frames(3);
    const Vec2 cam = player()->camera->global_position();
    EXPECT_NEAR(cam.x, 1790, 1e-6);
    EXPECT_NEAR(cam.y, -545, 1e-6);
}

// A lever door or a hidden point that finishes raises every running scene whose
// story_id is the pending one; only the scenes a door or point has to find carry
// their own id, so nothing else is raised twice.
TEST_F(StoryFrameTest, AFinishingDoorOrPointRaisesOnlyTheScenesThatExportTheirId) {
    start();
    game::register_chain_scenes(tree().registry());
    game::register_scenes_scenes(tree().registry());
    struct Case {
        int story;
        bool found;
    };
    // Stories 7, 37 and 45 must go up by one when a door or point finishes; the rest must stay
    // where they are.
    const Case cases[] = {
        {7, true},   {37, true},  {45, true},  {26, false}, {27, false},
        {28, false}, {29, false}, {30, false}, {31, false}, {46, false},
        {47, false}, {48, false}, {49, false}, {50, false}, {51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        engine::Node* m = start_story(c.story);
        ASSERT_NE(m, nullptr);
        engine::NodeRef<engine::Node> ref(m);
        // Read just before the call, and no frame runs until it is read again, so a difference can
        // only come from advance_cutscene().
        const int64_t before = m->get_property("jindu")->as_int();
        ps().story_id = c.story;  // as its starter left it
        game::GridObject::advance_cutscene(tree());
        ASSERT_TRUE(ref);
        EXPECT_EQ(m->get_property("jindu")->as_int(), before + (c.found ? 1 : 0));
        // Freed before the next row, so that only one cutscene is running each time.
        m->queue_free();
        frames(1);
    }
}

}  // namespace
}  // namespace story_test
