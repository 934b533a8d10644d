// The first title frame: the game started in a window (offscreen SDL video, dummy
// audio) until its first frame is presented, next to a bare SDL window with the
// same renderer presenting its first cleared frame.
// BM_FirstTitleFrame starts both again and again in this process, where the
// graphics driver stays loaded and warm between starts; BM_FirstTitleFrameFreshProcess
// starts each in a process of its own, as a player's start is, timed from the
// child's main() to its first present.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/text.h"
#include "game/app/app.h"

namespace {

namespace fs = std::filesystem;

const auto g_started = std::chrono::steady_clock::now();

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                  720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return false;
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer)
            renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return false;
        SDL_RenderSetLogicalSize(renderer, 1280, 720);
        SDL_RenderSetVSync(renderer, 1);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        return true;
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

void BM_FirstTitleFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    const fs::path user =
        fs::temp_directory_path() / ("jiyi_bench_first_" + std::to_string(getpid()));
    bench::Paired paired;
    bool ok = true;
    for (auto _ : state) {
        std::unique_ptr<game::App> app;
        std::unique_ptr<BareWindow> bare;
        int status = 0;
        paired.run(
            state,
            [&] {
                game::Options o;
                o.data_dir = JIYI_SOURCE_DATA_DIR;
                o.user_dir = user.string();
                app = std::make_unique<game::App>(o);
                // Quit once the first frame is under way: the loop presents it and ends.
                app->tree().idle_frame.connect([&] { app->tree().quit(0); });
                status = app->run();
            },
            [&] {
                bare = std::make_unique<BareWindow>();
                ok = bare->open() && ok;
            });
        // Both tear down untimed; the font is read again by the next start.
        app.reset();
        bare.reset();
        engine::FontLibrary::shared().close();
        if (status != 0) ok = false;
    }
    if (!ok) state.SkipWithError("the game or the bare window did not present a frame");
    paired.report(state);
    fs::remove_all(user);
    engine::set_log_sink({});
}
BENCHMARK(BM_FirstTitleFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The child's side: one start, its milliseconds from main() to the first
// present printed; the teardown is not the start's, so it is skipped.
int run_child(const std::string& what, const std::string& user) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    bool ok = false;
    std::unique_ptr<game::App> app;
    BareWindow bare;
    if (what == "game") {
        game::Options o;
        o.data_dir = JIYI_SOURCE_DATA_DIR;
        o.user_dir = user;
        app = std::make_unique<game::App>(o);
        app->tree().idle_frame.connect([&] { app->tree().quit(0); });
        ok = app->run() == 0;
    } else {
        ok = bare.open();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_started)
            .count();
    std::printf("%f\n", ok ? ms : -1.0);
    std::fflush(stdout);
    std::_Exit(0);
}

double child_ms(const std::string& what, const fs::path& user) {
    const std::string cmd = fs::read_symlink("/proc/self/exe").string() + " --child " + what +
                            " '" + user.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    double ms = -1;
    if (std::fscanf(p, "%lf", &ms) != 1) ms = -1;
    pclose(p);
    return ms;
}

void BM_FirstTitleFrameFreshProcess(benchmark::State& state) {
    const fs::path user =
        fs::temp_directory_path() / ("jiyi_bench_fresh_" + std::to_string(getpid()));
    std::mt19937 rng(20260101);
    double game_ms = 0, floor_ms = 0;
    bool ok = true;
    for (auto _ : state) {
        double g = 0, f = 0;
        if (rng() & 1u) {
            g = child_ms("game", user);
            f = child_ms("floor", user);
        } else {
            f = child_ms("floor", user);
            g = child_ms("game", user);
        }
        if (g < 0 || f < 0) ok = false;
        game_ms += g;
        floor_ms += f;
        state.SetIterationTime(g / 1e3);
    }
    fs::remove_all(user);
    if (!ok) return state.SkipWithError("a child did not present a frame");
    const double n = double(state.iterations());
    state.counters["ratio"] = game_ms / floor_ms;
    state.counters["game_ms"] = game_ms / n;
    state.counters["floor_ms"] = floor_ms / n;
}
BENCHMARK(BM_FirstTitleFrameFreshProcess)
    ->UseManualTime()
    ->Iterations(6)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return run_child(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
