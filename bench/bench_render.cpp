// Drawing speed off-screen (the software renderer headless runs use): a 100 by
// 100 diamond map with 500 sprites and a screen of Chinese text, next to a bare
// clear-and-present loop measured in the same run. Counters: fps of the scene
// and bare_fps of the empty loop measured just before it.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ysort.h"
#include "engine/scene/camera.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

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

struct Scene {
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    Camera2D* camera = nullptr;
};

Scene build_scene(double zoom) {
    static const SpriteRoot root;
    ImageStore::shared().set_data_root(root.path.string());
    Scene s;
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
    s.camera = level->add_new_child<Camera2D>("camera");
    s.camera->position = cell_centre(50, 50);
    s.camera->zoom = {zoom, zoom};
    s.camera->make_current();
    auto* hud = level->add_new_child<CanvasLayer>("hud");
    hud->add_new_child<TextScreen>("text");
    s.tree->set_current_scene(std::move(level));
    return s;
}

void present(OffscreenTarget& target) {
    SDL_RenderPresent(target.canvas().sdl_renderer());
}

double bare_fps(OffscreenTarget& target, const Renderer& renderer) {
    SceneTree empty;
    auto start = std::chrono::steady_clock::now();
    constexpr int frames = 60;
    for (int i = 0; i < frames; ++i) {
        target.paint(empty, renderer);
        present(target);
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames / s;
}

void run_scene(benchmark::State& state, double zoom) {
    Scene scene = build_scene(zoom);
    OffscreenTarget target;
    Renderer renderer;
    double bare = bare_fps(target, renderer);
    target.paint(*scene.tree, renderer);  // fills the caches once, as the first game frame does
    for (auto _ : state) {
        target.paint(*scene.tree, renderer);
        present(target);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bare_fps"] = bare;
}

}  // namespace

static void BM_ClearAndPresent(benchmark::State& state) {
    OffscreenTarget target;
    Renderer renderer;
    SceneTree empty;
    for (auto _ : state) {
        target.paint(empty, renderer);
        present(target);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

// The game's view: zoom 1 over the middle of the map.
static void BM_MapSpritesText_GameView(benchmark::State& state) {
    run_scene(state, 1.0);
}
BENCHMARK(BM_MapSpritesText_GameView)->Unit(benchmark::kMillisecond);

// The whole map on the screen at once: every one of the 10,000 tiles drawn.
static void BM_MapSpritesText_WholeMap(benchmark::State& state) {
    run_scene(state, 14.0);
}
BENCHMARK(BM_MapSpritesText_WholeMap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
