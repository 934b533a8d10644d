// Alis and the other world: the transformation that hands on the scene change it
// interrupted, the water-orb lead-in that switches the orb and hands over to its
// tutorial, and the other-world teaching with its two-page card.
#include <gtest/gtest.h>

#include "game/state/UiLoading.h"
#include "worlds_fixture.h"

namespace worlds_test {
namespace {

// Each test starts a level, sets the saved progress in ps(), lets one cutscene run and then
// compares what it left behind: progress, flags, camera, player state and spawned nodes. Waiting
// is done with run_until, which polls a condition up to a limit. Cutscenes end by being freed, so
// tests hold them in a NodeRef, which turns false at that moment. start_worlds() has to come
// first, because it registers the scenes that the cutscenes are built from.
class AlisTest : public WorldsTest {
protected:
    game::UiLoading& loading() { return *tree().singleton_as<game::UiLoading>("UiLoading"); }
};

TEST_F(AlisTest, BianshenShowsAlisWhereTheGhostGirlsStoodThenHandsOnTheSceneChange) {
    start_worlds();
    // These three start away from their expected end values (13, false and 0), so the checks below
    // prove that the cutscene wrote them.
    ps().main_jindu = 12;
    ps().movie = true;
    ps().tansuolv = 5;
    const std::string target = "scenes/guanqia/Guanqia_9";
    int arrived = 0;
    tree().registry().register_scene(target, [&arrived] {
        ++arrived;
        return std::make_unique<engine::Node>("stand_in_level");
    });
    // Two objects share id 3 and one has id 5, so the test shows that the cutscene picks by id and
    // plays "xiaoshi" on every match. The two matches stand in different cells, which lets the
    // position check tell them apart.
    FakeObject* ghost_1 = add_with_animation({2, -2}, "npc", {{"id", Value(3)}}, {"xiaoshi"});
    FakeObject* ghost_2 = add_with_animation({4, -3}, "npc", {{"id", Value(3)}}, {"xiaoshi"});
    FakeObject* other = add_with_animation({1, 1}, "npc", {{"id", Value(5)}}, {"xiaoshi"});
    for (FakeObject* n : {ghost_1, ghost_2, other}) n->add_to_group("obj_NPC");

    // as the scene change service starts it for a teleport point
    loading().story_id = 20;
    player()->hold_still();
    ASSERT_TRUE(loading()._chuxian(target, {340, -297.5}));
    engine::Node* story = tree().first_node_in_group(game::movie_story_group);
    // The loader creates this cutscene itself, so it is looked up by group instead of coming from
    // start_story.
    ASSERT_NE(story, nullptr);
    // The interrupted target travels in the cutscene's "path" property, which is how it can resume
    // the change later.
    EXPECT_EQ(story->get_property("path")->as_string(), target);

    ASSERT_TRUE(run_until([&] { return anim_of(*ghost_1)->is_playing("xiaoshi"); }, 5.0));
    EXPECT_TRUE(anim_of(*ghost_2)->is_playing("xiaoshi"));
    EXPECT_FALSE(anim_of(*other)->is_playing("xiaoshi"));
    auto* alis = dynamic_cast<engine::Node2D*>(story->find_child("alis", false));
    ASSERT_NE(alis, nullptr);
    EXPECT_TRUE(near(alis->global_position(), ghost_2->global_position())) << "the last one wins";
    EXPECT_TRUE(near(camera_on_level(), {170, -300}));

    ASSERT_TRUE(run_until([&] { return ps().main_jindu == 13; }, 5.0));
    EXPECT_EQ(groups_shown(), 1);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    // The loader keeps its own story id, set to 20 above, apart from the one in ps(). Both have to
    // return to 0.
    EXPECT_EQ(loading().story_id, 0);
    // the target is built once to check it loads, and once by the story's own call
    ASSERT_TRUE(run_until([&] { return tree().current_scene()->name() == "stand_in_level"; }, 3.0))
        << "the change went ahead";
    EXPECT_EQ(arrived, 2);
    // The position given to _chuxian at the start has survived the interruption.
    EXPECT_EQ(ps().start_zuobiao, (Vec2{340, -297.5}));
}

TEST_F(AlisTest, BianshenStartedWithoutASceneChangeGivesPlayBackInsteadOfLockingThePlayer) {
    start_worlds();
    ps().main_jindu = 12;
    // Starts false so that the true expected at the end can only come from the cutscene giving
    // control back.
    ps().caozuo = false;
    engine::NodeRef<engine::Node> story(start_story(20));  // a trigger, not a teleport point
    ASSERT_TRUE(run_until([&] { return !story; }, 8.0));
    EXPECT_EQ(groups_shown(), 1);
    EXPECT_EQ(ps().main_jindu, 13);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(loading().is_changing());
    auto* body = dynamic_cast<engine::Node2D*>(player()->find_child("body", false));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->modulate.a, 1.0f) << "seen again after its vanishing";
}

TEST_F(AlisTest, ShuilingzhuSwitchesTheOrbWithoutItsTransitionAndHandsOverToTheTutorial) {
    start_worlds();
    // Both values begin false and the orb records each write in `sets`, so the names found there
    // later are the cutscene's own writes.
    FakeObject* orb =
        place({3, -3}, "jiguan_oneway",
              {{"donghua_start", Value(false)}, {"trun_off", Value(false)}}, {}, false);
    orb->add_to_group("obj_shuilingzhu");
    lay_floor();
    auto* story = dynamic_cast<game::movie_story*>(start_story(21));
    ASSERT_NE(story, nullptr);
    const Vec2 walk_to = level()->cell_centre({2, -2});
    story->player_moveposition = walk_to;
    // The cutscene is freed during the wait, so from here on the test asks `ref` and leaves the
    // raw `story` pointer alone.
    engine::NodeRef<engine::Node> ref(story);
    ASSERT_TRUE(run_until([&] { return !ref; }, 12.0));
    EXPECT_EQ(groups_shown(), 3);
    EXPECT_TRUE(near(on_level(*player()), walk_to));
    // Comparing the whole vector fixes the order, "donghua_start" before "trun_off", and also
    // rules out a third write.
    EXPECT_EQ(orb->sets, (std::vector<std::string>{"donghua_start", "trun_off"}));
    EXPECT_EQ(orb->get("trun_off"), 1);
    engine::Node* tutorial = tree().first_node_in_group(game::movie_story_group);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->name(), "yindao_shuilingzhu");
    EXPECT_EQ(tutorial->parent(), tree().current_scene()) << "added to the running level";
    EXPECT_TRUE(blur());
    EXPECT_EQ(player()->state, Player::MOVIE) << "the tutorial holds the player";
}

