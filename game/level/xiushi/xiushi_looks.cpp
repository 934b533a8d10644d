/*
 * Paints four ground decorations from flat polygons, circles and lines, keeping no state between
 * calls. The dispatcher at the end picks one painter by the look's name. Each painter works in
 * local coordinates with y growing downward, so the base lies around y = 0 and the figure rises
 * into negative y. Later shapes cover earlier ones, so the order of calls inside a painter is its
 * depth order.
 */
#include "game/level/xiushi/xiushi_looks.h"

#include <cmath>
#include <vector>

#include "engine/render/canvas.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

void draw_tree(engine::Canvas& c) {
    const Color bark{0.42f, 0.3f, 0.22f, 1}, bark_dark{0.32f, 0.22f, 0.16f, 1};
    const Color deep{0.2f, 0.38f, 0.26f, 1}, mid{0.28f, 0.5f, 0.3f, 1}, lit{0.42f, 0.64f, 0.38f, 1};
    // The ground shadow comes first so that the trunk covers its middle.
    c.draw_polygon({{-40, 4}, {0, -14}, {40, 4}, {0, 20}}, Color{0.1f, 0.12f, 0.16f, 0.3f});
    c.draw_polygon({{-9, 0}, {-6, -70}, {6, -70}, {9, 0}}, bark);
    // Darkens only the trunk's right side, from x 2 to 9 at the foot and 4 to 6 at the top,
    // following the taper.
    c.draw_polygon({{2, 0}, {4, -70}, {6, -70}, {9, 0}}, bark_dark);
    c.draw_polyline({{-5, -50}, {-20, -66}}, bark, 4.0);
    // three stacked crowns: darker below, the light from the upper left
    c.draw_circle({-22, -78}, 26, deep);
    c.draw_circle({22, -80}, 26, deep);
    c.draw_circle({0, -98}, 32, mid);
    c.draw_circle({-12, -118}, 20, lit);
    c.draw_circle({10, -126}, 16, mid);
    c.draw_circle({-16, -122}, 7, Color{0.6f, 0.78f, 0.5f, 1});
}

void draw_fern(engine::Canvas& c) {
    const Color dark{0.22f, 0.46f, 0.28f, 1}, light{0.38f, 0.62f, 0.34f, 1};
    for (int i = 0; i < 7; ++i) {
        // The angles run from -2.6 to -0.5 radians, where the sine is negative, so every tip lies
        // above the root; i = 3 gives -1.55, almost straight up.
        const double a = -2.6 + i * 0.35;  // a fan of fronds
        const Vec2 tip{std::cos(a) * 44, std::sin(a) * 34};
        const Color col = i % 2 ? dark : light;
        c.draw_polyline({{0, 0}, tip}, col, 2.0);
        for (int k = 1; k <= 5; ++k) {
            const Vec2 at = tip * (k / 6.0);
            // The tip vector turned by a quarter turn and shortened: the factor falls from about
            // 0.165 at k = 1 to 0.059 at k = 5, so the leaflets narrow toward the tip.
            const Vec2 side{-tip.y * 0.16 * (1.2 - k / 6.0), tip.x * 0.16 * (1.2 - k / 6.0)};
            c.draw_polygon({at, at + side + tip * 0.1, at + tip * 0.16}, col);
            c.draw_polygon({at, at - side + tip * 0.1, at + tip * 0.16}, col);
        }
    }
}

void draw_crystal(engine::Canvas& c) {
    const Color body{0.68f, 0.52f, 0.9f, 0.95f}, lit{0.86f, 0.76f, 1.0f, 0.95f},
        dark{0.46f, 0.34f, 0.7f, 1};
    // The glow is nearly transparent and must stay first, or it would tint the crystals instead of
    // lying behind them.
    c.draw_circle({0, -30}, 34, Color{0.7f, 0.55f, 1.0f, 0.16f});
    c.draw_polygon({{-30, 2}, {0, -10}, {30, 2}, {0, 14}}, Color{0.3f, 0.24f, 0.44f, 1});
    c.draw_polygon({{-6, 0}, {-10, -48}, {0, -70}, {10, -48}, {6, 0}}, body);
    // Covers the left half of the main crystal up to its axis at x = 0; the right half keeps the
    // body colour.
    c.draw_polygon({{-6, 0}, {-10, -48}, {0, -70}, {0, 0}}, lit);
    c.draw_polygon({{-22, 4}, {-26, -22}, {-18, -36}, {-12, -20}, {-12, 2}}, dark);
    c.draw_polygon({{12, 4}, {14, -26}, {22, -40}, {28, -22}, {24, 4}}, body);
    c.draw_polyline({{-3, -10}, {-6, -48}}, Color{1, 1, 1, 0.6f}, 1.5);
}

void draw_pillar(engine::Canvas& c) {
    const Color stone{0.62f, 0.58f, 0.72f, 1}, shade{0.46f, 0.42f, 0.58f, 1},
        cap{0.74f, 0.7f, 0.84f, 1};
    c.draw_polygon({{-34, 4}, {0, -12}, {34, 4}, {0, 20}}, Color{0.28f, 0.24f, 0.38f, 1});
    c.draw_polygon({{-18, 0}, {-18, -10}, {18, -10}, {18, 0}}, shade);
    c.draw_polygon({{-13, -10}, {-13, -100}, {13, -100}, {13, -10}}, stone);
    c.draw_polygon({{4, -10}, {4, -100}, {13, -100}, {13, -10}}, shade);
    // Both grooves lie left of x = 4, where the shaded strip begins, so they show against the
    // light stone.
    for (double x : {-6.0, 0.0}) c.draw_polyline({{x, -14}, {x, -96}}, shade, 1.2);
    c.draw_polygon({{-20, -100}, {-20, -112}, {20, -112}, {20, -100}}, cap);
    // a broken top: the hall is a ruin
    c.draw_polygon({{-16, -112}, {-10, -122}, {2, -116}, {12, -126}, {16, -112}}, cap);
    c.draw_circle({0, -60}, 4, Color{0.85f, 0.75f, 1.0f, 0.9f});
}

}  // namespace

// The match is exact, and an unknown name returns before anything is painted.
bool draw_theme_look(engine::Canvas& canvas, const std::string& look) {
    if (look == "tree")
        draw_tree(canvas);
    else if (look == "fern")
        draw_fern(canvas);
    else if (look == "crystal")
        draw_crystal(canvas);
    else if (look == "pillar")
        draw_pillar(canvas);
    else
        return false;
    return true;
}

}  // namespace game
