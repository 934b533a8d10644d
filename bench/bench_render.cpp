// Drawing speed off-screen (the software renderer headless runs use).
//
// Level1Hud: a frame of the real level 1 in play with its HUD and on-screen
// controls: the game booted as a headless run does, the opening story skipped as
// a player skips it, then left idle once the player may act and the HUD is in.
// Level1Opening: a frame of the opening story over level 1 (its dialogue and the
// screen-wide dim under it), three seconds in.
// Every iteration draws one game frame and one bare clear-and-present frame on
// a software renderer of the same kind, its own, each timed by this thread's processor time, so a
// busy machine slows neither; the counter `ratio` is game time over bare time (1.0 would be free
// drawing).
//
// Level1Hud_Window: the same frame in a window on the renderer SDL picks
// (SDL_RENDER_DRIVER=opengl, opengles2 or software), shown as the game's window
// shows it (SdlCanvas::present), against a bare clear and SDL_RenderPresent on
// that renderer, by wall-clock time. Needs a display, e.g.
//   SDL_RENDER_DRIVER=opengl xvfb-run -s "-screen 0 1280x720x24" build/bench_render
//
// The game advances one frame of game time between frames (untimed), so what
// moves in the scene moves as in play; `redrawn` is the share of the screen
// drawn again per frame.
//
// MapSpritesText: a 100 by 100 diamond map with 500 sprites and a screen of
// Chinese text, paired with the bare frame the same way.
//
// Repetitions run in random order (see main), so drift spreads over all rows.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/headless/script.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ysort.h"
#include "engine/scene/camera.h"
#include "game/app/app.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/state/PlayerShuju.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// This thread's processor time: the software renderer draws on the calling
// thread, and a shared machine's other loads then count for neither side.
double thread_s() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One frame of the tree, presented.
double frame_s(OffscreenTarget& target, SceneTree& tree, const Renderer& renderer) {
    const double start = thread_s();
    target.paint(tree, renderer);
    SDL_RenderPresent(target.canvas().sdl_renderer());
    return thread_s() - start;
}

// The floor: a bare clear and present on a software renderer of its own, with
// nothing of the game's canvas in between.
double bare_s(SDL_Renderer* bare) {
    const double start = thread_s();
    SDL_SetRenderDrawColor(bare, 20, 24, 36, 255);
    SDL_RenderClear(bare);
    SDL_RenderPresent(bare);
    return thread_s() - start;
}

