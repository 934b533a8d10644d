// The tutorial scenes, started by their story ids on a running level: their
// dialogues, moves and cards in order, presses refused until the card is up,
// and the tutorial give-back (action on, main story cleared, blur off).
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "story_fixture.h"

namespace story_test {
namespace {

class YindaoTest : public StoryTest {
protected:
    // Runs until the tutorial has gone.
    bool gone() {
        return run_until([&] { return story() == nullptr; }, 1.0);
    }
    // What every tutorial leaves behind.
    void expect_given_back(int main_jindu) {
        EXPECT_EQ(story(), nullptr);
        EXPECT_EQ(ps().story_id, 0);
        EXPECT_TRUE(ps().caozuo);
        EXPECT_EQ(level()->main_story, 0);
        EXPECT_EQ(player()->state, Player::DAIJI);
        EXPECT_FALSE(blur());
        EXPECT_EQ(ps().main_jindu, main_jindu);
        EXPECT_GE(sounds(game::card_sound), 2) << "opening and closing";
    }
    // A press while the card still appears is refused; one after it closes.
    void press_refused_then_accepted(engine::Node& on) {
        press_button(on);
        frames(1);
        ASSERT_NE(story(), nullptr);
        seconds(0.5);
        press_button(on);
        ASSERT_TRUE(gone());
    }
    void lock_as_a_stele_does() {
        ps().caozuo = false;
        level()->main_story = 44;
    }
};

TEST_F(YindaoTest, AttackTutorialShowsItsOwnCardAndGivesBackOnThePress) {
    start();
    lock_as_a_stele_does();
    engine::Node* t = start_story(41);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(blur());
    EXPECT_TRUE(boxes.empty()) << "the attack tutorial has no dialogue";
    press_refused_then_accepted(*t);
    expect_given_back(0);
}

TEST_F(YindaoTest, DoorTutorialMovesTheCameraToTheDoorThenShowsTheDoorCard) {
    start();
    lock_as_a_stele_does();
    engine::Node* t = start_story(42);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dialog_id, 14200);
    EXPECT_EQ(boxes[0]->maxdialog_group, 2);
    frames(20);
    EXPECT_EQ(boxes[0]->opened, 0) << "the first dialogue waits 0.5 s";
    ASSERT_TRUE(run_until([&] { return boxes[0]->opened == 1; }, 1.0));
    // the camera goes to the door while nothing else shows
    ASSERT_TRUE(run_until([&] { return boxes[0]->opened == 2; }, 3.0));
    const Vec2 cam = player()->camera->global_position();
    EXPECT_NEAR(cam.x, 1870, 1e-6);
    EXPECT_NEAR(cam.y, -245, 1e-6);
    ASSERT_TRUE(run_until(
        [&] { return find("yindao_door") != nullptr && t->find_child("yindao_door"); }, 1.0));
    EXPECT_TRUE(blur());
    EXPECT_NEAR(player()->camera->global_position().x, player()->global_position().x, 1e-6)
        << "camera home comes with the card";
    press_refused_then_accepted(*t);
    expect_given_back(0);
}

TEST_F(YindaoTest, SnakeTutorialIsClosedByItsCardWhichFreesBoth) {
    start();
    lock_as_a_stele_does();
    engine::Node* t = start_story(43);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(run_until([&] { return t->find_child("yindao_she") != nullptr; }, 1.0));
    EXPECT_EQ(boxes[0]->opened, 1);
    EXPECT_TRUE(blur());
    engine::Node* card = t->find_child("yindao_she");
    press_button(*card);  // while "chuxian" plays
    frames(1);
    ASSERT_NE(story(), nullptr);
    EXPECT_FALSE(ps().caozuo);
    seconds(0.5);
    emit_press(*card);
    emit_press(*card);  // one press is taken
    ASSERT_TRUE(gone());
    expect_given_back(0);
    EXPECT_EQ(find("yindao_she"), nullptr);
}

TEST_F(YindaoTest, SnakeTutorialWithoutItsCardStillGivesPlayBack) {
    start();
    tree().registry().register_scene(game::yindao_she_scene, [] { return nullptr; });
    lock_as_a_stele_does();
    start_story(43);
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 1.0));
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(blur());
}

