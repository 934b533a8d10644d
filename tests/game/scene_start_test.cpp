// Starting the game straight in a level (--scene), as tools and level designers
// do: the level is arrived at as after a scene change, so its title shows, the
// control timer brings the HUD in and the player can step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

TEST(SceneStart, ALevelStartedDirectlyShowsItsTitleThenTheHudAndGivesPlay) {
    struct Case {
        const char* level;
        int id;
    };
    // Neither level opens with a story of its own at a fresh start (level 3's
    // main story waits for progress 2).
    const Case cases[] = {{"Guanqia_2", 2}, {"Guanqia_3", 3}};
    const fs::path dir =
        fs::temp_directory_path() / ("jiyi_scene_start_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path script = dir / "start.txt";
        std::ofstream(script) << "wait 0.5\n"
                              << "dump " << (dir / "title.json").string() << "\n"
                              << "wait 1.5\n"
                              << "screenshot " << (dir / "hud.png").string() << "\n"
                              << "dump " << (dir / "hud.json").string() << "\n"
                              << "press ui_up\nwait 0.3\nrelease ui_up\nwait 0.5\n";
        RunResult r = run_game("--headless --seed 1 --user-dir " + (dir / "user").string() +
                               " --scene scenes/guanqia/" + c.level + " --script " +
                               script.string() + " --dump " + (dir / "end.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        const J title = J::parse(std::ifstream(dir / "title.json"));
        const J hud = J::parse(std::ifstream(dir / "hud.json"));
        const J end = J::parse(std::ifstream(dir / "end.json"));
        EXPECT_EQ(title["id"], c.id);
        EXPECT_EQ(title["MainUi"]["visible"]["ui_panel"], false) << "the HUD waits for the timer";
        // the HUD is in once the control timer has run, and play is the player's
        EXPECT_EQ(hud["MainUi"]["visible"]["ui_panel"], true);
        EXPECT_DOUBLE_EQ(hud["MainUi"]["panel_alpha"].get<double>(), 1.0);
        EXPECT_EQ(hud["PlayerShuju"]["caozuo"], true);
        EXPECT_EQ(hud["player"]["state"], 0);
        EXPECT_TRUE(fs::exists(dir / "hud.png"));
        EXPECT_NE(end["player"]["cell"], hud["player"]["cell"]) << "a step moved the player";
        EXPECT_EQ(end["player"]["state"], 0);
    }
    fs::remove_all(dir);
}

}  // namespace