TEST_F(AlisTest, YishijieJiaoxueShowsTheCardWhoseSecondPressGivesBackAndFreesBoth) {
    start_worlds();
    ps().caozuo = true;
    level()->main_story = 22;
    engine::NodeRef<engine::Node> story(start_story(22));
    ASSERT_TRUE(story);
    // Dialog ids here fit 10000 + 100 * story id: story 22 gives 12200.
    EXPECT_EQ(boxes[0]->dialog_id, 12200);
    ASSERT_TRUE(run_until([&] { return find("yindao_yishijie") != nullptr; }, 3.0));
    EXPECT_EQ(sounds(game::card_sound), 1) << "the card sound as the card opens";
    EXPECT_TRUE(blur());
    EXPECT_TRUE(near(player()->camera->global_position(), player()->global_position()));
    engine::Node* card = find("yindao_yishijie");

    seconds(0.5);  // its appear animation arms it
    // No frame runs between these two presses. The first starts the page turn and clears the
    // card's caozuo, so the second finds it false.
    emit_press(*card);
    emit_press(*card);  // a second press during the page turn is refused
    EXPECT_TRUE(story);
    EXPECT_EQ(card->get_property("caozuo")->as_bool(), false);
    seconds(0.5);
    press_button(*card);
    frames(1);
    EXPECT_FALSE(story) << "the card freed its cutscene";
    EXPECT_EQ(find("yindao_yishijie"), nullptr);
    EXPECT_FALSE(blur());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    // One sound for the opening, one for the press that turns the page and one for the press that
    // closes: 1 + 1 + 1 = 3. The refused press adds none.
    EXPECT_EQ(sounds(game::card_sound), 3);
}

}  // namespace
}  // namespace worlds_test
