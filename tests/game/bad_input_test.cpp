// Outside input with values that parse but cannot be honoured: out-of-range
// numbers in a save, saved places off the level's floor, oversized files. Each is
// refused or mended with a message naming the file and the field, and the file
// on disk stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "run_game.h"
#include "state_fixture.h"

using namespace state_test;
using game::Json;

namespace {

// Reads the shipped default save afresh on each call, so a test may alter its copy freely. The
// parse result is used unchecked, so a file that does not parse is a broken setup.
Json default_record() {
    return *engine::parse_json(read_file(source_data() / "json_data" / "savedata.json"),
                               "savedata.json");
}

// Keeps just the message of each problem, in the order the check reports them. An empty list means
// the record is good.
std::vector<std::string> problems_of(const Json& record) {
    std::vector<std::string> out;
    for (const auto& p : game::check_save_record(record)) out.push_back(p.message);
    return out;
}

}  // namespace

// Each case changes one thing in a default record that is otherwise good, then looks for the bound
// in the message.
TEST(SaveBounds, NumbersBeyondWhatTheirUseCanHoldMakeTheSaveBrokenAndSayTheBound) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string message;  // empty: the record stays good
    };
    const Case cases[] = {
        {"a bow discount that would overflow the cost",
         [](Json& r) { r["tf_skill1_mp_int"] = std::numeric_limits<int>::min(); },
         "field \"tf_skill1_mp_int\": expected an integer from 0 to 1000"},
        {"a negative bow discount would make casts cost more than they show",
         [](Json& r) { r["tf_skill1_mp_int"] = -5; }, "from 0 to 1000"},
        {"an attack that overflows with a buff", [](Json& r) { r["atk"] = 2000000000; },
         "field \"atk\": expected an integer from -1000000 to 1000000"},
        {"no health", [](Json& r) { r["maxhp"] = 0; },
         "field \"maxhp\": expected an integer from 1"},
        {"a huge backstab factor", [](Json& r) { r["tf_beici"] = 1e300; },
         "field \"tf_beici\": expected a number from 0 to 1000"},
        {"a currency beyond the bound", [](Json& r) { r["money_tianfu"] = 2000000000; },
         "field \"money_tianfu\": expected an integer from -1000000000 to 1000000000"},
        {"more items than any table holds",
         [](Json& r) {
             // Adds 10001 keys, "10000" to "20000". The default record already holds 8 others,
             // which is why the message counts 10009.
             for (int i = 0; i < 10001; ++i)
                 r["save_item_dictionary"][std::to_string(10000 + i)] = 1;
         },
         "field \"save_item_dictionary\": expected at most 10000 entries, got 10009"},
        {"a place far off the grid is mended by the level, not refused",
         [](Json& r) {
             // The record check lets this through because the level mends the place when it loads;
             // SavedPlaceTest below covers that half.
             r["saveload_zuobiao"] = Json::array({3, 1e300, -1e300});
         },
         ""},
        {"a large but real discount", [](Json& r) { r["tf_skill1_mp_int"] = 12; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record per case, so one case's damage cannot reach the next.
        Json r = default_record();
        c.change(r);
        const auto problems = problems_of(r);
        if (c.message.empty()) {
            // The streamed front() is evaluated only when the expectation fails, which is when the
            // list has an element.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // Exactly one problem: a bad field must not set off complaints about others. The assert
        // also guards the index below.
        ASSERT_EQ(problems.size(), 1u);
        // The expected text is a part of the message, so a case may name the field and the bound
        // or the bound alone.
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }
}

TEST(TableBounds, ARealBeyondTheIntegersReadsAsTheFallbackNotAnOverflow) {
    const Json rec = {{"big", 1e300}, {"small", -1e300}, {"fine", 2.75}};
    // Converting a double outside the range of int is undefined in C++, so json_int must test the
    // range first and give the fallback. In-range reals lose their fraction: 2.75 reads as 2.
    EXPECT_EQ(game::json_int(rec, "big", -1), -1);
    EXPECT_EQ(game::json_int(rec, "small", -1), -1);
    EXPECT_EQ(game::json_int(rec, "fine", -1), 2);
}

// A save continued from the title whose place the level cannot honour.
class SavedPlaceTest : public StateTest {
protected:
    // What one run left behind: its exit status and output, the final dump, and whether any try
    // moved the player. dump stays null if the game wrote none.
    struct Continued {
        RunResult run;
        Json dump;
        bool moved = false;  // some step took the player off the start
    };
    // Continues `record` from the title, then tries a step in each direction.
    Continued continue_with(const Json& record) {
        // The save must be on disk before the game starts, as the run is a separate process and
        // reads it from the user folder.
        write_file(save_path(), engine::dump_json_line(record) + "\n");
        const fs::path dump = root_ / "dump.json";
        const fs::path before = root_ / "before.json";
        // The script confirms on the title, gives the level time to load and dumps the state
        // before any step. That first dump shows where the player was put.
        std::string script = "wait 1.5\ntap ui_queren\nwait 4\ndump " + before.string() + "\n";
        // A dump after a try in each direction: some side of the start is open.
        for (const char* d : {"ui_up", "ui_right", "ui_down", "ui_left"})
            script += std::string("press ") + d + "\nwait 0.6\nrelease " + d + "\nwait 0.2\ndump " +
                      (root_ / (std::string(d) + ".json")).string() + "\n";
        write_file(root_ / "s.txt", script);
        Continued c;
        // The test sees the run only through its output, its exit status and the dump files it
        // wrote.
        c.run = run_game("--headless --seed 1 --user-dir " + user_dir().string() + " --script " +
                         (root_ / "s.txt").string() + " --dump " + dump.string());
        // Checked first because a run that failed may have written no dump; the caller then
        // reports the run's output.
        if (fs::exists(dump)) c.dump = *engine::parse_json(read_file(dump), "dump");
        if (fs::exists(before)) before_ = *engine::parse_json(read_file(before), "before");
        c.moved = false;
        for (const char* d : {"ui_up", "ui_right", "ui_down", "ui_left"}) {
            const fs::path p = root_ / (std::string(d) + ".json");
            if (!fs::exists(p)) continue;
            const Json j = *engine::parse_json(read_file(p), "step");
            // Each try is compared with the starting cell, not with the try before it, so a step
            // up that the step down later undoes still counts as movement.
            c.moved = c.moved || j["player"]["cell"] != before_["player"]["cell"];
        }
        return c;
    }
    // State at the start of the latest run, before the script moved the player. The final dump
    // cannot show the starting cell.
    Json before_;
};
TEST_F(SavedPlaceTest, APlaceOnNoFloorStartsAtTheLevelsStartAndThePlayerCanWalk) {
    struct Case {
        Json place;
        std::string message;
    };
    // A place is the level's id followed by two coordinates. The first two cases hit no cell,
    // while the third hits the entry cell but misses its centre at 0, 42.5 by 10 and 3.
    const Case cases[] = {
        {Json::array({3, -99999.0, -99999.0}), "lies on no floor cell of this level"},
        {Json::array({3, 1e300, -1e300}), "lies on no floor cell of this level"},
        // Beside the entry cell's centre: the same cell, set on its centre.
        {Json::array({3, 10.0, 45.5}), "is not the centre of a cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place.dump());
        Json r = default_record();
        r["saveload_zuobiao"] = c.place;
        // The same bytes that continue_with() writes, kept to compare with the file after the run.
        const std::string saved = engine::dump_json_line(r) + "\n";
        const Continued run = continue_with(r);
        ASSERT_EQ(run.run.status, 0) << run.run.output;
        ASSERT_TRUE(run.dump.is_object()) << run.run.output;
        // The level from the save is still the one loaded; a bad position does not send the player
        // elsewhere.
        EXPECT_EQ(run.dump["id"], 3);
        EXPECT_NE(run.run.output.find(c.message), std::string::npos) << run.run.output;
        // The message must name both the file and the field, so that a player can find the value.
        EXPECT_NE(run.run.output.find("savedata_jiyi.json: field \"saveload_zuobiao\""),
                  std::string::npos)
            << run.run.output;
        // The level's entry cell, on its centre, and the rest of the save is kept.
        EXPECT_EQ(before_["player"]["cell"], Json::array({0, 0}));
        EXPECT_EQ(before_["player"]["position"], Json::array({0.0, 42.5}));
        // Health comes from the save, which shows that the place alone was replaced and not the
        // whole record.
        EXPECT_EQ(before_["PlayerShuju"]["max_hp"], r["maxhp"]);
        // Mending happens in memory: the save file must be byte for byte what was written before
        // the run.
        EXPECT_EQ(read_file(save_path()), saved);
        // And the player is not stuck there.
        EXPECT_TRUE(run.moved) << run.run.output;
        // The player ends in state 0 after the last key is released, so the steps leave no action
        // hanging.
        EXPECT_EQ(run.dump["player"]["state"], 0);
    }
}

TEST_F(SavedPlaceTest, TemporariesOfAnInterruptedSaveAreClearedAtStart) {
    // Named like a temporary of the save file, with a process number and a counter as the suffix,
    // and filled with JSON that breaks off, as an interrupted write would leave it.
    const fs::path stale = user_dir() / ".savedata_jiyi.json.tmp-999999999-3";
    write_file(stale, "{\"half\":");
    write_file(save_path(), engine::dump_json_line(default_record()) + "\n");
    // A very short run is enough, because the clearing happens at start.
    const RunResult r = run_game("--headless --seconds 0.1 --user-dir " + user_dir().string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(stale));
    // The clearing must take the temporary and leave the save beside it alone.
    EXPECT_TRUE(fs::exists(save_path()));
}

TEST(HeadlessOptions, PlacesAndRunLengthsBeyondAnyLevelAreBadOptions) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("jiyi_opts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        std::string args;
        std::string needle;
    };
    // Besides values that are too large, the cases cover spellings a lenient number parser might
    // accept, such as hexadecimal and a leading plus.
    const Case cases[] = {
        {"--pos 1e300,1e300", "--pos"},           {"--pos 0x10,0", "--pos"},
        {"--seconds 1e9", "--seconds"},           {"--seconds +3", "--seconds"},
        {"--script " + dir.string(), "--script"},  // a folder, not a script
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r =
            run_game("--headless --user-dir " + (dir / "user").string() + " " + c.args);
        // Status 2 marks a bad option, and the output must name the option at fault.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.needle), std::string::npos) << r.output;
    }
    // The checks in the loop are EXPECT, which do not leave the test, so the folder is removed
    // even when a case fails.
    fs::remove_all(dir);
}
