// The level designers' list of object kinds is the game's own output.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

std::vector<std::string> table_rows(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("| `", 0) == 0) rows.push_back(line);
    return rows;
}

TEST(KindsReference, TheShippedListMatchesWhatTheGamePrints) {
    const RunResult r = run_game("--list-kinds");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> printed = table_rows(r.output);
    EXPECT_GT(printed.size(), 40u);  // every object family, not an empty table
    std::ifstream doc(std::string(JIYI_SOURCE_DIR) + "/docs/kinds.md");
    std::stringstream shipped;
    shipped << doc.rdbuf();
    EXPECT_EQ(table_rows(shipped.str()), printed)
        << "docs/kinds.md is out of date: run build/jiyi --list-kinds > docs/kinds.md";
}

}  // namespace
