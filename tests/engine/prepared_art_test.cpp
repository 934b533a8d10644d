// Pictures painted ahead on a worker must be the very pictures a canvas would
// keep at first use, and a replacing picture must lay down what drawing its
// shapes directly would.
#include "engine/render/prepared_art.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_canvas.h"

namespace engine {
namespace {

// A backdrop in small: an opaque ground, a translucent glow over it (whose
// blend leaves the ground's alpha short of full) and a kept art-kit tile.
void backdrop(Canvas& c) {
    c.draw_rect({0, 0, 300, 200}, Color::rgb8(30, 40, 60));
    c.draw_circle({220, 60}, 50, Color{1.0f, 0.95f, 0.8f, 0.08f});
    c.draw_circle({220, 60}, 30, Color{0.99f, 0.95f, 0.84f, 0.95f});
    c.draw_circle({230, 54}, 26, Color{0.93f, 0.88f, 0.76f, 0.35f});
    art::draw_tile(c, art::Tile::Floor, {100, 120.5});
}

// Off the origin, so the picture's placement counts.
const Rect2 kBounds{20, 10, 260, 180};

// The target's pixels after `draw` on a freshly painted frame.
std::vector<uint32_t> pixels_after(const std::function<void(SdlCanvas&)>& draw) {
    OffscreenTarget target({300, 200});
    Renderer renderer;
    SceneTree tree;
    target.paint(tree, renderer);
    draw(target.canvas());
    std::vector<uint32_t> out;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) out.push_back(target.pixel(x, y));
    return out;
}

TEST(PreparedArt, APictureMadeAheadIsExactlyThePictureKeptAtFirstUseAndIsTakenOnce) {
    for (bool replaces : {false, true}) {
        SCOPED_TRACE(replaces ? "replacing" : "blended");
        const auto painted = pixels_after(
            [&](SdlCanvas& c) { c.draw_cached("test:backdrop", kBounds, backdrop, replaces); });

        PreparedArt::shared().prepare("test:backdrop", kBounds, backdrop);
        int paints = 0;
        auto counted = [&](Canvas& c) {
            ++paints;
            backdrop(c);
        };
        const auto prepared = pixels_after(
            [&](SdlCanvas& c) { c.draw_cached("test:backdrop", kBounds, counted, replaces); });
        EXPECT_EQ(paints, 0);
        EXPECT_TRUE(prepared == painted);
        EXPECT_TRUE(PreparedArt::shared().empty());

        // Taken once: the next canvas paints its own.
        pixels_after([&](SdlCanvas& c) { c.draw_cached("test:backdrop", kBounds, counted); });
        EXPECT_EQ(paints, 1);
    }
}

TEST(PreparedArt, APictureOfAnotherKeyOrSizeIsNotUsed) {
    struct Case {
        const char* name;
        const char* drawn_key;
        Rect2 drawn_bounds;
    };
    const Case cases[] = {
        {"another key", "test:other", kBounds},
        {"another size", "test:backdrop", {20, 10, 240, 180}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PreparedArt::shared().prepare("test:backdrop", kBounds, backdrop);
        int paints = 0;
        pixels_after([&](SdlCanvas& c) {
            c.draw_cached(k.drawn_key, k.drawn_bounds, [&](Canvas& into) {
                ++paints;
                backdrop(into);
            });
        });
        EXPECT_EQ(paints, 1);
        PreparedArt::shared().clear();
        EXPECT_TRUE(PreparedArt::shared().empty());
    }
}

TEST(CachedDrawing, AReplacingPictureLaysDownWhatItsShapesDrawnDirectlyWould) {
    auto ground_first = [](SdlCanvas& c) {
        c.draw_rect({0, 0, 300, 200}, Color::rgb8(255, 255, 255));
    };
    const auto direct = pixels_after([&](SdlCanvas& c) {
        ground_first(c);
        backdrop(c);
    });
    const auto kept = pixels_after([&](SdlCanvas& c) {
        ground_first(c);
        c.draw_cached("test:replacing", {0, 0, 300, 200}, backdrop, /*replaces=*/true);
    });
    int differ = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) differ += kept[i] != direct[i];
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace engine
