// The engine must not know the game: no engine file includes a game header.
// Inside the game, state lies below the level, and the level below its objects,
// the menus and the story; menus and story meet only through the registry, and
// what both need (cards, blur, tutorial give-back) sits in the shared kit `ui`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {
// True for lines like `#include "game/..."` or `# include <game/...>`.
bool includes_game_header(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
    return line.compare(i + 1, 5, "game/") == 0;
}

// The header of a `#include "game/..."` line without its "game/", or "".
std::string included_game_header(const std::string& line) {
    if (!includes_game_header(line)) return {};
    const std::size_t from = line.find("game/") + 5;
    const std::size_t to = line.find_first_of("\">", from);
    return to == std::string::npos ? std::string() : line.substr(from, to - from);
}

// The layer of a path below game/: its first folder, the level's objects taken as one.
std::string layer_of(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    if (top == "monsters" || top == "combat") return "objects";
    return top;
}

// Which layers each layer may include. app starts everything and sees all.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"state", {"state"}},
    {"level", {"state", "level"}},
    {"ui", {"state", "level", "ui"}},
    {"objects", {"state", "level", "ui", "objects"}},
    {"menus", {"state", "level", "ui", "menus"}},
    {"story", {"state", "level", "ui", "objects", "story"}},
    {"app", {"state", "level", "ui", "objects", "menus", "story", "app"}},
};

// Today's includes against the direction, by file. The list may only shrink: an
// entry whose include is gone fails too, so that it is struck off.
const std::set<std::pair<std::string, std::string>> kExceptions = {
    {"level/corner_notice.cpp", "ui/screen_kit.h"},
    {"objects/pickups/screen_item.cpp", "app/picture_icons.h"},
    {"level/Guanqia_1.cpp", "objects/object_model.h"},
    {"level/Ground/Ground_duchi.cpp", "combat/hit_exchange.h"},
    {"level/player_step.cpp", "monsters/Monster.h"},
    {"level/player_step.cpp", "objects/object_model.h"},
    {"level/Shiye_script.cpp", "objects/object_model.h"},
    {"level/xiushi/Xiushi_SL_Fushi.cpp", "objects/object_model.h"},
    {"level/xiushi/xiushi_drop.cpp", "objects/object_model.h"},
    {"story/worlds/ui_demo_thanks.cpp", "menus/screens/denglu.h"},
    {"story/worlds/ui_demo_thanks.cpp", "menus/screens/play_time_service.h"},
};
}  // namespace

TEST(Layering, NoEngineFileIncludesAGameHeader) {
    namespace fs = std::filesystem;
    const fs::path engine_dir = fs::path(JIYI_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engine_dir));
    for (const auto& entry : fs::recursive_directory_iterator(engine_dir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            EXPECT_FALSE(includes_game_header(line))
                << entry.path().string() << ":" << n << ": " << line;
        }
    }
}

TEST(Layering, GameLayersIncludeOnlyDownwardsBesideTheListedExceptions) {
    namespace fs = std::filesystem;
    const fs::path game_dir = fs::path(JIYI_SOURCE_DIR) / "game";
    ASSERT_TRUE(fs::is_directory(game_dir));
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& entry : fs::recursive_directory_iterator(game_dir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string file = fs::relative(entry.path(), game_dir).generic_string();
        if (file.find('/') == std::string::npos) continue;  // main.cpp starts the app
        const std::string from = layer_of(file);
        auto allowed = kAllowed.find(from);
        ASSERT_NE(allowed, kAllowed.end()) << "game/" << file << ": folder has no layer";
        // registration goes through the app's registry, from every layer
        const bool registers = entry.path().filename().string().rfind("register_", 0) == 0;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string header = included_game_header(line);
            if (header.empty()) continue;
            const std::string to = layer_of(header);
            if (allowed->second.count(to) || (registers && header == "app/app.h")) continue;
            if (kExceptions.count({file, header})) {
                seen.insert({file, header});
                continue;
            }
            ADD_FAILURE() << "game/" << file << " (" << from << ") includes game/" << header << " ("
                          << to << ")";
        }
    }
    for (const auto& e : kExceptions)
        EXPECT_TRUE(seen.count(e)) << "listed exception is gone, strike it off: game/" << e.first
                                   << " -> game/" << e.second;
}
