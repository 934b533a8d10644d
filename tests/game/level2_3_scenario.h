// Shared by the level 2 and level 3 scenario tests: runs a level headless with a
// script and reads what the run left behind.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace level_scenario {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

struct LevelRun {
    RunResult result;
    J dump;
};

// Plays `script` (under tests/scenarios) from `scene`, with `extra` options;
// with `save`, over a user folder holding that save record.
inline LevelRun play(const std::string& scene, const std::string& script,
                     const std::string& extra = "", const J& save = J()) {
    const fs::path dir = fs::temp_directory_path() / ("jiyi_" + fs::path(script).stem().string() +
                                                      "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dump = dir / "end.json";
    const fs::path file = fs::path(JIYI_SOURCE_DIR) / "tests/scenarios" / script;
    if (!save.is_null()) {
        fs::create_directories(dir / "user");
        std::ofstream(dir / "user" / "savedata_jiyi.json") << save.dump() << "\n";
    }
    LevelRun run;
    run.result =
        run_game("--headless --seed 1 --user-dir " + (dir / "user").string() + " --scene " + scene +
                 " " + extra + " --script " + file.string() + " --dump " + dump.string());
    if (fs::exists(dump)) run.dump = J::parse(std::ifstream(dump));
    fs::remove_all(dir);
    return run;
}

// Lines of the log naming the level (the loader names its file, the level driver
// its kind and id): a map that loads cleanly leaves none.
inline std::vector<std::string> map_complaints(const std::string& log, const std::string& map) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(map) != std::string::npos) out.push_back(line);
    return out;
}

// Kind of every child of the level's object layer, by node name.
inline std::map<std::string, std::string> placed(const J& node) {
    std::map<std::string, std::string> out;
    if (node.value("name", "") == "jiguan_sort") {
        for (const auto& c : node.value("children", J::array()))
            out[c["name"].get<std::string>()] = c["kind"].get<std::string>();
        return out;
    }
    for (const auto& c : node.value("children", J::array())) {
        auto found = placed(c);
        if (!found.empty()) return found;
    }
    return out;
}

// How many monsters of each table id the dump lists.
inline std::map<int, int> monsters_by_id(const J& dump) {
    std::map<int, int> out;
    for (const auto& m : dump["monsters"]) ++out[m["id"].get<int>()];
    return out;
}

inline bool story_recorded(const J& dump, int story) {
    for (const auto& s : dump["PlayerShuju"]["juqing_savegroup"])
        if (s == story) return true;
    return false;
}

}  // namespace level_scenario
