// The encounter cutscenes: where their camera goes, what breaks, what the
// statues' own raises do, and how they give back.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_player.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

// An archer statue as the cutscene sees it; `unmarked` raises the running story
// when its gem ends, as a statue that the breaker switch did not mark does.
class Statue : public engine::Node2D {
public:
    explicit Statue(bool unmarked) : Node2D("statue") {
        anim = add_new_child<engine::AnimationPlayer>("animationplayer");
        anim->add_animation("cuihui", 0.5);
        gem = add_new_child<engine::SkeletonPlayer>("drogon_baoshi");
        gem->add_animation("newAnimation", 0.8);
        if (unmarked)
            gem->animation_completed.connect(life(), [this](const std::string&) {
                // The tree is looked up when the gem ends, since the statue is not yet in a tree
                // while its constructor runs.
                game::raise_running_story(*tree());
            });
    }
    engine::AnimationPlayer* anim;
    engine::SkeletonPlayer* gem;
};

class EncounterTest : public ScenesTest {
protected:
    Statue* statue(const char* group, bool unmarked = false) {
        // The level owns the statue; the pointer handed back is for looking at it.
        auto* s = static_cast<Statue*>(
            level()->jiguan_sort->add_child(std::make_unique<Statue>(unmarked)));
        s->add_to_group(group);
        return s;
    }
};

// The break goes row by row: first the killer statues, then the archers, each with the camera over
// them. After that come the box, the return to the player and one step of progress.
TEST_F(EncounterTest, StatueBreakVisitsBothRowsNotifiesAndRaisesProgress) {
    Statue* killer = statue("FOE_kill_xiaobai");
    Statue* archer = statue("FOE_gong_duilie");
    ps().main_jindu = 14;
    // Cleared first, so that the notice of this cutscene can be counted.
    level()->ui_tishi_on = false;
    // The count runs over the whole test, so the check further down compares against this starting
    // value.
    const int notices = made(Player::ui_tishi_scene);
    player()->add_child(tree().registry().instance(game::movie_FOE_cuihui_scene));

    ASSERT_TRUE(run_until([&] { return killer->anim->is_playing(); }, 3.0));
    EXPECT_TRUE(camera_at({1790, -545}));
    EXPECT_TRUE(killer->gem->is_playing("newAnimation"));
    // At this speed the 0.8 s animation takes 1 s.
    EXPECT_DOUBLE_EQ(killer->gem->speed, 0.8);
    // The second row has to wait for its own camera visit.
    EXPECT_FALSE(archer->anim->is_playing());
    EXPECT_EQ(made(Player::ui_tishi_scene) - notices, 1);

    ASSERT_TRUE(run_until([&] { return archer->anim->is_playing(); }, 6.0));
    EXPECT_TRUE(camera_at({3160, 690}));
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 8.0));
    EXPECT_EQ(boxes.back()->opened, 1);
    EXPECT_TRUE(camera_on_player());
    EXPECT_EQ(ps().main_jindu, 15);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

// The statue's own raise reaches the running story while it is still at the first row. The story
// then ends without opening its box, yet progress goes to 15 and the player is given back.
TEST_F(EncounterTest, UnmarkedStatueEndsTheStatueBreakEarly) {
    statue("FOE_kill_xiaobai", true);
    ps().main_jindu = 14;
    player()->add_child(tree().registry().instance(game::movie_FOE_cuihui_scene));
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 4.0));  // the gem ends at 2.8 s
    EXPECT_EQ(boxes.back()->opened, 0);
    EXPECT_EQ(ps().main_jindu, 15);
    EXPECT_EQ(player()->state, Player::DAIJI);
    // Long enough for the second row and the box to have come up, had the visit gone on.
    seconds(8);  // the abandoned visit of the rows does nothing more
    EXPECT_EQ(boxes.back()->opened, 0);
}

// The steps are timed and do not depend on a statue being there. With both groups empty the story
// is still running after 4 s and ends later with the usual progress.
TEST_F(EncounterTest, EmptyStatueGroupsStillRunTheirTimers) {
    ps().main_jindu = 14;
    player()->add_child(tree().registry().instance(game::movie_FOE_cuihui_scene));
    seconds(4.0);
    EXPECT_NE(story(), nullptr);
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 8.0));
    EXPECT_EQ(ps().main_jindu, 15);
}

// The camera goes to three places in turn, the first two with a box. Progress stays at 7 and
// caozuo stays false, so this story changes neither.
TEST_F(EncounterTest, ArcherCountdownMovesThreeTimesAndKeepsProgress) {
    ps().main_jindu = 7;
    ps().caozuo = false;
    ASSERT_NE(start_story(27), nullptr);
    // boxes may still be empty in the first frames, and back() on an empty list is undefined, so
    // that is checked first.
    ASSERT_TRUE(run_until([&] { return !boxes.empty() && boxes.back()->opened == 1; }, 1.0));
    EXPECT_TRUE(camera_at({1620, -630}));
    ASSERT_TRUE(run_until([&] { return boxes.back()->opened == 2; }, 2.0));
    EXPECT_TRUE(camera_at({1790, -545}));
    ASSERT_TRUE(run_until([&] { return camera_at({2465, -210}); }, 3.0));
    EXPECT_NE(story(), nullptr);  // the timer runs
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 3.0));
    EXPECT_TRUE(camera_on_player());
    EXPECT_EQ(ps().main_jindu, 7);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

// The story allows time for a camera move even when there is nothing to move, so both passes have
// to show the same timing.
TEST_F(EncounterTest, FirstWildcatPausesEvenWithTheCameraOnThePlayer) {
    for (bool camera_away : {true, false}) {
        SCOPED_TRACE(camera_away);
        if (camera_away) player()->camera->set_global_position(at({500, 500}));
        // The box of the first pass stays in the list with opened at 1. Comparing sizes keeps it
        // from being taken for the box of the second pass.
        const size_t before = boxes.size();
        ASSERT_NE(start_story(28), nullptr);
        seconds(1.3);
        // At 1.3 s a camera that began away has not arrived yet; at 1.7 s it has, and the box is
        // still closed.
        EXPECT_EQ(camera_on_player(), !camera_away);
        EXPECT_EQ(boxes.size() > before ? boxes.back()->opened : 0, 0);
        seconds(0.4);
        EXPECT_TRUE(camera_on_player());
        EXPECT_EQ(boxes.back()->opened, 0);
        ASSERT_TRUE(run_until([&] { return story_gone(); }, 2.0));
        EXPECT_EQ(boxes.back()->opened, 1);
        EXPECT_EQ(player()->state, Player::DAIJI);
    }
}

}  // namespace
}  // namespace scenes_test
