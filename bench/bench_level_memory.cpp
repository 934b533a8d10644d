// Peak memory of the real game in a window (offscreen video unless a driver is
// named, dummy audio) with a
// generated level, next to the same start with an empty level and a bare SDL
// program on the same drivers. Each run is its own process (this binary started
// again with --child or --bare), since a process's peak only ever grows; the
// counters are megabytes.
//
// Reading the figures: bare_MB is the libraries' and the driver's own start;
// floor_over_bare_MB what the game adds with nothing to play; over_floor_MB what
// the level's cells and objects add. On a software GL (Mesa's llvmpipe) the
// offscreen window's frames queue up in the driver while its threads draw them
// (LP_NUM_THREADS=0 shows how much); a window on a display waits for each frame.
//
// A real window: name the video driver and give it a display, e.g.
//   SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24"
//       build/bench_level_memory --benchmark_filter='BM_LevelPeakMemory/200/8000/120'
// as one command line (with SDL_RENDER_DRIVER=software for SDL's software
// renderer); all three runs then open their windows there. Without
// SDL_VIDEODRIVER they run offscreen.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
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
#include "engine/render/text.h"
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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The dummy device unless one is named: SDL_AUDIODRIVER=none shows the sound's share.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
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

// The libraries' own share: a bare SDL program on the same drivers (a window
// with the same renderer and hint as the game's, the game's font opened and a
// line drawn, the mixer opened), some presents, then its peak in kB.
int run_bare(int frame_count) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, 0);
    SDL_Renderer* r =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (window && !r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) return 1;
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(engine::kDefaultFontPath, 32);
    SDL_Texture* line = nullptr;
    if (font) {
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, "\u5f00\u59cb\u6e38\u620f", {255, 255, 255, 255});
        if (s) line = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
    for (int i = 0; i < frame_count; ++i) {
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        if (line) SDL_RenderCopy(r, line, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%ld\n", u.ru_maxrss);
    return 0;
}

std::string self_path() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return buf;
}

// Peak of one run of this binary with `args`, in megabytes, or a negative
// number when it failed.
double run_peak_mb(const std::string& args) {
    const std::string cmd = "'" + self_path() + "' " + args;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long kb = -1;
    if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
    const int rc = pclose(p);
    if (rc != 0 || kb < 0) return -1;
    return static_cast<double>(kb) / 1024.0;
}

double child_peak_mb(const fs::path& data, int frames) {
    return run_peak_mb("--child '" + data.string() + "' '" +
                       (data.parent_path() / "user").string() + "' " + std::to_string(frames));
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
    double peak = 0, floor = 0, bare = 0;
    bool ok = true;
    for (auto _ : state) {
        const double g = child_peak_mb(level, frames);
        const double f = child_peak_mb(empty, frames);
        const double b = run_peak_mb("--bare " + std::to_string(frames));
        ok = ok && g > 0 && f > 0 && b > 0;
        peak = std::max(peak, g);
        floor = std::max(floor, f);
        bare = std::max(bare, b);
    }
    fs::remove_all(base);
    if (!ok) {
        state.SkipWithError("a game run did not finish");
        return;
    }
    state.counters["peak_MB"] = peak;
    state.counters["floor_MB"] = floor;
    state.counters["over_floor_MB"] = peak - floor;
    // What the libraries take by themselves, and what of the empty level is the game's.
    state.counters["bare_MB"] = bare;
    state.counters["floor_over_bare_MB"] = floor - bare;
    state.counters["cells"] = size * size;
    state.counters["objects"] = objects;
    state.counters["frames"] = frames;
}
// 120 frames settle, then draw a while so the caches fill; the longer run shows
// whether the peak keeps growing with play time. SDL_RENDER_DRIVER=software
// measures the software renderer in place of the graphics driver.
// A run to profile: `--make ROOT 200 8000`, then
// `heaptrack bench_level_memory --child ROOT/data ROOT/user 120`.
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
    if (argc == 3 && std::strcmp(argv[1], "--bare") == 0) return run_bare(std::atoi(argv[2]));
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
