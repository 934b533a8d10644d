// The engine must not know the game: no engine file includes a game header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

TEST(Layering, NoEngineFileIncludesAGameHeader) {
    namespace fs = std::filesystem;
    const fs::path engine_dir = fs::path(JIYI_SOURCE_DIR) / "engine";
    ASSERT_TRUE(fs::is_directory(engine_dir));
    const std::regex game_include(R"(#\s*include\s*[<"]game/)");
    for (const auto& entry : fs::recursive_directory_iterator(engine_dir)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            EXPECT_FALSE(std::regex_search(line, game_include))
                << entry.path().string() << ":" << n << ": " << line;
        }
    }
}
