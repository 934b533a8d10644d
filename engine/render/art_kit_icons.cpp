/*
 * Draws an icon from simple filled shapes and lines, laid out in a 32-unit box that is scaled to
 * fit the target rectangle. draw_icon_look makes an Ink, which holds the scale and the shadow
 * switch, and passes it to draw_look once for the shadow and once for the colours; effects get the
 * colour pass alone. draw_look sends frames, effects and maps to helpers that read the whole look,
 * and hands other kinds to emblem with two colours. Frames can place a smaller emblem inside
 * themselves through inner_emblem, which calls emblem again with a scaled Ink. Within a drawing,
 * later shapes cover earlier ones, so the order of calls matters.
 */
#include "engine/render/art_kit_icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/palette.h"

namespace engine::art {
namespace {

namespace pal = engine::palette;
constexpr double kPi = std::numbers::pi;
using Points = std::vector<Vec2>;

// k is the weight of b: 0 gives a, 1 gives b.
Color mix(Color a, Color b, double k) {
    return lerp(a, b, k);
}
// The white takes c's own alpha, so the blend brightens the colour without changing its opacity.
Color light(Color c, double k = 0.35) {
    return mix(c, Color{1, 1, 1, c.a}, k);
}
// Blending towards the ink colour also blends the alphas, so c's alpha is put back afterwards and
// a translucent colour stays just as translucent.
Color dark(Color c, double k = 0.4) {
    Color d = mix(c, pal::kInk, k);
    d.a = c.a;
    return d;
}
// Scales the alpha the colour already has instead of replacing it: alpha 0.5 faded by 0.35 becomes
// 0.175.
Color faded(Color c, double a) {
    return {c.r, c.g, c.b, float(c.a * a)};
}

// Draws in a 32-unit box centred on the icon, y down; `shift` offsets the
// shadow pass.
struct Ink {
    // A reference, so the canvas must outlive the Ink. Here an Ink lives only for the length of
    // one draw call.
    Canvas& cv;
    Vec2 centre;
    // Canvas units per icon unit. An icon 64 wide has k = 2.
    double k;
    // Moves and recolours everything drawn through this Ink. The shape helpers also read it to
    // leave out their highlights.
    bool shadow = false;
    Color shadow_color = Color::rgb8(18, 20, 30, 100);

