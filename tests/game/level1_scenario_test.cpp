// Level 1 played through the real game binary with the scripts designers use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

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
        {"level1_floors.txt", -5, -16, 36, false},    // poison once, then the fall
        {"level1_explore.txt", -11, -17, 32, true},   // two poison hits, 108 of 108 cells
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
        EXPECT_EQ(j["PlayerShuju"]["hp"], c.hp);
        EXPECT_EQ(j["level"]["tansuo100"], c.explored);
        if (c.explored) {
            EXPECT_EQ(j["level"]["revealed"], j["level"]["total_gezi"]);
        }
    }
    fs::remove_all(dir);
}
