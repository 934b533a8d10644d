// Story scenes with the real objects that start and raise them, in the teleport
// road fixture level: the tutorial stele's snake tutorial, and the hidden
// teleport point that ends a step of the hidden-point cutscene.
#include <gtest/gtest.h>

#include "engine/render/screen_environment.h"
#include "story_fixture.h"
#include "teleport_fixture.h"

namespace story_test {
namespace {

using teleport_test::centre;

// A story that interrupted a scene change: one dialogue, then it hands the
// change on.
class HandOnMovie : public game::movie_story {
public:
    HandOnMovie() : movie_story("hand_on_movie") {}

protected:
    // The scene change comes after the awaited dialogue, so the level stays as it is until the box
    // is done.
    engine::Task<void> run() override {
        co_await dialogue();
        // Asking for progress makes main_jindu go up by one along with the change.
        hand_on_scene_change(/*progress=*/true);
    }
};

class StoryRoadTest : public teleport_test::TeleportTest {
protected:
    // The registrations need the registry of a started run and come before enter(), so the level
    // is entered with them in place. prepare is handed to enter() and lets a test alter nodes of
    // the scene.
    void start_road(Vec2 at = {0, 0}, const std::function<void(engine::Node&)>& prepare = {}) {
        start_run(/*overlays=*/false);
        auto& reg = tree().registry();
        game::register_story_scenes(reg);
        // Every box built appends its own record. The vector shares ownership, so boxes[0] can
        // still be read after the story and its box have gone.
        reg.register_scene(game::ui_duihua_scene, [this] {
            boxes.push_back(std::make_shared<BoxRecord>());
            return std::make_unique<StandInBox>(true, boxes.back());
        });
        enter(teleport_test::road, at, prepare);
    }
    // Null when no story is running, which the tests poll for as the end of a scene.
    engine::Node* story() { return tree().first_node_in_group(game::movie_story_group); }
    std::vector<std::shared_ptr<BoxRecord>> boxes;
};

TEST_F(StoryRoadTest, SteleSnakeTutorialEndsWithThePlayerFreeToWalk) {
    start_road();  // (1, 1): the stele is one cell down
    bump("ui_down");
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->parent(), find<game::yindao_heitu>("stele"));
    EXPECT_FALSE(ps().caozuo);
    // story() is tested first because it may be null on any polled frame.
    ASSERT_TRUE(run_until([&] { return story() && story()->find_child("yindao_she"); }, 1.0));
    EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    // A press is refused while the card is still appearing, so it gets 30 frames first.
    tree().advance_frames(30);
    auto* b =
        dynamic_cast<engine::Button*>(story()->find_child("yindao_she")->find_child("Button"));
    ASSERT_NE(b, nullptr);
    b->pressed.emit();
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 0.5));
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
    // and walks on
    const engine::Cell from = player()->cell();
    // The key stays held until the cell changes; release_all() lets go of it.
    press("ui_right");
    ASSERT_TRUE(run_until([&] { return player()->cell() != from; }, 2.0));
    release_all();
}

TEST_F(StoryRoadTest, HiddenPointShownByItsCutsceneRaisesItOnceTheCameraIsBack) {
    start_road(centre({7, 1}), [](engine::Node& scene) {
        auto* p = dynamic_cast<game::chuansong*>(scene.find_child("to_camp"));
        // A failed ASSERT leaves only this lambda, not the test, hence the second check after
        // start_road().
        ASSERT_NE(p, nullptr);
        p->special_chuxian = true;
        p->screen_id = 502;
    });
    game::chuansong* p = point("to_camp");
    ASSERT_NE(p, nullptr);
    ps().caozuo = false;
    ps().story_id = 37;  // as its story trigger leaves it
    player()->hold_still();
    engine::Node* m = game::start_story_scene(tree(), 37, *player());
    ASSERT_NE(m, nullptr);
    // The point rises between the third and fourth dialogues: three openings are counted here,
    // four once the story has gone.
    ASSERT_TRUE(run_until([&] { return p->chushi() == 1; }, 15.0));
    EXPECT_EQ(boxes[0]->opened, 3);
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 5.0));
    EXPECT_EQ(boxes[0]->opened, 4);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(level()->obj_chuansongdian.size(), 1u);
    EXPECT_EQ(player()->camera->global_position(), player()->global_position());
}

TEST_F(StoryRoadTest, AStoryThatInterruptedASceneChangeHandsItOnAtItsEnd) {
    start_road();
    ps().story_id = 20;
    ps().movie = true;
    // Non-zero beforehand, so the reset to 0 checked below can be seen.
    ps().tansuolv = 5;
    const int progress = ps().main_jindu;
    auto m = std::make_unique<HandOnMovie>();
    // Target scene and position are set before add_child(), so the story has both by the time it
    // runs.
    m->set_property("path", Value(std::string(teleport_test::camp)));
    m->set_property("zuobiao", Value(Vec2{85, 170}));
    player()->add_child(std::move(m));
    // Adding the story changes no scene yet; its dialogue comes first.
    EXPECT_EQ(tree().current_scene_path(), teleport_test::road);
    ASSERT_TRUE(run_until([&] { return tree().current_scene_path() == teleport_test::camp; }, 3.0));
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(ps().main_jindu, progress + 1);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    // The new scene's path can be current before its player exists.
    ASSERT_TRUE(run_until([&] { return player() != nullptr; }, 1.0));
    EXPECT_EQ(player()->position, (Vec2{85, 170}));
}

}  // namespace
}  // namespace story_test