    // Maps icon units to canvas units. With centre {100, 100} and k = 2, the point {3, -4} lands
    // on {106, 92}; in the shadow pass it moves a further {1.8, 3.4} to {107.8, 95.4}. The shift
    // scales with k, so the shadow keeps its proportion at any icon size.
    Vec2 at(Vec2 p) const {
        Vec2 q = centre + p * k;
        return shadow ? q + Vec2{0.9, 1.7} * k : q;
    }
    // The shadow colour replaces the whole colour, alpha included, so a faint halo casts as strong
    // a shadow as a solid part.
    Color tone(Color c) const { return shadow ? shadow_color : c; }
    void poly(const Points& pts, Color c) const {
        Points out;
        out.reserve(pts.size());
        for (Vec2 p : pts) out.push_back(at(p));
        cv.draw_polygon(out, tone(c));
    }
    // Widths scale with the icon but stop at 1, so fine lines don't vanish on small icons: a 0.9
    // line at k = 0.5 would be 0.45 and is drawn at 1.
    void line(const Points& pts, Color c, double w, bool closed = false) const {
        Points out;
        out.reserve(pts.size());
        for (Vec2 p : pts) out.push_back(at(p));
        cv.draw_polyline(out, tone(c), std::max(1.0, w * k), closed);
    }
    void dot(Vec2 p, double r, Color c) const { cv.draw_circle(at(p), r * k, tone(c)); }
    // Each of the 24 points is stretched to the two radii first and then rotated about p. Doing it
    // in the other order would skew the oval. turn is in radians and, because y points down, a
    // positive value turns it clockwise on screen.
    void oval(Vec2 p, double rx, double ry, Color c, double turn = 0.0) const {
        Points pts;
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * kPi * i / 24;
            const Vec2 d{std::cos(a) * rx, std::sin(a) * ry};
            pts.push_back(p + Vec2{d.x * std::cos(turn) - d.y * std::sin(turn),
                                   d.x * std::sin(turn) + d.y * std::cos(turn)});
        }
        poly(pts, c);
    }
    void rect(double x0, double y0, double x1, double y1, Color c) const {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }
};

// Alternates outer and inner radius over 2n points, so n = 5 gives ten points 36 degrees apart.
// The first is an outer tip at angle turn; the default of -90 degrees points up because y runs
// down.
Points star_points(Vec2 c, double r_out, double r_in, int n = 5, double turn = -kPi / 2) {
    Points p;
    for (int i = 0; i < n * 2; ++i) {
        const double a = turn + kPi * i / n;
        const double r = i % 2 ? r_in : r_out;
        p.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return p;
}

// Declared ahead because emblem and inner_emblem call each other. The default scale and offset
// live here, and the later definition must not repeat them.
void emblem(const Ink& in, Emblem e, Color m, Color a, double scale = 1.0, Vec2 off = {});

// A shape drawn smaller inside a frame: a second ink with its own box.
void inner_emblem(const Ink& in, Emblem e, Color m, Color a, double scale, Vec2 off) {
    // The offset is in the outer icon's units, so it is multiplied by the outer k before the scale
    // applies. With k = 2, scale 0.45 and offset {0, -2}, the centre moves up 4 canvas units and
    // the inner k is 0.9. The shadow settings are copied so that the inner shape follows the same
    // pass.
    Ink sub{in.cv, in.centre + off * in.k, in.k * scale, in.shadow, in.shadow_color};
    // Leaves scale and offset at their defaults, so emblem goes straight to drawing. Passing them
    // on would make the two functions call each other without end.
    emblem(sub, e, m, a);
}

// The outline comes from painting a larger dark shape and then a smaller one in the main colour:
// discs of 8 and 6.2 leave a rim of 1.8 units. The hole in the head is painted in the edge colour,
// not cut out.
void draw_key(const Ink& in, Color m) {
    const Color edge = dark(m, 0.45);
    in.rect(-4, -2.5, 13, 2.5, edge);
    in.rect(-3, -1.2, 12, 1.2, m);
    in.rect(6, 1, 9, 8, edge);
    in.rect(10.5, 1, 13, 6, edge);
    in.dot({-8, 0}, 8, edge);
    in.dot({-8, 0}, 6.2, m);
    in.dot({-8, 0}, 2.8, edge);
    // Highlights are drawn in the colour pass only. In the shadow pass the white would turn into
    // shadow colour and darken a patch of the shadow a second time.
    if (!in.shadow) in.dot({-10, -2.5}, 1.4, Color{1, 1, 1, 0.8f});
}

void draw_letter(const Ink& in, Color m, Color a) {
    in.rect(-14, -9, 14, 10, dark(m, 0.3));
    in.rect(-13, -8, 13, 9, m);
    in.line({{-13, -8}, {0, 2}, {13, -8}}, dark(m, 0.35), 1.6);
    in.line({{-13, 9}, {-3, 0}}, dark(m, 0.2), 1.0);
    in.line({{13, 9}, {3, 0}}, dark(m, 0.2), 1.0);
    in.dot({0, 2}, 3.2, a);  // the wax seal
    if (!in.shadow) in.dot({-0.8, 1.2}, 1.0, light(a, 0.5));
}

// Stem, leaf and highlight are placed from r, so they follow the fruit's size. With r = 10 the top
// of the disc is at y = -8, the stem ends at -13 and the leaf sits at -11.
void draw_round_fruit(const Ink& in, Color m, Color a, double r) {
    in.dot({0, 2}, r, m);
    in.line({{0, 2 - r}, {1.5, 2 - r - 5}}, pal::kWoodDark, 1.8);
    in.oval({5, 2 - r - 3}, 4.5, 2.2, a, -0.5);
    if (!in.shadow) in.oval({-r * 0.4, 2 - r * 0.4}, r * 0.25, r * 0.18, Color{1, 1, 1, 0.6f});
}

void draw_berry(const Ink& in, Color m, Color a) {
    for (Vec2 p : {Vec2{-5, 3}, Vec2{5, 3}, Vec2{0, -4}, Vec2{0, 8}}) in.dot(p, 6, m);
    if (!in.shadow)
        for (Vec2 p : {Vec2{-6, 1}, Vec2{4, 1}, Vec2{-1, -6}, Vec2{-1, 6}})
            in.dot(p, 1.6, Color{1, 1, 1, 0.6f});
    in.oval({-4, -11}, 5, 2.2, a, 0.3);
    in.oval({4, -11}, 5, 2.2, a, -0.3);
}

void draw_nut(const Ink& in, Color m, Color a) {
    in.oval({0, 3}, 10, 11, m);
    // The cap reaches down to y = -2 and covers the top of the body, which starts at -8, so it
    // must be painted after it.
    in.poly({{-11, -2}, {11, -2}, {9, -9}, {0, -12}, {-9, -9}}, a);
    for (int i = -2; i <= 2; ++i) in.line({{i * 4.0, -10}, {i * 4.5, -3}}, dark(a, 0.3), 1.0);
    in.line({{0, -12}, {0, -15}}, pal::kWoodDark, 2.0);
}

void draw_pouch(const Ink& in, Color m, Color a) {
    in.poly({{-6, -8}, {6, -8}, {13, 4}, {10, 13}, {-10, 13}, {-13, 4}}, m);
    in.poly({{-7, -13}, {7, -13}, {5, -8}, {-5, -8}}, light(m, 0.2));
    in.line({{-7, -8}, {7, -8}}, a, 2.2);
    in.dot({0, 4}, 4.5, a);
    if (!in.shadow) in.dot({-1, 3}, 1.5, Color{1, 1, 1, 0.75f});
}

void draw_seed(const Ink& in, Color m, Color a) {
    in.oval({0, 4}, 8, 10, m, 0.2);
    in.line({{-1, -6}, {-2, -12}}, a, 2.0);
    in.oval({-7, -12}, 5, 2.5, a, 0.4);
    in.oval({4, -13}, 5, 2.5, light(a, 0.2), -0.4);
    if (!in.shadow) in.oval({-3, 2}, 2, 3.5, Color{1, 1, 1, 0.45f}, 0.2);
}

void draw_crystal(const Ink& in, Color m, Color a) {
    in.poly({{0, -15}, {9, -4}, {5, 14}, {-5, 14}, {-9, -4}}, m);
    in.poly({{0, -15}, {3, -4}, {0, 14}, {-5, 14}, {-9, -4}}, light(m, 0.3));
    in.poly({{10, 2}, {15, 6}, {13, 14}, {8, 14}}, a);
    if (!in.shadow) in.line({{-4, -6}, {-2, 8}}, Color{1, 1, 1, 0.7f}, 1.2);
}

void draw_dew(const Ink& in, Color m, Color a) {
    in.dot({0, 5}, 9, m);
    // The disc is about 8.29 units wide to each side at y = 1.5, so a triangle base of 8.2 stays
    // just inside it and the two shapes join as one drop without visible corners.
    in.poly({{0, -14}, {-8.2, 1.5}, {8.2, 1.5}}, m);
    in.line({{-12, 12}, {-6, 8}}, a, 1.4);
    in.line({{12, 12}, {6, 8}}, a, 1.4);
    if (!in.shadow) {
        in.oval({-3, 3}, 2.2, 3.6, Color{1, 1, 1, 0.75f});
        in.dot({4, 8}, 1.2, Color{1, 1, 1, 0.5f});
    }
}

void draw_note(const Ink& in, Color m, Color a) {
    in.poly({{-10, -13}, {8, -13}, {12, -9}, {12, 13}, {-10, 13}}, m);
    in.poly({{8, -13}, {12, -9}, {8, -9}}, dark(m, 0.25));
    for (double y : {-6.0, -1.0}) in.line({{-6, y}, {7, y}}, dark(m, 0.35), 1.0);
    // a small heart: thanks
    in.dot({-2, 6}, 3.2, a);
    in.dot({3, 6}, 3.2, a);
    in.poly({{-5.2, 7}, {6.2, 7}, {0.5, 12}}, a);
}

void draw_wisp(const Ink& in, Color m, Color a) {
    in.dot({0, 2}, 10, faded(m, 0.35));
    in.poly({{0, -14}, {7, -2}, {6, 7}, {0, 11}, {-6, 7}, {-7, -2}}, m);
    in.poly({{0, -6}, {3.5, 1}, {0, 7}, {-3.5, 1}}, a);
    for (Vec2 p : {Vec2{-11, -8}, Vec2{11, -5}, Vec2{9, 11}}) in.dot(p, 1.6, light(m, 0.4));
}

void draw_arrowhead(const Ink& in, Color m, Color a) {
    in.line({{-12, 12}, {2, -2}}, pal::kWood, 3.0);
    in.poly({{12, -12}, {6, 4}, {2, -2}, {-4, -6}}, m);
    in.poly({{12, -12}, {2, -2}, {-4, -6}}, light(m, 0.3));
    in.poly({{-12, 12}, {-14, 6}, {-9, 9}}, a);
    in.poly({{-12, 12}, {-6, 14}, {-9, 9}}, a);
}

void draw_float_stone(const Ink& in, Color m, Color a) {
    // The stone's lowest point is y = 6 and this faint oval lies at 14; the gap between them makes
    // the stone look raised off the ground.
    in.oval({0, 14}, 10, 2.2, faded(a, 0.7));
    in.poly({{-11, -2}, {-6, -9}, {5, -10}, {12, -3}, {8, 5}, {-7, 6}}, m);
    in.poly({{-11, -2}, {-6, -9}, {5, -10}, {12, -3}, {0, -2}}, light(m, 0.3));
    for (double x : {-6.0, 0.0, 6.0}) in.line({{x, 8}, {x, 10}}, a, 1.2);
}

void draw_notebook(const Ink& in, Color m, Color a) {
    in.rect(-11, -13, 11, 13, dark(m, 0.25));
    in.rect(-9, -12, 11, 12, m);
    in.rect(-11, -13, -8, 13, a);
    for (double y : {-6.0, -1.0, 4.0}) in.line({{-5, y}, {8, y}}, light(m, 0.5), 1.0);
    in.poly({{4, -13}, {8, -13}, {8, -4}, {6, -6}, {4, -4}}, pal::kScarf);
}

void draw_shard(const Ink& in, Color m, Color a) {
    in.poly({{-12, -4}, {-2, -13}, {4, -6}, {12, -10}, {9, 8}, {-3, 13}, {-6, 4}}, m);
    in.line({{-2, -13}, {-1, 2}, {9, 8}}, a, 1.2);
    in.line({{-1, 2}, {-6, 4}}, a, 1.2);
    if (!in.shadow) in.line({{-8, -3}, {-3, -9}}, Color{1, 1, 1, 0.55f}, 1.2);
}

void draw_feather(const Ink& in, Color m, Color a) {
    in.poly({{11, -14}, {4, -12}, {-4, -4}, {-8, 6}, {-4, 6}, {6, -2}, {12, -10}}, m);
    in.poly({{11, -14}, {8, -10}, {-4, 4}, {-8, 6}, {-4, -4}, {4, -12}}, light(m, 0.25));
    in.line({{12, -14}, {-11, 13}}, a, 1.4);
    // The barbs step down the shaft from the tip, starting at {6, -8}, {2, -4}, {-2, 0} and {-6,
    // 4}, and each runs 3 units right and 3 down.
    for (int i = 0; i < 4; ++i)
        in.line({{6.0 - i * 4, -8.0 + i * 4}, {9.0 - i * 4, -5.0 + i * 4}}, dark(m, 0.3), 0.9);
}

void draw_knife(const Ink& in, Color m, Color a) {
    in.poly({{-11, 11}, {-8, 14}, {-2, 8}, {-5, 5}}, a);
    in.line({{-7, 3}, {0, 10}}, dark(a, 0.3), 2.4);
    in.poly({{-3, 6}, {12, -12}, {13, -14}, {9, -12}, {-5, 3}}, m);
    if (!in.shadow) in.line({{-2, 4}, {10, -11}}, Color{1, 1, 1, 0.7f}, 1.0);
}

void draw_snowflake(const Ink& in, Color m, Color a) {
    in.dot({0, 0}, 13, faded(a, 0.45));
    for (int i = 0; i < 6; ++i) {
        const double t = kPi * i / 3;
        const Vec2 d{std::cos(t), std::sin(t)};
        // n is at right angles to the arm, so adding and subtracting it gives the two mirrored
        // side twigs, which start 7 units out and end 9 out and 3 aside.
        const Vec2 n{-d.y, d.x};
        in.line({{0, 0}, d * 12}, m, 1.8);
        in.line({d * 7, d * 9 + n * 3}, m, 1.3);
        in.line({d * 7, d * 9 - n * 3}, m, 1.3);
    }
    in.dot({0, 0}, 2.4, light(m, 0.4));
}

void draw_campfire(const Ink& in, Color m, Color a) {
    in.line({{-12, 12}, {10, 6}}, pal::kWoodDark, 3.2);
    in.line({{-10, 6}, {12, 12}}, pal::kWood, 3.2);
    in.poly({{0, -14}, {8, 0}, {6, 8}, {-6, 8}, {-8, 0}, {-4, -4}}, m);
    in.poly({{0, -5}, {4, 3}, {3, 8}, {-3, 8}, {-4, 3}}, a);
}

void draw_dress(const Ink& in, Color m, Color a) {
    in.poly({{-4, -13}, {4, -13}, {6, -4}, {14, 13}, {-14, 13}, {-6, -4}}, m);
    in.line({{-6, -4}, {6, -4}}, a, 1.8);
    in.line({{-4, -13}, {-6, -15}}, m, 1.6);
    in.line({{4, -13}, {6, -15}}, m, 1.6);
    for (double x : {-7.0, 0.0, 7.0}) in.line({{x * 0.5, -2}, {x, 12}}, dark(m, 0.12), 0.9);
}

void draw_headband(const Ink& in, Color m, Color a) {
    Points band;
    for (int i = 0; i <= 12; ++i) {
        // Angles from pi to 2 pi have a negative sine, which is upwards here. The band runs from
        // {-12, 2} over the top at {0, -3} to {12, 2}, and the jewel drawn last sits on that top
        // point.
        const double t = kPi + kPi * i / 12;
        band.push_back({std::cos(t) * 12, 2 + std::sin(t) * 5});
    }
    in.line(band, m, 5.0);
    in.poly({{10, 2}, {15, 10}, {12, 12}, {8, 4}}, m);
    in.poly({{9, 3}, {11, 13}, {8, 14}, {7, 5}}, dark(m, 0.2));
    in.dot({0, -3}, 2.6, a);
}

void draw_hood(const Ink& in, Color m, Color a) {
    in.poly({{0, -15}, {10, -6}, {13, 10}, {6, 13}, {-6, 13}, {-13, 10}, {-10, -6}}, m);
    in.oval({0, 3}, 6.5, 8, dark(m, 0.55));
    in.line({{0, -15}, {10, -6}, {13, 10}}, light(m, 0.2), 1.2);
    in.dot({0, 13}, 2.2, a);
}

void draw_shirt(const Ink& in, Color m, Color a) {
    in.poly({{-6, -12},
             {6, -12},
             {14, -6},
             {11, 0},
             {8, -2},
             {8, 13},
             {-8, 13},
             {-8, -2},
             {-11, 0},
             {-14, -6}},
            m);
    in.poly({{-4, -12}, {4, -12}, {0, -6}}, dark(m, 0.35));
    in.line({{-8, 6}, {8, 6}}, a, 2.4);
}

void draw_cloak(const Ink& in, Color m, Color a) {
    in.poly({{-5, -13}, {5, -13}, {13, 12}, {6, 10}, {0, 13}, {-6, 10}, {-13, 12}}, m);
    in.poly({{-5, -13}, {0, -13}, {-2, 12}, {-6, 10}, {-13, 12}}, light(m, 0.15));
    in.line({{-6, -12}, {6, -12}}, dark(m, 0.3), 2.0);
    in.dot({0, -11}, 2.4, a);
}

void draw_bracer(const Ink& in, Color m, Color a) {
    in.poly({{-8, -12}, {8, -12}, {10, 12}, {-10, 12}}, m);
    for (double y : {-6.0, 0.0, 6.0}) in.line({{-9, y}, {9, y}}, a, 1.8);
    in.line({{-8, -12}, {8, -12}}, dark(m, 0.3), 2.0);
}

void draw_glove(const Ink& in, Color m, Color a) {
    in.poly({{-8, 13}, {8, 13}, {9, 0}, {12, -4}, {10, -7}, {7, -4}, {7, -13}, {-9, -13}, {-10, 0}},
            m);
    for (double x : {-6.0, -1.5, 3.0}) in.line({{x, -13}, {x, -5}}, dark(m, 0.3), 1.0);
    in.rect(-9, 8, 8.5, 13, a);
}

void draw_belt(const Ink& in, Color m, Color a) {
    in.poly({{-15, -4}, {15, -4}, {15, 4}, {-15, 4}}, m);
    for (double x : {-11.0, -7.0, 7.0, 11.0}) in.dot({x, 0}, 1.1, dark(m, 0.4));
    in.rect(-5, -7, 5, 7, a);
    in.rect(-3, -5, 3, 5, dark(m, 0.2));
    in.line({{0, -5}, {0, 5}}, a, 1.6);
}

void draw_trousers(const Ink& in, Color m, Color a) {
    in.poly({{-10, -13}, {10, -13}, {12, 13}, {3, 13}, {0, -2}, {-3, 13}, {-12, 13}}, m);
    in.rect(-10, -13, 10, -9, a);
    in.line({{0, -9}, {0, -2}}, dark(m, 0.3), 1.0);
}

void draw_leggings(const Ink& in, Color m, Color a) {
    // s mirrors one leg's x values into the other. The y values are shared, so the bands slope
    // down and outwards on both legs.
    for (double s : {-1.0, 1.0}) {
        in.poly({{s * 2, -13}, {s * 10, -13}, {s * 9, 13}, {s * 3, 13}}, m);
        for (double y : {-7.0, -1.0, 5.0}) in.line({{s * 2.5, y}, {s * 9.8, y + 3}}, a, 1.6);
    }
}

void draw_boots(const Ink& in, Color m, Color a) {
    in.poly({{-12, -12}, {-4, -12}, {-4, 6}, {2, 8}, {2, 13}, {-12, 13}}, dark(m, 0.15));
    in.poly({{-2, -10}, {6, -10}, {6, 6}, {13, 8}, {13, 13}, {-2, 13}}, m);
    in.rect(-2, -10, 6, -6, a);
    in.rect(-12, 10.5, 2, 13, dark(m, 0.45));
    in.rect(-2, 10.5, 13, 13, dark(m, 0.45));
}

void draw_sword(const Ink& in, Color m, Color a) {
    in.poly({{-2, 6}, {-2, -13}, {0, -16}, {2, -13}, {2, 6}}, m);
    if (!in.shadow) in.line({{0, -13}, {0, 5}}, Color{1, 1, 1, 0.6f}, 0.9);
    in.rect(-8, 6, 8, 9, a);
    in.rect(-1.6, 9, 1.6, 14, pal::kWoodDark);
    in.dot({0, 15}, 2.2, a);
}

void draw_shield(const Ink& in, Color m, Color a) {
    in.poly({{0, -14}, {12, -10}, {11, 3}, {0, 14}, {-11, 3}, {-12, -10}}, a);
    in.poly({{0, -11}, {9, -8}, {8.5, 2}, {0, 11}, {-8.5, 2}, {-9, -8}}, m);
    in.line({{0, -11}, {0, 11}}, a, 1.6);
    in.line({{-9, -2}, {9, -2}}, a, 1.6);
}

void draw_heart_plus(const Ink& in, Color m, Color a) {
    in.dot({-6, -3}, 7, m);
    in.dot({6, -3}, 7, m);
    in.poly({{-12.6, -0.5}, {12.6, -0.5}, {0, 13}}, m);
    in.rect(-1.8, -8, 1.8, 4, a);
    in.rect(-6, -3.8, 6, -0.2, a);
}

void draw_bow(const Ink& in, Color m, Color a) {
    Points arc;
    for (int i = 0; i <= 14; ++i) {
        // Runs from -90 to +90 degrees, so the limb goes from {-6, -14} through {4, 0} to {-6,
        // 14}. The bowstring below uses the same two end points; change both together.
        const double t = -kPi / 2 + kPi * i / 14;
        arc.push_back({-6 + std::cos(t) * 10, std::sin(t) * 14});
    }
    in.line(arc, m, 3.0);
    in.line({{-6, -14}, {-6, 14}}, light(m, 0.6), 1.0);
    in.line({{-12, 0}, {14, 0}}, a, 1.6);
    in.poly({{15, 0}, {10, -3}, {10, 3}}, a);
}

void draw_lock(const Ink& in, Color m, Color a) {
    Points shackle;
    for (int i = 0; i <= 12; ++i) {
        // The upper half of an ellipse, with its feet at y = -3, exactly on the top edge of the
        // body. The body is painted afterwards and covers the lower half of the thick line ends.
        const double t = kPi + kPi * i / 12;
        shackle.push_back({std::cos(t) * 7, -3 + std::sin(t) * 9});
    }
    in.line(shackle, dark(m, 0.2), 3.0);
    in.rect(-11, -3, 11, 14, m);
    in.dot({0, 4}, 2.8, a);
    in.rect(-1.2, 4, 1.2, 10, a);
}

void draw_ring(const Ink& in, Color m, Color) {
    Points r;
    for (int i = 0; i < 32; ++i) {
        const double t = 2 * kPi * i / 32;
        r.push_back({std::cos(t) * 13, std::sin(t) * 13});
    }
    // The points stop one step short of a full turn, and the closed flag joins the last one back
    // to the first.
    in.line(r, m, 2.4, true);
    for (int i = 0; i < 4; ++i) {
        const double t = kPi / 4 + kPi * i / 2;
        const Vec2 d{std::cos(t), std::sin(t)};
        // Each marker is a triangle with its point at radius 12 and its wide end at 16, so the
        // four of them point inwards from the diagonals.
        in.poly({d * 12, d * 16 + Vec2{-d.y, d.x} * 3, d * 16 - Vec2{-d.y, d.x} * 3}, m);
    }
}

void draw_chest(const Ink& in, Color m, Color a) {
    in.rect(-13, -2, 13, 12, m);
    in.poly({{-13, -2}, {-11, -10}, {11, -10}, {13, -2}}, light(m, 0.15));
    in.rect(-13, -3, 13, 0, a);
    in.rect(-2.5, -4, 2.5, 3, a);
    in.line({{-13, 12}, {13, 12}}, dark(m, 0.4), 1.6);
}

void draw_book(const Ink& in, Color m, Color a) {
    in.poly({{-14, -10}, {0, -7}, {0, 13}, {-14, 10}}, m);
    in.poly({{14, -10}, {0, -7}, {0, 13}, {14, 10}}, light(m, 0.15));
    in.line({{0, -7}, {0, 13}}, a, 1.6);
    for (double y : {-3.0, 1.0, 5.0}) {
        in.line({{-11, y - 2}, {-3, y}}, dark(m, 0.3), 0.9);
        in.line({{11, y - 2}, {3, y}}, dark(m, 0.3), 0.9);
    }
}

void draw_skull(const Ink& in, Color m, Color a) {
    in.dot({0, -3}, 11, m);
    in.rect(-6, 4, 6, 12, m);
    in.dot({-4.5, -3}, 3.2, a);
    in.dot({4.5, -3}, 3.2, a);
    in.poly({{0, 1}, {-1.8, 4.5}, {1.8, 4.5}}, a);
    for (double x : {-3.0, 0.0, 3.0}) in.line({{x, 8}, {x, 12}}, a, 0.9);
}

void draw_footprints(const Ink& in, Color m, Color) {
    for (auto [p, t] : {std::pair{Vec2{-6, 6}, -0.25}, std::pair{Vec2{5, -5}, -0.25}}) {
        in.oval(p, 4, 6.5, m, t);
        // The middle toe sits one unit higher than its neighbours: the offsets are -7.5, -8.5 and
        // -7.5.
        for (int i = 0; i < 3; ++i) in.dot(p + Vec2{-3.0 + i * 3, -8.5 + std::abs(i - 1)}, 1.4, m);
    }
}

void draw_leaf(const Ink& in, Color m, Color a) {
    in.poly({{-12, 12}, {-10, -2}, {-2, -11}, {12, -13}, {10, 0}, {2, 9}}, m);
    in.line({{-12, 12}, {9, -10}}, a, 1.4);
    for (int i = 0; i < 3; ++i) {
        const Vec2 b{-7.0 + i * 5, 7.0 - i * 5};
        in.line({b, b + Vec2{-3, -5}}, a, 0.9);
        in.line({b, b + Vec2{5, 3}}, a, 0.9);
    }
}

void draw_eye(const Ink& in, Color m, Color a) {
    in.poly({{-14, 0}, {-7, -7}, {0, -9}, {7, -7}, {14, 0}, {7, 7}, {0, 9}, {-7, 7}}, m);
    in.dot({0, 0}, 6, a);
    in.dot({0, 0}, 2.6, pal::kInk);
    if (!in.shadow) in.dot({-2, -2}, 1.3, Color{1, 1, 1, 0.9f});
}

// A folded sheet with a dotted route to a cross; `route` picks the route.
void draw_map(const Ink& in, Color m, Color a, int route) {
    in.poly({{-14, -10}, {-5, -13}, {5, -10}, {14, -13}, {14, 10}, {5, 13}, {-5, 10}, {-14, 13}},
            m);
    in.poly({{-5, -13}, {5, -10}, {5, 13}, {-5, 10}}, dark(m, 0.12));
    // Static, so the tables are built on the first call and shared by later ones.
    static const Points routes[] = {
        {{-10, 8}, {-6, 2}, {0, 4}, {4, -2}, {9, -6}},
        {{-10, -6}, {-4, -2}, {-6, 5}, {2, 7}, {9, 2}},
        {{-9, 0}, {-3, -7}, {3, -3}, {4, 5}, {10, 8}},
        {{-10, 9}, {-9, -3}, {-1, -8}, {6, -4}, {8, 4}},
    };
    // Routes count from 1. Zero and negative numbers take the first route and numbers above 4 take
    // the last, so the index stays inside the table.
    const Points& r = routes[std::clamp(route, 1, 4) - 1];
    // Each leg is drawn for its first 60 percent, which leaves a gap before the next. The leg from
    // {-10, 8} to {-6, 2} stops at {-7.6, 4.4}.
    for (size_t i = 0; i + 1 < r.size(); ++i) in.line({r[i], lerp(r[i], r[i + 1], 0.6)}, a, 1.2);
    const Vec2 x = r.back();
    in.line({x + Vec2{-2.5, -2.5}, x + Vec2{2.5, 2.5}}, pal::kScarf, 1.8);
    in.line({x + Vec2{-2.5, 2.5}, x + Vec2{2.5, -2.5}}, pal::kScarf, 1.8);
}

void frame_card(const Ink& in, const IconLook& l) {
    in.rect(-11, -15, 11, 15, dark(l.main, 0.45));
    in.rect(-10, -14, 10, 14, l.main);
    in.rect(-8, -12, 8, 8, l.accent);
    if (l.tier > 0) in.poly(star_points({0, -13}, 3.5, 1.6), pal::kGold);
    // Up to five dots, 3 units apart from x = -6 to 6. Larger numbers still show five, and zero or
    // less shows none.
    for (int i = 0; i < std::clamp(l.number, 0, 5); ++i)
        in.dot({-6.0 + i * 3, 11}, 1.1, l.inner_color);
    // Emblem::Count means no inner emblem. The offset matches the centre of the accent panel,
    // which spans y -12 to 8, and at 0.45 the inner box is 14.4 units wide inside a panel of 16.
    if (l.inner != Emblem::Count) inner_emblem(in, l.inner, l.inner_color, l.main, 0.45, {0, -2});
}

// Tier 3 and above is gold and tier 2 is silver grey; anything else, zero and negative values
// included, gets the copper tone.
Color tier_colour(int tier) {
    return tier >= 3   ? pal::kGold
           : tier == 2 ? Color::rgb8(206, 212, 222)
                       : Color::rgb8(204, 136, 88);
}

void frame_medal(const Ink& in, const IconLook& l) {
    // The ribbons go first so that the disc, whose top edge is at y = -7, hides their lower ends.
    in.poly({{-8, -15}, {-2, -15}, {2, -3}, {-4, -3}}, l.main);
    in.poly({{8, -15}, {2, -15}, {-2, -3}, {4, -3}}, dark(l.main, 0.2));
    const Color t = tier_colour(l.tier);
    in.dot({0, 4}, 11, dark(t, 0.35));
    in.dot({0, 4}, 9.5, t);
    // The pips stop at three, and a tier of 0 shows none although the disc still gets the copper
    // tone.
    for (int i = 0; i < std::clamp(l.tier, 0, 3); ++i) in.dot({-3.0 + i * 3, 14.5}, 1.2, t);
    // Both inner colours come from the metal, so the look's accent and inner_color have no effect
    // on a medal.
    if (l.inner != Emblem::Count)
        inner_emblem(in, l.inner, dark(t, 0.55), light(t, 0.4), 0.48, {0, 4});
}

void frame_scroll(const Ink& in, const IconLook& l) {
    in.rect(-11, -11, 11, 11, l.main);
    in.rect(-13, -14, 13, -10, dark(l.main, 0.3));
    in.rect(-13, 10, 13, 14, dark(l.main, 0.3));
    // The accent is the emblem's main colour here and inner_color its second. On a card,
    // inner_color is the main one.
    if (l.inner != Emblem::Count) inner_emblem(in, l.inner, l.accent, l.inner_color, 0.5, {0, 0});
}

void frame_portal(const Ink& in, const IconLook& l) {
    in.oval({0, 0}, 12, 15, dark(l.main, 0.4));
    in.oval({0, 0}, 10, 13, l.main);
    in.oval({0, 1}, 7, 10, l.accent);
    for (int i = 0; i < 5; ++i) {
        // The number is added as radians, so raising it by 1 turns the ring of five sparks by
        // about 57 degrees. Looks that differ only in number therefore show the ring in different
        // positions.
        const double t = 2 * kPi * i / 5 + l.number;
        in.dot({std::cos(t) * 13, std::sin(t) * 15}, 1.3, light(l.main, 0.5));
    }
    if (l.inner != Emblem::Count) inner_emblem(in, l.inner, l.inner_color, l.accent, 0.4, {0, 1});
}

// Effects: a few frames of something moving, so the sequence reads as motion.
void effect_heal(const Ink& in, const IconLook& l) {
    // Squaring t keeps the effect strong early and drops it late: the fade is still 0.75 at half
    // time and reaches 0 at the end.
    const double t = std::clamp(l.phase, 0.0, 1.0), fade = 1.0 - t * t;
    in.dot({0, 4}, 6 + 8 * t, faded(l.main, 0.35 * fade));
    for (int i = 0; i < 4; ++i) {
        // Each plus sign climbs 24 units and starts 0.27 of the way after the one before; fmod
        // sends it back to the bottom when it passes the top. At t = 0.5 the third has 1.04, wraps
        // to 0.04 and is drawn at y = 9.04.
        const double x = -9.0 + i * 6, y = 10 - 24 * std::fmod(t + i * 0.27, 1.0);
        const Color c = faded(i % 2 ? l.accent : l.main, fade);
        in.rect(x - 0.9, y - 3, x + 0.9, y + 3, c);
        in.rect(x - 3, y - 0.9, x + 3, y + 0.9, c);
    }
}

void effect_rise(const Ink& in, const IconLook& l) {
    // The arrow climbs from y = 6 to -6, and the fade stops at 0.4, so it is still visible in the
    // last frame. The ground line fades with it but stays in place.
    const double t = std::clamp(l.phase, 0.0, 1.0), y = 6 - 12 * t, fade = 1.0 - t * 0.6;
    in.poly(
        {{0, y - 12}, {9, y - 2}, {3, y - 2}, {3, y + 8}, {-3, y + 8}, {-3, y - 2}, {-9, y - 2}},
        faded(l.main, fade));
    in.line({{-12, 14}, {12, 14}}, faded(l.accent, fade), 1.4);
}

void effect_stun(const Ink& in, const IconLook& l) {
    // The phase is not clamped as in other effects: a whole phase is a whole turn, so 1.25 looks
    // the same as 0.25 and the effect can loop without a jump.
    const double turn = 2 * kPi * l.phase;
    in.line({{-13, 0}, {-6, -4}, {6, -4}, {13, 0}, {6, 4}, {-6, 4}}, faded(l.accent, 0.6), 1.0,
            true);
    for (int i = 0; i < 3; ++i) {
        const double t = turn + 2 * kPi * i / 3;
        // The orbit is 11 units wide and 4 high, so the circle reads as seen from a low angle. The
        // stars move along it but stay upright.
        in.poly(star_points({std::cos(t) * 11, std::sin(t) * 4}, 4.5, 2.0), l.main);
    }
}

void effect_level_up(const Ink& in, const IconLook& l) {
    const double t = std::clamp(l.phase, 0.0, 1.0), fade = 1.0 - t * t;
    in.oval({0, 10}, 8 + 6 * t, 3 + 2 * t, faded(l.accent, 0.5 * fade));
    for (int i = 0; i < 3; ++i) {
        // The three chevrons are stacked 8 units apart and rise 6 together: they start at y = 8, 0
        // and -8 and end at 2, -6 and -14.
        const double y = 8 - i * 8 - 6 * t;
        in.line({{-7, y + 5}, {0, y - 2}, {7, y + 5}}, faded(l.main, fade), 2.2);
    }
    in.poly(star_points({0, -14 + 2 * t}, 3.5, 1.5), faded(pal::kGold, fade));
}

void effect_slash(const Ink& in, const IconLook& l) {
    const double t = std::clamp(l.phase, 0.0, 1.0), fade = 1.0 - t;
    Points arc;
    // The arc opens from 30 percent to its full length by t = 0.5 and then only fades. It starts
    // at -144 degrees and covers about 49 degrees at first and 162 when complete, ending at 18.
    const double reach = 0.3 + 0.7 * std::min(1.0, t * 2);
    for (int i = 0; i <= 10; ++i) {
        const double a = -kPi * 0.8 + kPi * 0.9 * reach * i / 10;
        arc.push_back({std::cos(a) * 13, std::sin(a) * 13 + 2});
    }
    // The wide stroke keeps 0.4 of its opacity at the end, while the thin bright core on top of it
    // fades out fully.
    in.line(arc, faded(l.main, 0.4 + 0.6 * fade), 3.2);
    in.line(arc, faded(light(l.main, 0.6), fade), 1.2);
}

void effect_arrow(const Ink& in, const IconLook& l) {
    // Seen from behind, the arrow is a separate upright drawing and replaces the side view, which
    // points right.
    if (l.facing_back) {
        in.line({{0, 12}, {0, -8}}, pal::kWood, 2.2);
        in.poly({{-4, 12}, {0, 8}, {4, 12}, {0, 15}}, l.accent);
        in.dot({0, -9}, 1.8, l.main);
        return;
    }
    in.line({{-13, 0}, {9, 0}}, pal::kWood, 2.2);
    in.poly({{15, 0}, {8, -4}, {8, 4}}, l.main);
    in.poly({{-14, 0}, {-10, -4}, {-7, -4}, {-10, 0}}, l.accent);
    in.poly({{-14, 0}, {-10, 4}, {-7, 4}, {-10, 0}}, l.accent);
}

void emblem(const Ink& in, Emblem e, Color m, Color a, double scale, Vec2 off) {
    // Any scale or offset goes through inner_emblem, which comes back with the defaults and falls
    // through to the switch. The exact comparison works because the defaults are the literal 1 and
    // 0.
    if (scale != 1.0 || off.x != 0.0 || off.y != 0.0) {
        inner_emblem(in, e, m, a, scale, off);
        return;
    }
    switch (e) {
        case Emblem::Key:
            return draw_key(in, m);
        case Emblem::Letter:
            return draw_letter(in, m, a);
        case Emblem::Berry:
            return draw_berry(in, m, a);
        case Emblem::Fruit:
            return draw_round_fruit(in, m, a, 10);
        case Emblem::Nut:
            return draw_nut(in, m, a);
        case Emblem::Pouch:
            return draw_pouch(in, m, a);
        case Emblem::Seed:
            return draw_seed(in, m, a);
        case Emblem::Crystal:
            return draw_crystal(in, m, a);
        case Emblem::Dew:
            return draw_dew(in, m, a);
        case Emblem::Note:
            return draw_note(in, m, a);
        case Emblem::Wisp:
            return draw_wisp(in, m, a);
        case Emblem::Arrowhead:
            return draw_arrowhead(in, m, a);
        case Emblem::FloatStone:
            return draw_float_stone(in, m, a);
        case Emblem::Notebook:
            return draw_notebook(in, m, a);
        case Emblem::Shard:
            return draw_shard(in, m, a);
        case Emblem::Feather:
            return draw_feather(in, m, a);
        case Emblem::Knife:
            return draw_knife(in, m, a);
        case Emblem::Snowflake:
            return draw_snowflake(in, m, a);
        case Emblem::Campfire:
            return draw_campfire(in, m, a);
        case Emblem::Dress:
            return draw_dress(in, m, a);
        case Emblem::Headband:
            return draw_headband(in, m, a);
        case Emblem::Hood:
            return draw_hood(in, m, a);
        case Emblem::Shirt:
            return draw_shirt(in, m, a);
        case Emblem::Cloak:
            return draw_cloak(in, m, a);
        case Emblem::Bracer:
            return draw_bracer(in, m, a);
        case Emblem::Glove:
            return draw_glove(in, m, a);
        case Emblem::Belt:
            return draw_belt(in, m, a);
        case Emblem::Trousers:
            return draw_trousers(in, m, a);
        case Emblem::Leggings:
            return draw_leggings(in, m, a);
        case Emblem::Boots:
            return draw_boots(in, m, a);
        case Emblem::Sword:
            return draw_sword(in, m, a);
        case Emblem::Shield:
            return draw_shield(in, m, a);
        case Emblem::HeartPlus:
            return draw_heart_plus(in, m, a);
        case Emblem::Bow:
            return draw_bow(in, m, a);
        case Emblem::Lock:
            return draw_lock(in, m, a);
        case Emblem::Star:
            return in.poly(star_points({0, 1}, 14, 6), m);
        case Emblem::Ring:
            return draw_ring(in, m, a);
        case Emblem::Chest:
            return draw_chest(in, m, a);
        case Emblem::Book:
            return draw_book(in, m, a);
        case Emblem::Skull:
            return draw_skull(in, m, a);
        case Emblem::Footprints:
            return draw_footprints(in, m, a);
        case Emblem::Leaf:
            return draw_leaf(in, m, a);
        case Emblem::Eye:
            return draw_eye(in, m, a);
        case Emblem::Map:
            // With only two colours passed in, there is no number to choose a route by, so a map
            // inside a frame shows the first one.
            return draw_map(in, m, a, 1);
        // A frame or effect chosen as an inner emblem ends here and draws nothing, so frames
        // cannot nest inside one another.
        default:
            return;  // frames and effects need the whole look
    }
}

// The cases here need more than two colours, such as the number, tier, phase or inner emblem. A
// new kind that reads those belongs here; a plain shape belongs in emblem.
void draw_look(const Ink& in, const IconLook& l) {
    switch (l.emblem) {
        case Emblem::Card:
            return frame_card(in, l);
        case Emblem::Medal:
            return frame_medal(in, l);
        case Emblem::Scroll:
            return frame_scroll(in, l);
        case Emblem::Portal:
            return frame_portal(in, l);
        case Emblem::Map:
            return draw_map(in, l.main, l.accent, l.number);
        case Emblem::HealBurst:
            return effect_heal(in, l);
        case Emblem::RisingArrow:
            return effect_rise(in, l);
        case Emblem::StunStars:
            return effect_stun(in, l);
        case Emblem::LevelUp:
            return effect_level_up(in, l);
        case Emblem::Slash:
            return effect_slash(in, l);
        case Emblem::Arrow:
            return effect_arrow(in, l);
        default:
            return emblem(in, l.emblem, l.main, l.accent);
    }
}

// Depends on the order of the enum: effects must stay together from HealBurst up to Count. A kind
// added in that range loses its shadow.
bool is_effect(Emblem e) {
    return e >= Emblem::HealBurst && e < Emblem::Count;
}

}  // namespace

void draw_icon_look(Canvas& canvas, const IconLook& look, Rect2 dst) {
    // The shorter side sets the scale and the icon is centred, so it is never stretched. In a 48
    // by 32 rectangle it is drawn at k = 1 with 8 units free on the left and right.
    const double side = std::min(dst.size.x, dst.size.y);
    // An empty or negative rectangle draws nothing.
    if (side <= 0.0) return;
    Ink in{canvas, dst.center(), side / 32.0};
    // Painted before the shadow, so the glow lies behind both passes.
    if (look.glow) in.dot({0, 0}, 15, faded(Color::rgb8(176, 132, 236), 0.35));
    if (!is_effect(look.emblem)) {  // effects float in the world: no shadow under them
        // The shadow goes down first so that the colour pass covers all but its offset edge. The
        // flag must be cleared again before the next pass, or the icon and its sparkles would come
        // out in shadow colour.
        in.shadow = true;
        draw_look(in, look);
        in.shadow = false;
    }
    draw_look(in, look);
    // The four-pointed sparkles come last so that they lie on top of the icon, and they cast no
    // shadow.
    if (look.glow)
        for (Vec2 p : {Vec2{-12, -11}, Vec2{12, -8}, Vec2{10, 12}})
            in.poly(star_points(p, 3, 1.1, 4), Color::rgb8(226, 204, 255));
}

}  // namespace engine::art
