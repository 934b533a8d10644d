// The game's readers of outside input fed mutants of its own shipped files, and
// seeded random play of every shipped level. A mutant loads or is refused with a
// message naming the file; the save on disk is never changed by a load; after any
// random play and a few seconds of confirm and cancel, the player can act again.
// A failing seed prints what replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>

#include "run_game.h"
#include "state_fixture.h"
#include "support/mutate.h"

using namespace state_test;
using game::Json;

namespace {

std::vector<fs::path> shipped_levels() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(source_data() / "scenes/guanqia"))
        if (e.path().extension() == ".tmj") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// "Guanqia_2001.tmj" -> "scenes/guanqia/Guanqia_2001"
std::string scene_of(const fs::path& map) {
    return "scenes/guanqia/" + map.stem().string();
}

Json dump_of(const fs::path& p) {
    if (!fs::exists(p)) return Json();
    auto j = engine::parse_json(read_file(p), "dump");
    return j.ok() ? *j : Json();
}

}  // namespace

TEST_F(StateTest, MutatedSavesLoadOrAreNoSaveAndStayOnDiskAsTheyWere) {
    const std::string good = read_file(source_data() / "json_data" / "savedata.json");
    for (unsigned seed = 1; seed <= 250; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const std::string mutant = fuzz::mutate(good, true, rng);
        write_file(save_path(), mutant);
        state_test::LogCapture log;
        start();
        if (!js().loaded_save_file()) {
            EXPECT_TRUE(log.has("savedata_jiyi.json"));
        }
        (void)js().saved_level_start();
        EXPECT_EQ(read_file(save_path()), mutant);
        if (HasFatalFailure()) return;
    }
}

TEST_F(StateTest, MutatedTablesAreReadOrRefusedNamingTheTable) {
    game::JsonShuju tables(*files_);
    for (game::Table* t : tables.tables()) {
        SCOPED_TRACE(t->file());
        const std::string text = read_file(source_data() / "json_data" / t->file());
        for (unsigned seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            state_test::LogCapture log;
            const auto problems = t->load_text(fuzz::mutate(text, true, rng));
            for (const auto& p : problems) EXPECT_NE(p.find(t->file()), std::string::npos) << p;
            // Every record is readable whatever the file held.
            for (const auto& [key, rec] : t->data().items()) {
                ASSERT_TRUE(rec.is_object());
                for (const auto& f : t->fields()) EXPECT_TRUE(rec.contains(f.name));
            }
        }
    }
}

// Whole runs of the binary over mutated files: a save continued from the title, a
// table or a level map in a copy of the data folder. One test per kind, so CTest
// runs them side by side.
class MutatedRun : public StateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MutatedRun, TheGameStartsOverTheMutantAndKeepsTheSave) {
    const std::string kind = GetParam();
    const fs::path data = root_ / "data";
    fs::copy(source_data(), data, fs::copy_options::recursive);
    const std::string good_save = read_file(source_data() / "json_data" / "savedata.json");
    const auto levels = shipped_levels();
    const fs::path script = root_ / "s.txt";
    write_file(script, "wait 1.5\ntap ui_queren\nwait 3\ntap ui_up\nwait 0.5\n");
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(kind + " seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::string args =
            "--headless --seed 1 --data " + data.string() + " --user-dir " + user_dir().string();
        fs::path changed;
        std::string original;
        fs::remove(save_path());
        if (kind == "save") {  // through the title's continue
            write_file(save_path(), fuzz::mutate(good_save, true, rng));
            args += " --script " + script.string();
        } else if (kind == "table") {  // then level 1
            std::vector<fs::path> tables;
            for (const auto& e : fs::directory_iterator(data / "json_data"))
                tables.push_back(e.path());
            std::sort(tables.begin(), tables.end());
            changed = tables[rng() % tables.size()];
            args += " --scene scenes/guanqia/Guanqia_1 --seconds 2";
        } else {  // a level map, started
            const fs::path& level = levels[rng() % levels.size()];
            changed = data / "scenes/guanqia" / level.filename();
            args += " --scene " + scene_of(level) + " --seconds 2";
        }
        if (!changed.empty()) {
            original = read_file(changed);
            write_file(changed, fuzz::mutate(original, true, rng));
        }
        const std::string save_before = fs::exists(save_path()) ? read_file(save_path()) : "";
        const RunResult r = run_game(args);
        EXPECT_TRUE(r.status == 0 || r.status == 2) << args << "\n" << r.output;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("AddressSanitizer"), std::string::npos) << r.output;
        if (!save_before.empty()) {
            EXPECT_EQ(read_file(save_path()), save_before);
        }
        if (!changed.empty()) write_file(changed, original);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, MutatedRun, ::testing::Values("save", "table", "map"));

// ---- random play -------------------------------------------------------------------

