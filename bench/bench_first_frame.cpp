// The first title frame: the game started in a window (offscreen SDL video, dummy
// audio) until its first frame is presented, next to a bare SDL window with the
// same renderer presenting its first cleared frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/text.h"
#include "game/app/app.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

BENCHMARK_MAIN();
