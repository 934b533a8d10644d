// The level designers' list of object kinds is the game's own output.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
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
    EXPECT_GT(table_rows(r.output).size(), 40u);  // every object family, not an empty table
    std::ifstream doc(std::string(JIYI_SOURCE_DIR) + "/docs/kinds.md");
    std::stringstream shipped;
    shipped << doc.rdbuf();
    EXPECT_EQ(shipped.str(), r.output)
        << "docs/kinds.md is out of date: run build/jiyi --list-kinds > docs/kinds.md";
}

// The designer reads what a value does under its kind: each value described
// there is one the kind has, and every placed kind says what it is.
TEST(KindsReference, EveryPlacedKindIsDescribedWithValuesItReallyHas) {
    const RunResult r = run_game("--list-kinds");
    ASSERT_EQ(r.status, 0) << r.output;
    std::map<std::string, std::string> row_of;
    std::set<std::string> placed;
    for (const std::string& row : table_rows(r.output)) {
        const std::string kind = row.substr(3, row.find('`', 3) - 3);
        row_of[kind] = row;
        if (row.find(" | placed | ") != std::string::npos) placed.insert(kind);
    }
    EXPECT_TRUE(placed.count("Door_white"));
    EXPECT_TRUE(row_of["Normal_ground"].find(" | cell codes | ") != std::string::npos);
    EXPECT_TRUE(row_of["Attack_area"].find(" | by the game | ") != std::string::npos);

    std::istringstream in(r.output);
    std::string kind;
    std::set<std::string> described;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("### `", 0) == 0) {
            kind = line.substr(5, line.find('`', 5) - 5);
            described.insert(kind);
            EXPECT_TRUE(placed.count(kind)) << kind << " is described but not placed";
        } else if (line.rfind("## ", 0) == 0) {
            kind.clear();
        } else if (!kind.empty() && line.rfind("- `", 0) == 0) {
            const std::string value = line.substr(3, line.find('`', 3) - 3);
            if (value == "groups") continue;  // the loader's, not the kind's
            EXPECT_NE(row_of[kind].find("`" + value + "` ("), std::string::npos)
                << kind << " has no value " << value;
        }
    }
    for (const std::string& k : placed)
        EXPECT_TRUE(described.count(k)) << k << " has no description";
}

// A value a kind binds twice is listed once (what a map sets), and values whose
// names begin with an underscore are values a map sets like any other.
TEST(KindsReference, EachKindListsEveryValueItsMapsSetExactlyOnce) {
    const RunResult r = run_game("--list-kinds");
    ASSERT_EQ(r.status, 0) << r.output;
    bool fliph_listed = false;
    for (const std::string& row : table_rows(r.output)) {
        const std::string kind = row.substr(3, row.find('`', 3) - 3);
        SCOPED_TRACE(kind);
        const std::string values = row.substr(row.rfind(" | ") + 3);
        std::set<std::string> seen;
        for (std::size_t at = values.find('`'); at != std::string::npos;) {
            const std::size_t end = values.find('`', at + 1);
            ASSERT_NE(end, std::string::npos);
            EXPECT_TRUE(seen.insert(values.substr(at + 1, end - at - 1)).second)
                << values.substr(at + 1, end - at - 1) << " listed twice";
            at = values.find('`', end + 1);
        }
        if (kind == "screen_item") fliph_listed = seen.count("_fliph") > 0;
    }
    EXPECT_TRUE(fliph_listed) << "the pick-up's _fliph";
}

}  // namespace