TEST_F(YindaoTest, WaterOrbTutorialNeedsTwoPressesAndIgnoresOneDuringThePageTurn) {
    start();
    lock_as_a_stele_does();
    auto scene = tree().registry().instance(game::yindao_shuilingzhu_scene);
    ASSERT_NE(scene, nullptr);
    engine::Node* t =
        level()->add_child(std::move(scene));  // the orb cutscene adds it to the level
    EXPECT_TRUE(blur());
    EXPECT_EQ(t->get_property("jindu")->as_int(), 1);
    seconds(0.5);
    press_button(*t);
    EXPECT_EQ(t->get_property("jindu")->as_int(), 2);
    EXPECT_FALSE(t->get_property("caozuo")->as_bool(true));
    press_refused_then_accepted(*t);
    expect_given_back(0);
    EXPECT_GE(sounds(game::card_sound), 3);
}

TEST_F(YindaoTest, SuitTutorialDressesThePlayerInSuit2AndRaisesProgressTwice) {
    start();
    ps().set_now_suit(3);
    ps().main_jindu = 5;
    level()->main_story = 44;
    lay_floor();
    engine::Node* t = start_story(44);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dialog_id, 14400);
    EXPECT_EQ(boxes[0]->maxdialog_group, 4);
    // 1 dialogue, 2 walk to the keeper and dialogue
    ASSERT_TRUE(run_until([&] { return boxes[0]->opened == 2; }, 2.0));
    EXPECT_NEAR(player()->position.x, 170, 1e-6);
    EXPECT_NEAR(player()->position.y, -212.5, 1e-6);
    EXPECT_EQ(player()->fangxiang, Player::DOWN);
    // 3 the flash: the suit changes half a second in, then the zoom in
    ASSERT_TRUE(run_until([&] { return sounds("audio/jiguan/jiguan_shanbai.mp3") == 1; }, 1.0));
    EXPECT_EQ(ps().now_suit(), 3);
    ASSERT_TRUE(run_until([&] { return ps().now_suit() == 2; }, 0.6));
    ASSERT_TRUE(run_until([&] { return boxes[0]->opened == 3; }, 4.0));
    EXPECT_NEAR(player()->camera->zoom.x, 0.6, 1e-6);
    // 4 the suit card; the zoom goes back while it shows
    ASSERT_TRUE(run_until([&] { return t->find_child("yindao_suit") != nullptr; }, 1.0));
    EXPECT_TRUE(blur());
    seconds(1.1);
    EXPECT_NEAR(player()->camera->zoom.x, 1.0, 1e-6);
    press_button(*t->find_child("yindao_suit"));
    EXPECT_FALSE(blur()) << "the suit card switches the blur off";
    // 5 dialogue, 6 the shop card and the first raise
    ASSERT_TRUE(run_until([&] { return t->find_child("yindao_cp") != nullptr; }, 1.0));
    EXPECT_EQ(boxes[0]->opened, 4);
    EXPECT_EQ(ps().main_jindu, 6);
    EXPECT_TRUE(blur());
    press_button(*t, "Button");  // the shop card is still appearing
    frames(1);
    ASSERT_NE(story(), nullptr);
    seconds(0.5);
    press_button(*t, "Button");
    ASSERT_TRUE(gone());
    expect_given_back(7);
    EXPECT_EQ(ps().now_suit(), 2);
    EXPECT_EQ(ps().suit_atk, 2);  // suit 2 in force, none of suit 3 left
    EXPECT_EQ(ps().suit_def, 0);
    EXPECT_EQ(ps().suit_sskill1, 1);
}

}  // namespace
}  // namespace story_test
