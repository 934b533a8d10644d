/*
 * Paints the theme floors from polygons, lines and circles. draw_diban makes a key from the look
 * and the centre and passes the painting to the canvas; paint_diban lays the shared slab and adds
 * the theme's details over it, in that order. The helpers and colour tables keep no changing
 * state, so look and centre alone decide the result.
 */
#include "game/level/Ground/diban_look.h"

#include <vector>

#include "engine/core/hash.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using Points = std::vector<Vec2>;

// Half width, half height and side thickness in pixels. kHalfH equals kPieceCentreY, so a slab
// centred there has its top corner at the piece's origin: 42.5 - 42.5 = 0.
constexpr double kHalfW = 85.0, kHalfH = 42.5, kDepth = 14.0;

// top, left and right colour the faces, edge the rim and joints, mark and mark2 the theme's
// details.
struct Look {
    Color top, left, right, edge, mark, mark2;
};

// Corners run top, right, bottom, left. slab and the violet joints pick them by index, so the
// order must not change.
Points diamond(Vec2 c, double hw, double hh) {
    return {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
}

void slab(engine::Canvas& cv, Vec2 c, const Look& l) {
    const Points top = diamond(c, kHalfW, kHalfH);
    const Vec2 L = top[3], B = top[2], R = top[1], d{0, kDepth};
    cv.draw_polygon({L, B, B + d, L + d}, l.left);
    cv.draw_polygon({B, R, R + d, B + d}, l.right);
    // The rim is what remains of this larger diamond after the smaller one, 4 and 2 pixels less,
    // covers its middle.
    cv.draw_polygon(top, l.edge);
    cv.draw_polygon(diamond(c, kHalfW - 4, kHalfH - 2), l.top);
    cv.draw_polyline({L, B, R}, l.edge, 1.2);
}

// Three blades rooted at p.y; y grows downwards, so h = 8 puts the tips 8, 10.4 and 7.2 pixels
// higher.
void tuft(engine::Canvas& cv, Vec2 p, Color c, double h) {
    cv.draw_polygon({{p.x - 4, p.y}, {p.x - 2, p.y - h}, {p.x, p.y}}, c);
    cv.draw_polygon({{p.x - 1, p.y}, {p.x + 2, p.y - h * 1.3}, {p.x + 3, p.y}}, c);
    cv.draw_polygon({{p.x + 2, p.y}, {p.x + 6, p.y - h * 0.9}, {p.x + 5, p.y}}, c);
}

void frond(engine::Canvas& cv, Vec2 root, Vec2 dir, Color c) {
    const Vec2 tip = root + dir;
    cv.draw_polyline({root, tip}, c, 1.6);
    for (int i = 1; i <= 4; ++i) {
        const Vec2 at = root + dir * (i / 5.0);
        // dir turned by a quarter turn and cut to a quarter: {-20, -12} gives {3, -5}.
        const Vec2 side{-dir.y * 0.25, dir.x * 0.25};
        cv.draw_polyline({at, at + side + dir * 0.12}, c, 1.2);
        cv.draw_polyline({at, at - side + dir * 0.12}, c, 1.2);
    }
}

const Look kDawn{Color::rgb8(206, 214, 168), Color::rgb8(150, 128, 96), Color::rgb8(122, 102, 78),
                 Color::rgb8(118, 136, 92),  Color::rgb8(120, 166, 96), Color::rgb8(246, 214, 150)};
const Look kFern{Color::rgb8(176, 196, 150), Color::rgb8(128, 108, 80), Color::rgb8(102, 86, 66),
                 Color::rgb8(92, 120, 80),   Color::rgb8(78, 140, 84),  Color::rgb8(150, 132, 100)};
const Look kCamp{Color::rgb8(204, 176, 136), Color::rgb8(150, 116, 84), Color::rgb8(120, 92, 68),
                 Color::rgb8(130, 100, 72),  Color::rgb8(160, 120, 80), Color::rgb8(120, 86, 58)};
const Look kViolet{Color::rgb8(178, 162, 214), Color::rgb8(110, 94, 150),
                   Color::rgb8(86, 72, 124),   Color::rgb8(96, 80, 140),
                   Color::rgb8(140, 122, 190), Color::rgb8(214, 190, 255)};

}  // namespace

