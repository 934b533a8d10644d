// The engine must not know the game: no engine file includes a game header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
