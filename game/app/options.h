// Command-line options of the game binary. Stable: tests and tools rely on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct Options {
    bool headless = false;
    std::string data_dir;   // empty: the installed or source data/ folder
    std::string user_dir;   // empty: $XDG_DATA_HOME/jiyi or ~/.local/share/jiyi
    std::string scene;      // empty: the normal start
    std::optional<engine::Vec2> pos;
    uint64_t seed = 1;
    std::optional<double> seconds;
    std::string script;
    std::string dump;
    std::string font;
    int fps = 0;  // 0: no cap beyond vsync
    bool fullscreen = false;
    bool verbose = false;
    bool help = false;
    bool list_kinds = false;  // print the level object kinds and their values, then quit
};

// Parses argv; on a bad option returns nothing and sets `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error);

const char* usage_text();

}  // namespace game
