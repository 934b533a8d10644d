// The story actors' frame: existence by story progress, the reveal of the
// puppet, and the raise of the running cutscene when a scripted move ends.
#include "game/story/story_actor.h"

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace story_test {
namespace {

// Opens the base's move_finished and reveal to the tests and answers the lasting-effects hooks
// from plain fields, so each test picks the behaviour it needs.
class TestActor : public game::story_actor {
public:
    TestActor(int threshold, Past past, bool lasting)
        : story_actor("npc_test", threshold, past), lasting(lasting) {
        dragon->add_animation("daiji", 1.0);
        daiji_on_reveal = true;
    }
    using story_actor::move_finished;
    using story_actor::reveal;
    bool lasting;
    // Points at a counter owned by the test, which can still be read once the actor is gone; null
    // means nothing is counted.
    int* applied = nullptr;  // outlives the actor

protected:
    bool has_lasting_effects() const override { return lasting; }
    void apply_lasting_effects() override {
        if (applied) ++*applied;
    }
};

class StoryActorTest : public StoryTest {
protected:
    // The level owns the new actor, so the returned pointer dangles once the actor is freed; hold
    // a NodeRef where that may happen.
    TestActor* add_actor(int threshold, game::story_actor::Past past, bool lasting = false) {
        return static_cast<TestActor*>(
            level()->jiguan_sort->add_child(std::make_unique<TestActor>(threshold, past, lasting)));
    }
};

TEST_F(StoryActorTest, AnActorExistsUntilTheStoryHasPassedIt) {
    using Past = game::story_actor::Past;
    struct Case {
        int progress;
        Past past;
        bool stays;
    };
    // All rows use threshold 3: Above lets the actor stay at 3 and drops it at 4, while AtOrAbove
    // already drops it at 3.
    const Case cases[] = {{2, Past::Above, true},
                          {3, Past::Above, true},
                          {4, Past::Above, false},
                          {2, Past::AtOrAbove, true},
                          {3, Past::AtOrAbove, false}};
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        ps().main_jindu = c.progress;
        // The actor may free itself during the next frame, so its survival is read from the
        // reference, which turns false then.
        engine::NodeRef<TestActor> a(add_actor(3, c.past));
        frames(1);
        EXPECT_EQ(static_cast<bool>(a), c.stays);
        if (a) {
            EXPECT_FALSE(a->dragon->visible()) << "hidden until revealed";
            a->queue_free();
            frames(1);
        }
    }
}

TEST_F(StoryActorTest, APastActorLeavesItsLastingEffectsAFrameLaterThenGoes) {
    start();
    ps().main_jindu = 9;
    int applied = 0;
    auto actor = std::make_unique<TestActor>(3, game::story_actor::Past::Above, true);
    // Set before add_child, so that an effect applied on entering the tree would be counted too.
    actor->applied = &applied;
    engine::NodeRef<engine::Node> ref(level()->jiguan_sort->add_child(std::move(actor)));
    EXPECT_EQ(applied, 0) << "the level's restore comes first";
    ASSERT_TRUE(run_until([&] { return !ref; }, 0.2));
    // Read only after the actor has gone, so a second application at any point of its life would
    // show as 2.
    EXPECT_EQ(applied, 1);
}

TEST_F(StoryActorTest, RevealShowsThePuppetAndAMoveEndRaisesTheRunningStory) {
    start();
    TestActor* a = add_actor(3, game::story_actor::Past::Above);
    a->reveal();
    EXPECT_EQ(a->chushi(), 1);
    EXPECT_TRUE(a->dragon->visible());
    EXPECT_TRUE(a->animation->is_playing("chuxian"));
    EXPECT_TRUE(a->dragon->is_playing("daiji"));
    a->move_finished(false);  // no story runs: nothing to raise
    auto* story =
        player()->add_new_child<Recorder>(std::map<std::string, Value>{{"jindu", Value(1)}});
    story->add_to_group(game::movie_story_group);
    // Taken before the call because move_finished(true) both raises jindu from 1 to 2 and leads to
    // the actor being freed within a frame.
    engine::NodeRef<TestActor> ref(a);
    a->move_finished(true);
    EXPECT_EQ(story->get("jindu"), 2);
    frames(1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace story_test
