// route_run: the scripted playthrough. Plays the chapter scripts of tests/route/
// through the real game binary, one after another in one user folder, each from
// the title screen: the first chooses the new game, each later one continues from
// the save the chapter before wrote, as a player who saved and continued would.
//
// What a caller must know:
// - A Route owns a fresh temporary folder; the game runs inside it, so a script's
//   own `dump FILE` lands there too. The folder goes when the Route does.
// - When the test has failed by the time the Route goes, every chapter's command
//   line and full game output are printed, so the failing run can be replayed.
// - Tests that need the chapters before theirs play them first in the same Route;
//   ctest runs each test in its own process, so nothing is shared between tests:
//     route::Route r("ch2");
//     if (!route::has_script("ch1_waking.txt")) GTEST_SKIP() << "no chapter 1";
//     ASSERT_TRUE(r.play("ch1_waking.txt"));
//     ASSERT_TRUE(r.play("ch2_rabbit_snake.txt"));
//     route::expect_chapter_end(r.last(), {...});
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_game.h"

namespace route {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

inline fs::path script_dir() {
    return fs::path(JIYI_SOURCE_DIR) / "tests/route";
}

inline bool has_script(const std::string& name) {
    return fs::exists(script_dir() / name);
}

struct Chapter {
    std::string script;
    std::string command;
    RunResult run;
    Json dump;  // the state when the game quit
    Json save;  // savedata_jiyi.json as the chapter left it (null when there is none)
};

class Route {
public:
    explicit Route(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("jiyi_route_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "user");
    }
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;
    ~Route() {
        if (::testing::Test::HasFailure())
            for (const Chapter& c : chapters_)
                std::printf("---- %s (exit %d)\n$ %s\n%s\n", c.script.c_str(), c.run.status,
                            c.command.c_str(), c.run.output.c_str());
        fs::remove_all(dir_);
    }

    // Plays one chapter script from the title screen; fails, naming the exit
    // status, when the game ends badly or writes no dump.
    ::testing::AssertionResult play(const std::string& script) {
        Chapter c;
        c.script = script;
        const fs::path dump = dir_ / (fs::path(script).stem().string() + ".json");
        fs::remove(dump);
        c.command = "cd " + dir_.string() + " && " + std::string(JIYI_BINARY) +
                    " --headless --user-dir " + (dir_ / "user").string() + " --seed 1 --script " +
                    (script_dir() / script).string() + " --dump " + dump.string();
        c.run = run_command(c.command);
        std::ifstream in(dump);
        if (in) c.dump = Json::parse(in, nullptr, false);
        std::ifstream saved(dir_ / "user" / "savedata_jiyi.json");
        if (saved) c.save = Json::parse(saved, nullptr, false);
        chapters_.push_back(std::move(c));
        const Chapter& done = chapters_.back();
        if (done.run.status != 0)
            return ::testing::AssertionFailure()
                   << script << ": the game ended with status " << done.run.status;
        if (!done.dump.is_object())
            return ::testing::AssertionFailure() << script << ": no state dump written";
        return ::testing::AssertionSuccess();
    }

    const Chapter& last() const { return chapters_.back(); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    std::vector<Chapter> chapters_;
};

// What a chapter leaves behind, checked from its state dump and the save file:
// the scene it ends in, the player able to act, progress, the main quest, the
// stories started in the run, the items it hands out, and the save agreeing.
struct ChapterEnd {
    std::string scene;
    int main_jindu;
    int quest_zhuid;
    Json stories_started;
    Json items;             // save_item_dictionary entries that must be 1
    int money_tianfu = -1;  // -1: not checked
    // side quests handed in (main quests are claimed through quest_zhuid alone)
    Json quests_done = Json::array();
};

inline void expect_chapter_end(const route::Chapter& c, const ChapterEnd& want) {
    SCOPED_TRACE(c.script);
    const Json& d = c.dump;
    EXPECT_EQ(d["scene"], want.scene);
    // the player can act: idle, action on
    EXPECT_EQ(d["player"]["state"], 0);
    EXPECT_EQ(d["PlayerShuju"]["caozuo"], true);
    EXPECT_EQ(d["PlayerShuju"]["main_jindu"], want.main_jindu);
    EXPECT_EQ(d["PlayerShuju"]["quest_zhuid"], want.quest_zhuid);
    EXPECT_EQ(d["stories_started"], want.stories_started);
    EXPECT_EQ(d["Quest"]["quest_done"], want.quests_done);
    if (want.money_tianfu >= 0) {
        EXPECT_EQ(d["PlayerShuju"]["money_tianfu"], want.money_tianfu);
    }
    for (const auto& [id, n] : want.items.items()) {
        SCOPED_TRACE("item " + id);
        EXPECT_EQ(d["PlayerShuju"]["save_item_dictionary"][id], n);
    }
    // the save button wrote what the dump shows, so the next chapter continues here
    ASSERT_TRUE(c.save.is_object()) << "no save file after " << c.script;
    const Json& s = c.save;
    EXPECT_EQ(s["saveload_zuobiao"][0], d["id"]);  // saved in the level it ends in
    EXPECT_EQ(s["playershuju_main_juqing"], want.main_jindu);
    EXPECT_EQ(s["quest_zhuid"], want.quest_zhuid);
    EXPECT_EQ(s["save_item_dictionary"], d["PlayerShuju"]["save_item_dictionary"]);
    EXPECT_EQ(s["money_tianfu"], d["PlayerShuju"]["money_tianfu"]);
}

}  // namespace route
