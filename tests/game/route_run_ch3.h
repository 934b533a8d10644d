// Runs chapters of the route through the real game binary, one after another, in
// one user folder, as a player who saves and continues would.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_game.h"

namespace route_ch3 {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

inline fs::path route_script(const std::string& name) {
    return fs::path(JIYI_SOURCE_DIR) / "tests/route" / name;
}

struct Chapter {
    RunResult result;
    J dump;  // null when the run wrote none
    J save;  // the save file after the run; null when there is none
};

// A user folder for one whole route, emptied on creation and on destruction.
class RouteFolder {
public:
    explicit RouteFolder(const std::string& tag)
        : dir_(fs::temp_directory_path() /
               ("jiyi_route_" + tag + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "user");
    }
    ~RouteFolder() { fs::remove_all(dir_); }
    RouteFolder(const RouteFolder&) = delete;
    RouteFolder& operator=(const RouteFolder&) = delete;

    // Plays tests/route/<script> from the title screen.
    Chapter play(const std::string& script) const {
        const fs::path dump = dir_ / (fs::path(script).stem().string() + ".json");
        fs::remove(dump);
        Chapter c;
        c.result =
            run_game("--headless --seed 1 --user-dir " + (dir_ / "user").string() + " --script " +
                     route_script(script).string() + " --dump " + dump.string());
        if (fs::exists(dump)) c.dump = J::parse(std::ifstream(dump), nullptr, false);
        const fs::path save = dir_ / "user" / "savedata_jiyi.json";
        if (fs::exists(save)) c.save = J::parse(std::ifstream(save), nullptr, false);
        return c;
    }

private:
    fs::path dir_;
};

}  // namespace route_ch3