// Times the game's frame and the bare frame in turn; the benchmark's own time
// is the game frame alone. Between frames the tree runs one frame of game time
// (untimed), so what moves in the scene moves as it does in play.
void run_paired(benchmark::State& state, SceneTree& tree) {
    OffscreenTarget target, bare_target;
    Renderer renderer;
    SDL_Renderer* bare = bare_target.canvas().sdl_renderer();
    frame_s(target, tree, renderer);  // fills the caches, as the first game frames do
    frame_s(target, tree, renderer);
    double game = 0.0, floor = 0.0;
    std::size_t redrawn = 0;
    bool game_first = true;
    for (auto _ : state) {
        state.PauseTiming();
        tree.advance_seconds(1.0 / 60.0);
        game_first = !game_first;  // alternate, so neither always runs on a warm cache
        if (!game_first) floor += bare_s(bare);
        state.ResumeTiming();
        const double g = frame_s(target, tree, renderer);
        state.PauseTiming();
        if (game_first) floor += bare_s(bare);
        redrawn += target.canvas().last_redrawn_pixels();
        state.ResumeTiming();
        game += g;
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = floor > 0.0 ? game / floor : 0.0;
    state.counters["game_ms"] = 1000.0 * game / n;
    state.counters["bare_ms"] = 1000.0 * floor / n;
    state.counters["redrawn"] = double(redrawn) / n / (1280.0 * 720.0);  // share of the screen
}

// ---- level 1 with its HUD ---------------------------------------------------

struct UserDir {
    fs::path path =
        fs::temp_directory_path() / ("jiyi_bench_render_user_" + std::to_string(::getpid()));
    ~UserDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

enum class Moment { Play, Opening };

// The player stands idle and may act, and the HUD has faded in.
bool in_play_with_hud(engine::SceneTree& tree) {
    auto* level = game::Guanqia_1::running(tree);
    auto* player = level ? level->player.get() : nullptr;
    auto* ps = tree.singleton_as<game::PlayerShuju>("PlayerShuju");
    auto* hud = tree.singleton_as<game::MainUi>("MainUi");
    return player && player->state == game::Player::DAIJI && ps && ps->caozuo && hud &&
           hud->ui_panel && hud->ui_panel->visible() && hud->ui_panel->modulate.a > 0.99f;
}

bool player_may_act(engine::SceneTree& tree) {
    auto* level = game::Guanqia_1::running(tree);
    auto* player = level ? level->player.get() : nullptr;
    auto* ps = tree.singleton_as<game::PlayerShuju>("PlayerShuju");
    return player && player->state == game::Player::DAIJI && ps && ps->caozuo;
}

std::unique_ptr<game::App> boot_level_1(const fs::path& user_dir, Moment moment) {
    game::Options o;
    o.headless = true;
    o.data_dir = JIYI_SOURCE_DATA_DIR;
    o.user_dir = user_dir.string();
    o.scene = "scenes/guanqia/Guanqia_1";
    o.seed = 1;
    auto app = std::make_unique<game::App>(o);
    std::string error;
    if (!app->start_headless(&error)) {
        log_error("bench_render: " + error);
        return nullptr;
    }
    engine::SceneTree& tree = app->tree();
    tree.advance_seconds(3.0);  // the title goes, the opening story talks
    if (moment == Moment::Opening) return app;
    // The opening skipped as the route skips it (up, once it has played a while);
    // no tap once the player may act, or it would be a step.
    for (int i = 0; i < 40 && !in_play_with_hud(tree); ++i) {
        if (!player_may_act(tree)) engine::tap_action(tree, "ui_up", 100);
        tree.advance_seconds(0.5);
    }
    if (!in_play_with_hud(tree)) {
        log_error("bench_render: level 1 never gave the player control with the HUD");
        return nullptr;
    }
    tree.advance_seconds(1.0);  // the control timer's last fades
    return app;
}

// The running level 1 at `moment`, started again when another benchmark's tree
// has been made or freed since (the game's tasks wait in the current tree) or
// another moment is asked for.
std::unique_ptr<game::App>& level_1_app() {
    static std::unique_ptr<game::App> app;
    return app;
}

game::App* level_1(Moment moment = Moment::Play) {
    static UserDir user;
    static Moment booted = Moment::Play;
    std::unique_ptr<game::App>& app = level_1_app();
    if (!app || SceneTree::current() != &app->tree() || booted != moment) {
        app.reset();
        fs::remove_all(user.path);
        app = boot_level_1(user.path, moment);
        booted = moment;
    }
    return app.get();
}

void BM_Level1Hud(benchmark::State& state) {
    game::App* app = level_1();
    if (!app) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    run_paired(state, app->tree());
}
BENCHMARK(BM_Level1Hud)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Level1Opening(benchmark::State& state) {
    game::App* app = level_1(Moment::Opening);
    if (!app) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    run_paired(state, app->tree());
}
BENCHMARK(BM_Level1Opening)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same frame in a window, on the renderer SDL picks (SDL_RENDER_DRIVER
// chooses: opengl, opengles2, software). The floor is a bare clear and present
// on that renderer. Both end by reading one pixel back, so a renderer that
// draws on other threads has finished; times are wall-clock.
void BM_Level1Hud_Window(benchmark::State& state) {
    game::App* app = level_1();
    if (!app) {
        state.SkipWithError("level 1 did not start");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench_render", 0, 0, 1280, 720, 0);
    SDL_Renderer* sdl =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!sdl) {
        if (window) SDL_DestroyWindow(window);
        state.SkipWithError("no window renderer");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name);
    SDL_RenderSetLogicalSize(sdl, 1280, 720);
    {
        SdlCanvas canvas(sdl, {1280, 720});
        Renderer renderer;
        auto read_one = [sdl] {
            uint32_t px = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        };
        // The game shows its frame as the game's window does.
        canvas.paint(app->tree(), renderer);
        canvas.present();
        read_one();
        bench::Paired paired;
        double redrawn = 0;
        for (auto _ : state) {
            app->tree().advance_seconds(1.0 / 60.0);
            paired.run(
                state,
                [&] {
                    canvas.paint(app->tree(), renderer);
                    redrawn += double(canvas.last_redrawn_pixels());
                    canvas.present();
                    read_one();
                },
                [&] {
                    SDL_SetRenderDrawColor(sdl, 20, 24, 36, 255);
                    SDL_RenderClear(sdl);
                    SDL_RenderPresent(sdl);
                    read_one();
                });
        }
        paired.report(state);
        if (state.iterations() > 0)
            state.counters["redrawn"] = redrawn / double(state.iterations()) / (1280.0 * 720.0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_Level1Hud_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- a large map with sprites and text ----------------------------------------

constexpr int kMapSize = 100;

Vec2 cell_centre(int x, int y) {
    return {85.0 * (x - y), 42.5 * (x + y) + 42.5};
}

// Every cell as an art-kit tile, skipping those off the screen as a tile map does.
class DiamondMap : public Node2D {
public:
    using Node2D::Node2D;
    void draw(Canvas& canvas) const override {
        Rect2 view = canvas.visible_rect();
        view = {view.position - Vec2{100, 120}, view.size + Vec2{200, 240}};
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x) {
                Vec2 c = cell_centre(x, y);
                if (!view.has_point(c)) continue;
                auto kind = art::Tile((x * 7 + y * 3) % int(art::Tile::Count));
                if ((x + y) % 3) kind = art::Tile::Floor;  // mostly floor, as in a level
                art::draw_tile(canvas, kind, c, 0.0);
            }
    }
};

class TextScreen : public Node2D {
public:
    using Node2D::Node2D;
    void draw(Canvas& canvas) const override {
        TextStyle style;
        style.size_px = 26;
        style.outline_px = 2;
        const char* lines[] = {"森林深处传来低沉的吼声，野猪王醒了。",
                               "生命 35/100  法力 120/200  攻击 18  防御 7",
                               "白钥匙 ×2  红钥匙 ×1  黄钥匙 ×0  探索率 47%",
                               "记忆碎片：第三章 · 石像的守望", "按确认键继续，按取消键跳过。"};
        for (int i = 0; i < 24; ++i) canvas.draw_text({40, 20.0 + i * 29.0}, lines[i % 5], style);
    }
};

// A figure picture for the sprites, drawn by the art kit into a folder that is
// removed when the run ends.
struct SpriteRoot {
    fs::path path = fs::temp_directory_path() / ("jiyi_bench_render_" + std::to_string(::getpid()));
    SpriteRoot() {
        fs::create_directories(path / "sprite");
        OffscreenTarget target({64, 96});
        SceneTree tree;
        Renderer renderer;
        renderer.clear_color = Color{0, 0, 0, 0};
        target.paint(tree, renderer);
        art::draw_figure(target.canvas(), art::Figure::Wildcat, {32, 90});
        target.save_png((path / "sprite/cat.png").string());
    }
    ~SpriteRoot() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::unique_ptr<SceneTree> build_map_scene(double zoom) {
    static const SpriteRoot root;
    ImageStore::shared().set_data_root(root.path.string());
    auto tree = std::make_unique<SceneTree>();
    auto level = std::make_unique<Node2D>("level");
    level->add_new_child<DiamondMap>("map");
    auto* objects = level->add_new_child<YSort>("objects");
    for (int i = 0; i < 500; ++i) {
        auto* sp = objects->add_new_child<Sprite>("cat" + std::to_string(i));
        sp->texture = "sprite/cat.png";
        sp->offset = {0, -40};
        // spread over the middle of the map, the part the game camera shows
        sp->position = cell_centre(40 + (i * 37) % 20, 40 + (i * 11) % 20);
    }
    auto* camera = level->add_new_child<Camera2D>("camera");
    camera->position = cell_centre(50, 50);
    camera->zoom = {zoom, zoom};
    camera->make_current();
    auto* hud = level->add_new_child<CanvasLayer>("hud");
    hud->add_new_child<TextScreen>("text");
    tree->set_current_scene(std::move(level));
    return tree;
}

// The game's view: zoom 1 over the middle of the map.
void BM_MapSpritesText_GameView(benchmark::State& state) {
    auto tree = build_map_scene(1.0);
    run_paired(state, *tree);
    ImageStore::shared().set_data_root(JIYI_SOURCE_DATA_DIR);
}
BENCHMARK(BM_MapSpritesText_GameView)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The whole map on the screen at once: every one of the 10,000 tiles drawn.
void BM_MapSpritesText_WholeMap(benchmark::State& state) {
    auto tree = build_map_scene(14.0);
    run_paired(state, *tree);
    ImageStore::shared().set_data_root(JIYI_SOURCE_DATA_DIR);
}
BENCHMARK(BM_MapSpritesText_WholeMap)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

// Random interleaving of the repetitions unless the command line says otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    level_1_app().reset();  // before the sound and picture stores it uses go at exit
    benchmark::Shutdown();
    return 0;
}
