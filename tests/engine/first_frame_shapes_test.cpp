// A graphics driver's first frame draws its shapes another way than later
// frames do (through the picture program, with a white picture): the pixels
// must be the very pixels the plain way gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_canvas.h"
#include "engine/ui/theme.h"

namespace engine {
namespace {

constexpr int kW = 320, kH = 200;

// Fills, rects and thin lines, opaque and translucent, overlapping.
class Shapes : public Node2D {
public:
    Shapes() : Node2D("shapes") {}
    void draw(Canvas& c) const override {
        c.draw_rect({10, 10, 120, 80}, Color::rgb8(40, 90, 160));
        c.draw_rect({60.5, 30.25, 90, 50}, Color{0.9f, 0.6f, 0.2f, 0.45f});
        c.draw_polygon({{20, 150}, {140, 110}, {110, 190}}, Color::rgb8(200, 60, 70));
        c.draw_polygon({{40, 120}, {170, 140}, {60, 195}}, Color{0.3f, 1.0f, 0.5f, 0.6f});
        c.draw_circle({230, 60}, 40, Color{1.0f, 0.95f, 0.8f, 0.35f});
        // Thin lines: a closed outline, runs up and to the left, a repeated
        // corner, a run off the pixel grid and a slope.
        const Color gold{1.0f, 0.82f, 0.35f, 1.0f}, faint{1, 1, 1, 0.4f};
        c.draw_polyline({{180, 110}, {300, 110}, {300, 180}, {180, 180}}, gold, 1.0, true);
        c.draw_polyline({{190, 170}, {190, 120}, {190, 120}, {250, 120}}, faint, 1.0);
        c.draw_polyline({{290, 130}, {200, 130}}, faint, 1.0);
        c.draw_polyline({{205.5, 140}, {205.5, 175.5}}, gold, 1.0);
        c.draw_polyline({{10, 195}, {310, 100}}, faint, 1.0);
    }
};

// A rounded panel folded to no width, as a menu mark is when it starts to
// unfold: its fill has no area and its border is one thin line.
class FoldedPanel : public Node2D {
public:
    FoldedPanel() : Node2D("folded") {
        position = {160, 20};
        scale = {0, 1};
    }
    void draw(Canvas& c) const override {
        PanelStyle style;
        style.fill = Color{1.0f, 0.82f, 0.35f, 0.22f};
        style.border = Color{1.0f, 0.82f, 0.35f, 1.0f};
        style.border_px = 2;
        style.corner_radius_px = 10;
        draw_panel(c, {0, 0, 170, 52}, style);
    }
};

std::unique_ptr<SceneTree> shapes_tree(bool with_shapes) {
    auto scene = std::make_unique<Node2D>("scene");
    if (with_shapes) {
        scene->add_new_child<Shapes>();
        scene->add_new_child<FoldedPanel>();
    }
    auto tree = std::make_unique<SceneTree>();
    tree->set_current_scene(std::move(scene));
    return tree;
}

// A window on a graphics driver, where there is one (Mesa's llvmpipe here).
class DriverWindow {
public:
    DriverWindow() {
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) saved_ = v;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        video_ = true;
        window_ = SDL_CreateWindow("shapes", 0, 0, kW, kH, 0);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (renderer_ &&
            (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    ~DriverWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    SDL_Renderer* renderer() const { return renderer_; }

    // The frame `canvas` paints of `tree`, read back before it is shown.
    std::vector<uint32_t> frame(SdlCanvas& canvas, SceneTree& tree) {
        Renderer r;
        r.clear_color = Color::rgb8(12, 18, 30);
        canvas.paint(tree, r);
        std::vector<uint32_t> px(std::size_t(kW) * kH);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
        SDL_RenderPresent(renderer_);
        return px;
    }

private:
    std::optional<std::string> saved_;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST(FirstFrameShapes, ADriversFirstFrameDrawsShapesPixelForPixelAsLaterFrames) {
#if defined(__SANITIZE_ADDRESS__)
    // The graphics driver keeps allocations to the end of the process, in a
    // library unloaded before the leak check can name it: not ours to report.
    __lsan::ScopedDisabler driver_allocations;
#endif
    DriverWindow window;
    if (!window.renderer()) GTEST_SKIP() << "no graphics driver here";
    auto shapes = shapes_tree(true);
    auto empty = shapes_tree(false);

    SdlCanvas first(window.renderer(), {kW, kH});
    const std::vector<uint32_t> a = window.frame(first, *shapes);

    // A canvas past its first frame, drawing these shapes for the first time
    // (so none is kept as a picture yet).
    SdlCanvas later(window.renderer(), {kW, kH});
    window.frame(later, *empty);
    const std::vector<uint32_t> b = window.frame(later, *shapes);

    const uint32_t clear = b[0];
    int drawn = 0, differ = 0, first_differ = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        drawn += b[i] != clear;
        if (a[i] != b[i]) {
            if (differ++ == 0) first_differ = int(i);
        }
    }
    EXPECT_GT(drawn, kW * kH / 4);
    EXPECT_EQ(differ, 0) << "first at x " << first_differ % kW << ", y " << first_differ / kW
                         << ": " << std::hex << a[std::size_t(std::max(first_differ, 0))] << " vs "
                         << b[std::size_t(std::max(first_differ, 0))];
    // The folded panel's border: a column of gold one pixel wide.
    EXPECT_NE(b[std::size_t(30 * kW + 160)], clear);
}

}  // namespace
}  // namespace engine
