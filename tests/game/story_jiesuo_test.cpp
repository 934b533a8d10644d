// The feature-unlock cutscenes on a running level with the HUD: what each
// unlocks and writes, which raisers end their steps, and how they give back.
#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "game/level/main_ui.h"
#include "game/objects/object_model.h"
#include "story_fixture.h"

namespace story_test {
namespace {

using game::Json;
using player_test::FakeObject;

class JiesuoTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        start();
        // Installed after start(), since the HUD goes into the tree of the running level.
        hud = game::install_main_ui(tree());
        ASSERT_NE(hud, nullptr);
        frames(1);
    }
    // Runs until the cutscene has gone, pressing the button of every card that
    // comes up (after its appear) on the way.
    bool play_through(double max_s = 20.0) {
        // The condition is also what does the pressing: it runs again and again while time
        // advances, and clicks a card once its own caozuo property is on. Cards with names other
        // than these three, such as the save card, must be pressed by the test. The result is
        // false if the time runs out.
        return run_until(
            [&] {
                if (engine::Node* s = story())
                    for (const char* card : {"yindao_xinjian", "cangbaotu", "jiesuo_cbt"})
                        if (engine::Node* c = s->find_child(card);
                            c && c->get_property("caozuo")->as_bool())
                            press_button(*c);
                // Checked after the pressing, so a cutscene that has already gone ends the wait at
                // once.
                return story() == nullptr;
            },
            max_s);
    }
    FakeObject* place_object(const std::string& group, std::map<std::string, Value> values) {
        FakeObject* o = place({-20, -20}, "probe", std::move(values), {}, false);
        o->add_to_group(group);
        return o;
    }
    // Counts every notice since the test began, so a test with several rows must subtract an
    // earlier count.
    int notices() { return made(Player::ui_tishi_scene); }
    game::MainUi* hud = nullptr;
};

TEST_F(JiesuoTest, MinimapCutscenesShowTheMinimapEvenIfItWasSwitchedOff) {
    struct Case {
        int story;
        int progress;  // raised by
        int notice;    // 8 or none
        bool archive;  // achievements unlocked too
    };
    // Story 32 is the odd one out: main_jindu goes from 3 to 4, one notice is made and the
    // achievements are unlocked as well.
    const Case cases[] = {{34, 0, 0, false}, {33, 0, 0, false}, {32, 1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Everything the cutscene should switch on is switched off for each row, because the row
        // before has left it on.
        ps().set_jiesuo_smallmap(false);
        hud->set_onoff_smallmap(false);
        ps().set_jiesuo_archive(false);
        ps().main_jindu = 3;
        ps().caozuo = false;  // the starter's: these endings leave it
        level()->ui_tishi_on = false;
        const int notices_before = notices();
        ASSERT_NE(start_story(c.story), nullptr);
        ASSERT_TRUE(play_through());
        EXPECT_TRUE(ps().jiesuo_smallmap());
        EXPECT_TRUE(hud->onoff_smallmap());
        EXPECT_EQ(ps().jiesuo_archive(), c.archive);
        EXPECT_EQ(ps().main_jindu, 3 + c.progress);
        EXPECT_EQ(notices() - notices_before, c.notice);
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ(ps().story_id, 0);
        EXPECT_EQ(player()->state, Player::DAIJI);
        // Each row's cutscene makes its own box, so the last record is the one that belongs to
        // this row.
        EXPECT_EQ(boxes.back()->opened, 2);
    }
}

TEST_F(JiesuoTest, WorldMapIsUnlockedWhenItsCardEnds) {
    ASSERT_NE(start_story(35), nullptr);
    ASSERT_TRUE(run_until([&] { return boxes[0]->opened == 1; }, 1.0));
    // The first dialogue has ended and the map is still locked, so the unlock can't be part of the
    // cutscene's start.
    EXPECT_FALSE(ps().jiesuo_worldmap());
    ASSERT_TRUE(play_through());
    EXPECT_TRUE(ps().jiesuo_worldmap());
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(JiesuoTest, AchievementsUnlockBeforeTheirCardClosesAndTheCloseGivesActionBack) {
    ps().caozuo = false;
    level()->main_story = 36;
    engine::Node* m = start_story(36);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(run_until([&] { return ps().jiesuo_archive(); }, 15.0));
    EXPECT_EQ(boxes[0]->opened, 4);
    // A press this early must be refused, which the next lines show by finding the cutscene still
    // there a frame later.
    press_button(*m);  // the card "1" is still coming up
    frames(1);
    ASSERT_NE(story(), nullptr);
    seconds(1.0);
    // The same button after 61 frames, when the card has finished coming up; now the cutscene ends
    // within half a second.
    press_button(*m);
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 0.5));
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_EQ(notices(), 1);
}

