// A save: the record serialised and written atomically by the game, next to
// writing the same bytes the plainest durable way (write, fsync, rename, fsync of
// the folder) in the same folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "game/state/JsonShuju.h"

namespace {

namespace fs = std::filesystem;

bool plain_durable_write(const fs::path& dir, const std::string& text) {
    const std::string temp = (dir / ".floor.tmp").string();
    const std::string target = (dir / "floor.json").string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    return ok;
}

void BM_Save(benchmark::State& state) {
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    const fs::path user =
        fs::temp_directory_path() / ("jiyi_bench_save_" + std::to_string(getpid()));
    engine::Files files(JIYI_SOURCE_DATA_DIR, user);
    engine::SceneTree tree;
    game::JsonShuju shuju(files);
    shuju.load_tables();
    shuju._load_from_json();
    // A save on level 1, as a save point there writes it.
    shuju.save_data.set("saveload_zuobiao", nlohmann::ordered_json::array({1, 340.0, -297.5}));
    if (!shuju.on_savedata()) {
        state.SkipWithError("the save was not written");
        return;
    }
    const std::string bytes = shuju.save_data.to_line();
    bench::Paired paired;
    bool ok = true;
    for (auto _ : state) {
        paired.run(
            state, [&] { ok = static_cast<bool>(shuju.on_savedata()) && ok; },
            [&] { ok = plain_durable_write(user, bytes) && ok; });
    }
    if (!ok) state.SkipWithError("a write failed");
    paired.report(state);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(user);
    engine::set_log_sink({});
}
BENCHMARK(BM_Save)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
