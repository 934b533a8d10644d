// Runs the chapters of the route through the real game binary, one after the
// other in one user folder, as a player who saved and continued would, and
// reads what each left behind (its state dump and the save file).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_game.h"

namespace route_ch2 {

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

inline fs::path chapter_script(const std::string& name) {
    return fs::path(JIYI_SOURCE_DIR) / "tests/route" / name;
}

// One user folder for the whole route, removed when the run ends.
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

    fs::path user() const { return dir_ / "user"; }
    fs::path file(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

struct ChapterRun {
    RunResult result;
    J dump;  // null when the run wrote none
    J save;  // null when there is no save file
};

// Plays one chapter script from the title screen (no --scene).
inline ChapterRun play_chapter(const RouteFolder& folder, const std::string& script) {
    const fs::path dump = folder.file(fs::path(script).stem().string() + ".json");
    fs::remove(dump);
    ChapterRun run;
    run.result =
        run_game("--headless --seed 1 --user-dir " + folder.user().string() + " --script " +
                 chapter_script(script).string() + " --dump " + dump.string());
    if (fs::exists(dump)) run.dump = J::parse(std::ifstream(dump), nullptr, false);
    const fs::path save = folder.user() / "savedata_jiyi.json";
    if (fs::exists(save)) run.save = J::parse(std::ifstream(save), nullptr, false);
    return run;
}

inline std::vector<int> ints(const J& list) {
    std::vector<int> out;
    if (!list.is_array()) return out;
    for (const auto& v : list)
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// Whether `wanted` appears in `seen` in this order (other ids may lie between).
inline bool in_order(const std::vector<int>& seen, const std::vector<int>& wanted) {
    std::size_t i = 0;
    for (int s : seen)
        if (i < wanted.size() && s == wanted[i]) ++i;
    return i == wanted.size();
}

}  // namespace route_ch2
