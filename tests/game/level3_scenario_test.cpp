// Level 3 (Hunters' Camp) played through the real game binary.
#include <gtest/gtest.h>

#include "level2_3_scenario.h"

using namespace level_scenario;

namespace {

// The main-layer code of a cell in a dump's "level" section, or -1.
int main_code(const J& dump, int x, int y) {
    // Each entry is a triple [x, y, code], so the search compares the first two numbers and
    // returns the third. A cell with no entry gives -1, which is also what the level driver's
    // get_cell answers for an empty cell, so a bridge cell that was never filled fails as -1
    // against 3.
    for (const auto& c : dump["level"]["layers"]["tilemap"])
        if (c[0] == x && c[1] == y) return c[2].get<int>();
    return -1;
}

}  // namespace

TEST(Level3Scenario, TheMapLoadsCleanlyAndTheCampLeadsOverTheGateToTheFirstDoor) {
    LevelRun run = play("scenes/guanqia/Guanqia_3", "level3_camp.txt");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(map_complaints(run.result.output, "Guanqia_3"), std::vector<std::string>{})
        << run.result.output;
    const J& j = run.dump;
    EXPECT_EQ(j["id"], 3);
    EXPECT_EQ(j["player"]["cell"], J::array({6, -14}));
    EXPECT_EQ(j["player"]["state"], 2);  // the door tutorial holds it
    EXPECT_EQ(j["PlayerShuju"]["save_item_dictionary"]["1"], 2);
    EXPECT_TRUE(story_recorded(j, 6));
    EXPECT_TRUE(story_recorded(j, 42));
    EXPECT_EQ(j["level"]["total_gezi"], 136);

    // placed turns the scene tree into a map from object name to kind. The test can then ask for a
    // few objects by name and leave the rest of the tree open.
    const auto objects = placed(j["tree"]);
    const std::map<std::string, std::string> expected = {
        {"player", "Player"},
        {"S", "jiguan_save"},
        {"T6", "movie_obj"},
        {"T42", "movie_obj"},
        {"old_hunter", "npc"},
        {"rabbit_girl", "npc"},
        {"red_key", "screen_item"},
        {"white_door", "Door_white"},
        {"red_door", "Door_white"},
        {"plate_41", "jiguan_caita"},
        {"chest_card_4", "jiguan_baoxiang"},
        {"chest_601", "jiguan_baoxiang"},
        {"chest_gate", "jinzhi_juqing"},
        {"P4", "chuansong"},
        {"P2", "chuansong"},
        {"pangolin", "FOE_chuanshanjia"},
        {"npc_alis_first", "npc_alis_first"},
    };
    for (const auto& [name, kind] : expected) {
        SCOPED_TRACE(name);
        // The lookup has to be asserted first, because at() throws on a missing name. The assert
        // ends the test with the traced name instead.
        ASSERT_TRUE(objects.count(name));
        EXPECT_EQ(objects.at(name), kind);
    }
    EXPECT_FALSE(objects.count("white_key_1"));  // taken
    // The whole map is compared, so a monster with a third id fails the test just as a wrong count
    // does: three of id 2 and one of id 5.
    EXPECT_EQ(monsters_by_id(j), (std::map<int, int>{{2, 3}, {5, 1}}));
}

TEST(Level3Scenario, BehindTheWhiteDoorTheRedKeyThePlatesBridgeAndTheRedDoorLeadToTheChestYard) {
    // With half-cells of 85 by 42.5, the point (1955, -170) is the centre of cell (9, -14): 85 *
    // 23 = 1955 across, and 42.5 * -5 + 42.5 = -170 down.
    LevelRun run = play("scenes/guanqia/Guanqia_3", "level3_exit.txt", "--pos 1955,-170");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(map_complaints(run.result.output, "Guanqia_3"), std::vector<std::string>{})
        << run.result.output;
    const J& j = run.dump;
    EXPECT_EQ(j["player"]["cell"], J::array({9, -7}));
    EXPECT_EQ(j["player"]["state"], 0);
    EXPECT_EQ(j["PlayerShuju"]["save_item_dictionary"]["2"], 0);  // spent on the red door
    EXPECT_EQ(main_code(j, 9, -11), 3);
    EXPECT_EQ(main_code(j, 9, -10), 3);
}

TEST(Level3Scenario, TheStoreRoomsMechanismDoorOpensWithAWhiteKey) {
    LevelRun run = play("scenes/guanqia/Guanqia_3", "level3_store.txt", "--pos 935,-680");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const J& j = run.dump;
    EXPECT_EQ(j["player"]["cell"], J::array({-6, -12}));
    EXPECT_EQ(j["player"]["state"], 0);
    EXPECT_EQ(j["PlayerShuju"]["save_item_dictionary"]["1"], 0);
    // Comparing the whole layer shows that it holds a single cell and that this cell has changed
    // to 3, the code a mechanism cell keeps once its door is built.
    EXPECT_EQ(j["level"]["layers"]["tile_jiguan"], J::array({J::array({-4, -12, 3})}));
    const auto objects = placed(j["tree"]);
    EXPECT_FALSE(objects.count("store_currency"));
    EXPECT_TRUE(objects.count("store_berry"));
}

// The chest gate counts the chests of group "jinzhi_baoxiang": shut ones turn the
// player back, open ones let it by.
TEST(Level3Scenario, TheChestGateHoldsThePlayerUntilBothChestsAreOpen) {
    struct Case {
        const char* script;
        std::vector<int> cell;
        bool chests_open;
    };
    // Both runs start from the centre of cell (9, -8) and differ in the script alone. With shut
    // chests the player ends at (9, -6); with open ones it gets two cells further, to (9, -4).
    for (const Case& c : {Case{"level3_chest_gate.txt", {9, -6}, false},
                          Case{"level3_chests.txt", {9, -4}, true}}) {
        SCOPED_TRACE(c.script);
        LevelRun run = play("scenes/guanqia/Guanqia_3", c.script, "--pos 1445,85");
        ASSERT_EQ(run.result.status, 0) << run.result.output;
        const J& j = run.dump;
        EXPECT_EQ(j["player"]["cell"], J(c.cell));
        EXPECT_EQ(j["player"]["state"], 0);
        EXPECT_EQ(j["PlayerShuju"]["caozuo"], true);
        const J& owned = j["PlayerShuju"]["own_tianfu"];
        // Comparing contains() with the flag tests both directions: the card and item 601 must be
        // there after the chests were opened, and must be absent when they stayed shut.
        EXPECT_EQ(owned.contains("4"), c.chests_open);
        EXPECT_EQ(j["PlayerShuju"]["save_item_dictionary"].contains("601"), c.chests_open);
    }
}
