// Peak memory of the real game in a window (offscreen video, dummy audio) with a
// generated level, next to the same start with an empty level. Each run is its
// own process (this binary started again with --child), since a process's peak
// only ever grows; the counters are megabytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_level.h"
#include "engine/core/log.h"
#include "game/app/app.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelId = 950;

// A copy of the shipped data with the generated level as a map of its own.
fs::path make_data(const fs::path& root, int size, int objects) {
    const fs::path data = root / "data";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(JIYI_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    const fs::path made = bench::write_level(root / "made", size, objects);
    fs::rename(made,
               data / "scenes" / "guanqia" / ("Guanqia_" + std::to_string(kLevelId) + ".tmj"));
    return data;
}

// The child: the game started in the level, some frames, then its peak in kB.
int run_child(const char* data, const char* user, int frame_count) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    int status = 0;
    {
        game::Options o;
        o.data_dir = data;
        o.user_dir = user;
        o.scene = "scenes/guanqia/Guanqia_" + std::to_string(kLevelId);
        game::App app(o);
        int frames = 0;
        app.tree().idle_frame.connect([&] {
            if (++frames == frame_count) app.tree().quit(0);
        });
        status = app.run();
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%ld\n", u.ru_maxrss);
    return status;
}

std::string self_path() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return buf;
}

// Peak of one child run in megabytes, or a negative number when it failed.
double child_peak_mb(const fs::path& data, int frames) {
    const std::string cmd = "'" + self_path() + "' --child '" + data.string() + "' '" +
                            (data.parent_path() / "user").string() + "' " + std::to_string(frames);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long kb = -1;
    if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
    const int rc = pclose(p);
    if (rc != 0 || kb < 0) return -1;
    return static_cast<double>(kb) / 1024.0;
}

void BM_LevelPeakMemory(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int objects = static_cast<int>(state.range(1));
    const int frames = static_cast<int>(state.range(2));
    const fs::path base =
        fs::temp_directory_path() / ("jiyi_bench_memory_" + std::to_string(getpid()));
    const fs::path level = make_data(base / "level", size, objects);
    // The floor: the same start with a level of a few empty cells and the player.
    const fs::path empty = make_data(base / "empty", 8, 0);
    double peak = 0, floor = 0;
    bool ok = true;
    for (auto _ : state) {
        const double g = child_peak_mb(level, frames);
        const double f = child_peak_mb(empty, frames);
        ok = ok && g > 0 && f > 0;
        peak = std::max(peak, g);
        floor = std::max(floor, f);
    }
    fs::remove_all(base);
    if (!ok) {
        state.SkipWithError("a game run did not finish");
        return;
    }
    state.counters["peak_MB"] = peak;
    state.counters["floor_MB"] = floor;
    state.counters["over_floor_MB"] = peak - floor;
    state.counters["cells"] = size * size;
    state.counters["objects"] = objects;
    state.counters["frames"] = frames;
}
// 120 frames settle, then draw a while so the caches fill; the longer run shows
// whether the peak keeps growing with play time. SDL_RENDER_DRIVER=software
// measures the software renderer in place of the graphics driver.
BENCHMARK(BM_LevelPeakMemory)
    ->Args({200, 8000, 120})
    ->Args({200, 0, 120})
    ->Args({200, 0, 600})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return run_child(argv[2], argv[3], std::atoi(argv[4]));
    // For a profiler: `--make ROOT SIZE OBJECTS` leaves ROOT/data (and ROOT/user
    // to pass to --child) in place, so one child can be run under heaptrack.
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
        std::printf("%s\n", make_data(argv[2], std::atoi(argv[3]), std::atoi(argv[4])).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
