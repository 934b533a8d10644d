// Level 2 (Black Rabbit Trail) played through the real game binary.
#include <gtest/gtest.h>

#include <algorithm>

#include "level2_3_scenario.h"

using namespace level_scenario;

TEST(Level2Scenario, TheMapLoadsCleanlyAndTheTrailLeadsOverBothTriggersAndRoundEveryLane) {
    LevelRun run = play("scenes/guanqia/Guanqia_2", "level2_walk.txt");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(map_complaints(run.result.output, "Guanqia_2"), std::vector<std::string>{})
        << run.result.output;
    // the snake scene finds each of its four actors
    EXPECT_EQ(run.result.output.find("no actor in group"), std::string::npos) << run.result.output;
    const J& j = run.dump;
    EXPECT_EQ(j["id"], 2);
    EXPECT_EQ(j["player"]["cell"], J::array({0, -20}));
    EXPECT_EQ(j["player"]["state"], 0);
    // the trail never asks for a hit: every lane can be walked round
    EXPECT_EQ(j["PlayerShuju"]["hp"], j["PlayerShuju"]["max_hp"]);
    EXPECT_TRUE(story_recorded(j, 3));
    EXPECT_TRUE(story_recorded(j, 4));
    EXPECT_EQ(j["PlayerShuju"]["main_jindu"], 1);  // the snake scene's one raise
    EXPECT_EQ(j["level"]["total_gezi"], 83);

    const auto objects = placed(j["tree"]);
    const std::map<std::string, std::string> expected = {
        {"player", "Player"},
        {"T3", "movie_obj"},
        {"T4", "movie_obj"},
        {"stele", "yindao_heitu"},
        {"altar", "jiguan_ctlmonster"},
        {"letter", "screen_item"},
        {"grass", "jinzhi_cao"},
        {"stone_1", "Stone"},
        {"stone_2", "Stone"},
        {"P3", "chuansong"},
    };
    for (const auto& [name, kind] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(objects.count(name));
        EXPECT_EQ(objects.at(name), kind);
    }
    // the prologue's actors leave with their scene
    for (const char* actor :
         {"npc_start_youling", "npc_heitu", "npc_ordlieren_one", "npc_she_attack"})
        EXPECT_FALSE(objects.count(actor)) << actor;
    // three green snakes, the striped snake, two hedgehogs
    EXPECT_EQ(monsters_by_id(j), (std::map<int, int>{{2, 2}, {3, 3}, {4, 1}}));
}

// The node of that name anywhere under `node`, or null.
static const J* find_node(const J& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    const auto children = node.find("children");  // the dump's own nodes, not copies
    if (children == node.end()) return nullptr;
    for (const auto& c : *children)
        if (const J* found = find_node(c, name)) return found;
    return nullptr;
}

TEST(Level2Scenario, TheBlockingGrassStandsFromTheStartWhereTheRescueFindsIt) {
    LevelRun run = play("scenes/guanqia/Guanqia_2", "level2_first_look.txt");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    const J* grass = find_node(run.dump["tree"], "grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ((*grass)["kind"], "jinzhi_cao");
    EXPECT_NE(std::find((*grass)["groups"].begin(), (*grass)["groups"].end(), "jinzhi_cao"),
              (*grass)["groups"].end());
    const J* picture = find_node(*grass, "Sprite");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ((*picture)["visible"], true) << "seen from afar, not dropped in on approach";
}

TEST(Level2Scenario, LevelOnesWestNubLeadsOntoLevelTwosEntryCell) {
    // (510, -1147.5) is the centre of (-11, -17), beside P->2 on (-12, -17)
    LevelRun run = play("scenes/guanqia/Guanqia_1", "level2_arrival.txt", "--pos 510,-1147.5");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(map_complaints(run.result.output, "Guanqia_2"), std::vector<std::string>{})
        << run.result.output;
    EXPECT_EQ(run.dump["scene"], "scenes/guanqia/Guanqia_2");
    EXPECT_EQ(run.dump["id"], 2);
    EXPECT_EQ(run.dump["player"]["cell"], J::array({0, 0}));
}

TEST(Level2Scenario, PointThreeMarksItsWorldMapRoadAndBothExits) {
    // (1700, -807.5) is the centre of (0, -20), before P->3 on (0, -21)
    LevelRun run = play("scenes/guanqia/Guanqia_2", "level2_exit.txt", "--pos 1700,-807.5");
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    EXPECT_EQ(run.dump["scene"], "scenes/guanqia/Guanqia_3") << run.result.output;
    const J& ps = run.dump["PlayerShuju"];
    EXPECT_EQ(ps["worldmap_lianxian"], J::array({2}));
    EXPECT_EQ(ps["worldmap_info"], J::parse(R"({"2": [21], "3": [22]})"));
}
