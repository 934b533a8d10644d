/*
 * Draws tiles, figures and icons from plain polygons, lines and circles. A creature's state
 * becomes a Motion (bob, swing, offset, flash, alpha, squash); draw_figure lays the shadow, sets
 * up a Pen at the feet and hands both to the figure's painter. Tiles and icons go through the
 * canvas's cached or repeated drawing, under keys that must tell different pictures apart. Scene
 * nodes enter through draw_skeleton or draw_figure_node, which turn animation names and node
 * values into that state. y grows downward and a figure's feet are at 0, so heights are negative.
 */
#include "engine/render/art_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/anim/skeleton_player.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/art_kit_figures.h"
#include "engine/render/art_motion.h"
#include "engine/render/canvas.h"
#include "engine/render/figure_space.h"
#include "engine/render/palette.h"
#include "engine/render/renderer.h"

namespace engine::art {

Vec2 facing_vector(Facing f) {
    switch (f) {
        case Facing::Left:
            return {-1.0, 0.0};
        case Facing::Right:
            return {1.0, 0.0};
        case Facing::Up:
            return {0.0, -0.6};
        case Facing::Down:
            return {0.0, 0.6};
    }
    return {};
}

// Idle and walk use the raw time and so loop. Attack, hurt and death take their course from p,
// which stays at 1 once the pose is over, so a dead figure remains fully transparent until its
// state changes. A negative time counts as 0.
Motion pose_motion(const FigureState& s) {
    Motion m;
    double t = std::max(0.0, s.time_s);
    m.t = t;
    double p = std::clamp(t / pose_duration(s.pose), 0.0, 1.0);
    Vec2 dir = facing_vector(s.facing);
    switch (s.pose) {
        case Pose::Idle:
            // Runs between -3 and 0, so an idle figure rises by up to 3 px and does not sink below
            // its feet line; at time 0 it is at -1.5.
            m.bob = -1.5 - 1.5 * std::sin(2 * std::numbers::pi * t / pose_duration(Pose::Idle));
            break;
        case Pose::Walk: {
            // The absolute sine gives two bounces per cycle, one for each step, while swing keeps
            // its sign to tell the legs apart. A quarter into the 0.5 s cycle (0.125 s) bob is -4
            // and swing is 1.
            double ph = 2 * std::numbers::pi * t / pose_duration(Pose::Walk);
            m.bob = -std::abs(std::sin(ph)) * 4.0;
            m.swing = std::sin(ph);
            break;
        }
        case Pose::Attack: {
            // The first 30% is a wind-up that pulls back by up to 0.35 * 16 = 5.6 px. The rest is
            // a half sine that peaks at p = 0.65 with the full 16 px and comes back to 0 at p = 1.
            double out = p < 0.3 ? -0.35 * (p / 0.3) : std::sin(std::numbers::pi * (p - 0.3) / 0.7);
            m.offset = dir * (out * 16.0);
            // Clamped so that weapons react to the forward stroke alone: during the wind-up the
            // painters see 0 and draw no blade or arrow.
            m.attack = std::max(0.0, out);
            break;
        }
        case Pose::Hurt:
            // Switches between 0.85 and 0.35 every 0.05 s and fades to 30% of that by the end of
            // the pose. The recoil below goes against the facing and peaks halfway, 0.15 s in, at
            // 7 px sideways.
            m.flash = (std::fmod(t, 0.1) < 0.05 ? 0.85 : 0.35) * (1.0 - p * 0.7);
            m.flash_color = Color{1.0f, 0.92f, 0.92f, 1.0f};
            m.offset = dir * (-std::sin(std::numbers::pi * p) * 7.0);
            break;
        case Pose::Death:
            // Fade, sinking and squash run over the whole pose: at p = 0.5 the figure has half its
            // alpha, is 4 px lower and 0.825 as tall. The flash is gone after the first third.
            m.alpha = 1.0 - p;
            m.offset = {0.0, p * 8.0};
            m.squash = 1.0 - 0.35 * p;
            m.flash = 0.5 * (1.0 - std::min(1.0, p * 3.0));
            m.flash_color = Color{1.0f, 0.55f, 0.5f, 1.0f};
            break;
    }
    return m;
}

namespace {

namespace pal = engine::palette;
constexpr double kPi = std::numbers::pi;
using Points = std::vector<Vec2>;

// --- colours and shapes --------------------------------------------------------

Color lighten(Color c, double k) {
    // The white end of the blend takes c's own alpha, so transparency stays as it was.
    return lerp(c, Color{1, 1, 1, c.a}, k);
}
Color darken(Color c, double k) {
    // The blend also pulls alpha towards the ink's, so c's alpha is put back afterwards.
    Color d = lerp(c, pal::kInk, k);
    d.a = c.a;
    return d;
}
// Multiplies the alpha instead of setting it, so fades stack: a colour at 0.5 passed with 0.8 ends
// at 0.4.
Color with_alpha(Color c, double a) {
    return {c.r, c.g, c.b, float(c.a * a)};
}

// The corners run top, right, bottom, left. Callers take them by index ([3] left, [2] bottom, [1]
// right) to hang side faces under the near edges, so another order would tear slabs, pits, plates
// and the altar apart.
Points diamond(Vec2 c, double hw, double hh) {
    return {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
}

// A full turn gives n points and leaves out the end, which would repeat the start of a closed
// shape; a partial sweep gives n + 1, so both ends are there. With y down, start pi and sweep pi
// run from the left over the top to the right: the upper half, used for hair and door arches. The
// 1e-9 absorbs rounding in a computed sweep.
Points ellipse(Vec2 c, double rx, double ry, int n = 28, double start = 0.0,
               double sweep = 2 * kPi) {
    Points p;
    p.reserve(n + 1);
    bool full = sweep >= 2 * kPi - 1e-9;
    int count = full ? n : n + 1;
    for (int i = 0; i < count; ++i) {
        double a = start + sweep * i / n;
        p.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return p;
}

// Takes the points by value, so the caller's shape stays where it is and can be used again.
Points moved(Points p, Vec2 d) {
    for (auto& q : p) q += d;
    return p;
}

// Keeps the part of a convex polygon inside another convex polygon.
Points clip_convex(const Points& subject, const Points& clip) {
    // Cuts the subject by one clip edge after another (Sutherland-Hodgman), feeding the result of
    // each cut into the next. The outcome is empty when nothing is left inside, and the loop then
    // stops early.
    Points out = subject;
    double area = 0.0;
    for (std::size_t i = 0; i < clip.size(); ++i)
        area += clip[i].cross(clip[(i + 1) % clip.size()]);
    // The sign of the clip polygon's area tells its winding. o flips the inside test to match, so
    // the clip corners may run either way round.
    double o = area >= 0 ? 1.0 : -1.0;
    for (std::size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        auto inside = [&](Vec2 p) { return (b - a).cross(p - a) * o >= 0; };
        Points in = std::move(out);
        // A moved-from vector has unspecified contents, so it is emptied before the points kept
        // for this edge are collected.
        out.clear();
        for (std::size_t k = 0; k < in.size(); ++k) {
            Vec2 p = in[k], q = in[(k + 1) % in.size()];
            bool pi = inside(p), qi = inside(q);
            if (pi) out.push_back(p);
            if (pi != qi) {
                // p and q lie on different sides here, so their two distances differ and the
                // divisor is not zero. With distances 3 and -1, t is 0.75: the crossing lies three
                // quarters of the way from p to q.
                double t = (b - a).cross(p - a) / ((b - a).cross(p - a) - (b - a).cross(q - a));
                out.push_back(lerp(p, q, t));
            }
        }
    }
    return out;
}

// Draws a figure's shapes in its own space (see FigureSpace).
class Pen : public FigureSpace {
public:
    // sx and sy are separate: a negative sx mirrors the figure, and a smaller sy squashes it
    // towards the origin, which callers place at the feet.
    Pen(Canvas& c, Vec2 origin, double sx, double sy, double alpha = 1.0)
        : FigureSpace(c, origin, sx, sy, alpha) {}

    // Switches outlines off for a whole drawing, as icons and the teleport do; the edge argument
    // of poly and oval drops the outline of a single shape.
    bool outline = true;

    // Painters give coordinates without the shift. It is added here, at the last moment, so one
    // assignment to shift moves whatever is drawn after it and nothing drawn before.
    void poly(const Points& p, Color fill, bool edge = true) {
        Points q = moved(p, shift);
        canvas_.draw_polygon(q, col(fill));
        if (edge && outline) canvas_.draw_polyline(q, col(edge_of(fill)), 1.6, true);
    }
    // The number of corners follows the size: the boar's body (44 + 28) gets 32, a head of 14 + 14
    // gets 20.
    void oval(Vec2 c, double rx, double ry, Color fill, bool edge = true) {
        poly(ellipse(c, rx, ry, rx + ry > 30 ? 32 : 20), fill, edge);
    }
    void dot(Vec2 c, double r, Color fill) { canvas_.draw_circle(c + shift, r, col(fill)); }
    void line(const Points& p, Color c, double w, bool closed = false) {
        canvas_.draw_polyline(moved(p, shift), col(c), w, closed);
    }
    // Skips shift and col(), so a bobbing body leaves its shadow where it is on the floor.
    void ground_shadow(double rx, double ry) {
        canvas_.draw_polygon(ellipse({0, 0}, rx, ry, 24), pal::kShadow);
    }
    Canvas& canvas() { return canvas_; }

private:
    static Color edge_of(Color fill) {
        // Made from the fill, so each shape gets an outline of its own hue, a little more
        // transparent than the shape itself.
        return with_alpha(darken(fill, 0.55), std::min(1.0f, fill.a * 0.9f));
    }
};

// --- tiles ------------------------------------------------------------------

struct SlabLook {
    Color top, left, right, edge;
};

SlabLook slab_look(Color top) {
    // The right side is darker than the left and the rim darkest, so blocks of different colours
    // look lit from the same direction.
    return {top, darken(top, 0.28), darken(top, 0.42), darken(top, 0.55)};
}

constexpr double kHalfW = kTileWidth / 2, kHalfH = kTileHeight / 2;
constexpr double kSlabDepth = 12.0;

// A block whose top diamond is `lift` above the cell and whose sides reach
// kSlabDepth below floor level.
void slab(Canvas& cv, Vec2 c, double lift, const SlabLook& look, double scale = 1.0,
          double depth = kSlabDepth) {
    double hw = kHalfW * scale, hh = kHalfH * scale;
    Vec2 tc = c - Vec2{0, lift};
    // Side height counts from the lifted top, so the foot stays at depth below the floor whatever
    // the lift: a lift of 16 gives sides of 28 and a foot at 12. Liquids pass a negative lift with
    // a larger depth (-4 with 16), which keeps 12 px sides and sets the whole block 4 px lower.
    double t = lift + depth;
    Points top = diamond(tc, hw, hh);
    Vec2 L = top[3], B = top[2], R = top[1];
    cv.draw_polygon({L, B, B + Vec2{0, t}, L + Vec2{0, t}}, look.left);
    cv.draw_polygon({B, R, R + Vec2{0, t}, B + Vec2{0, t}}, look.right);
    // The whole top is painted in the edge colour first; the smaller inner diamond then covers its
    // middle and leaves a rim.
    cv.draw_polygon(top, look.edge);
    Points inner = diamond(tc, hw - 4 * scale, hh - 2 * scale);
    cv.draw_polygon(inner, look.top);
    // light catches the two back edges of the top
    Color hi = with_alpha(lighten(look.top, 0.55), 0.8);
    cv.draw_polyline({inner[3], inner[0], inner[1]}, hi, 1.5);
    cv.draw_polyline({L, B, R}, with_alpha(look.edge, 0.9), 1.2);
    cv.draw_polyline({B, B + Vec2{0, t}}, with_alpha(look.edge, 0.7), 1.0);
}

void floor_marks(Canvas& cv, Vec2 c, Color top) {
    // two faint joints across the slab make it read as paving
    Color joint = with_alpha(darken(top, 0.3), 0.35);
    cv.draw_polyline({c + Vec2{-kHalfW * 0.5, -kHalfH * 0.5}, c + Vec2{kHalfW * 0.5, kHalfH * 0.5}},
                     joint, 1.2);
    cv.draw_polyline({c + Vec2{kHalfW * 0.5, -kHalfH * 0.5}, c + Vec2{-kHalfW * 0.5, kHalfH * 0.5}},
                     joint, 1.2);
    cv.draw_circle(c + Vec2{-22, -4}, 2.2, with_alpha(darken(top, 0.25), 0.35));
    cv.draw_circle(c + Vec2{30, 9}, 1.6, with_alpha(darken(top, 0.25), 0.3));
}

// Raised and sunk tiles of one colour give the same palette entry, so the pair matches; raised()
// and sunk() make the difference in shape and shade.
Color tile_colour(Tile t) {
    switch (t) {
        case Tile::RaisedBlue:
        case Tile::SunkBlue:
            return pal::kBlue;
        case Tile::RaisedRed:
        case Tile::SunkRed:
            return pal::kRed;
        case Tile::RaisedYellow:
        case Tile::SunkYellow:
            return pal::kYellow;
        case Tile::RaisedGreen:
        case Tile::SunkGreen:
            return pal::kGreen;
        default:
            return pal::kFloorTop;
    }
}

void raised(Canvas& cv, Vec2 c, Color colour) {
    constexpr double lift = 16.0;
    slab(cv, c, lift, slab_look(colour));
    // The mark lies on the lifted top, so it has to use the same lift as the slab under it.
    Vec2 tc = c - Vec2{0, lift};
    Points mark = diamond(tc, kHalfW * 0.42, kHalfH * 0.42);
    cv.draw_polygon(mark, lighten(colour, 0.3));
    cv.draw_polyline(mark, with_alpha(darken(colour, 0.35), 0.8), 1.4, true);
}

void pit(Canvas& cv, Vec2 c, double scale, double depth, Color floor_colour, bool water = false) {
    Points hole = diamond(c, kHalfW * scale, kHalfH * scale);
    // back walls: the left one catches more light
    cv.draw_polygon({hole[3], hole[0], c, hole[2]}, pal::kPitWallLeft);
    cv.draw_polygon({hole[0], hole[1], hole[2], c}, pal::kPitWallRight);
    // The pit's floor is the opening moved down by depth and then cut by the opening itself. What
    // remains is the part seen through the hole, with the walls showing above it. If depth exceeds
    // the opening's height nothing remains, and the walls alone are drawn.
    Points bottom = clip_convex(moved(hole, {0, depth}), hole);
    if (bottom.size() >= 3) {
        cv.draw_polygon(bottom, floor_colour);
        if (!water) cv.draw_polyline(bottom, with_alpha(darken(floor_colour, 0.4), 0.7), 1.2, true);
    }
    // Drawn last, so the rim covers the seams where walls and floor meet the opening.
    cv.draw_polyline(hole, with_alpha(pal::kInk, 0.8), 1.6, true);
}

void sunk(Canvas& cv, Vec2 c, Color colour) {
    slab(cv, c, 0.0, slab_look(pal::kFloorTop));
    pit(cv, c, 0.74, 14.0, darken(colour, 0.08));
    // Repeats the 14 px depth and the 0.74 opening of the pit above. With other numbers the mark
    // would float off the pit's floor or spill over its rim.
    Points mark = clip_convex(diamond(c + Vec2{0, 14}, kHalfW * 0.3, kHalfH * 0.3),
                              diamond(c, kHalfW * 0.74, kHalfH * 0.74));
    if (mark.size() >= 3) cv.draw_polygon(mark, with_alpha(lighten(colour, 0.25), 0.9));
}

void water_lines(Canvas& cv, Vec2 c, double time_s, Color foam, double spread = 1.0) {
    for (int i = 0; i < 3; ++i) {
        // Each wave is 2.1 radians ahead of the one before, so the three do not sway in step. At
        // the default spread they lie at -13, 4 and 5 from c vertically, and each drifts 4 px to
        // either side.
        double phase = time_s * 1.2 + i * 2.1;
        Vec2 o = c + Vec2{(i - 1) * 30.0 * spread + std::sin(phase) * 4,
                          (i - 1) * 9.0 * spread - 4 + (i == 1 ? 8 : 0)};
        Points wave;
        for (int k = 0; k <= 8; ++k) {
            double x = -16 + k * 4.0;
            wave.push_back(o + Vec2{x, std::sin(x * 0.25 + phase * 2.0) * 2.2});
        }
        cv.draw_polyline(wave, with_alpha(foam, 0.75), 2.0);
    }
}

Rect2 tile_bounds(Vec2 c) {
    // Has to hold whatever a tile paints, or its cached picture is cut off. The 22 px above and
    // below the diamond cover a raised top (16) and a slab's foot (12, or 16 under water); the 3
    // px at the sides leave room for line widths.
    return {c.x - kHalfW - 3, c.y - kHalfH - 22, kTileWidth + 6, kTileHeight + 44};
}

// The still part of a moving tile is kept as a picture; only the motion is drawn live.
void cached_base(Canvas& cv, const char* key, Vec2 c, const std::function<void(Canvas&)>& paint) {
    // The key holds no position, so paint must give the same picture relative to c for every cell.
    // Whatever depends on time or on one particular cell has to be drawn outside it.
    cv.draw_cached(key, tile_bounds(c), paint);
}

void draw_water(Canvas& cv, Vec2 c, double time_s) {
    cached_base(cv, "art:water_base", c, [c](Canvas& into) {
        SlabLook look{pal::kWater, pal::kWaterDeep, darken(pal::kWaterDeep, 0.2),
                      darken(pal::kWaterDeep, 0.3)};
        slab(into, c, -4.0, look, 1.0, kSlabDepth + 4.0);
        Points deep = diamond(c + Vec2{0, 4}, kHalfW * 0.55, kHalfH * 0.55);
        into.draw_polygon(deep, with_alpha(lighten(pal::kWater, 0.12), 0.7));
    });
    // Drawn over the base on every call; inside the cached painter the waves would stand still.
    water_lines(cv, c + Vec2{0, 4}, time_s, pal::kWaterFoam);
}

// Nothing here depends on time, so draw_tile can keep the finished tile, glints and cracks
// included, as one picture.
void draw_ice(Canvas& cv, Vec2 c) {
    SlabLook look{pal::kIce, pal::kIceDeep, darken(pal::kIceDeep, 0.18),
                  darken(pal::kIceDeep, 0.35)};
    slab(cv, c, 0.0, look);
    Color glint = Color{1, 1, 1, 0.85f};
    cv.draw_polyline({c + Vec2{-44, -4}, c + Vec2{-20, -16}}, glint, 3.0);
    cv.draw_polyline({c + Vec2{-34, 4}, c + Vec2{-18, -4}}, glint, 2.0);
    Color crack = with_alpha(darken(pal::kIceDeep, 0.2), 0.6);
    cv.draw_polyline({c + Vec2{12, -6}, c + Vec2{24, 2}, c + Vec2{20, 10}, c + Vec2{34, 16}}, crack,
                     1.3);
    cv.draw_polyline({c + Vec2{24, 2}, c + Vec2{38, 0}}, crack, 1.1);
}

void draw_poison(Canvas& cv, Vec2 c, double time_s) {
    Vec2 sc = c + Vec2{0, 2};
    cached_base(cv, "art:poison_base", c, [c, sc](Canvas& into) {
        SlabLook look{pal::kPoison, darken(pal::kPoison, 0.3), darken(pal::kPoison, 0.45),
                      darken(pal::kPoison, 0.55)};
        slab(into, c, -2.0, look, 1.0, kSlabDepth + 2.0);
        into.draw_polygon(ellipse(sc + Vec2{4, 2}, 42, 17, 28),
                          with_alpha(darken(pal::kPoison, 0.18), 0.75));
    });
    const std::array<Vec2, 5> spots = {Vec2{-30, -2}, Vec2{-8, -14}, Vec2{18, 10}, Vec2{34, -4},
                                       Vec2{-4, 14}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // pulse runs from 0 to 1, so a bubble grows from 3 to 6 px and its opacity factor from
        // 0.55 to 0.9; the 1.7 per index keeps the five out of step. The highlight's offset and
        // size follow r, so it keeps its place on the bubble.
        double pulse = 0.5 + 0.5 * std::sin(time_s * 3.0 + double(i) * 1.7);
        double r = 3.0 + 3.0 * pulse;
        cv.draw_circle(sc + spots[i], r, with_alpha(pal::kPoisonBubble, 0.55 + 0.35 * pulse));
        cv.draw_circle(sc + spots[i] + Vec2{-r * 0.35, -r * 0.35}, r * 0.3, Color{1, 1, 1, 0.6f});
    }
}

void draw_stone(Canvas& cv, Vec2 c, double time_s) {
    draw_water(cv, c, time_s);
    // the floating stone: a rough grey raft that bobs on the water
    double bob = std::sin(time_s * 2.0) * 1.5;
    // Bounds and shapes both hang on sc, so the raft keeps its place inside its picture while it
    // bobs 1.5 px up and down, and one picture serves for each height.
    Vec2 sc = c + Vec2{0, bob};
    cv.draw_cached("art:stone_raft", {sc.x - 64, sc.y - 50, 128, 86}, [sc](Canvas& into) {
        into.draw_polygon(ellipse(sc + Vec2{0, 10}, 60, 22, 28), with_alpha(pal::kWaterDeep, 0.6));
        SlabLook look{pal::kStone, darken(pal::kStone, 0.25), pal::kStoneDark,
                      darken(pal::kStoneDark, 0.4)};
        slab(into, sc, 8.0, look, 0.62, 2.0);
        Vec2 tc = sc - Vec2{0, 8};
        Color crack = with_alpha(darken(pal::kStone, 0.45), 0.7);
        into.draw_polyline({tc + Vec2{-20, -3}, tc + Vec2{-6, 2}, tc + Vec2{4, -2}}, crack, 1.3);
        into.draw_circle(tc + Vec2{18, 4}, 2.5, with_alpha(darken(pal::kStone, 0.3), 0.6));
    });
}

void draw_hole(Canvas& cv, Vec2 c) {
    // a broken floor: a thin rim of slab round a deep dark shaft
    slab(cv, c, 0.0, {pal::kFloorTop, pal::kFloorLeft, pal::kFloorRight, pal::kFloorEdge});
    // The shaft is an ordinary pit 40 px deep. The darker diamond below is dropped by the same 40
    // and cut by the same 0.86 opening, so it lies on the pit's floor.
    pit(cv, c, 0.86, 40.0, pal::kPit);
    Points hole = diamond(c, kHalfW * 0.86, kHalfH * 0.86);
    cv.draw_polygon(clip_convex(moved(diamond(c, kHalfW * 0.5, kHalfH * 0.5), {0, 40}), hole),
                    darken(pal::kPit, 0.4));
    cv.draw_polyline({hole[3], hole[0], hole[1]}, with_alpha(pal::kFloorEdge, 0.9), 2.0);
}

// --- figures ----------------------------------------------------------------

void eyes(Pen& pen, Facing f, Vec2 head, double spread, double r, Color c = pal::kInk) {
    // Two eyes from the front, one in profile, none from behind. In profile the eye sits 1.2 times
    // the spread forward of the head's centre.
    switch (f) {
        case Facing::Down:
            pen.dot(head + Vec2{-spread, 0}, r, c);
            pen.dot(head + Vec2{spread, 0}, r, c);
            break;
        case Facing::Left:
        case Facing::Right:  // drawn facing right; the pen mirrors
            pen.dot(head + Vec2{spread * 1.2, 0}, r, c);
            break;
        case Facing::Up:
            break;
    }
}

// The worn suit recolours the player: tunic, scarf, trousers, belt.
struct SuitLook {
    Color tunic, scarf, trousers, belt;
};

SuitLook suit_look(int suit) {
    // A number without a case of its own, 0 and negative ones included, gets the standard colours.
    switch (suit) {
        case 2:  // the wild hunt: crimson with a fur-grey scarf
            return {Color::rgb8(178, 64, 60), Color::rgb8(196, 190, 178), Color::rgb8(70, 52, 48),
                    Color::rgb8(70, 60, 56)};
        case 3:  // forest shadow: deep green with a moss scarf
            return {Color::rgb8(54, 96, 72), Color::rgb8(150, 196, 120), Color::rgb8(42, 56, 50),
                    Color::rgb8(196, 170, 110)};
        default:
            return {pal::kTeal, pal::kScarf, Color::rgb8(64, 78, 108), pal::kGold};
    }
}

void draw_player(Pen& pen, const Motion& m, Facing f, int suit) {
    const SuitLook look = suit_look(suit);
    const Color trousers = look.trousers;
    bool side = f == Facing::Left || f == Facing::Right;
    // One leg lifts on the positive half of the swing and the other on the negative, so one foot
    // stays on the ground: a swing of 0.5 lifts them by 2 and 0. The step forward and back exists
    // in profile only; from the front the lift alone shows the walk.
    double lift_a = std::max(0.0, m.swing) * 4.0, lift_b = std::max(0.0, -m.swing) * 4.0;
    double step = side ? m.swing * 5.0 : 0.0;
    pen.shift = {0, 0};
    pen.poly({{-10 + step, -22}, {-3 + step, -22}, {-3 + step, -lift_a}, {-10 + step, -lift_a}},
             trousers);
    pen.poly({{3 - step, -22}, {10 - step, -22}, {10 - step, -lift_b}, {3 - step, -lift_b}},
             trousers);
    // The legs above are drawn without the bob and the rest with it, so the feet stay planted
    // while the body rises.
    pen.shift = {0, m.bob};
    // scarf tail behind the body
    double sway = std::sin(m.swing * 1.5) * 3.0;
    // Painted before the tunic, so the body covers the root of the tail. In profile it reaches to
    // x = -22, behind a figure that faces right; from the front it is left out.
    if (f != Facing::Down)
        pen.poly({{-4, -52},
                  {side ? -22.0 : 6.0, -44 + sway},
                  {side ? -18.0 : 10.0, -38 + sway},
                  {2, -48}},
                 look.scarf);
    double bw = side ? 12.0 : 15.0;
    pen.poly({{-bw, -20}, {bw, -20}, {bw - 3, -52}, {-bw + 3, -52}}, look.tunic);
    pen.line({{-bw + 1, -27}, {bw - 1, -27}}, look.belt, 3.0);
    // arms; the right one carries the sword out on an attack
    Color arm = darken(look.tunic, 0.18);
    double reach = m.attack * 14.0;
    if (!side) {
        pen.oval({-bw - 2, -36}, 4.5, 11, arm);
        // Below 0.05 the arm hangs at rest, which includes the wind-up, where attack is 0.
        if (m.attack > 0.05) {  // facing the screen or away: the blade comes down in front
            Vec2 hand{bw + 4, -34 + (f == Facing::Down ? reach * 0.4 : -reach * 0.4)};
            Vec2 tip = hand + (f == Facing::Down ? Vec2{6, 22} : Vec2{4, -24});
            // The order of drawing gives the depth: facing away, the blade comes before the hand
            // and is covered by it; facing the screen, it comes after and lies on top.
            if (f == Facing::Up) pen.line({hand, tip}, Color::rgb8(220, 226, 236), 3.5);
            pen.oval(hand, 4.5, 6, arm);
            if (f == Facing::Down) pen.line({hand, tip}, Color::rgb8(220, 226, 236), 3.5);
            pen.line({hand + Vec2{-5, 1}, hand + Vec2{5, -1}}, pal::kGoldDark, 3.0);
        } else {
            pen.oval({bw + 2, -36}, 4.5, 11, arm);
        }
    } else {
        pen.oval({2 + reach * 0.6, -36}, 5, 11, arm);
        if (m.attack > 0.05) {
            // At full stroke reach is 14, so the hand is at x = 22 and the blade ends at x = 48.
            Vec2 hand{8 + reach, -36};
            pen.line({hand, hand + Vec2{26, -4}}, Color::rgb8(220, 226, 236), 3.5);
            pen.line({hand + Vec2{-2, -5}, hand + Vec2{-2, 5}}, pal::kGoldDark, 3.0);
        }
    }
    pen.poly({{-12, -54}, {12, -54}, {10, -48}, {-10, -48}}, look.scarf);
    Vec2 head{0, -66};
    pen.oval(head, 14, 14, pal::kSkin);
    // Hair goes over the head drawn above: all of it from behind, the upper half otherwise. The
    // lock of the side view lies at negative x, which is the back of a head that faces right.
    switch (f) {
        case Facing::Up:
            pen.oval(head + Vec2{0, -1}, 14.5, 13.5, pal::kHair);
            break;
        case Facing::Down:
            pen.poly(ellipse(head + Vec2{0, -3}, 15, 12, 20, kPi, kPi), pal::kHair);
            pen.poly({{-13, -70}, {-3, -70}, {-11, -64}}, pal::kHair, false);
            break;
        default:
            pen.poly(ellipse(head + Vec2{-2, -3}, 15, 12, 20, kPi, kPi), pal::kHair);
            pen.poly({{-15, -69}, {-4, -69}, {-12, -56}}, pal::kHair, false);
            break;
    }
    eyes(pen, f, head + Vec2{0, 1}, 5.5, 2.0);
    if (f == Facing::Down) pen.dot(head + Vec2{0, 7}, 1.4, darken(pal::kSkin, 0.35));
}

void draw_pangolin(Pen& pen, const Motion& m, Facing f) {
    const Color body = Color::rgb8(176, 146, 104);
    const Color belly = Color::rgb8(216, 190, 150);
    double s = m.swing * 3.0;
    pen.shift = {0, m.bob};
    for (double x : {-18.0, -6.0, 8.0, 20.0}) {
        // Hind legs have a negative x and front legs a positive one, so the sign makes the two
        // pairs swing against each other.
        double sw = (x < 0 ? s : -s);
        pen.poly({{x - 3 + sw, -14}, {x + 3 + sw, -14}, {x + 3 + sw, 0}, {x - 3 + sw, 0}},
                 darken(body, 0.3));
    }
    pen.poly({{-26, -20}, {-50, -12}, {-48, -6}, {-24, -10}}, body);  // tail
    pen.oval({0, -22}, 28, 16, body);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 5 - row; ++k) {
            // Rows of 5, 4 and 3 arcs, each moved by 4.5, half of the 9 px spacing, so the scales
            // of one row sit between those of the row above.
            Vec2 c{-18 + k * 9.0 + row * 4.5, -30 + row * 7.0};
            pen.line(ellipse(c, 5, 4, 8, kPi * 0.1, kPi * 0.8), darken(body, 0.35), 1.5);
        }
    pen.oval({-2, -12}, 20, 5, belly, false);
    Vec2 head{27, -17};
    pen.oval(head, 11, 8, belly);
    pen.poly({{34, -20}, {45, -14}, {34, -11}}, belly);
    // The body is the same side view for each facing, as with the other four-legged figures;
    // draw_figure mirrors it for left and up, and the missing eye sets up apart.
    if (f != Facing::Up) pen.dot(head + Vec2{3, -2}, 1.8, pal::kInk);
}

void draw_unicorn(Pen& pen, const Motion& m, Facing f) {
    const Color coat = Color::rgb8(240, 234, 246);
    const Color mane = Color::rgb8(226, 150, 196);
    double s = m.swing * 5.0;
    pen.shift = {0, m.bob};
    for (double x : {-18.0, -9.0, 10.0, 19.0}) {
        // Pairs the legs diagonally: -18 and 10 take -s, while -9 and 19 take s. The hoof uses the
        // same offset as its leg, or the two would come apart in the walk.
        double sw = ((x < 0) != (x < -12 || x > 15)) ? s : -s;
        pen.poly({{x - 2.5 + sw, -30}, {x + 2.5 + sw, -30}, {x + 2.5 + sw, -2}, {x - 2.5 + sw, -2}},
                 darken(coat, 0.15));
        pen.poly({{x - 3 + sw, -4}, {x + 3 + sw, -4}, {x + 3 + sw, 0}, {x - 3 + sw, 0}},
                 Color::rgb8(150, 132, 170), false);
    }
    pen.poly({{-26, -42}, {-40, -34}, {-42, -22}, {-34, -30}, {-26, -34}}, mane);  // tail
    pen.oval({0, -38}, 27, 13, coat);
    pen.poly({{14, -44}, {22, -66}, {32, -62}, {26, -40}}, coat);  // neck
    Vec2 head{30, -66};
    pen.oval(head + Vec2{4, 2}, 11, 7, coat);
    pen.poly({{head.x - 2, head.y - 6}, {head.x + 8, head.y - 30}, {head.x + 5, head.y - 5}},
             pal::kGold);
    pen.poly({{12, -44}, {18, -68}, {26, -72}, {22, -58}, {18, -44}}, mane);
    if (f != Facing::Up) pen.dot(head + Vec2{6, 0}, 1.8, pal::kInk);
    pen.dot(head + Vec2{13, 4}, 1.2, darken(coat, 0.4));
}

void draw_archer_statue(Pen& pen, const Motion& m, Facing f, bool awake) {
    const Color stone = Color::rgb8(170, 174, 182);
    const Color dark = Color::rgb8(120, 125, 136);
    pen.shift = {0, 0};
    pen.poly({{-24, -12}, {0, -22}, {24, -12}, {0, -2}}, lighten(stone, 0.1));
    pen.poly({{-24, -12}, {0, -2}, {0, 4}, {-24, -6}}, dark);
    pen.poly({{0, -2}, {24, -12}, {24, -6}, {0, 4}}, darken(dark, 0.2));
    // The plinth above has no shift and stays put. draw_figure also clears bob and swing for
    // statues, so in this painter the attack value is what moves.
    pen.shift = {0, m.bob * 0.3};
    pen.poly({{-13, -16}, {13, -16}, {9, -58}, {-9, -58}}, stone);
    pen.line({{-8, -40}, {8, -40}}, dark, 2.0);
    Vec2 head{0, -68};
    pen.oval(head, 11, 11, stone);
    pen.poly(ellipse(head + Vec2{0, -2}, 13, 12, 16, kPi, kPi), dark);
    // The eyes light up while the statue is awake and also during a forward stroke, whatever awake
    // says.
    Color eye = awake || m.attack > 0.0 ? Color::rgb8(255, 120, 96) : darken(stone, 0.45);
    if (f != Facing::Up)
        eyes(pen, f == Facing::Down ? Facing::Down : Facing::Right, head + Vec2{0, 1}, 4, 1.8, eye);
    // bow held in front; drawn further out on the loose
    double draw_back = m.attack * 6.0;
    // Starts at the top and sweeps half a turn over the right side, so front() is the upper tip
    // and back() the lower one; the string below relies on that order. At attack 0.5 the string's
    // middle is pulled from x = 12 to x = 9.
    Points bow = ellipse({12, -42}, 8, 22, 14, -kPi / 2, kPi);
    pen.line(bow, Color::rgb8(128, 104, 86), 3.0);
    pen.line({bow.front(), {12 - draw_back, -42}, bow.back()}, Color::rgb8(230, 230, 230, 200),
             1.0);
    // The arrow appears once the stroke is past 0.2, and its head moves from x = 44 to x = 60 as
    // attack grows to 1.
    if (m.attack > 0.2)
        pen.line({{12 - draw_back, -42}, {40 + m.attack * 20, -42}}, Color::rgb8(200, 170, 120),
                 2.0);
}

void draw_wildcat(Pen& pen, const Motion& m, Facing f) {
    const Color fur = Color::rgb8(228, 156, 86);
    const Color stripe = Color::rgb8(176, 104, 54);
    const Color pale = Color::rgb8(246, 220, 188);
    double s = m.swing * 4.0;
    pen.shift = {0, m.bob};
    for (double x : {-16.0, -8.0, 8.0, 16.0}) {
        double sw = (x < 0 ? s : -s);
        pen.poly({{x - 2.5 + sw, -16}, {x + 2.5 + sw, -16}, {x + 2.5 + sw, 0}, {x - 2.5 + sw, 0}},
                 darken(fur, 0.15));
    }
    pen.line({{-20, -22}, {-32, -30}, {-34, -44}, {-28, -50}}, fur, 5.0);
    // As wide as the tail itself, so the stripe forms a band round it.
    pen.line({{-32, -38}, {-33, -44}}, stripe, 5.0);
    pen.oval({0, -23}, 22, 11, fur);
    for (double x : {-12.0, -4.0, 4.0}) pen.line({{x, -33}, {x + 3, -25}}, stripe, 2.2);
    Vec2 head{20, -36};
    pen.poly({{head.x - 9, head.y - 6}, {head.x - 6, head.y - 19}, {head.x - 1, head.y - 9}}, fur);
    pen.poly({{head.x + 2, head.y - 9}, {head.x + 7, head.y - 19}, {head.x + 10, head.y - 6}}, fur);
    // Comes after the ears, so the round head covers their lower edges.
    pen.oval(head, 11, 10, fur);
    pen.oval(head + Vec2{4, 4}, 5.5, 4, pale, false);
    if (f != Facing::Up) {
        pen.dot(head + Vec2{3, -2}, 2.0, Color::rgb8(96, 170, 96));
        pen.dot(head + Vec2{3, -2}, 0.9, pal::kInk);
    }
    pen.dot(head + Vec2{9, 3}, 1.3, Color::rgb8(150, 80, 80));
}

void draw_boar(Pen& pen, const Motion& m, Facing f) {
    const Color hide = Color::rgb8(122, 92, 76);
    const Color ridge = Color::rgb8(84, 62, 52);
    const Color snout = Color::rgb8(200, 150, 136);
    double s = m.swing * 5.0;
    pen.shift = {0, m.bob};
    for (double x : {-30.0, -16.0, 16.0, 30.0}) {
        double sw = (x < 0 ? s : -s);
        pen.poly({{x - 6 + sw, -26}, {x + 6 + sw, -26}, {x + 5 + sw, 0}, {x - 5 + sw, 0}},
                 darken(hide, 0.25));
    }
    pen.oval({-2, -44}, 44, 28, hide);
    Points spikes;
    for (int k = 0; k <= 8; ++k) {
        // A zigzag of nine points from x = -34 to x = 30. Odd ones stand 7 higher, and the abs(x)
        // term lets the row sink towards both ends along the curve of the back: k = 0 gives y =
        // -61.9, k = 1 gives -69.9. The two points at -60 after the loop close the shape along its
        // base.
        double x = -34 + k * 8.0;
        spikes.push_back({x, -66 + std::abs(x) * 0.12 + ((k % 2) ? -7.0 : 0.0)});
    }
    spikes.push_back({30, -60});
    spikes.push_back({-34, -60});
    pen.poly(spikes, ridge);
    Points head = {{24, -62}, {50, -52}, {58, -34}, {48, -22}, {26, -24}, {18, -40}};
    pen.poly(head, lighten(hide, 0.08));
    pen.poly({{26, -62}, {32, -76}, {38, -60}}, ridge);
    pen.oval({56, -32}, 7, 9, snout);
    pen.dot({57, -34}, 1.6, ridge);
    pen.dot({57, -28}, 1.6, ridge);
    pen.poly({{46, -26}, {58, -40}, {52, -24}}, Color::rgb8(248, 244, 232));
    if (f != Facing::Up) pen.dot({40, -48}, 3.0, Color::rgb8(240, 170, 60));
}

void draw_npc(Pen& pen, const Motion& m, Facing f, int variant) {
    const std::array<Color, 4> robes = {Color::rgb8(150, 126, 190), Color::rgb8(120, 170, 140),
                                        Color::rgb8(210, 140, 110), Color::rgb8(120, 150, 200)};
    // The robe goes by the variant modulo 4 and the headwear by its parity, so there are four
    // looks: 4 gives the same as 0 (first robe, straw hat) and -3 the same as 3. Without std::abs
    // a negative variant would turn into a huge unsigned number before the modulo.
    Color robe = robes[std::size_t(std::abs(variant)) % robes.size()];
    bool side = f == Facing::Left || f == Facing::Right;
    pen.shift = {0, m.bob};
    double hw = side ? 13.0 : 17.0;
    pen.poly({{-hw, 0}, {hw, 0}, {hw - 6, -50}, {-hw + 6, -50}}, robe);
    pen.poly({{-hw + 2, -6}, {hw - 2, -6}, {hw - 1, -2}, {-hw + 1, -2}}, darken(robe, 0.25), false);
    pen.line({{-hw + 5, -30}, {hw - 5, -30}}, lighten(robe, 0.45), 3.0);
    Vec2 head{0, -62};
    pen.oval(head, 12, 12, pal::kSkin);
    eyes(pen, f, head + Vec2{0, 1}, 4.5, 1.8);
    if (variant % 2 == 0) {
        pen.poly({{-26, -66}, {0, -84}, {26, -66}}, Color::rgb8(218, 184, 112));  // straw hat
    } else {
        pen.poly(ellipse(head + Vec2{0, -2}, 13, 11, 16, kPi, kPi), Color::rgb8(220, 220, 226));
        pen.oval(head + Vec2{0, -14}, 5, 5, Color::rgb8(220, 220, 226));
    }
}

// The white door has no case of its own and takes the default.
Color key_colour(Figure fig) {
    switch (fig) {
        case Figure::DoorRed:
            return pal::kRedKey;
        case Figure::DoorYellow:
            return pal::kYellowKey;
        default:
            return pal::kWhiteKey;
    }
}

void draw_door(Pen& pen, Figure fig, bool open) {
    Color key = key_colour(fig);
    const Color frame = Color::rgb8(146, 140, 150);
    pen.shift = {0, 0};
    Points arch = {{-34, 0}, {-34, -78}};
    // The outline runs up the left side, over the arch from left to right and down the right side.
    // Starting the half ellipse at pi gives that direction; the reverse would make the outline
    // cross itself.
    for (Vec2 p : ellipse({0, -78}, 34, 20, 16, kPi, kPi)) arch.push_back(p);
    arch.push_back({34, 0});
    pen.poly(arch, frame);
    Points inner = {{-25, 0}, {-25, -76}};
    for (Vec2 p : ellipse({0, -76}, 25, 14, 14, kPi, kPi)) inner.push_back(p);
    inner.push_back({25, 0});
    if (open) {
        pen.poly(inner, pal::kPit);
        pen.poly({{-25, 0}, {-16, -6}, {-16, -80}, {-25, -76}}, darken(key, 0.5), false);
        pen.poly({{25, 0}, {16, -6}, {16, -80}, {25, -76}}, darken(key, 0.5), false);
    } else {
        // The white door has an off-white panel of its own, while the coloured ones darken their
        // key's colour a little. The gem at the top keeps the plain key colour, open or closed.
        Color panel = fig == Figure::DoorWhite ? Color::rgb8(226, 222, 212) : darken(key, 0.08);
        pen.poly(inner, panel);
        pen.line({{0, 0}, {0, -88}}, darken(panel, 0.35), 1.6);
        for (int row = 0; row < 3; ++row)
            for (int k : {-1, 1})
                pen.dot({k * 13.0, -22.0 - row * 20.0}, 2.2, lighten(pal::kGold, 0.1));
        pen.oval({0, -46}, 6, 6, darken(panel, 0.2));
        pen.poly({{-2, -46}, {2, -46}, {3, -36}, {-3, -36}}, pal::kInk, false);
        pen.dot({0, -46}, 2.5, pal::kInk);
    }
    pen.oval({0, -100}, 7, 7, key);  // the colour gem says which key opens it
    pen.dot({-2, -102}, 2.0, Color{1, 1, 1, 0.7f});
}

void draw_chest(Pen& pen, bool open, double time_s) {
    const Color trim = pal::kGoldDark;
    pen.shift = {0, 0};
    // a box seen from the front-left corner
    Points left = {{-30, -14}, {0, -4}, {0, -30}, {-30, -40}};
    Points right = {{0, -4}, {28, -14}, {28, -40}, {0, -30}};
    pen.poly(left, pal::kWood);
    pen.poly(right, pal::kWoodDark);
    pen.line({{-30, -26}, {0, -16}, {28, -26}}, trim, 2.5);
    if (open) {
        Points top = {{-30, -40}, {0, -30}, {28, -40}, {-2, -50}};
        pen.poly(top, Color::rgb8(60, 40, 30));
        // glow moves between 0.4 and 0.8, so the wide halo takes 0.14 to 0.28 of the gold's alpha.
        // The raised lid is painted after it and covers the part of the light that reaches behind.
        double glow = 0.6 + 0.2 * std::sin(time_s * 4.0);
        pen.dot({-1, -42}, 14, with_alpha(pal::kGold, 0.35 * glow));
        pen.dot({-1, -42}, 6, with_alpha(lighten(pal::kGold, 0.4), glow));
        pen.poly({{-30, -40}, {-2, -50}, {-4, -76}, {-32, -66}}, pal::kWood);
        pen.line({{-30, -40}, {-2, -50}}, trim, 2.5);
    } else {
        Points lid = {{-30, -40}, {0, -30}, {28, -40}, {-2, -50}};
        pen.poly(lid, lighten(pal::kWood, 0.15));
        pen.poly({{-30, -40}, {-30, -46}, {-2, -56}, {28, -46}, {28, -40}, {-2, -50}},
                 lighten(pal::kWood, 0.05));
        pen.poly({{-5, -30}, {5, -30}, {5, -20}, {-5, -20}}, pal::kGold);
        pen.dot({0, -26}, 1.6, pal::kInk);
    }
}

void draw_lever(Pen& pen, bool on) {
    pen.shift = {0, 0};
    pen.poly({{-20, -8}, {0, -16}, {20, -8}, {0, 0}}, lighten(pal::kStone, 0.1));
    pen.poly({{-20, -8}, {0, 0}, {0, 5}, {-20, -3}}, pal::kStoneDark);
    pen.poly({{0, 0}, {20, -8}, {20, -3}, {0, 5}}, darken(pal::kStoneDark, 0.2));
    // The angle is measured from the vertical, positive to the right. On puts the tip at about
    // (19.5, -35.9), off at the mirrored place, and the knob's colour changes with it.
    double a = (on ? 35.0 : -35.0) * kPi / 180.0;
    Vec2 tip{std::sin(a) * 34, -8 - std::cos(a) * 34};
    pen.line({{0, -8}, tip}, pal::kWoodDark, 4.0);
    pen.oval(tip, 6, 6, on ? pal::kGreen : pal::kRed);
}

void draw_plate(Pen& pen, bool pressed) {
    // Face, sides and rune share this shift, so a pressed plate goes down 3 px as one piece.
    pen.shift = {0, pressed ? 3.0 : 0.0};
    Points top = diamond({0, -4}, 38, 19);
    Color face = pressed ? darken(pal::kStone, 0.12) : lighten(pal::kStone, 0.12);
    pen.poly({top[3], top[2], top[2] + Vec2{0, 5}, top[3] + Vec2{0, 5}}, pal::kStoneDark);
    pen.poly({top[2], top[1], top[1] + Vec2{0, 5}, top[2] + Vec2{0, 5}},
             darken(pal::kStoneDark, 0.2));
    pen.poly(top, face);
    Color rune = pressed ? pal::kGlow : with_alpha(darken(pal::kStone, 0.35), 0.8);
    pen.line(ellipse({0, -4}, 18, 9, 20), rune, 2.0, true);
    pen.dot({0, -4}, 3, rune);
}

void draw_save_stone(Pen& pen, bool lit, double time_s) {
    double pulse = 0.5 + 0.5 * std::sin(time_s * 2.5);
    pen.shift = {0, 0};
    pen.poly({{-22, -6}, {0, -14}, {22, -6}, {0, 2}}, pal::kStone);
    pen.poly({{-22, -6}, {0, 2}, {0, 7}, {-22, -1}}, pal::kStoneDark);
    pen.poly({{0, 2}, {22, -6}, {22, -1}, {0, 7}}, darken(pal::kStoneDark, 0.2));
    // The two ranges do not overlap (0.55 to 0.85 lit, 0.25 to 0.35 unlit), so the states can be
    // told apart at each moment of the pulse.
    double glow = lit ? 0.55 + 0.3 * pulse : 0.25 + 0.1 * pulse;
    pen.dot({0, -44}, 30, with_alpha(pal::kGlow, 0.22 * glow));
    // The crystal drawn from here on floats up to 2 px with the pulse; the base and the halo,
    // drawn before, stay still.
    pen.shift = {0, -2.0 * pulse};
    Color crystal = Color::rgb8(120, 196, 230);
    pen.poly({{0, -82}, {13, -60}, {10, -14}, {-10, -14}, {-13, -60}}, crystal);
    pen.poly({{0, -82}, {13, -60}, {10, -14}, {2, -14}, {3, -60}}, darken(crystal, 0.2), false);
    pen.line({{-6, -62}, {-4, -24}}, with_alpha(Color{1, 1, 1, 1}, 0.6), 2.0);
    pen.dot({0, -50}, 4.0 + 2.0 * pulse * (lit ? 1 : 0.4), with_alpha(Color{1, 1, 1, 1}, glow));
}

void draw_altar(Pen& pen, bool lit, double time_s) {
    const Color stone = Color::rgb8(176, 168, 160);
    pen.shift = {0, 0};
    pen.poly({{-20, -4}, {-14, -4}, {-14, -30}, {-20, -30}}, darken(stone, 0.3));
    pen.poly({{14, -4}, {20, -4}, {20, -30}, {14, -30}}, darken(stone, 0.4));
    Points top = diamond({0, -36}, 36, 14);
    pen.poly({top[3], top[2], top[2] + Vec2{0, 7}, top[3] + Vec2{0, 7}}, darken(stone, 0.25));
    pen.poly({top[2], top[1], top[1] + Vec2{0, 7}, top[2] + Vec2{0, 7}}, darken(stone, 0.4));
    pen.poly(top, lighten(stone, 0.1));
    // Two sines of different speed, together at most 3 either way, make the flicker uneven. The
    // flames take half of it with opposite signs, so one is up to 1.5 px taller while the other is
    // that much shorter.
    double flicker = std::sin(time_s * 9.0) * 2.0 + std::sin(time_s * 13.0) * 1.0;
    Color orb = lit ? Color::rgb8(190, 140, 240) : Color::rgb8(150, 130, 170);
    pen.dot({0, -52}, 16, with_alpha(orb, lit ? 0.3 : 0.12));
    pen.oval({0, -50}, 9, 9, orb);
    pen.dot({-3, -53}, 2.5, Color{1, 1, 1, 0.7f});
    pen.line({{-14, -38}, {-14, -48 + flicker * 0.5}}, Color::rgb8(230, 120, 80), 2.0);
    pen.line({{14, -38}, {14, -48 - flicker * 0.5}}, Color::rgb8(230, 120, 80), 2.0);
}

void draw_teleport(Pen& pen, bool on, double time_s) {
    pen.shift = {0, 0};
    // Stops poly from outlining the glowing disc. The rings are drawn with line(), which does not
    // look at this flag.
    pen.outline = false;
    double strength = on ? 1.0 : 0.6;
    pen.poly(ellipse({0, -6}, 48, 22, 32), with_alpha(pal::kGlow, 0.18 * strength));
    pen.line(ellipse({0, -6}, 48, 22, 40), with_alpha(pal::kGlow, 0.9 * strength), 4.0, true);
    pen.line(ellipse({0, -6}, 34, 15, 32), with_alpha(lighten(pal::kGlow, 0.4), 0.7 * strength),
             2.0, true);
    for (int i = 0; i < 6; ++i) {
        double a = time_s * 1.4 + i * kPi / 3;
        Vec2 p{std::cos(a) * 48, -6 + std::sin(a) * 22};
        // Each spark climbs from 0 to 40 and then starts again, fading on the way: at a rise of 30
        // it has a quarter of its strength left. The 13 per index spreads the six over the climb.
        double rise = std::fmod(time_s * 30.0 + i * 13.0, 40.0);
        pen.dot(p, 3.0, with_alpha(Color{1, 1, 1, 1}, 0.8 * strength));
        pen.dot(p + Vec2{0, -rise}, 1.8, with_alpha(pal::kGlow, (1.0 - rise / 40.0) * strength));
    }
}

// draw_figure asks this for the motion, the mirroring and the size of the shadow. A new animated
// figure has to be listed here, or it stands still and faces right.
bool is_creature(Figure f) {
    switch (f) {
        case Figure::Player:
        case Figure::Pangolin:
        case Figure::Unicorn:
        case Figure::ArcherStatue:
        case Figure::Wildcat:
        case Figure::Boar:
        case Figure::Npc:
            return true;
        default:
            return false;
    }
}

// --- names ------------------------------------------------------------------

constexpr std::array<std::string_view, std::size_t(Tile::Count)> kTileNames = {
    "floor",     "raised_blue", "raised_red",  "raised_yellow", "raised_green",
    "sunk_blue", "sunk_red",    "sunk_yellow", "sunk_green",    "water",
    "ice",       "poison",      "stone",       "hole"};
// Names stand in enum order, as in the tables beside this one, because lookups cast between index
// and enum value both ways. The length comes from Count: a name too many does not compile, but a
// missing one compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, std::size_t(Figure::Count)> kFigureNames = {
    "player", "pangolin",   "unicorn",  "archer_statue", "wildcat", "boar",
    "npc",    "door_white", "door_red", "door_yellow",   "chest",   "lever",
    "plate",  "save_stone", "altar",    "teleport"};
constexpr std::array<std::string_view, std::size_t(Icon::Count)> kIconNames = {
    "key_white", "key_red", "key_yellow", "coin", "heart", "mana"};

// The index itself becomes the enum value, so this fits enums that count up from 0 without gaps.
// The match is exact, upper and lower case included.
template <class E, std::size_t N>
std::optional<E> find_name(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return E(i);
    return std::nullopt;
}

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

}  // namespace

// Seconds for one cycle of idle and walk, and for the whole course of the other poses. pose_motion
// divides by this and draw_skeleton stretches an animation's phase with it, so it must not be 0;
// the last return keeps that true for a value outside the enum.
double pose_duration(Pose pose) {
    switch (pose) {
        case Pose::Idle:
            return 1.6;
        case Pose::Walk:
            return 0.5;
        case Pose::Attack:
            return 0.35;
        case Pose::Hurt:
            return 0.3;
        case Pose::Death:
            return 0.8;
    }
    return 1.0;
}

namespace {

// Serves both ways through draw_tile, live and cached. Painters that do not take time_s give the
// same picture on each call, which is what allows them to be cached whole.
void paint_tile(Canvas& cv, Tile tile, Vec2 c, double time_s) {
    switch (tile) {
        case Tile::Floor:
            slab(cv, c, 0.0, {pal::kFloorTop, pal::kFloorLeft, pal::kFloorRight, pal::kFloorEdge});
            floor_marks(cv, c, pal::kFloorTop);
            break;
        case Tile::RaisedBlue:
        case Tile::RaisedRed:
        case Tile::RaisedYellow:
        case Tile::RaisedGreen:
            raised(cv, c, tile_colour(tile));
            break;
        case Tile::SunkBlue:
        case Tile::SunkRed:
        case Tile::SunkYellow:
        case Tile::SunkGreen:
            sunk(cv, c, tile_colour(tile));
            break;
        case Tile::Water:
            draw_water(cv, c, time_s);
            break;
        case Tile::Ice:
            draw_ice(cv, c);
            break;
        case Tile::Poison:
            draw_poison(cv, c, time_s);
            break;
        case Tile::Stone:
            draw_stone(cv, c, time_s);
            break;
        case Tile::Hole:
            draw_hole(cv, c);
            break;
        case Tile::Count:
            break;
    }
}

// Has to name each tile whose painter uses time_s. One left out would go through the cache in
// draw_tile and stay frozen.
bool moves_with_time(Tile t) {
    return t == Tile::Water || t == Tile::Poison || t == Tile::Stone;
}

}  // namespace

void draw_tile(Canvas& cv, Tile tile, Vec2 c, double time_s) {
    if (moves_with_time(tile)) {
        // These tiles cache their still parts themselves and draw the motion on top.
        paint_tile(cv, tile, c, time_s);
        return;
    }
    // Static tiles are the bulk of a map: keep each as one picture. The keys
    // are made once, and the painter holds one pointer, so a tile drawn every
    // frame allocates nothing.
    static const std::array<std::string, std::size_t(Tile::Count)> keys = [] {
        std::array<std::string, std::size_t(Tile::Count)> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = "art:tile:" + std::string(tile_name(Tile(i)));
        return k;
    }();
    struct Args {
        Tile tile;
        Vec2 c;
        double time_s;
    } args{tile, c, time_s};
    // The painter holds the address of args, which lives in this call's stack frame, so it may run
    // only until draw_cached returns and must not be stored for later.
    cv.draw_cached(keys[std::size_t(tile)], tile_bounds(c),
                   [a = &args](Canvas& into) { paint_tile(into, a->tile, a->c, a->time_s); });
}

void draw_figure(Canvas& cv, Figure fig, Vec2 feet, const FigureState& st) {
    // Doors, chests and other things get a default Motion, so pose and time do not move or flash
    // them. The one exception is the death pose further down, from which they take the fading
    // alpha and nothing else.
    Motion m = is_creature(fig) ? pose_motion(st) : Motion{};
    if (fig == Figure::ArcherStatue) {  // stone does not walk or bob; it only strikes
        m.bob = 0.0;
        m.swing = 0.0;
    }
    if (!is_creature(fig) && st.pose == Pose::Death) m.alpha = pose_motion(st).alpha;
    // Creatures are drawn facing right; left and up mirror them.
    bool mirror = is_creature(fig) &&
                  (st.facing == Facing::Left ||
                   (st.facing == Facing::Up && fig != Figure::Player && fig != Figure::Npc));
    double scale = fig == Figure::Boar ? 1.15 : 1.0;
    {
        // The shadow has a pen of its own at the plain feet position, without offset, mirror or
        // squash, so it stays in place while the body lunges or recoils. It comes first so that
        // the body covers it.
        Pen shadow(cv, feet, scale, scale, m.alpha);
        // Half the shadow's width; its half height is 0.36 of that, so the boar gets 52 by 18.7
        // before the 1.15 scale. 0 stands for no shadow, which suits the flat teleport.
        double rx = fig == Figure::Boar       ? 52
                    : fig == Figure::Teleport ? 0
                    : is_creature(fig)        ? 26
                                              : 30;
        if (rx > 0) shadow.ground_shadow(rx, rx * 0.36);
    }
    // The offset goes into the origin, in screen directions, because in a mirrored pen's own space
    // a lunge to the left would turn to the right. Scaling is about the feet, so squash keeps them
    // on the floor: at the end of its death a boar is scaled by 1.15 * 0.65 = 0.7475 in height.
    Pen pen(cv, feet + m.offset, mirror ? -scale : scale, scale * m.squash, m.alpha);
    pen.flash = m.flash;
    pen.flash_color = m.flash_color;
    Facing f = st.facing;
    switch (fig) {
        case Figure::Player:
            draw_player(pen, m, f, st.variant);
            break;
        case Figure::Pangolin:
            draw_pangolin(pen, m, f);
            break;
        case Figure::Unicorn:
            draw_unicorn(pen, m, f);
            break;
        case Figure::ArcherStatue:
            draw_archer_statue(pen, m, f, st.on);
            break;
        case Figure::Wildcat:
            draw_wildcat(pen, m, f);
            break;
        case Figure::Boar:
            draw_boar(pen, m, f);
            break;
        case Figure::Npc:
            draw_npc(pen, m, f, st.variant);
            break;
        case Figure::DoorWhite:
        case Figure::DoorRed:
        case Figure::DoorYellow:
            draw_door(pen, fig, st.on);
            break;
        case Figure::Chest:
            draw_chest(pen, st.on, st.time_s);
            break;
        case Figure::Lever:
            draw_lever(pen, st.on);
            break;
        case Figure::Plate:
            draw_plate(pen, st.on);
            break;
        case Figure::SaveStone:
            draw_save_stone(pen, st.on, st.time_s);
            break;
        case Figure::Altar:
            draw_altar(pen, st.on, st.time_s);
            break;
        case Figure::Teleport:
            draw_teleport(pen, st.on, st.time_s);
            break;
        case Figure::Count:
            break;
    }
}

static void paint_icon(Canvas& cv, Icon icon, Vec2 center, double size_px) {
    // Icons are laid out in units of a 32 px square around its centre, so a size of 48 draws them
    // at 1.5.
    double k = size_px / 32.0;
    Pen pen(cv, center, k, k);
    pen.outline = false;
    // Calls shape twice, first for the shadow and then for the icon, and the bool tells it which.
    // shift is back at 0 afterwards, so highlights drawn after both() land on the icon and cast no
    // shadow.
    auto both = [&](auto&& shape) {  // a soft drop shadow under every icon keeps it readable
        pen.shift = {0.8, 1.6};
        shape(true);
        pen.shift = {0, 0};
        shape(false);
    };
    const Color sh = Color::rgb8(18, 20, 30, 110);
    switch (icon) {
        case Icon::KeyWhite:
        case Icon::KeyRed:
        case Icon::KeyYellow: {
            Color c = icon == Icon::KeyWhite ? pal::kWhiteKey
                      : icon == Icon::KeyRed ? pal::kRedKey
                                             : pal::kYellowKey;
            Color edge = darken(c, 0.45);
            both([&](bool s) {
                Color fill = s ? sh : c;
                // Dark shapes come first and smaller ones in the key's colour go over them, which
                // leaves an outline without the pen's own. In the shadow pass both take the shadow
                // colour, and the hole in the ring is left out.
                pen.poly({{-4, -2.5}, {13, -2.5}, {13, 2.5}, {-4, 2.5}}, s ? sh : edge, false);
                pen.poly({{-3, -1.2}, {12, -1.2}, {12, 1.2}, {-3, 1.2}}, fill, false);
                pen.poly({{6, 1}, {9, 1}, {9, 8}, {6, 8}}, s ? sh : edge, false);
                pen.poly({{10.5, 1}, {13, 1}, {13, 6}, {10.5, 6}}, s ? sh : edge, false);
                pen.oval({-8, 0}, 8, 8, s ? sh : edge, false);
                pen.oval({-8, 0}, 6.2, 6.2, fill, false);
                if (!s) pen.oval({-8, 0}, 2.8, 2.8, edge, false);
            });
            pen.dot({-10, -2.5}, 1.4, Color{1, 1, 1, 0.8f});
            break;
        }
        case Icon::Coin:
            both([&](bool s) {
                pen.oval({0, 0}, 13, 13, s ? sh : pal::kGoldDark, false);
                if (!s) {
                    pen.oval({0, 0}, 11, 11, pal::kGold, false);
                    pen.poly({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, pal::kGoldDark, false);
                    // The square hole is painted in the background colour and not cut out, so it
                    // looks the same on top of a panel of another colour.
                    pen.poly({{-2.6, -2.6}, {2.6, -2.6}, {2.6, 2.6}, {-2.6, 2.6}}, pal::kBackground,
                             false);
                }
            });
            // With y down this quarter turn runs from the left to the top, so the shine lies on
            // the upper left of the coin.
            pen.line(ellipse({0, 0}, 8.5, 8.5, 12, kPi * 1.05, kPi * 0.5), Color{1, 1, 1, 0.55f},
                     1.6);
            break;
        case Icon::Heart:
            both([&](bool s) {
                Color c = s ? sh : pal::kHeart;
                pen.oval({-6, -3}, 7, 7, c, false);
                pen.oval({6, -3}, 7, 7, c, false);
                // Two circles and this triangle form one silhouette; outlines on the single parts
                // would show as lines inside the heart.
                pen.poly({{-12.6, -0.5}, {12.6, -0.5}, {0, 13}}, c, false);
            });
            pen.oval({-7, -5}, 2.6, 1.8, Color{1, 1, 1, 0.7f}, false);
            break;
        case Icon::Mana:
            both([&](bool s) {
                Color c = s ? sh : pal::kMana;
                pen.oval({0, 4}, 9, 9, c, false);
                pen.poly({{0, -13}, {-8.2, 1.5}, {8.2, 1.5}}, c, false);
            });
            pen.oval({-3, 3}, 2.2, 3.2, Color{1, 1, 1, 0.7f}, false);
            break;
        case Icon::Count:
            break;
    }
}

// Icons sit still on the HUD frame after frame: their shapes are laid down again.
void draw_icon(Canvas& cv, Icon icon, Vec2 center, double size_px) {
    // Each input of paint_icon goes into the key. One left out would let icons that differ in it
    // share the same recorded shapes. The word at the front keeps these keys apart from those
    // built from the same kinds of values for something else.
    const uint64_t key =
        KeyOf{}.add(std::string_view("icon")).add(icon).add(center).add(size_px).value;
    cv.draw_repeated(key, [&](Canvas& c) { paint_icon(c, icon, center, size_px); });
}

// Count and values past it give an empty name instead of reading beyond the table. draw_tile
// builds its cache keys from these names, so two tiles with the same name would share one picture.
std::string_view tile_name(Tile t) {
    return t < Tile::Count ? kTileNames[std::size_t(t)] : "";
}
std::string_view figure_name(Figure f) {
    return f < Figure::Count ? kFigureNames[std::size_t(f)] : "";
}
std::string_view icon_name(Icon i) {
    return i < Icon::Count ? kIconNames[std::size_t(i)] : "";
}
std::optional<Tile> tile_from_name(std::string_view n) {
    return find_name<Tile>(kTileNames, n);
}
std::optional<Figure> figure_from_name(std::string_view n) {
    return find_name<Figure>(kFigureNames, n);
}
std::optional<Icon> icon_from_name(std::string_view n) {
    return find_name<Icon>(kIconNames, n);
}

std::optional<Facing> facing_from_name(std::string_view n) {
    if (n == "left") return Facing::Left;
    if (n == "right") return Facing::Right;
    if (n == "up") return Facing::Up;
    if (n == "down") return Facing::Down;
    return std::nullopt;
}

// facing may be null, and is written only when the name ends in a direction after '_' or '-':
// "walk_left" gives Left, while "left" or "walkleft" leaves the caller's value alone. The strict
// size test also keeps the separator's index in range. The pose is the first group below with a
// match, so the order of the groups matters.
Pose pose_from_animation(std::string_view a, Facing* facing) {
    if (facing) {
        for (std::string_view dir : {"left", "right", "up", "down"})
            if (a.size() > dir.size() && a.substr(a.size() - dir.size()) == dir &&
                (a[a.size() - dir.size() - 1] == '_' || a[a.size() - dir.size() - 1] == '-'))
                *facing = *facing_from_name(dir);
    }
    // hurt before attack: "shougongji" (being struck) contains "gongji"
    if (contains(a, "hurt") || contains(a, "hit") || contains(a, "shouji") ||
        contains(a, "shougongji"))
        return Pose::Hurt;
    if (contains(a, "diaoxue")) return Pose::Hurt;
    if (contains(a, "death") || contains(a, "die") || contains(a, "dead") ||
        contains(a, "siwang") || contains(a, "cuihui"))
        return Pose::Death;
    // Tested before walking, so a name that has both, such as "run_attack", counts as an attack.
    if (contains(a, "attack") || contains(a, "gongji") || contains(a, "skill") ||
        contains(a, "shoot"))
        return Pose::Attack;
    if (contains(a, "walk") || contains(a, "run") || contains(a, "move") || contains(a, "yidong") ||
        contains(a, "zou") || contains(a, "pao") || contains(a, "xingzou"))
        return Pose::Walk;
    // Empty and unrecognised names end here, so a node without an animation stands idle.
    return Pose::Idle;
}

namespace {

// An unknown figure still shows someone standing there, and says so once.
void draw_known_figure(Canvas& canvas, const Node2D& node, const std::string& figure,
                       const FigureState& st, Emote emote) {
    // Figures are drawn at {0, 0}, so the canvas must already be placed at the node.
    if (draw_named_figure(canvas, figure, {0, 0}, st, emote)) return;
    // The key is the figure's name and not the node, so several nodes with the same unknown figure
    // give one warning, with the path of the first.
    log_once(LogLevel::Warning, "art-figure:" + figure,
             "art: " + node.path() + ": figure \"" + figure + "\" is not known; drawn as an NPC");
    draw_figure(canvas, Figure::Npc, {0, 0}, st);
}

}  // namespace

void draw_figure_node(const Node2D& node, Canvas& canvas) {
    // Takes the first of the names that exists as a string; a property of another type is passed
    // over, not converted. Without a match the result is empty, and number below gives 0 in the
    // same way.
    auto text = [&](std::initializer_list<const char*> names) -> std::string {
        for (const char* n : names)
            if (auto v = node.get_property(n); v && v->is_string()) return v->as_string();
        return {};
    };
    auto number = [&](std::initializer_list<const char*> names) -> double {
        for (const char* n : names)
            if (auto v = node.get_property(n); v && v->is_number()) return v->as_real();
        return 0.0;
    };
    std::string figure = text({"figure"});
    FigureState st;
    std::string facing = text({"facing"});
    // A valid facing wins over flip_h, and a node that has neither faces right.
    if (auto f = facing_from_name(facing)) {
        st.facing = *f;
    } else if (auto flip = node.get_property("flip_h"); flip && flip->as_bool()) {
        st.facing = Facing::Left;
    } else {
        st.facing = Facing::Right;
    }
    std::string animation = text({"current_animation", "animation"});
    // Comes after the facing is set, because a direction in the animation's name overrides it:
    // facing "left" with the animation "walk_up" ends as Up.
    st.pose = pose_from_animation(animation, &st.facing);
    st.time_s = number({"elapsed_s", "elapsed", "position"});
    if (auto on = node.get_property("on")) st.on = on->as_bool();
    st.variant = int(number({"variant"}));
    draw_known_figure(canvas, node, figure, st, emote_from_animation(animation));
}

void draw_skeleton(const Node2D& node, Canvas& canvas) {
    // The drawer is handed a plain Node2D. A node of another type is drawn from its named
    // properties instead of a skeleton's fields.
    auto* sk = dynamic_cast<const SkeletonPlayer*>(&node);
    if (!sk) {
        draw_figure_node(node, canvas);
        return;
    }
    FigureState st;
    st.facing = sk->flip_h ? Facing::Left : Facing::Right;
    st.pose = pose_from_animation(sk->current_animation(), &st.facing);
    // One run of the animation plays the whole art pose, whatever its length.
    st.time_s = sk->current_animation().empty() ? 0.0 : sk->phase() * pose_duration(st.pose);
    Emote emote = emote_from_animation(sk->current_animation());
    // emotes run on their own clock so looping ones (dizzy stars) keep turning
    if (emote != Emote::None) st.time_s = sk->elapsed_s();
    // An emote set on the node beats one found in the animation's name and brings its own clock.
    // Pose and emote share the one time_s, so the pose follows that clock as well.
    if (Emote set = emote_from_animation(sk->emote); set != Emote::None) {
        emote = set;
        st.time_s = sk->emote_elapsed_s;
    }
    draw_known_figure(canvas, node, sk->figure, st, emote);
}

void register_art_kit_drawers() {
    // This registration is what leads from a skeleton node to draw_skeleton, so it belongs before
    // the first frame that shows one.
    register_node_drawer("SkeletonPlayer", draw_skeleton);
}

}  // namespace engine::art
