// Level 1 played through the real game binary with the scripts designers use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_game.h"

namespace fs = std::filesystem;

TEST(Level1Scenario, TheRouteTheFloorsAndFullExplorationPlayAsScripted) {
    struct Case {
        std::string script;
        int cell_x, cell_y;
        int hp;
        bool explored;
    };
    const Case cases[] = {
        {"level1_walk.txt", -11, -17, 40, false},
        {"level1_floors.txt", -5, -16, 36, false},   // poison once, then the fall
        {"level1_explore.txt", -11, -17, 36, true},  // two poison hits, the berry, 112 cells
    };
    const fs::path dir = fs::temp_directory_path() / ("jiyi_level1_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path dump = dir / "end.json";
        const fs::path script = fs::path(JIYI_SOURCE_DIR) / "tests/scenarios" / c.script;
        RunResult r = run_game("--headless --seed 1 --user-dir " + (dir / "user").string() +
                               " --scene scenes/guanqia/Guanqia_1 --script " + script.string() +
                               " --dump " + dump.string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto j = nlohmann::ordered_json::parse(std::ifstream(dump));
        EXPECT_EQ(j["id"], 1);
        EXPECT_EQ(j["player"]["cell"], nlohmann::ordered_json::array({c.cell_x, c.cell_y}));
        EXPECT_EQ(j["player"]["state"], 0);
        EXPECT_EQ(j["PlayerShuju"]["caozuo"], true);  // every scene on the way gave play back
        EXPECT_EQ(j["PlayerShuju"]["hp"], c.hp);
        EXPECT_EQ(j["level"]["tansuo100"], c.explored);
        // counted once: one entry, one achievement count
        const auto explored_ids =
            c.explored ? nlohmann::ordered_json::array({1}) : nlohmann::ordered_json::array();
        EXPECT_EQ(j["PlayerShuju"]["worldmap_tansuo100"], explored_ids);
        EXPECT_EQ(j["ArchiveShuju"]["map_100"], c.explored ? 1 : 0);
        if (c.explored) {
            EXPECT_EQ(j["level"]["revealed"], j["level"]["total_gezi"]);
        }
    }
    fs::remove_all(dir);
}

namespace {

// The main-layer code of a cell in a dump's "level" section, or -1.
int main_code(const nlohmann::ordered_json& dump, int x, int y) {
    for (const auto& c : dump["level"]["layers"]["tilemap"])
        if (c[0] == x && c[1] == y) return c[2].get<int>();
    return -1;
}

}  // namespace

// The script dumps as it goes, into the folder the game runs in.
TEST(Level1Scenario, FirstRevealHeldDirectionsASightWindowAndARefusedStep) {
    const fs::path dir =
        fs::temp_directory_path() / ("jiyi_level1_steps_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path was = fs::current_path();
    fs::current_path(dir);
    const fs::path script = fs::path(JIYI_SOURCE_DIR) / "tests/scenarios/level1_first_steps.txt";
    RunResult r = run_game("--headless --seed 1 --user-dir " + (dir / "user").string() +
                           " --scene scenes/guanqia/Guanqia_1 --script " + script.string());
    fs::current_path(was);
    ASSERT_EQ(r.status, 0) << r.output;
    auto read = [&](const char* name) {
        return nlohmann::ordered_json::parse(std::ifstream(dir / name));
    };
    using J = nlohmann::ordered_json;

    // Facing DOWN on (0, 0): rows y -1 to 2, three wide; (0, 3) waits.
    const J start = read("first_reveal.json");
    EXPECT_EQ(start["player"]["cell"], J::array({0, 0}));
    EXPECT_EQ(start["player"]["fangxiang"], 3);
    for (int x = -1; x <= 1; ++x) {
        SCOPED_TRACE(x);
        for (int y = -1; y <= 1; ++y) EXPECT_EQ(main_code(start, x, y), 10);
        EXPECT_EQ(main_code(start, x, 2), 3);
    }
    EXPECT_EQ(main_code(start, 0, 3), 11);
    EXPECT_EQ(start["level"]["revealed"], 12);

    // Up and right held together: RIGHT is tried first.
    const J held = read("hold_order.json");
    EXPECT_EQ(held["player"]["cell"], J::array({1, 0}));
    EXPECT_EQ(held["player"]["fangxiang"], 1);

    // A step DOWN from (1, 0) builds three rows ahead of the cell it left.
    const J step = read("sight_window.json");
    EXPECT_EQ(step["player"]["cell"], J::array({1, 1}));
    EXPECT_EQ(main_code(step, 0, 3), 3);
    EXPECT_EQ(step["level"]["revealed"], 13);

    // Right from (1, 1) is the void: no step, no turn.
    const J refused = read("refused.json");
    EXPECT_EQ(refused["player"]["cell"], J::array({1, 1}));
    EXPECT_EQ(refused["player"]["fangxiang"], 3);
    EXPECT_EQ(refused["player"]["state"], 0);
    EXPECT_EQ(refused["level"]["revealed"], 13);
    fs::remove_all(dir);
}