TEST_F(JiesuoTest, HiddenPointEndsItsStepOnlyWhenItHasBroughtTheCameraBack) {
    ps().caozuo = false;
    // A decoy in the same group with a different screen_id. It must stay at chushi 0, which shows
    // that the cutscene picks its point by id and not by group alone.
    FakeObject* other = place_object(
        "obj_chuansong",
        {{"screen_id", Value(501)}, {"chushi", Value(0)}, {"monitoring", Value(false)}});
    FakeObject* point = place_object(
        "obj_chuansong",
        {{"screen_id", Value(502)}, {"chushi", Value(0)}, {"monitoring", Value(false)}});
    // Gives the point a position of its own, so that the camera's x of 600 proves it went to this
    // point.
    point->position = {600, -300};
    ASSERT_NE(start_story(37), nullptr);
    ASSERT_TRUE(run_until([&] { return point->get("chushi") == 1; }, 15.0));
    EXPECT_EQ(player()->fangxiang, Player::LEFT);
    EXPECT_NEAR(player()->camera->global_position().x, 600, 1e-6);
    EXPECT_EQ(other->get("chushi"), 0);
    ASSERT_EQ(level()->obj_chuansongdian.size(), 1u);
    EXPECT_FALSE(point->values["monitoring"].as_bool(true)) << "switched on a frame later";
    frames(1);
    EXPECT_TRUE(point->values["monitoring"].as_bool());
    // Nothing raises the story during these two seconds, so the dialogue count has to stay at 3.
    seconds(2.0);
    EXPECT_EQ(boxes[0]->opened, 3) << "waits for the point";
    game::GridObject::advance_cutscene(tree());  // the point's camera came back
    ASSERT_TRUE(play_through());
    EXPECT_EQ(boxes[0]->opened, 4);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(ps().jiesuo_archive());
    EXPECT_EQ(notices(), 0);
}

TEST_F(JiesuoTest, TreasureMapsAreGivenUnsolvedEvenWhenAlreadySolved) {
    (*ps().cbt_group)["1"] = Json::array({1, 1});
    (*ps().cbt_group)["3"] = Json::array({3, 1});
    ps().caozuo = false;
    ASSERT_NE(start_story(38), nullptr);
    ASSERT_TRUE(play_through());
    // The pair holds the map's number and its solved mark: [1, 1] must come back as [1, 0].
    EXPECT_EQ((*ps().cbt_group)["1"], Json::array({1, 0}));
    EXPECT_TRUE(ps().caozuo) << "map 1 gives back with action on";

    ps().caozuo = false;
    // Both objects share the group and the screen_id, so only the order in which they were placed
    // tells them apart.
    FakeObject* target =
        place_object("jiguan_skill1", {{"screen_id", Value(6)}, {"kaiqi", Value(0)}});
    FakeObject* second =
        place_object("jiguan_skill1", {{"screen_id", Value(6)}, {"kaiqi", Value(0)}});
    ASSERT_NE(start_story(40), nullptr);
    ASSERT_TRUE(play_through());
    EXPECT_EQ((*ps().cbt_group)["3"], Json::array({3, 0}));
    EXPECT_EQ(target->get("kaiqi"), 4);
    EXPECT_EQ(second->get("kaiqi"), 0) << "only the first target is armed";
    ASSERT_NE(level()->jiguan_skill1_group.find("6"), nullptr);
    // The new state is also kept on the level, under the screen_id as a string key, and must match
    // the value written to the object.
    EXPECT_EQ(*level()->jiguan_skill1_group.find("6"), 4);
    EXPECT_FALSE(ps().caozuo) << "the gravestone gives back without action on";
    // Covers both stories of this test, so the first one made no notice.
    EXPECT_EQ(notices(), 1);  // notice 3
}

TEST_F(JiesuoTest, HandbookCutsceneRunsThroughTheMenuTutorialToTheSaveCard) {
    ps().main_jindu = 2;
    level()->main_story = 39;
    engine::Node* m = start_story(39);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(run_until([&] { return m->find_child("Yindao_book") != nullptr; }, 15.0));
    EXPECT_TRUE(ps().jiesuo_book) << "handed over before the card";
    EXPECT_EQ(boxes[0]->opened, 3);
    engine::Node* card = m->find_child("Yindao_book");
    seconds(0.5);
    press_button(*card);
    // Gives the page time to turn, because Btn_totalui is pressed on the second page.
    seconds(1.0);
    press_button(*card, "Btn_totalui");
    ASSERT_EQ(menus.size(), 1u);
    seconds(1.0);
    // Without a raise the script must not move on, even after a further second.
    EXPECT_EQ(boxes[0]->opened, 3) << "waits for the tutorial menu";
    // The recorded menu never closes by itself, so the raise that its closing would cause is made
    // here.
    game::raise_running_story(tree());  // the tutorial menu closes
    ASSERT_TRUE(run_until([&] { return m->find_child("yindao_savegame") != nullptr; }, 3.0));
    EXPECT_EQ(boxes[0]->opened, 4);
    EXPECT_NEAR(player()->camera->global_position().x, 425, 1e-6);
    engine::Node* save = m->find_child("yindao_savegame");
    seconds(0.5);
    press_button(*save);
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 1.0));
    // Started at 2, so the whole cutscene, save card included, adds progress exactly once.
    EXPECT_EQ(ps().main_jindu, 3);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_TRUE(ps().caozuo);
}

}  // namespace
}  // namespace story_test
