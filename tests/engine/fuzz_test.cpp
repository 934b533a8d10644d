// Seeded mutation loops over the engine's readers of outside input: JSON, the
// text form of values, BBCode, headless scripts and level maps. Every mutant is
// either read or refused with a message; none may crash, hang or trip the
// sanitizers. A failing seed is printed so it replays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/headless/script.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text_form.h"
#include "engine/tiled/tiled_map.h"
#include "engine/ui/bbcode.h"
#include "support/mutate.h"

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string and no error, which
// in the save test below matches neither save and so fails there.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The path is fixed when the test is built, so the shipped data is found whatever directory the
// test is run from.
fs::path source_root() {
    return fs::path(JIYI_SOURCE_DIR);
}

// Runs `body` on `count` mutants of `seed_text`, each from its own seed.
template <class Body>
void each_mutant(const std::string& seed_text, bool is_json, int count, unsigned base_seed,
                 Body body) {
    for (int i = 0; i < count; ++i) {
        // Every mutant gets a generator of its own, so a reported seed rebuilds that one mutant
        // without running those before it. With a base of 1000 and a count of 400 the seeds are
        // 1000 to 1399.
        const unsigned seed = base_seed + static_cast<unsigned>(i);
        std::mt19937 rng(seed);
        const std::string mutant = fuzz::mutate(seed_text, is_json, rng);
        SCOPED_TRACE("seed " + std::to_string(seed));
        body(mutant);
        // Stops after a failed ASSERT in the body; failed EXPECTs let the loop go on.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

TEST(Fuzz, TextFormBbcodeAndScriptsReadOrRefuseEveryMutant) {
    const std::vector<std::string> text_seeds = {"(127.5, -42.5)", "[1, 2, (3, 4), \"x\"]",
                                                 "{\"a\": [true, null], \"(1, 2)\": 3}",
                                                 "Color(0.1, 0.2, 0.3, 1)", "\"中文\\n\""};
    for (const auto& t : text_seeds)
        each_mutant(t, false, 400, 1000, [](const std::string& m) {
            auto v = engine::parse_text(m);
            // A value that was read is also written back, so that to_text meets the odd values
            // mutation produces.
            if (v.ok()) {
                (void)engine::to_text(*v);
            } else {
                EXPECT_FALSE(v.error().empty());
            }
        });

    const std::string markup =
        "[b]粗体[/b] [color=#ff8800]橙[/color] [i]斜[/i] [center]中[/center] plain [url=x]链[/url]";
    // parse_bbcode has no way to refuse its input, so there is no result to check: only a crash, a
    // hang or a sanitizer report can fail here.
    each_mutant(markup, false, 1500, 2000, [](const std::string& m) {
        const engine::RichText r = engine::parse_bbcode(m);
        (void)r;
    });

    // Stands in for the game's action list. With just two known names, a changed action name can
    // be refused as unknown.
    auto is_action = [](const std::string& a) { return a == "ui_up" || a == "ui_queren"; };
    const std::string script =
        "press ui_up\nwait 0.5\nrelease ui_up\ntap ui_queren\nframes 3\n"
        "dump a.json\nscreenshot b.png\nquit\n";
    each_mutant(script, false, 1500, 3000, [&](const std::string& m) {
        engine::ScriptError err;
        auto parsed = engine::parse_script(m, is_action, &err);
        if (!parsed) {
            // Lines are counted from 1, so a refusal that names no line would show up as 0.
            EXPECT_GT(err.line, 0);
            EXPECT_FALSE(err.message.empty());
        } else {
            // A mutant may still be a valid script, but its waits and frame counts must stay in
            // range: a "wait 0.5" changed into a negative or huge number must not come through as
            // such.
            for (const auto& c : *parsed) {
                EXPECT_GE(c.seconds, 0.0);
                EXPECT_LE(c.seconds, engine::max_run_seconds);
                EXPECT_GE(c.frames, 0);
            }
        }
    });
}

TEST(Fuzz, ShippedMapsAndTablesReadOrRefuseEveryMutantNamingTheFile) {
    const engine::Files files(source_root() / "data", fs::temp_directory_path());
    std::vector<fs::path> maps;
    for (const auto& e : fs::directory_iterator(source_root() / "data/scenes/guanqia"))
        if (e.path().extension() == ".tmj") maps.push_back(e.path());
    // Directory order is unspecified; sorting makes each run take the maps in the same order.
    std::sort(maps.begin(), maps.end());
    // Without this, a moved or empty map folder would pass with nothing tested.
    ASSERT_FALSE(maps.empty());
    for (const fs::path& map : maps) {
        SCOPED_TRACE(map.filename().string());
        const std::string rel = "scenes/guanqia/" + map.filename().string();
        // The mutant is passed as text under the real map's name, so the file on disk is left
        // alone.
        each_mutant(slurp(map), true, 150, 4000, [&](const std::string& m) {
            auto parsed = engine::parse_tiled_map(files, rel, m);
            if (!parsed.ok()) {
                EXPECT_NE(parsed.error().find(map.filename().string()), std::string::npos)
                    << parsed.error();
            }
        });
    }
    for (const auto& e : fs::directory_iterator(source_root() / "data/json_data")) {
        SCOPED_TRACE(e.path().filename().string());
        const std::string name = e.path().filename().string();
        each_mutant(slurp(e.path()), true, 60, 5000, [&](const std::string& m) {
            auto parsed = engine::parse_json(m, name);
            if (!parsed.ok()) {
                // rfind at position 0 is a prefix test: the message must begin with the table's
                // name, not just contain it.
                EXPECT_EQ(parsed.error().rfind(name + ": ", 0), 0u) << parsed.error();
            }
        });
    }
}

// A save is the old file or the new one, whole, whenever the writer is killed.
TEST(KillDuringSave, TheFileOnDiskIsAlwaysTheOldOrTheNewOneWhole) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("jiyi_kill_save_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const engine::Files files(dir, dir / "user");
    // Two saves of a real size, told apart by their first byte.
    const std::string a = "A" + std::string(200 * 1024, 'a') + "\n";
    const std::string b = "B" + std::string(300 * 1024, 'b') + "\n";
    // A whole save is there before the first kill, so a writer stopped before it finishes anything
    // still leaves a valid old file.
    ASSERT_TRUE(files.write_user_text("savedata_jiyi.json", a).ok());

    std::mt19937 rng(42);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it can't go on into the rest of the test; only
            // the kill ends it. Switching between the two texts makes each finished write change
            // the file.
            for (int i = 0;; ++i) (void)files.write_user_text("savedata_jiyi.json", i % 2 ? a : b);
        }
        // Kill it somewhere inside one of its writes.
        const auto delay = std::chrono::microseconds(200 + rng() % 20000);
        // Waits between 200 and 20199 microseconds, in a busy loop because a sleep could overrun
        // such short times and blur where the kill lands.
        const auto until = std::chrono::steady_clock::now() + delay;
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read only after waitpid has returned, when the child is gone and can no longer change
        // the file.
        const std::string on_disk = slurp(dir / "user/savedata_jiyi.json");
        ASSERT_TRUE(on_disk == a || on_disk == b) << "a save of " << on_disk.size() << " bytes";
    }
    // The temporaries of the killed writers go at the next start.
    files.remove_stale_temporaries("savedata_jiyi.json");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir / "user")) left.push_back(e.path().filename());
    // Only the save itself may be left, whatever the 40 killed writers had begun beside it.
    EXPECT_EQ(left, std::vector<std::string>{"savedata_jiyi.json"});
    fs::remove_all(dir);
}
