// The headless runner end to end: the real binary, a script, a dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder of its own, which holds its scripts, its dumps and the game's
// user folder, so one test's run leaves nothing for the next.
class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps apart the tests within one process.
        dir_ = fs::temp_directory_path() /
               ("jiyi_runner_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a run that never reached TearDown could
        // still be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the file.
        std::ofstream(p) << text;
        return p;
    }
    std::string common() const { return "--headless --user-dir " + (dir_ / "user").string(); }
    fs::path dir_;
};

}  // namespace

TEST_F(HeadlessRunner, RunsAScriptAndDumpsTheState) {
    fs::path dump = dir_ / "state.json";
    fs::path mid = dir_ / "mid.json";
    fs::path script = write("s.txt", "press ui_right\nwait 0.5\nrelease ui_right\ndump " +
                                         mid.string() + "\nframes 30\n");
    RunResult r =
        run_game(common() + " --seed 7 --script " + script.string() + " --dump " + dump.string());
    // Stops the test here, since parsing a dump that was not written would throw.
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dump);
    auto j = nlohmann::ordered_json::parse(in);
    EXPECT_TRUE(j.contains("scene"));
    EXPECT_TRUE(j.contains("tree"));
    EXPECT_EQ(j["tree"]["name"], "root");
    auto m = nlohmann::ordered_json::parse(std::ifstream(mid));
    // mid-way dump after 1 start frame + 0.5 s; the end dump 30 frames later
    EXPECT_NEAR(m["time"].get<double>(), 31.0 / 60.0, 1e-9);
    EXPECT_NEAR(j["time"].get<double>(), 61.0 / 60.0, 1e-9);
}

TEST_F(HeadlessRunner, BadOptionsAndScriptLinesExitWithStatusTwo) {
    struct Case {
        std::string args;
        std::string needle;
    };
    fs::path bad = write("bad.txt", "wait 0.1\npress ui_fly\n");
    // Each needle ties the message to its cause. For example, ":2:" is the line of bad.txt holding
    // the unknown action, after a valid first line, and the 30-digit seed is too large for a
    // 64-bit integer.
    const Case cases[] = {
        {"--bogus", "unknown option"},
        {"--pos 12", "--pos"},
        {"--seconds abc", "--seconds"},
        {"--seed 123456789012345678901234567890", "--seed"},
        {"--script " + bad.string(), ":2:"},
        {"--script " + (dir_ / "missing.txt").string(), "cannot read"},
        {"--scene scenes/nowhere", "nowhere"},
        {"--data " + (dir_ / "no_data").string(), "--data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = run_game(common() + " " + c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.needle), std::string::npos) << r.output;
    }
}

namespace {
// Depth-first search of the dumped tree for a node with that name.
const nlohmann::ordered_json* find_dumped(const nlohmann::ordered_json& node,
                                          const std::string& name) {
    // The result points into the caller's document, which must outlive it. The default "" lets a
    // node without a name be passed over instead of throwing.
    if (node.value("name", "") == name) return &node;
    // Indexing a const json object with a missing key is undefined, so leaves have to be ruled out
    // first.
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (auto* f = find_dumped(c, name)) return f;
    return nullptr;
}
}  // namespace

TEST_F(HeadlessRunner, SceneAndPositionOptionsAreHonouredAndASeedRepeatsExactly) {
    fs::path script = write("s.txt", "tap ui_down\nframes 20\ntap ui_left\nwait 0.6\n");
    auto run = [&](const std::string& name) {
        fs::path dump = dir_ / name;
        RunResult r = run_game(common() +
                               " --scene scenes/guanqia/Guanqia_1 --pos 85,85 --seed 11"
                               " --script " +
                               script.string() + " --dump " + dump.string());
        // ASSERT_EQ returns without a value, which a lambda returning a string cannot do, so a
        // failed run is only recorded here.
        EXPECT_EQ(r.status, 0) << r.output;
        // Binary mode keeps the bytes as written, making the comparison below an exact one.
        std::ifstream in(dump, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = run("a.json");
    const std::string second = run("b.json");
    // Two runs that wrote no dump would both give an empty string and pass as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    auto j = nlohmann::ordered_json::parse(first);
    EXPECT_EQ(j["scene"], "scenes/guanqia/Guanqia_1");
    EXPECT_EQ(j["id"], 1);
    // One start frame, one for each tap, the 20 frames, and 0.6 s at 60 frames a second, which is
    // 36: 59 in all.
    EXPECT_EQ(j["frame"], 1 + 1 + 20 + 1 + 36);

    // Without input the player stays where --pos put it.
    fs::path still = dir_ / "still.json";
    RunResult r = run_game(common() +
                           " --scene scenes/guanqia/Guanqia_1 --pos 85,85"
                           " --seconds 0.1 --dump " +
                           still.string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto s = nlohmann::ordered_json::parse(std::ifstream(still));
    ASSERT_TRUE(s.contains("player"));
    EXPECT_EQ(s["player"]["position"], nlohmann::ordered_json::array({85.0, 85.0}));

    const auto* level = find_dumped(j["tree"], "Guanqia_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["kind"], "Guanqia_1");
    EXPECT_TRUE((*level)["visible"].get<bool>());
    EXPECT_TRUE(level->contains("position"));
    // Group membership reaches the dump (the world tick walks these groups).
    bool grouped = false;
    // Walks the level's subtree with pointers into j, so nothing is copied. The loop ends at the
    // first node with a non-empty group list, before a later node could reset the flag.
    std::vector<const nlohmann::ordered_json*> stack{level};
    while (!stack.empty() && !grouped) {
        const auto* n = stack.back();
        stack.pop_back();
        grouped = n->contains("groups") && !(*n)["groups"].empty();
        if (n->contains("children"))
            for (const auto& c : (*n)["children"]) stack.push_back(&c);
    }
    EXPECT_TRUE(grouped);
}
