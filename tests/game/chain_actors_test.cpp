// The main chain's actors: which of them exist at which story progress, the
// dying wolf's look below its progress, Alis's end of cast, and the tree
// spirit's glide.
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/anim/skeleton_player.h"

namespace chain_test {
namespace {

// Nothing is started in a set-up step: every test calls start_chain first, then sets main_jindu,
// and only then places its actor.
class ChainActorsTest : public ChainTest {};

// The rows sit on both sides of each limit, the last progress at which an actor stays and the
// first at which it is gone: 4 and 5 for npc_xiaobai_2, for example. npc_xiaobai_3 has an extra
// row because it stays at both 6 and 7 but shows its puppet only at 6.
TEST_F(ChainActorsTest, EachActorExistsWhileTheStoryHasNotPassedIt) {
    struct Case {
        const char* kind;
        int progress;
        bool stays;
        bool puppet_shown;  // right after start-up
        const char* group;  // where the cutscenes find it
    };
    const char* wolf = "npc_xiaobailang";
    const Case cases[] = {
        {"npc_xiaobailang", 0, true, false, wolf},
        {"npc_xiaobailang", 1, false, false, wolf},
        {"npc_xiaobai_2", 4, true, false, wolf},
        {"npc_xiaobai_2", 5, false, false, wolf},
        {"npc_alis_snd", 7, true, false, "npc_alis_snd"},
        {"npc_alis_snd", 8, false, false, "npc_alis_snd"},
        {"npc_xiaobai_3", 6, true, true, wolf},
        {"npc_xiaobai_3", 7, true, false, wolf},
        {"npc_xiaobai_3", 8, false, false, wolf},
        {"npc_jingling1_huoqu", 99, true, false, "npc_jingling1_huoqu"},
    };
    start_chain();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.progress));
        ps().main_jindu = c.progress;
        // An actor the story has passed removes itself during the next frame, so it is held by a
        // reference that turns empty instead of a raw pointer. Progress is set beforehand because
        // the actor reads it as it starts.
        engine::NodeRef<game::story_actor> a(place(c.kind, {0, -300}));
        frames(1);
        EXPECT_EQ(static_cast<bool>(a), c.stays);
        if (!a) continue;
        EXPECT_EQ(a->dragon->visible(), c.puppet_shown);
        EXPECT_TRUE(a->is_in_group(c.group));
        // Clears the actor and runs a frame so that the next row starts without it.
        a->queue_free();
        frames(1);
    }
}

// Progress 6 is below the wolf's own 7. Its puppet must stay visible through start-up, a redraw
// and the later reveal.
TEST_F(ChainActorsTest, TheDyingWolfBelowItsProgressKeepsItsLookAndStillAppearsWhenSeen) {
    start_chain();
    ps().main_jindu = 6;
    auto* wolf = place("npc_xiaobai_3", {0, -300});
    frames(1);
    ASSERT_NE(wolf, nullptr);
    EXPECT_TRUE(wolf->dragon->visible());
    EXPECT_EQ(wolf->get_property("type")->as_int(), 10001);
    wolf->call("_chushi_choose");  // a redraw keeps the scene's look
    EXPECT_TRUE(wolf->dragon->visible());
    // the reveal: chushi 1 and "chuxian"
    ASSERT_TRUE(wolf->set_property("chushi", Value(1)));
    EXPECT_TRUE(wolf->dragon->visible());
}