namespace {

// Every action a player has, with the HUD's ones; the directions weigh most.
const std::vector<std::string>& play_actions() {
    static const std::vector<std::string> a = {
        "ui_up",         "ui_down",   "ui_left",     "ui_right",          "ui_up",
        "ui_down",       "ui_left",   "ui_right",    "ui_queren",         "ui_cancel",
        "ui_skill",      "ui_item",   "ui_map",      "ui_menu",           "ui_minimap",
        "ui_option",     "ui_tag_up", "ui_tag_down", "ui_total_tag_left", "ui_total_tag_right",
        "ui_focus_next", "ui_save",
    };
    return a;
}

std::string random_play(unsigned seed, int actions) {
    std::mt19937 rng(seed);
    std::ostringstream s;
    for (int i = 0; i < actions; ++i) {
        const std::string& a = play_actions()[rng() % play_actions().size()];
        if (rng() % 4 == 0) {
            s << "press " << a << "\nwait " << (0.1 + (rng() % 10) / 10.0) << "\nrelease " << a
              << "\n";
        } else {
            s << "tap " << a << "\nframes " << (1 + rng() % 30) << "\n";
        }
    }
    // Then a player who wants to play on: answers and closes whatever is open.
    for (int i = 0; i < 12; ++i) s << "tap ui_cancel\nwait 0.4\ntap ui_queren\nwait 0.6\n";
    s << "tap ui_cancel\nwait 2\n";
    return s.str();
}

}  // namespace

class RandomPlay : public StateTest, public ::testing::WithParamInterface<std::string> {};

std::vector<std::string> shipped_level_names() {
    std::vector<std::string> out;
    for (const fs::path& p : shipped_levels()) out.push_back(p.stem().string());
    return out;
}

TEST_P(RandomPlay, SeededPlayLeavesThePlayerAbleToAct) {
    const std::string name = GetParam();
    // Random play may choose the options' exit and end the game, as a player may:
    // such a seed checks nothing, and the next one is played instead.
    int checked = 0;
    for (unsigned seed = 1; seed <= 8 && checked < 3; ++seed) {
        const std::string tag = name + " seed " + std::to_string(seed);
        SCOPED_TRACE(tag);
        fs::remove_all(user_dir());
        fs::create_directories(user_dir());
        const std::string play =
            random_play(seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(name)), 250);
        const fs::path script = root_ / "play.txt";
        const fs::path settled = root_ / "settled.json";
        fs::remove(settled);
        // The step test: one try in each direction, a dump after each, so a wall
        // on some sides does not count (and four steps that come back round do).
        std::string steps;
        const char* dirs[] = {"ui_up", "ui_left", "ui_down", "ui_right"};
        for (int d = 0; d < 4; ++d) {
            fs::remove(root_ / ("step" + std::to_string(d) + ".json"));
            steps += std::string("press ") + dirs[d] + "\nwait 0.6\nrelease " + dirs[d] +
                     "\nwait 0.3\ndump " +
                     (root_ / ("step" + std::to_string(d) + ".json")).string() + "\n";
        }
        write_file(script, play + "dump " + settled.string() + "\n" + steps);
        const std::string args = "--headless --seed " + std::to_string(seed) +
                                 " --scene scenes/guanqia/" + name + " --user-dir " +
                                 user_dir().string() + " --script " + script.string();
        const RunResult r = run_game(args);
        const std::string replay =
            "Replay: build/jiyi " + args + "\nwith this script:\n" + read_file(script);
        ASSERT_EQ(r.status, 0) << r.output << "\n" << replay;
        EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output << "\n" << replay;
        const Json s = dump_of(settled);
        std::vector<Json> after;
        for (int d = 0; d < 4; ++d)
            after.push_back(dump_of(root_ / ("step" + std::to_string(d) + ".json")));
        if (!s.is_object() || !after.back().is_object()) continue;  // the player left the game
        // A level change on the way is fine: the check is wherever play ended.
        if (!s.contains("player")) continue;
        ++checked;
        const bool idle = s["player"]["state"] == 0 && s["PlayerShuju"]["caozuo"] == true;
        bool moved = false;
        const Json* before = &s;
        for (const Json& a : after) {
            moved = moved || !a.contains("player") || a["scene"] != (*before)["scene"] ||
                    a["player"]["position"] != (*before)["player"]["position"];
            before = &a;
        }
        EXPECT_TRUE(idle && moved)
            << tag << ": the player cannot act after random play (state " << s["player"]["state"]
            << ", caozuo " << s["PlayerShuju"]["caozuo"] << "). " << replay;
    }
    EXPECT_GT(checked, 0) << "every seed of " << name << " ended the game before its check";
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPlay, ::testing::ValuesIn(shipped_level_names()),
                         [](const auto& info) { return info.param; });