// A look added to paint_diban must be named here too, or the floors never ask for it.
bool is_diban_look(const std::string& look) {
    return look == "dawn" || look == "fern" || look == "camp" || look == "violet";
}

static void paint_diban(engine::Canvas& cv, const std::string& look, Vec2 c) {
    if (look == "dawn") {
        slab(cv, c, kDawn);
        // moss patches and a few flowers catching the first light
        cv.draw_polygon(diamond(c + Vec2{-24, 6}, 26, 12), Color::rgb8(182, 204, 146));
        tuft(cv, c + Vec2{-30, 4}, kDawn.mark, 8);
        tuft(cv, c + Vec2{26, -12}, kDawn.mark, 7);
        cv.draw_circle(c + Vec2{34, 10}, 2.6, kDawn.mark2);
        cv.draw_circle(c + Vec2{-8, -18}, 2.0, Color::rgb8(250, 250, 240));
    } else if (look == "fern") {
        slab(cv, c, kFern);
        // a trodden path runs through the middle; ferns crowd the sides
        cv.draw_polygon(diamond(c, 46, 18), Color::rgb8(196, 182, 146));
        frond(cv, c + Vec2{-44, 6}, {-20, -12}, kFern.mark);
        frond(cv, c + Vec2{-40, 8}, {-6, -20}, kFern.mark);
        frond(cv, c + Vec2{42, -6}, {18, -14}, kFern.mark);
        frond(cv, c + Vec2{40, -4}, {4, -20}, kFern.mark);
        cv.draw_circle(c + Vec2{10, 4}, 2.2, kFern.mark2);
    } else if (look == "camp") {
        slab(cv, c, kCamp);
        // two planks laid over trodden earth
        for (double k : {-1.0, 1.0}) {
            const Vec2 o = c + Vec2{k * 18, k * -9};
            cv.draw_polygon(
                {o + Vec2{-34, 2}, o + Vec2{-26, -4}, o + Vec2{34, 26 - 24}, o + Vec2{26, 8}},
                kCamp.mark);
            cv.draw_polyline({o + Vec2{-30, -1}, o + Vec2{30, 5}}, kCamp.mark2, 1.0);
        }
        cv.draw_circle(c + Vec2{-40, 14}, 2.4, kCamp.mark2);
        cv.draw_circle(c + Vec2{44, -12}, 1.8, kCamp.mark2);
    } else if (look == "violet") {
        slab(cv, c, kViolet);
        // flagstone joints and a faint glowing rune
        const Points in = diamond(c, kHalfW - 4, kHalfH - 2);
        // Each joint links the middles of opposite edges; the two cross at the centre and split
        // the top into four flagstones.
        cv.draw_polyline({(in[0] + in[3]) * 0.5, (in[1] + in[2]) * 0.5}, kViolet.edge, 1.4);
        cv.draw_polyline({(in[0] + in[1]) * 0.5, (in[2] + in[3]) * 0.5}, kViolet.edge, 1.4);
        cv.draw_polyline(diamond(c, 14, 7), Color{0.84f, 0.75f, 1.0f, 0.7f}, 1.4, true);
        cv.draw_circle(c, 2.4, kViolet.mark2);
    } else {
        engine::art::draw_tile(cv, engine::art::Tile::Floor, c);
    }
}

void draw_diban(engine::Canvas& cv, const std::string& look, Vec2 c) {
    // Both inputs of the painting are in the key; a further one would have to join them.
    const uint64_t key = engine::KeyOf{}.add(std::string_view("diban")).add(look).add(c).value;
    cv.draw_repeated(key, [&](engine::Canvas& into) { paint_diban(into, look, c); });
}

}  // namespace game