TEST_F(ChainActorsTest, TheShotWolfShowsItsDeadLookRaisesOnceAndVanishesOnItsCue) {
    start_chain();
    ps().main_jindu = 7;
    auto* wolf = place("npc_xiaobai_3", {0, -300});
    frames(1);
    ASSERT_NE(wolf, nullptr);
    engine::NodeRef<engine::Node> ref(wolf);
    // This object joins the running story's group with jindu at 1, so each raise by an actor shows
    // as one step: 2 after play_dead, and still 2 after the vanish.
    auto* counter = static_cast<player_test::FakeObject*>(
        level()->add_child(std::make_unique<player_test::FakeObject>(
            "counter", std::map<std::string, Value>{{"jindu", Value(1)}},
            std::vector<std::string>{}, false)));
    counter->add_to_group(game::movie_story_group);
    ASSERT_TRUE(wolf->call("play_dead"));
    EXPECT_EQ(counter->get("jindu"), 2);
    EXPECT_FALSE(wolf->dragon->visible());
    // The dead look is a separate child node, so the puppet is hidden and this node shown in its
    // place.
    auto* dead = dynamic_cast<engine::Node2D*>(wolf->find_child("dead"));
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(dead->visible());
    frames(2);
    EXPECT_FALSE(wolf->is_monitoring()) << "its overlap is off after the shot's frame";
    ASSERT_TRUE(wolf->call("play_xiaoshi"));
    // The wolf frees itself at the end of the animation; from here only the reference and the
    // counter may be used.
    ASSERT_TRUE(run_until([&] { return !ref; }, 3.0));
    EXPECT_EQ(counter->get("jindu"), 2) << "the vanish raises nothing";
}

TEST_F(ChainActorsTest, AlisEndsHerCastOnceAndMovesAsideRaisingTheScene) {
    start_chain();
    ps().main_jindu = 7;
    auto* alis = place("npc_alis_snd", {1360, -600});
    frames(1);
    ASSERT_NE(alis, nullptr);
    auto* counter = static_cast<player_test::FakeObject*>(
        level()->add_child(std::make_unique<player_test::FakeObject>(
            "counter", std::map<std::string, Value>{{"jindu", Value(1)}},
            std::vector<std::string>{}, false)));
    counter->add_to_group(game::movie_story_group);
    // Playing the animation by hand stands for the end of her cast. Its finish moves her by (245,
    // -90) from where she was placed, returns her to "daiji" and raises the story once.
    alis->dragon->play("shifajieshu");
    ASSERT_TRUE(run_until([&] { return counter->get("jindu") == 2; }, 3.0));
    EXPECT_EQ(alis->position, (Vec2{1605, -690}));
    EXPECT_TRUE(alis->dragon->is_playing("daiji"));
    const int raises = counter->get("jindu");
    alis->dragon->play("shifajieshu");  // again, once she stands aside
    // Long enough for the replayed animation to finish, so an unwanted second raise would be seen.
    seconds(2.0);
    EXPECT_EQ(counter->get("jindu"), raises) << "a second end of her cast does nothing";
}

TEST_F(ChainActorsTest, TheTreeSpiritGlidesOntoWhereThePlayerStoodWhenItRejoiced) {
    start_chain();
    auto* spirit = place("npc_jingling1_huoqu", {400, -400});
    frames(1);
    ASSERT_NE(spirit, nullptr);
    engine::NodeRef<engine::Node> ref(spirit);
    EXPECT_FALSE(spirit->dragon->visible()) << "unseen until its cue";
    auto* anim = dynamic_cast<engine::AnimationPlayer*>(spirit->find_child("anim"));
    ASSERT_NE(anim, nullptr);
    anim->play("chuxian2");
    frames(1);
    EXPECT_TRUE(spirit->dragon->visible());
    ASSERT_TRUE(run_until([&] { return anim->is_playing("xiaoshi"); }, 3.0));
    // Read as soon as "xiaoshi" starts, since that is the moment the glide fixes its goal. The
    // player is then moved one cell, about 95 pixels, to tell the old spot from the new.
    const Vec2 target = player()->global_position();
    player()->set_global_position(target + Vec2{85, 42.5});  // the player moves on
    Vec2 last;
    ASSERT_TRUE(run_until(
        [&] {
            // The spirit frees itself on arrival, so its position is copied only while the
            // reference holds, and the last copy outlives it.
            if (ref) last = spirit->global_position();
            return !ref;
        },
        3.0));
    // the last frame we saw is at most one frame of the glide short of its end
    EXPECT_LT((last - target).length(), 12.0);
    // The two bounds agree: within 12 pixels of the old spot means at least 83 from the new one,
    // 95 away.
    EXPECT_GT((last - player()->global_position()).length(), 80.0) << "not the player's new spot";
}

}  // namespace
}  // namespace chain_test
