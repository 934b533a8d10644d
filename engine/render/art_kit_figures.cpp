/*
 * Draws the named characters and monsters as flat shapes on a Canvas, with the marks that show
 * their mood. A name, alias or asset path is first resolved to a plain name. If that name has a
 * row in the look table, the row's body kind picks a painter; otherwise the kit's draw_figure is
 * used. For a look, pose motion and emote motion are merged into one Motion, then the ground
 * shadow, the body and the emote marks are painted in that order. Painters work in a space with
 * the feet at the origin, y growing downwards and the figure facing right, and mirroring is left
 * to the caller. Portraits reuse the same path under a clip and a scaling transform.
 */
#include "engine/render/art_kit_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/art_motion.h"
#include "engine/render/canvas.h"
#include "engine/render/figure_space.h"
#include "engine/render/palette.h"

namespace engine::art {
namespace {

namespace pal = engine::palette;
constexpr double kPi = std::numbers::pi;
using Points = std::vector<Vec2>;

// Channels and alpha run from 0 to 255, while the Color fields used elsewhere run from 0 to 1.
Color rgb(int r, int g, int b, int a = 255) {
    return Color::rgb8(r, g, b, a);
}
Color lighten(Color c, double k) {
    // The white target carries the colour's own alpha, so a see-through fill gets paler without
    // getting more solid.
    return lerp(c, Color{1, 1, 1, c.a}, k);
}
Color darken(Color c, double k) {
    // The lerp also pulls alpha towards that of the ink, so the original alpha is put back
    // afterwards. Without that, a translucent wing or ghost robe could change its opacity when
    // shaded.
    Color d = lerp(c, pal::kInk, k);
    d.a = c.a;
    return d;
}
Color alpha(Color c, double a) {
    // Multiplies the alpha the colour already has instead of replacing it: a colour at 0.5 passed
    // with 0.6 ends at 0.3.
    return {c.r, c.g, c.b, float(c.a * a)};
}

// Points run from `start` through `sweep` radians in n equal steps. Because y grows downwards, a
// start of kPi with a sweep of kPi gives the upper half, which is how hair, caps and eyelids are
// cut. n must not be zero, as it divides the sweep.
Points ellipse(Vec2 c, double rx, double ry, int n = 24, double start = 0.0,
               double sweep = 2 * kPi) {
    Points p;
    // The small tolerance lets a sweep that falls short of a whole turn by rounding still count as
    // closed.
    bool full = sweep >= 2 * kPi - 1e-9;
    // A closed ring leaves out the end point, since it would repeat the first; an arc needs both
    // ends. With n = 14 a half ellipse gets 15 points, while a full ring of 24 stops at 345
    // degrees.
    int count = full ? n : n + 1;
    p.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        double a = start + sweep * i / n;
        p.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return p;
}

// Draws a figure's shapes in its own space (see FigureSpace), facing right.
class Pen : public FigureSpace {
public:
    // The origin is the feet position on the canvas. A negative sx flips the drawing left to
    // right, which is how one right-facing painter serves both sides.
    Pen(Canvas& c, Vec2 origin, double sx, double sy, double a)
        : FigureSpace(c, origin, sx, sy, a) {}

    // Takes the points by value because they are moved by `shift` in place; callers can pass a
    // list they go on using. `shift` is read at the time of the call, so painters may change it
    // between parts to let some of them bob and others stay put.
    void poly(Points p, Color fill, bool edge = true) {
        for (auto& q : p) q += shift;
        canvas_.draw_polygon(p, col(fill));
        // Faint fills at alpha 0.3 or below get no outline, which would otherwise show stronger
        // than the shape itself. The test looks at the fill as passed in, before col() is applied.
        if (edge && fill.a > 0.3f)
            canvas_.draw_polyline(p, col(alpha(darken(fill, 0.55), 0.9)), 1.6, true);
    }
    void oval(Vec2 c, double rx, double ry, Color fill, bool edge = true) {
        // Larger ovals get more sides so their corners don't show: radii 15 and 16 add up to 31
        // and give 30 sides, a head of 13 and 13 gives 18.
        poly(ellipse(c, rx, ry, rx + ry > 30 ? 30 : 18), fill, edge);
    }
    // Has no outline, unlike oval(), which makes it the choice for eyes, small spots and soft
    // glows.
    void dot(Vec2 c, double r, Color fill) { canvas_.draw_circle(c + shift, r, col(fill)); }
    void line(Points p, Color c, double w, bool closed = false) {
        for (auto& q : p) q += shift;
        canvas_.draw_polyline(p, col(c), w, closed);
    }
    void shadow(double rx) {
        // Ignores `shift` and stays centred on the feet, so the shadow lies on the ground while a
        // body hops. The height is 0.36 of the width: a radius of 24 gives 8.64.
        canvas_.draw_polygon(ellipse({0, 0}, rx, rx * 0.36, 20), pal::kShadow);
    }
};

// --- motion (the same beats as the kit's own figures) -----------------------

Motion motion_of(const FigureState& s, Emote e) {
    // The pose gives the base motion and the emote is layered on top. Offsets and bob are added
    // and alpha is multiplied, so a fade from the pose and one from the emote combine. Negative
    // bob is upwards.
    Motion m = pose_motion(s);
    const double t = m.t;
    switch (e) {
        case Emote::Happy:
            // The absolute sine turns each half wave into a hop of up to 8 units, one about every
            // 0.35 seconds.
            m.bob -= std::abs(std::sin(t * 9.0)) * 8.0;
            break;
        case Emote::Angry:
            // A fast shake of 2 units either way. The flash keeps the stronger strength of pose
            // and emote, but its colour is replaced, so a figure hurt while angry flashes in this
            // tint.
            m.offset.x += std::sin(t * 50.0) * 2.0;
            m.flash = std::max(m.flash, 0.25);
            m.flash_color = rgb(255, 120, 100);
            break;
        case Emote::Surprise:
            // One single jump: the time is capped at 0.3 seconds, so the sine covers just half a
            // wave. At 0.15 seconds the figure is 10 units up, and from 0.3 on it stays down.
            m.bob -= std::max(0.0, std::sin(std::min(t, 0.3) / 0.3 * kPi)) * 10.0;
            break;
        case Emote::Dizzy:
            m.offset.x += std::sin(t * 4.0) * 3.0;
            break;
        case Emote::Appear:
            // Fades in over 0.8 seconds, so at 0.4 seconds the figure has half of its pose alpha.
            m.alpha *= std::clamp(t / 0.8, 0.0, 1.0);
            break;
        case Emote::Vanish:
            // Fades out over one second while rising 10 units, and stays invisible from then on
            // for as long as the emote is held.
            m.alpha *= 1.0 - std::clamp(t / 1.0, 0.0, 1.0);
            m.bob -= std::clamp(t, 0.0, 1.0) * 10.0;
            break;
        case Emote::Charge:
            // Leans 3 to 9 units towards the facing, trembling around 6. The swing is overwritten,
            // not added to, so the legs run fast whatever the pose says.
            m.offset += facing_vector(s.facing) * (std::sin(t * 12.0) * 3.0 + 6.0);
            m.swing = std::sin(t * 30.0);
            break;
        case Emote::Cast:
            m.bob -= 3.0;
            break;
        default:
            break;
    }
    return m;
}

// --- looks -------------------------------------------------------------------

enum class Body {
    // Each value picks a painter in draw_look and a head height in head_top. A new kind needs a
    // case in both.
    Human,
    Elf,
    Wolf,
    Rabbit,
    Mouse,
    Bear,
    Pig,
    Cat,
    Snake,
    Hedgehog,
    Beetle,
    Frog,
    Mushroom,
    Stump,
    Vine,
    TreeWarden,
    Sapling,
    Shade,
    Fruit,
};

// Read by draw_human alone; the animal rows set None just to reach the fields after it.
enum class Hair { Short, Long, Bun, Beard, Twin, None };
// Worn by people, except that draw_snake also reads Hood and draws a spread neck for it.
enum class Hat { None, Brim, RabbitEars, Leaves, Flower, Hood, Horns, Goggles, Cap };
// Scarf and Bandage are painted by draw_wolf, the others by draw_human. An extra given to a body
// whose painter doesn't look for it has no effect.
enum class Extra { None, BowBack, Staff, Pack, Crystals, Snake, Cape, Basket, Scarf, Bandage };

// One row of the table below. Rows are filled by position, so a new field belongs at the end with
// a default, or the existing rows shift their values.
struct Look {
    const char* name;
    Body body;
    Color main;    // robe, coat, fur, shell, cap
    Color second;  // trim, belly, bands, spots
    Color third;   // hair, markings, eyes
    Hair hair = Hair::Short;
    Hat hat = Hat::None;
    Extra extra = Extra::None;
    // Scales the whole drawing about the feet. The mouse at 0.7 with a head top of -32 stands 22.4
    // units high.
    double size = 1.0;
    // For people this is a gown in place of trousers. Other painters reuse the flag as a variant
    // switch: whiskers and teeth on the mouse body, the shining shell on the beetle.
    bool skirt = false;
    // Read by draw_human: pale skin, no feet, a trailing wisp and a glow. The see-through look of
    // the robe comes from the alpha in the row's colours.
    bool ghost = false;
};

// One row per character: what tells it apart is in the row.
const Look kLooks[] = {
    // people
    {"laolieren", Body::Human, rgb(126, 98, 70), rgb(92, 120, 76), rgb(222, 222, 226), Hair::Beard,
     Hat::Brim, Extra::BowBack, 1.05},
    {"tumei", Body::Human, rgb(236, 168, 188), rgb(250, 240, 244), rgb(246, 246, 250), Hair::Twin,
     Hat::RabbitEars, Extra::Basket, 0.82, true},
    {"youling", Body::Human, rgb(190, 214, 244, 190), rgb(236, 246, 255, 200), rgb(214, 226, 250),
     Hair::Long, Hat::None, Extra::None, 0.9, true, true},
    {"shumm", Body::Human, rgb(150, 108, 72), rgb(132, 196, 104), rgb(96, 168, 84), Hair::Long,
     Hat::Leaves, Extra::None, 0.86, true},
    {"linshou", Body::Human, rgb(64, 112, 78), rgb(176, 150, 96), rgb(70, 60, 50), Hair::Short,
     Hat::Hood, Extra::Staff, 1.12},
    {"sheyuzhe", Body::Human, rgb(112, 78, 142), rgb(212, 182, 96), rgb(40, 40, 52), Hair::Long,
     Hat::Hood, Extra::Snake, 1.0},
    {"shoujingren", Body::Human, rgb(120, 128, 146), rgb(160, 220, 240), rgb(176, 120, 70),
     Hair::Short, Hat::Goggles, Extra::Crystals, 0.96},
    {"alis", Body::Human, rgb(86, 132, 214), rgb(250, 248, 240), rgb(240, 196, 96), Hair::Long,
     Hat::None, Extra::Cape, 0.98, true},
    {"huazhi", Body::Human, rgb(232, 120, 150), rgb(252, 214, 120), rgb(52, 44, 60), Hair::Bun,
     Hat::Flower, Extra::None, 0.94, true},
    {"jiejie", Body::Human, rgb(240, 150, 70), rgb(150, 196, 90), rgb(120, 60, 50), Hair::Bun,
     Hat::Leaves, Extra::Basket, 1.0, true},
    {"yeyu", Body::Human, rgb(150, 170, 80), rgb(214, 170, 90), rgb(200, 150, 90), Hair::Short,
     Hat::Cap, Extra::Pack, 0.94},
    // small and magic folk
    {"jingling1", Body::Elf, rgb(150, 226, 140), rgb(220, 255, 210), rgb(90, 170, 90)},
    {"jingling2", Body::Elf, rgb(130, 190, 246), rgb(220, 240, 255), rgb(80, 120, 200)},
    {"path_jingling", Body::Elf, rgb(248, 196, 90), rgb(255, 244, 200), rgb(220, 120, 60)},
    {"shuling", Body::Sapling, rgb(120, 200, 120), rgb(200, 244, 170), rgb(140, 100, 70)},
    {"guoshi", Body::Fruit, rgb(206, 60, 84), rgb(96, 170, 80), rgb(255, 220, 200)},
    // animals of the story
    {"heitu", Body::Rabbit, rgb(54, 52, 64), rgb(120, 116, 130), rgb(230, 70, 70), Hair::None,
     Hat::None, Extra::None, 0.9},
    {"laoshu", Body::Mouse, rgb(176, 176, 186), rgb(242, 190, 200), rgb(40, 40, 50), Hair::None,
     Hat::None, Extra::None, 0.7},
    {"shuixiong", Body::Bear, rgb(132, 94, 64), rgb(206, 170, 130), rgb(40, 30, 30), Hair::None,
     Hat::None, Extra::None, 1.25},
    {"she", Body::Snake, rgb(74, 60, 110), rgb(226, 196, 82), rgb(250, 210, 60), Hair::None,
     Hat::Hood, Extra::None, 1.25},
    {"xiaobailang", Body::Wolf, rgb(246, 246, 250), rgb(226, 232, 244), rgb(80, 140, 220),
     Hair::None, Hat::None, Extra::None, 0.8},
    {"xiaobai_2", Body::Wolf, rgb(240, 242, 250), rgb(214, 222, 240), rgb(70, 120, 200), Hair::None,
     Hat::None, Extra::Scarf, 1.0},
    {"xiaobai_3", Body::Wolf, rgb(226, 228, 236), rgb(200, 204, 218), rgb(60, 100, 170), Hair::None,
     Hat::None, Extra::Bandage, 1.05},
    // monster kinds
    {"linlangzai", Body::Wolf, rgb(138, 132, 128), rgb(196, 184, 170), rgb(230, 180, 60),
     Hair::None, Hat::None, Extra::None, 0.85},
    {"ciwei", Body::Hedgehog, rgb(120, 90, 66), rgb(232, 206, 170), rgb(30, 30, 40)},
    {"qingshe", Body::Snake, rgb(110, 190, 100), rgb(190, 230, 140), rgb(250, 220, 80), Hair::None,
     Hat::None, Extra::None, 0.9},
    {"huashe", Body::Snake, rgb(230, 140, 60), rgb(60, 44, 40), rgb(250, 240, 120), Hair::None,
     Hat::None, Extra::None, 1.0},
    {"shanmaomu", Body::Cat, rgb(150, 140, 132), rgb(96, 84, 80), rgb(250, 220, 90), Hair::None,
     Hat::None, Extra::None, 1.2},
    {"muzhuang", Body::Stump, rgb(170, 124, 84), rgb(222, 190, 140), rgb(90, 62, 44)},
    {"yezhuzai", Body::Pig, rgb(196, 146, 112), rgb(240, 196, 176), rgb(150, 104, 80), Hair::None,
     Hat::None, Extra::None, 0.8},
    {"tiejiachong", Body::Beetle, rgb(98, 104, 120), rgb(150, 156, 170), rgb(240, 120, 80)},
    {"mogujing", Body::Mushroom, rgb(214, 76, 72), rgb(250, 244, 230), rgb(240, 226, 200)},
    {"daidaiwa", Body::Frog, rgb(120, 196, 110), rgb(238, 226, 140), rgb(40, 40, 50)},
    {"jingjiachong", Body::Beetle, rgb(186, 214, 236), rgb(246, 252, 255), rgb(120, 90, 200),
     Hair::None, Hat::None, Extra::None, 1.0, true},
    {"jingjitengyao", Body::Vine, rgb(82, 138, 70), rgb(196, 96, 170), rgb(250, 230, 120)},
    {"linshu", Body::Mouse, rgb(138, 100, 70), rgb(200, 150, 140), rgb(220, 50, 50), Hair::None,
     Hat::None, Extra::None, 0.85, true},
    {"shuwei", Body::TreeWarden, rgb(128, 92, 64), rgb(92, 160, 84), rgb(250, 220, 110)},
    {"yijieying", Body::Shade, rgb(70, 50, 110, 220), rgb(150, 110, 220), rgb(250, 120, 240)},
};

const Look* find_look(std::string_view name) {
    // Names must match exactly, case included. The pointer returned leads into the static table,
    // so callers may keep it and must not free it; an empty or unknown name gives null.
    if (name.empty()) return nullptr;
    for (const Look& l : kLooks)
        if (name == l.name) return &l;
    return nullptr;
}

// --- shared parts ------------------------------------------------------------

void eyes(Pen& pen, Facing f, Vec2 head, double spread, double r, Color c = pal::kInk) {
    // From behind no eyes show. Seen from the front there are two, and in profile just one, moved
    // forward: a spread of 4.5 puts it at 5.4. Forward is +x for both sides, because a left facing
    // is mirrored by the pen.
    if (f == Facing::Up) return;
    if (f == Facing::Down) {
        pen.dot(head + Vec2{-spread, 0}, r, c);
        pen.dot(head + Vec2{spread, 0}, r, c);
    } else {
        pen.dot(head + Vec2{spread * 1.2, 0}, r, c);
    }
}

void legs4(Pen& pen, const Motion& m, const std::array<double, 4>& xs, double top, double w,
           Color c) {
    // Neighbouring legs slide in opposite directions: at a swing of 1 the first and third move 4
    // units forward, the second and fourth 4 back. The whole leg moves, top included, so callers
    // paint the legs first and let the body cover the tops.
    double s = m.swing * 4.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        double x = xs[i];
        double sw = (i % 2 == 0) ? s : -s;
        pen.poly({{x - w + sw, top}, {x + w + sw, top}, {x + w + sw, 0}, {x - w + sw, 0}}, c);
    }
}

// --- people ------------------------------------------------------------------

void draw_human(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // Parts are painted from back to front: legs, things on the back, robe, arms, things in the
    // hand, head, hair, face, hat. There is no depth test, so moving a block changes what hides
    // what.
    bool side = f == Facing::Left || f == Facing::Right;
    bool back = f == Facing::Up;
    const Color skin = k.ghost ? rgb(232, 240, 252, 220) : pal::kSkin;
    const Color robe = k.main;
    // The body is narrower in profile. Most parts below are placed relative to this half width, so
    // they follow the turn.
    double hw = side ? 12.0 : 15.0;
    // Feet are drawn without bob to keep them on the ground. Every branch below then sets the
    // shift to the bob for the rest of the figure.
    pen.shift = {0, 0};
    // The ghost floats 6 units above the ground and has its shift set before the wisp, so the wisp
    // bobs with the gown. It starts at -12, the same height at which the ghost's robe ends further
    // down.
    if (k.ghost) {
        // no feet: the gown trails off into a wisp
        pen.shift = {0, m.bob - 6};
        double w = std::sin(m.t * 3.0) * 4.0;
        pen.poly({{-hw - 2, -12}, {hw + 2, -12}, {6 + w, 4}, {-2 + w, -2}, {-8 + w, 6}},
                 alpha(robe, 0.6), false);
    } else if (!k.skirt) {
        // One foot lifts while the other stands: a swing of 1 raises the first by 4 and leaves the
        // second at 0, and -1 does the reverse. The stride along x is added in profile only,
        // because from front or back it would look like sliding sideways.
        double la = std::max(0.0, m.swing) * 4.0, lb = std::max(0.0, -m.swing) * 4.0;
        double step = side ? m.swing * 5.0 : 0.0;
        Color trousers = darken(robe, 0.45);
        pen.poly({{-9 + step, -22}, {-2 + step, -22}, {-2 + step, -la}, {-9 + step, -la}},
                 trousers);
        pen.poly({{2 - step, -22}, {9 - step, -22}, {9 - step, -lb}, {2 - step, -lb}}, trousers);
        pen.shift = {0, m.bob};
    } else {
        // Under a gown just the shoe tips show, so two dots sliding against each other stand for
        // the whole walk.
        pen.dot({-5 + m.swing * 3, -2}, 3.5, darken(robe, 0.5));
        pen.dot({5 - m.swing * 3, -2}, 3.5, darken(robe, 0.5));
        pen.shift = {0, m.bob};
    }
    // things carried on the back show behind the body
    if (k.extra == Extra::BowBack && !back)
        pen.line(ellipse({-8, -40}, 7, 20, 12, -kPi / 2 - 0.3, kPi + 0.6), rgb(120, 86, 56), 3.0);
    // Painted before the robe, so from the front it shows only where it is wider. The free edge
    // trails with the swing.
    if (k.extra == Extra::Cape)
        pen.poly({{-hw, -50}, {hw, -50}, {hw + 8, -6}, {-hw - 8 - m.swing * 3, -4}},
                 darken(k.second, 0.08));
    // Sits at negative x, which is behind the figure in profile, and overlaps the body edge by 2
    // units so no gap opens.
    if (k.extra == Extra::Pack)
        pen.poly({{-hw - 12, -52}, {-hw + 2, -54}, {-hw + 2, -20}, {-hw - 14, -22}},
                 darken(k.second, 0.1));
    if (k.extra == Extra::Crystals) {
        pen.poly({{-hw - 10, -50}, {-hw + 2, -50}, {-hw + 2, -24}, {-hw - 10, -24}},
                 rgb(110, 84, 64));
        // Each shard is 3 units taller than the one before, with tips at -62, -65 and -68.
        for (int i = 0; i < 3; ++i)
            pen.poly({{-hw - 9.0 + i * 4, -50},
                      {-hw - 7.0 + i * 4, -62 - i * 3.0},
                      {-hw - 4.0 + i * 4, -50}},
                     k.second);
    }
    // From front or back the long hair falls behind the shoulders and must come before the robe.
    // The profile gets a strand at the back of the head instead, drawn with the hair further down.
    if (k.hair == Hair::Long && !side)
        pen.poly({{-15, -72}, {15, -72}, {16, -44}, {-16, -44}}, k.third);
    // A gown reaches the ground and flares by 7 units on each side. A coat stops at -20, which
    // overlaps the trouser tops at -22 and hides the joint.
    double top = k.skirt ? -46.0 : -50.0;
    double flare = k.skirt ? 7.0 : 0.0;
    Points body = {{-hw - flare, k.skirt ? 0.0 : -20.0},
                   {hw + flare, k.skirt ? 0.0 : -20.0},
                   {hw - 3, top},
                   {-hw + 3, top}};
    // Replaces the outline chosen above, so the hem meets the wisp instead of the ground. The top
    // still follows the skirt flag.
    if (k.ghost) body = {{-hw - 2, -12}, {hw + 2, -12}, {hw - 3, top}, {-hw + 3, top}};
    pen.poly(body, robe);
    pen.line({{-hw + 1, -28}, {hw - 1, -28}}, k.second, 3.0);
    if (k.hat == Hat::Hood && !back)
        pen.poly({{-hw + 2, top}, {hw - 2, top}, {0, top + 14}}, darken(robe, 0.2), false);
    // arms; the staff hand holds it upright
    Color arm = darken(robe, 0.15);
    // In profile the arm is pushed forward by 0.6 of this, otherwise the right arm is raised by
    // 0.3 of it: a full attack of 1 gives 7.2 units forward or 3.6 up.
    double reach = m.attack * 12.0;
    // The one arm seen in profile lies over the middle of the body; from front or back this is the
    // left arm and the next line adds the right one.
    pen.oval({side ? 2.0 + reach * 0.6 : -hw - 2, -36}, 4.5, 11, arm);
    if (!side) pen.oval({hw + 2, -36 - reach * 0.3}, 4.5, 11, arm);
    if (k.extra == Extra::Staff) {
        // Staff and orb hang off this point. The shaft runs from 32 below the hand to 44 above it,
        // so from -2, just over the ground, to -78.
        Vec2 hand{side ? 10.0 : hw + 4, -34};
        pen.line({hand + Vec2{0, 32}, hand + Vec2{0, -44}}, pal::kWoodDark, 3.5);
        pen.oval(hand + Vec2{0, -48}, 5, 5, pal::kGlow);
    }
    if (k.extra == Extra::Basket) {
        Vec2 b{side ? 10.0 : hw + 2, -26};
        pen.poly({b + Vec2{-7, -6}, b + Vec2{7, -6}, b + Vec2{5, 4}, b + Vec2{-5, 4}},
                 rgb(196, 150, 90));
        pen.dot(b + Vec2{-2, -7}, 3, k.hat == Hat::RabbitEars ? rgb(240, 120, 60) : k.main);
    }
    if (k.extra == Extra::Snake) {
        pen.line({{-hw + 2, -50}, {0, -54}, {hw, -48}, {hw + 6, -40}}, rgb(110, 190, 100), 4.0);
        pen.dot({hw + 7, -39}, 3.0, rgb(110, 190, 100));
    }
    // head
    Vec2 head{0, -62};
    double hr = 13.0;
    pen.oval(head, hr, hr, skin);
    Color hair = k.third;
    // The styles lay the upper half of an ellipse slightly wider than the head over it, so the
    // skin stays visible as the face below.
    switch (k.hair) {
        case Hair::Beard:
            pen.poly(ellipse(head + Vec2{0, -2}, hr + 1, 10, 14, kPi, kPi), hair);
            // The beard hangs down to -42 over the robe, which works because the head is painted
            // after the body. From behind it would be hidden, so it is left out.
            if (!back) pen.poly({{-9, -60}, {9, -60}, {0, -42}}, hair);
            break;
        case Hair::Bun:
            pen.poly(ellipse(head + Vec2{0, -2}, hr + 1, 11, 14, kPi, kPi), hair);
            pen.oval(head + Vec2{side ? -9.0 : 0.0, -15}, 6, 6, hair);
            break;
        case Hair::Twin:
            pen.poly(ellipse(head + Vec2{0, -2}, hr + 1, 11, 14, kPi, kPi), rgb(214, 150, 110));
            pen.oval(head + Vec2{-14, 4}, 4, 8, rgb(214, 150, 110));
            pen.oval(head + Vec2{14, 4}, 4, 8, rgb(214, 150, 110));
            break;
        case Hair::Long:
            pen.poly(ellipse(head + Vec2{0, -2}, hr + 2, 12, 14, kPi, kPi), hair);
            if (side) pen.poly({{-14, -66}, {-3, -66}, {-10, -42}, {-16, -44}}, hair, false);
            break;
        case Hair::Short:
            pen.poly(ellipse(head + Vec2{0, -3}, hr + 1, 10, 14, kPi, kPi), hair);
            break;
        case Hair::None:
            break;
    }
    // From behind, hair covers the whole head in place of a face. This has to come after the hair
    // style and before the hat.
    if (back) pen.oval(head + Vec2{0, -1}, hr + 0.5, hr - 0.5, hair);
    if (!back) {
        Color eye = k.ghost ? rgb(90, 110, 170) : pal::kInk;
        eyes(pen, f, head + Vec2{0, 1}, 4.5, 1.8, eye);
        // Profile shows one lens, shifted forward to match the single eye; front view shows two.
        if (k.hat == Hat::Goggles)
            for (double x : side ? std::vector<double>{6} : std::vector<double>{-5, 5})
                pen.line(ellipse(head + Vec2{x, -3}, 4, 4, 10), rgb(230, 200, 90), 2.0, true);
    }
    // Hats come last so they cover the top of the hair.
    switch (k.hat) {
        case Hat::Brim:
            pen.poly({{-22, -70}, {22, -70}, {18, -66}, {-18, -66}}, darken(robe, 0.2));
            pen.poly({{-11, -70}, {11, -70}, {8, -84}, {-8, -84}}, darken(robe, 0.1));
            pen.line({{-10, -73}, {10, -73}}, k.second, 2.5);
            break;
        case Hat::RabbitEars:
            pen.oval(head + Vec2{-6, -20}, 4, 11, k.second);
            pen.oval(head + Vec2{6, -22}, 4, 11, k.second);
            pen.oval(head + Vec2{6, -22}, 1.8, 7, rgb(246, 180, 196), false);
            break;
        case Hat::Leaves:
            // The middle leaf sits highest: offsets go -12, -14, -16, -14, -12 from left to right,
            // following the curve of the head.
            for (int i = -2; i <= 2; ++i)
                pen.oval(head + Vec2{i * 6.0, -12 - (2 - std::abs(i)) * 2.0}, 5, 3, k.second);
            break;
        case Hat::Flower:
            // 1.256 radians is about a fifth of a turn, which spaces the five petals evenly around
            // the centre dot.
            for (int i = 0; i < 5; ++i)
                pen.oval(head + Vec2{8, -11} + Vec2{std::cos(i * 1.256), std::sin(i * 1.256)} * 4,
                         3.2, 3.2, k.second, false);
            pen.dot(head + Vec2{8, -11}, 2.2, rgb(250, 250, 240));
            break;
        case Hat::Hood:
            // The arc is a little more than half a turn, from 171 to 369 degrees, so the hood
            // comes down 9 degrees past the middle of the head on both sides.
            pen.poly(ellipse(head + Vec2{0, -1}, hr + 3, hr + 3, 16, kPi * 0.95, kPi * 1.1),
                     darken(robe, 0.1));
            break;
        case Hat::Cap:
            // In profile the peak reaches forward to 22, while from front or back it ends level
            // with the cap.
            pen.poly({{-13, -70}, {13, -70}, {side ? 22.0 : 13.0, -66}, {-13, -66}},
                     darken(k.second, 0.2));
            pen.poly(ellipse(head + Vec2{0, -6}, hr, 8, 12, kPi, kPi), k.second);
            pen.oval(head + Vec2{0, -15}, 2.5, 4, k.main, false);
            break;
        case Hat::Horns:
        case Hat::Goggles:
        case Hat::None:
            break;
    }
    if (k.ghost) {
        // the cold glow round her
        pen.dot(head, 22, alpha(rgb(200, 230, 255), 0.12));
    }
}

void draw_elf(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // Hovers 26 units above the ground with doubled bob and a slow drift of 3 units. All parts
    // share this shift, and the shadow is drawn by another pen, so it stays on the ground.
    pen.shift = {0, -26 + m.bob * 2.0 + std::sin(m.t * 5.0) * 3.0};
    double flap = std::sin(m.t * 18.0);
    Color wing = alpha(k.second, 0.65);
    // Wings change their height between 4 and 8 units as they flap and rise as they grow. They
    // come before the body so their roots are hidden.
    pen.oval({-10, -22 - flap * 2}, 11, 6 + flap * 2, wing);
    pen.oval({10, -22 - flap * 2}, 11, 6 + flap * 2, wing);
    pen.dot({0, -16}, 20, alpha(k.main, 0.18));
    pen.poly({{-7, 0}, {7, 0}, {4, -16}, {-4, -16}}, k.main);
    Vec2 head{0, -26};
    pen.oval(head, 10, 10, pal::kSkin);
    pen.poly(ellipse(head + Vec2{0, -2}, 11, 9, 12, kPi, kPi), k.third);
    pen.poly({{-9, -28}, {-16, -34}, {-8, -24}}, pal::kSkin);  // pointed ears
    pen.poly({{9, -28}, {16, -34}, {8, -24}}, pal::kSkin);
    eyes(pen, f, head + Vec2{0, 1}, 3.5, 1.8);
    pen.line({{0, -36}, {3, -44}}, k.third, 1.5);
    pen.dot({3, -45}, 2.5, k.second);
    // The small threshold keeps the spark away while no attack is running. It then travels from 14
    // towards 24 units ahead as the attack value nears 1.
    if (m.attack > 0.05) pen.dot({14 + m.attack * 10, -14}, 5, alpha(k.second, 0.9));
}

void draw_sapling(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    // The glow is painted first, so the body stays clear and only the rim of light shows around
    // it.
    pen.dot({0, -22}, 24, alpha(k.second, 0.15));
    pen.line({{-6, 0}, {-4, -10}}, k.third, 3);
    pen.line({{6, 0}, {4, -10}}, k.third, 3);
    pen.oval({0, -22}, 15, 16, k.main);
    pen.oval({-3, -27}, 6, 5, alpha(k.second, 0.6), false);
    // There is no separate head, so the eyes go on the middle of the round body.
    eyes(pen, f, {0, -22}, 5, 2.0);
    pen.line({{0, -38}, {0, -48}}, k.third, 2.5);
    pen.oval({-8, -50}, 8, 4, k.second);
    pen.oval({8, -52}, 8, 4, k.main);
}

void draw_fruit(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    pen.line({{-8, 0}, {-6, -10}}, darken(k.main, 0.4), 3);
    pen.line({{8, 0}, {6, -10}}, darken(k.main, 0.4), 3);
    pen.oval({0, -30}, 22, 22, k.main);
    pen.oval({-8, -38}, 6, 8, alpha(lighten(k.main, 0.5), 0.6), false);
    pen.poly({{-2, -52}, {2, -52}, {3, -60}, {-1, -60}}, pal::kWoodDark);
    pen.oval({9, -58}, 10, 4, k.second);
    pen.oval({-8, -56}, 8, 3.5, darken(k.second, 0.15));
    eyes(pen, f, {0, -30}, 7, 2.4);
    // In a y-down space angles between 0 and kPi lie below the centre, so this arc is a smile; 0.2
    // radians are cut off at both ends. eyes() handles the back view itself, but the mouth needs
    // its own check.
    if (f != Facing::Up) pen.line(ellipse({0, -26}, 6, 4, 8, 0.2, kPi - 0.4), pal::kInk, 1.6);
}

// --- animals -----------------------------------------------------------------

void draw_wolf(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    const Color fur = k.main, dark = darken(k.main, 0.25);
    legs4(pen, m, {-18, -8, 10, 20}, -18, 3.0, dark);
    // bushy tail up behind
    pen.poly({{-20, -26}, {-38, -40}, {-36, -28}, {-22, -20}}, fur);
    pen.oval({0, -26}, 25, 12, fur);
    pen.oval({0, -20}, 18, 5, k.second, false);
    // Ears, snout, eye and scarf are all placed relative to this point, so the head can be moved
    // as a whole. The ears come before the skull, which covers their bases.
    Vec2 head{24, -38};
    pen.poly({{head.x - 8, head.y - 6}, {head.x - 6, head.y - 20}, {head.x, head.y - 9}}, fur);
    pen.poly({{head.x + 2, head.y - 9}, {head.x + 6, head.y - 21}, {head.x + 9, head.y - 6}}, fur);
    pen.oval(head, 11, 9, fur);
    pen.poly({{head.x + 6, head.y - 3}, {head.x + 20, head.y + 1}, {head.x + 6, head.y + 6}},
             lighten(fur, 0.1));
    pen.dot({head.x + 20, head.y + 1}, 2.2, pal::kInk);
    // One eye is enough because the body is drawn in profile for every facing. The back view
    // leaves it out, and draw_look mirrors the body for it.
    if (f != Facing::Up) pen.dot(head + Vec2{3, -2}, 2.0, k.third);
    if (k.extra == Extra::Scarf) {
        pen.poly({{head.x - 10, head.y + 4},
                  {head.x + 2, head.y + 8},
                  {head.x, head.y + 12},
                  {head.x - 12, head.y + 8}},
                 pal::kMana);
        pen.poly(
            {{head.x - 10, head.y + 8}, {head.x - 18, head.y + 18}, {head.x - 12, head.y + 18}},
            pal::kMana);
    }
    if (k.extra == Extra::Bandage) {
        pen.line({{-6, -36}, {-2, -14}}, rgb(250, 250, 250), 4);
        pen.dot({-4, -26}, 3, rgb(220, 80, 80));
    }
}

void draw_cat(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    legs4(pen, m, {-16, -8, 8, 16}, -17, 3.0, darken(k.main, 0.2));
    pen.line({{-20, -24}, {-34, -30}, {-36, -46}, {-30, -52}}, k.main, 6.0);
    pen.oval({0, -24}, 24, 12, k.main);
    for (double x : {-14.0, -6.0, 2.0, 10.0}) pen.line({{x, -35}, {x + 3, -26}}, k.second, 2.4);
    Vec2 head{22, -38};
    pen.poly({{head.x - 10, head.y - 5}, {head.x - 7, head.y - 22}, {head.x - 1, head.y - 9}},
             k.main);
    pen.poly({{head.x + 2, head.y - 9}, {head.x + 8, head.y - 22}, {head.x + 11, head.y - 5}},
             k.main);
    // The tufts begin exactly at the ear tips, so they must be changed together with the two ear
    // shapes above.
    pen.line({{head.x - 7, head.y - 22}, {head.x - 7, head.y - 27}}, k.second, 2);  // ear tufts
    pen.line({{head.x + 8, head.y - 22}, {head.x + 8, head.y - 27}}, k.second, 2);
    pen.oval(head, 12, 11, k.main);
    pen.oval(head + Vec2{4, 5}, 6, 4, lighten(k.main, 0.4), false);
    if (f != Facing::Up) {
        pen.dot(head + Vec2{3, -2}, 2.4, k.third);
        pen.dot(head + Vec2{3, -2}, 1.0, pal::kInk);
    }
}

void draw_rabbit(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // The absolute value gives a hop for the forward and for the backward half of the swing, so
    // there are two hops per walk cycle. Upwards is negative.
    double hop = -std::abs(m.swing) * 6.0;
    pen.shift = {0, m.bob + hop};
    pen.oval({-6, -6}, 10, 6, darken(k.main, 0.1));
    pen.oval({0, -22}, 15, 18, k.main);
    pen.oval({2, -18}, 8, 10, k.second, false);
    pen.dot({-15, -16}, 5, rgb(236, 236, 240));  // the tail
    Vec2 head{6, -46};
    pen.oval(head + Vec2{-5, -18}, 4, 13, k.main);
    pen.oval(head + Vec2{5, -20}, 4, 13, k.main);
    pen.oval(head + Vec2{5, -20}, 1.6, 8, k.second, false);
    pen.oval(head, 12, 11, k.main);
    if (f != Facing::Up) {
        pen.dot(head + Vec2{4, -1}, 2.5, k.third);
        pen.dot(head + Vec2{11, 3}, 1.5, rgb(240, 160, 170));
    }
}

void draw_mouse(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    legs4(pen, m, {-10, -4, 6, 12}, -8, 2.0, darken(k.main, 0.3));
    pen.line({{-16, -12}, {-30, -8}, {-40, -16}, {-44, -12}}, k.second, 2.2);
    pen.oval({0, -14}, 17, 10, k.main);
    Vec2 head{16, -20};
    pen.oval(head + Vec2{-4, -9}, 6, 6, k.second);
    // A translucent layer of fur colour over the ear mixes the two colours of the row, so no
    // further colour field is needed. It has no outline because the oval below already drew one.
    pen.oval(head + Vec2{-4, -9}, 6, 6, alpha(k.main, 0.45), false);
    pen.oval(head, 9, 7, k.main);
    pen.poly({{head.x + 6, head.y - 3}, {head.x + 14, head.y + 1}, {head.x + 6, head.y + 4}},
             k.main);
    pen.dot({head.x + 14, head.y + 1}, 1.8, rgb(240, 140, 150));
    if (f != Facing::Up) pen.dot(head + Vec2{3, -2}, 1.8, k.third);
    if (k.skirt) {  // the rat's whiskers and buck teeth
        pen.line({{head.x + 10, head.y}, {head.x + 20, head.y - 3}}, pal::kInk, 0.8);
        pen.poly({{head.x + 9, head.y + 3}, {head.x + 12, head.y + 3}, {head.x + 11, head.y + 7}},
                 rgb(250, 250, 236), false);
    }
}

void draw_bear(Pen& pen, const Look& k, const Motion& m, Facing f, bool awake) {
    // the sleeping bear sits; it breathes slowly
    double breath = std::sin(m.t * 1.5) * 1.5;
    // A sitting body takes less than a third of the bob; the breathing changes the belly radii by
    // up to 1.5 units instead.
    pen.shift = {0, m.bob * 0.3};
    pen.oval({-14, -6}, 10, 7, darken(k.main, 0.2));
    pen.oval({16, -6}, 10, 7, darken(k.main, 0.2));
    pen.oval({0, -30}, 26 + breath, 28 + breath, k.main);
    pen.oval({0, -24}, 15, 17, k.second, false);
    Vec2 head{2, -64};
    pen.oval(head + Vec2{-13, -12}, 6, 6, k.main);
    pen.oval(head + Vec2{13, -12}, 6, 6, k.main);
    pen.oval(head, 18, 15, k.main);
    pen.oval(head + Vec2{4, 5}, 8, 6, k.second, false);
    pen.dot(head + Vec2{5, 2}, 2.5, k.third);
    if (f == Facing::Up) return;
    if (awake) {
        // Facing::Down is passed on purpose: the bear's face is drawn from the front for every
        // facing that reaches this line, so both eyes are needed even when it faces sideways.
        eyes(pen, Facing::Down, head + Vec2{0, -3}, 7, 2.2, k.third);
    } else {  // shut eyes
        pen.line({head + Vec2{-10, -4}, head + Vec2{-4, -3}}, k.third, 1.8);
        pen.line({head + Vec2{4, -3}, head + Vec2{10, -4}}, k.third, 1.8);
    }
}

void draw_pig(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    legs4(pen, m, {-14, -6, 8, 14}, -12, 3.5, darken(k.main, 0.3));
    pen.oval({0, -20}, 21, 13, k.main);
    for (double x : {-12.0, -4.0, 4.0}) pen.line({{x, -31}, {x + 1, -12}}, k.third, 2.5);
    pen.line(ellipse({-22, -22}, 4, 4, 8, 0, kPi * 1.5), k.main, 2.0);
    Vec2 head{20, -24};
    pen.poly({{head.x - 6, head.y - 8}, {head.x - 2, head.y - 17}, {head.x + 3, head.y - 8}},
             k.main);
    pen.oval(head, 10, 9, k.main);
    pen.oval(head + Vec2{9, 2}, 4.5, 5, k.second);
    pen.dot(head + Vec2{10, 0}, 1.0, pal::kInk);
    pen.dot(head + Vec2{10, 4}, 1.0, pal::kInk);
    if (f != Facing::Up) pen.dot(head + Vec2{1, -3}, 1.8, pal::kInk);
}

void draw_snake(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // The coil stays on the ground, so there is no common shift; half of the bob is added to each
    // piece below instead.
    pen.shift = {0, 0};
    double sway = m.swing * 3.0 + std::sin(m.t * 3.0) * 2.0;
    double lunge = m.attack * 10.0;
    // the coil on the ground, then the raised neck to the head
    Points spine;
    // Eleven points along the ground from x = -24 to 16. The wave shrinks with 1 - u and is gone
    // at the last point, so the tail wriggles while the neck grows from a fixed spot.
    for (int i = 0; i <= 10; ++i) {
        double u = i / 10.0;
        spine.push_back({-24 + u * 40 + std::sin(u * 7.0 + m.t * 2.0) * 4.0 * (1 - u), -6.0});
    }
    // Starts at 1 because the last coil point already is the neck's base at (16, -6). Sway and
    // lunge grow with u, so the base holds still: at a full attack and no sway the tip goes from x
    // = 22 to 32, at y = -38.
    for (int i = 1; i <= 6; ++i) {
        double u = i / 6.0;
        spine.push_back({16 + u * (6 + lunge) + sway * u, -6 - u * 32});
    }
    for (std::size_t i = 0; i < spine.size(); ++i) {
        // The body swells from 5 at the tail to nearly 8 around the fourth and fifth steps, then
        // is back at 5 from the ninth on, so the neck is evenly thin.
        double r = 5.0 + 3.0 * std::sin(kPi * std::min(1.0, i / 9.0));
        // Every third piece takes the second colour, starting with the second one, which gives the
        // bands.
        Color c = (i % 3 == 1) ? k.second : k.main;
        pen.oval(spine[i] + Vec2{0, m.bob * 0.5}, r, r * 0.85, c, false);
    }
    // Taken from the end of the spine, so the head follows sway and lunge without repeating their
    // sums.
    Vec2 head = spine.back() + Vec2{4, -4 + m.bob * 0.5};
    if (k.hat == Hat::Hood) pen.oval(head + Vec2{-4, 4}, 12, 10, darken(k.main, 0.15));
    pen.oval(head, 10, 7, k.main);
    if (f != Facing::Up) pen.dot(head + Vec2{3, -2}, 2.2, k.third);
    pen.line({head + Vec2{9, 2}, head + Vec2{16, 2}, head + Vec2{19, 0}}, rgb(220, 60, 70), 1.4);
}

void draw_hedgehog(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob};
    legs4(pen, m, {-12, -4, 6, 12}, -6, 2.5, darken(k.second, 0.4));
    Points spikes;
    // Fifteen points run from left to right over the back, alternating between radius 26 and 19.
    // The count is odd, so both ends are long points and the outline closes along the bottom.
    for (int i = 0; i <= 14; ++i) {
        double a = kPi + kPi * i / 14.0;
        double r = (i % 2 == 0) ? 26.0 : 19.0;
        spikes.push_back({std::cos(a) * r - 2, -8 + std::sin(a) * r * 0.9});
    }
    pen.poly(spikes, k.main);
    pen.oval({-2, -10}, 19, 9, darken(k.main, 0.2), false);
    Vec2 head{16, -12};
    pen.oval(head, 9, 8, k.second);
    pen.poly({{head.x + 6, head.y - 3}, {head.x + 14, head.y + 1}, {head.x + 6, head.y + 4}},
             k.second);
    pen.dot({head.x + 14, head.y + 1}, 2, k.third);
    if (f != Facing::Up) pen.dot(head + Vec2{2, -2}, 1.8, k.third);
}

void draw_beetle(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob * 0.5};
    for (int i = 0; i < 3; ++i) {
        // The middle leg swings against the outer two. The hip stays fixed while knee and foot
        // move, which reads as stepping.
        double x = -12 + i * 10.0, sw = (i % 2 ? 1 : -1) * m.swing * 3.0;
        pen.line({{x, -10}, {x - 4 + sw, -2}, {x - 6 + sw, 0}}, darken(k.main, 0.4), 2.2);
    }
    pen.oval({-2, -18}, 24, 15, k.main);
    pen.line({{-2, -33}, {-2, -4}}, darken(k.main, 0.35), 1.6);
    if (k.skirt) {  // the mirror shell throws light
        pen.oval({-9, -24}, 7, 4, alpha(k.second, 0.95), false);
        pen.line({{4, -28}, {12, -20}}, rgb(255, 255, 255), 2.0);
        pen.dot({-2, -18}, 26, alpha(k.third, 0.12));
    } else {
        for (double x : {-12.0, 6.0}) pen.dot({x, -22}, 3, darken(k.main, 0.2));
    }
    Vec2 head{22, -14};
    pen.oval(head, 8, 7, darken(k.main, 0.3));
    pen.poly({{head.x + 2, head.y - 5}, {head.x + 16, head.y - 16}, {head.x + 6, head.y - 2}},
             k.second);  // the horn
    if (f != Facing::Up) pen.dot(head + Vec2{3, -1}, 1.8, k.third);
}

void draw_frog(Pen& pen, const Look& k, const Motion& m, Facing f) {
    double hop = -std::abs(m.swing) * 8.0;
    pen.shift = {0, m.bob + hop};
    pen.oval({-12, -4}, 9, 5, darken(k.main, 0.15));
    pen.oval({12, -4}, 9, 5, darken(k.main, 0.15));
    pen.oval({0, -16}, 20, 14, k.main);
    pen.oval({2, -12}, 13, 8, k.second, false);
    for (double x : {-8.0, 8.0}) {
        pen.oval({x, -30}, 6.5, 6.5, k.main);
        pen.oval({x, -30}, 4.5, 4.5, rgb(250, 250, 240), false);
        if (f != Facing::Up) {
            // The pupil is painted before the lid, so the lid hides its upper part. The lid's
            // radius of 4.8 is a little over the 4.5 of the white, so no light rim shows above it.
            pen.dot({x + 1, -29}, 2.2, k.third);
            // sleepy lids: the daze frog
            pen.poly(ellipse({x, -30}, 4.8, 4.8, 10, kPi, kPi), darken(k.main, 0.1), false);
        }
    }
    pen.line(ellipse({0, -16}, 9, 3, 10, 0.2, kPi - 0.4), darken(k.main, 0.5), 1.5);
}

void draw_mushroom(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // Width is multiplied and height divided by the same factor, which keeps the cap's area: at
    // 1.04 the radii go from 24 and 20 to about 25 and 19.2.
    double squish = 1.0 + std::sin(m.t * 4.0) * 0.04;
    pen.shift = {0, m.bob};
    pen.poly({{-10, 0}, {10, 0}, {8, -28}, {-8, -28}}, k.third);
    eyes(pen, f, {0, -16}, 4, 2.0);
    Points cap = ellipse({0, -28}, 24 * squish, 20 / squish, 20, kPi, kPi);
    pen.poly(cap, k.main);
    for (Vec2 s : {Vec2{-12, -36}, Vec2{2, -42}, Vec2{13, -33}}) pen.dot(s, 3.5, k.second);
    // The spores spread with the attack value: at 1 they stand at x = 18, 24, 30 and 36, each 4
    // units higher than the last.
    if (m.attack > 0.1)  // spores
        for (int i = 0; i < 4; ++i)
            pen.dot({18 + i * 6.0 * m.attack, -30 - i * 4.0}, 2.0, alpha(rgb(230, 220, 140), 0.8));
}

void draw_stump(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob * 0.5};  // rooted: it only rocks a little
    pen.poly({{-18, 0}, {18, 0}, {16, -34}, {-16, -34}}, k.main);
    for (double x : {-9.0, 0.0, 9.0}) pen.line({{x, -4}, {x + 1, -30}}, darken(k.main, 0.3), 1.2);
    pen.oval({0, -34}, 16, 6, k.second);
    pen.line(ellipse({0, -34}, 9, 3.5, 12), darken(k.second, 0.3), 1.0, true);
    pen.line({{16, -22}, {26, -30}}, k.third, 3.0);
    pen.oval({28, -32}, 4, 2.5, rgb(130, 190, 100));
    // the painted target the hunters train on
    if (f != Facing::Up) {
        pen.line(ellipse({2, -18}, 7, 7, 14), rgb(220, 80, 70), 2.0, true);
        pen.dot({2, -18}, 2.5, rgb(220, 80, 70));
    }
}

void draw_vine(Pen& pen, const Look& k, const Motion& m, Facing f) {
    // Rooted, so it takes no bob at all; movement comes from the sway, which grows with height.
    pen.shift = {0, 0};
    double sway = std::sin(m.t * 2.0) * 3.0 + m.attack * 12.0;
    // Two stalks mirror each other through s. Their waves are zero at the bottom, the middle and
    // the top, so they cross halfway and meet under the flower whatever the sway.
    for (int s = -1; s <= 1; s += 2) {
        Points stalk;
        for (int i = 0; i <= 8; ++i) {
            double u = i / 8.0;
            stalk.push_back({s * 6.0 * std::sin(u * kPi * 2) + sway * u, -u * 50});
        }
        pen.line(stalk, k.main, 5.0);
        // Leaves grow at every second point, on the outer side that s gives, and skip the root.
        for (std::size_t i = 1; i < stalk.size(); i += 2)
            pen.poly({stalk[i], stalk[i] + Vec2{s * 7.0, -2}, stalk[i] + Vec2{0, -4}},
                     darken(k.main, 0.3), false);
    }
    Vec2 head{sway, -56};
    for (int i = 0; i < 5; ++i)
        pen.oval(head + Vec2{std::cos(i * 1.256), std::sin(i * 1.256)} * 9, 6, 6, k.second);
    pen.oval(head, 6, 6, k.third);
    eyes(pen, f, head, 2.5, 1.4);
}

void draw_tree_warden(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, 0};
    // Only the lower ends of the legs move. Their tops at -20 stay in place under the trunk, which
    // starts at -18 and is painted next.
    double s = m.swing * 4.0;
    pen.poly({{-14 + s, 0}, {-4 + s, 0}, {-6, -20}, {-12, -20}}, darken(k.main, 0.2));
    pen.poly({{4 - s, 0}, {14 - s, 0}, {12, -20}, {6, -20}}, darken(k.main, 0.2));
    pen.shift = {0, m.bob * 0.5};
    pen.poly({{-14, -18}, {14, -18}, {11, -72}, {-11, -72}}, k.main);
    for (double x : {-6.0, 2.0}) pen.line({{x, -22}, {x + 2, -68}}, darken(k.main, 0.3), 1.4);
    double reach = m.attack * 16.0;
    // The front arm alone reaches out in an attack, by up to 16 units at a value of 1; the other
    // one stays still.
    pen.line({{10, -56}, {26 + reach, -44}, {32 + reach, -50}}, k.main, 5.0);
    pen.line({{-10, -56}, {-24, -44}, {-30, -48}}, k.main, 5.0);
    pen.oval({0, -86}, 28, 20, k.second);
    pen.oval({-14, -78}, 14, 10, darken(k.second, 0.1));
    pen.oval({14, -80}, 14, 10, lighten(k.second, 0.1));
    if (f != Facing::Up) eyes(pen, f, {0, -60}, 5, 2.6, k.third);
}

void draw_shade(Pen& pen, const Look& k, const Motion& m, Facing f) {
    pen.shift = {0, m.bob - 4 + std::sin(m.t * 2.5) * 2};
    Points body;
    // The outline is one loop: 13 points go from left to right over the top, then the hem runs
    // back from x = 20 to -20. Reversing either loop would make the edges cross.
    for (int i = 0; i <= 12; ++i) {
        double a = kPi + kPi * i / 12.0;
        body.push_back({std::cos(a) * 20, -38 + std::sin(a) * 26});
    }
    for (int i = 0; i <= 6; ++i) {
        double x = 20 - i * (40.0 / 6);
        // Odd points are pulled up by 8 units for a ragged hem, and the phase i lets the points
        // flutter one after another.
        body.push_back({x, -6 + ((i % 2) ? -8.0 : 0.0) + std::sin(m.t * 4 + i) * 2});
    }
    pen.dot({0, -32}, 30, alpha(k.second, 0.15));
    pen.poly(body, k.main);
    pen.line({{-16, -40}, {-26 - m.attack * 8, -24}}, k.main, 6.0);
    pen.line({{16, -40}, {26 + m.attack * 14, -28}}, k.main, 6.0);
    if (f != Facing::Up) {
        pen.oval({-5, -42}, 3.5, 2.2, k.third, false);
        pen.oval({7, -42}, 3.5, 2.2, k.third, false);
    }
}

// --- emotes --------------------------------------------------------------------

void star(Pen& pen, Vec2 c, double r, Color col) {
    Points p;
    // Ten points 36 degrees apart alternate between the full radius and 0.45 of it, starting
    // straight up, which gives five tips.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double rr = (i % 2) ? r * 0.45 : r;
        p.push_back(c + Vec2{std::cos(a) * rr, std::sin(a) * rr});
    }
    pen.poly(p, col, false);
}

// Marks over the head for what the figure feels or does; `top` is the head's top.
void draw_emote(Canvas& cv, Emote e, Vec2 feet, double top, double scale, double t) {
    // These emotes have no mark over the head and return early. Some add effects around the body
    // instead, and None draws nothing.
    if (e == Emote::None || e == Emote::Appear || e == Emote::Vanish || e == Emote::Charge) {
        if (e == Emote::Appear || e == Emote::Vanish) {
            Pen pen(cv, feet, scale, scale, 1.0);
            for (int i = 0; i < 5; ++i) {
                // Each mote runs through u from 0 to 1 and starts again; the steps of 0.2 keep the
                // five evenly spread. They rise from the feet to 10 units above the head,
                // shrinking from radius 3 to 0.5 and fading out.
                double u = std::fmod(t * 0.9 + i * 0.2, 1.0);
                pen.dot({std::sin(i * 2.4) * 18, -u * (-top + 10)}, 2.5 * (1 - u) + 0.5,
                        alpha(pal::kGlow, 1 - u));
            }
        }
        if (e == Emote::Charge) {
            Pen pen(cv, feet, scale, scale, 1.0);
            for (int i = 0; i < 3; ++i)
                pen.line({{-30.0 - i * 6, -10.0 - i * 10}, {-50.0 - i * 6, -10.0 - i * 10}},
                         alpha(rgb(250, 250, 250), 0.7), 2.0);
        }
        return;
    }
    Pen pen(cv, feet, scale, scale, 1.0);
    // Given in unscaled units like `top`, because the pen applies the scale. That scale is
    // positive for either facing, so a question mark is not mirrored when the figure looks left.
    Vec2 at{10, top - 16};
    const Color white{1, 1, 1, 0.95f};
    switch (e) {
        case Emote::Surprise:
        case Emote::Question: {
            // Both emotes share the bubble and its tail; the sign and the ink colour differ, and
            // the dot below serves both.
            pen.oval(at, 11, 12, white);
            pen.poly({at + Vec2{-4, 10}, at + Vec2{3, 10}, at + Vec2{-6, 17}}, white, false);
            Color ink = e == Emote::Surprise ? rgb(214, 64, 52) : rgb(52, 60, 84);
            if (e == Emote::Surprise) {
                pen.poly({at + Vec2{-2, -8}, at + Vec2{2, -8}, at + Vec2{1, 3}, at + Vec2{-1, 3}},
                         ink, false);
            } else {
                // The hook starts at the left, goes over the top and ends at 72 degrees below the
                // right side, where the short stem takes over.
                pen.line(ellipse(at + Vec2{0, -3}, 4.5, 4.5, 10, kPi, kPi * 1.4), ink, 2.4);
                pen.line({at + Vec2{1.5, 1}, at + Vec2{0, 3.5}}, ink, 2.4);
            }
            pen.dot(at + Vec2{0, 7}, 1.8, ink);
            break;
        }
        case Emote::Angry: {
            Color red = rgb(226, 70, 64);
            Vec2 c = at + Vec2{4, 4};
            for (int i = 0; i < 4; ++i) {
                // Four bent strokes on the diagonals. Each goes outwards and ends 3 units to the
                // side, as the direction turned by a quarter gives the bend.
                double a = i * kPi / 2 + kPi / 4;
                Vec2 d{std::cos(a), std::sin(a)};
                pen.line({c + d * 2.5, c + d * 8 + d.rotated(kPi / 2) * 3}, red, 2.6);
            }
            break;
        }
        case Emote::Happy:
            for (int i = 0; i < 2; ++i) {
                // Each heart climbs 14 units in 0.7 seconds and then starts over. The second is 9
                // units ahead, so the two don't rise together.
                Vec2 h = at + Vec2{i * 12.0 - 6, -std::fmod(t * 20 + i * 9, 14.0)};
                pen.dot(h + Vec2{-2.2, 0}, 3, pal::kHeart);
                pen.dot(h + Vec2{2.2, 0}, 3, pal::kHeart);
                pen.poly({h + Vec2{-5, 1}, h + Vec2{5, 1}, h + Vec2{0, 6}}, pal::kHeart, false);
            }
            break;
        case Emote::Dizzy:
            for (int i = 0; i < 3; ++i) {
                // Three stars, a third of a turn apart, circle on a flat ellipse and need about
                // 1.6 seconds for a round.
                double a = t * 4.0 + i * 2 * kPi / 3;
                star(pen, {std::cos(a) * 16, top + 2 + std::sin(a) * 5}, 5, pal::kGold);
            }
            break;
        case Emote::Sleep:
            for (int i = 0; i < 3; ++i) {
                // One letter takes 2 seconds to drift up. The three are a third of a cycle apart,
                // and each grows from 3 to 6 units while its alpha falls to 0.4 of the start.
                double u = std::fmod(t * 0.5 + i / 3.0, 1.0);
                Vec2 z = at + Vec2{u * 16, -u * 24};
                double s = 3 + 3 * u;
                // The order top left, top right, bottom left, bottom right makes a single stroke
                // in the form of a Z.
                pen.line({z + Vec2{-s, -s}, z + Vec2{s, -s}, z + Vec2{-s, s}, z + Vec2{s, s}},
                         alpha(rgb(200, 214, 246), 1 - u * 0.6), 1.8);
            }
            break;
        case Emote::Cast:
            for (int i = 0; i < 6; ++i) {
                // Six sparks circle the body at 55 percent of its height. Their alpha pulses
                // between 0.2 and 1, each with its own phase.
                double a = t * 3.0 + i * kPi / 3;
                pen.dot({std::cos(a) * 28, top * 0.55 + std::sin(a) * 10}, 3.0,
                        alpha(pal::kGlow, 0.6 + 0.4 * std::sin(t * 6 + i)));
            }
            pen.line(ellipse({0, -2}, 30, 11, 24), alpha(pal::kGlow, 0.8), 2.5, true);
            break;
        case Emote::Defend:
            // `top` is negative, so it is negated for the radius: a person with -76 gets an arc
            // centred at -38 with a radius of 34.2. Tall and small figures are covered in
            // proportion.
            pen.line(ellipse({18, top * 0.5}, 10, -top * 0.45, 14, -kPi / 2, kPi),
                     alpha(rgb(200, 226, 255), 0.9), 4.0);
            break;
        default:
            break;
    }
}

// Height of a look's head top above its feet (unscaled), for emotes and portraits.
double head_top(const Look& k) {
    // Values are negative because up is negative, and they follow the shapes in the painters: the
    // tree's crown is centred at -86 with a radius of 20, hence -106. When a painter's proportions
    // change, its value must follow, or marks and portraits sit wrong.
    switch (k.body) {
        case Body::Human:
            return -76;
        case Body::Elf:
            return -64;
        case Body::Wolf:
        case Body::Cat:
            return -58;
        case Body::Rabbit:
            return -74;
        case Body::Mouse:
            return -32;
        case Body::Bear:
            return -84;
        case Body::Pig:
        case Body::Hedgehog:
        case Body::Beetle:
            return -36;
        case Body::Snake:
            return -56;
        case Body::Frog:
            return -40;
        case Body::Mushroom:
            return -50;
        case Body::Stump:
            return -42;
        case Body::Vine:
            return -70;
        case Body::TreeWarden:
            return -106;
        case Body::Sapling:
            return -56;
        case Body::Shade:
            return -66;
        case Body::Fruit:
            return -62;
    }
    // Reached only by a value without a case above.
    return -80;
}

double head_top_of_figure(Figure f) {
    // The counterpart of head_top for figures painted by draw_figure, also unscaled;
    // draw_named_figure adds the boar's scale for the marks itself.
    switch (f) {
        case Figure::Boar:
            return -90;
        case Figure::Pangolin:
            return -40;
        case Figure::Wildcat:
            return -56;
        case Figure::Unicorn:
            return -96;
        default:
            return -84;
    }
}

void draw_look(Canvas& cv, const Look& k, Vec2 feet, const FigureState& st, Emote e) {
    Motion m = motion_of(st, e);
    // Bodies other than people have no back view, so facing up is shown as the mirrored side with
    // the painters leaving out the eyes. People have a real back view and are mirrored for left
    // only.
    bool mirror = st.facing == Facing::Left || (st.facing == Facing::Up && k.body != Body::Human);
    double scale = k.size;
    double shadow = k.body == Body::Bear || k.body == Body::TreeWarden ? 30
                    : k.body == Body::Mouse || k.body == Body::Elf     ? 14
                                                                       : 24;
    {
        // Uses the bare feet position, without offset, squash or mirroring, so the shadow stays
        // calm while the body shakes or is squashed. Its own block ends this pen before the body's
        // pen is made.
        Pen sh(cv, feet, scale, scale, m.alpha);
        sh.shadow(shadow);
    }
    {
        // The offset is added before mirroring and thus stays in canvas directions, as
        // facing_vector needs. Squash acts on the height alone, and since the origin is at the
        // feet they stay on the ground.
        Pen pen(cv, feet + m.offset, mirror ? -scale : scale, scale * m.squash, m.alpha);
        pen.flash = m.flash;
        pen.flash_color = m.flash_color;
        Facing f = st.facing;
        switch (k.body) {
            case Body::Human:
                draw_human(pen, k, m, f);
                break;
            case Body::Elf:
                draw_elf(pen, k, m, f);
                break;
            case Body::Wolf:
                draw_wolf(pen, k, m, f);
                break;
            case Body::Rabbit:
                draw_rabbit(pen, k, m, f);
                break;
            case Body::Mouse:
                draw_mouse(pen, k, m, f);
                break;
            case Body::Bear:
                // Any emote but Sleep opens the eyes. With None they stay shut, whatever the pose.
                draw_bear(pen, k, m, f, e != Emote::None && e != Emote::Sleep);
                break;
            case Body::Pig:
                draw_pig(pen, k, m, f);
                break;
            case Body::Cat:
                draw_cat(pen, k, m, f);
                break;
            case Body::Snake:
                draw_snake(pen, k, m, f);
                break;
            case Body::Hedgehog:
                draw_hedgehog(pen, k, m, f);
                break;
            case Body::Beetle:
                draw_beetle(pen, k, m, f);
                break;
            case Body::Frog:
                draw_frog(pen, k, m, f);
                break;
            case Body::Mushroom:
                draw_mushroom(pen, k, m, f);
                break;
            case Body::Stump:
                draw_stump(pen, k, m, f);
                break;
            case Body::Vine:
                draw_vine(pen, k, m, f);
                break;
            case Body::TreeWarden:
                draw_tree_warden(pen, k, m, f);
                break;
            case Body::Sapling:
                draw_sapling(pen, k, m, f);
                break;
            case Body::Shade:
                draw_shade(pen, k, m, f);
                break;
            case Body::Fruit:
                draw_fruit(pen, k, m, f);
                break;
        }
    }
    // the bear sleeps unless something wakes it
    if (e == Emote::None && k.body == Body::Bear && st.pose == Pose::Idle) e = Emote::Sleep;
    // The bear's switch to Sleep comes after its body is drawn, which does no harm since None and
    // Sleep both shut the eyes. Marks follow the offset but not the bob, and a dying figure shows
    // none.
    if (st.pose != Pose::Death) draw_emote(cv, e, feet + m.offset, head_top(k), scale, m.t);
}

// --- names ---------------------------------------------------------------------

struct Alias {
    // `from` must match the whole name. `to` is returned unchecked and not looked up again, so it
    // has to be a final name from the look table or the kit, not another alias.
    std::string_view from, to;
};

// What the tables, scenes and story kinds call a figure, and whom they mean.
constexpr std::array<Alias, 30> kAliases = {{
    {"chuanshanjia", "pangolin"},
    {"dujiaoshou", "unicorn"},
    {"shanmao", "wildcat"},
    {"limao", "wildcat"},
    {"yezhuwang", "boar"},
    {"yezhu", "boar"},
    {"gongjian", "archer_statue"},
    {"youling_shaonv", "youling"},
    {"start_youling", "youling"},
    {"ordlieren", "laolieren"},
    {"oldlieren", "laolieren"},
    {"ordlieren_one", "laolieren"},
    {"lieren", "laolieren"},
    {"smalllaoshu", "laoshu"},
    {"jingling", "jingling1"},
    {"jingling1_huoqu", "jingling1"},
    {"jingling1snd", "jingling2"},
    {"jingling_snd", "jingling2"},
    {"path_jingling1", "path_jingling"},
    {"guoshijiejie", "jiejie"},
    {"huazhi_beikun", "huazhi"},
    {"huazhi_end", "huazhi"},
    {"huazhi_daojishi", "huazhi"},
    {"alis_snd", "alis"},
    {"xiaobai", "xiaobai_2"},
    {"she_attack", "she"},
    {"player_suit1", "player"},
    {"player_suit", "player"},
    {"yitai", "player"},
    {"zhujue", "player"},
}};

std::string known(std::string_view n) {
    if (n.empty()) return {};
    // Aliases go first and so win over a look or figure of the same name.
    for (const Alias& a : kAliases)
        if (n == a.from) return std::string(a.to);
    if (figure_from_name(n) || find_look(n)) return std::string(n);
    // Numbered suits have no entry in the tables. The prefix is 11 characters long, so something
    // must follow it; the text after it is kept because draw_named_figure reads the number from
    // it.
    if (n.rfind("player_suit", 0) == 0 && n.size() > 11) return std::string(n);
    return {};
}

std::string_view strip_suffix(std::string_view s, std::string_view suffix) {
    // The strict size check leaves a name that consists of nothing but the suffix as it is, so
    // stripping doesn't produce an empty name.
    if (s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix)
        return s.substr(0, s.size() - suffix.size());
    return s;
}
std::string_view strip_prefix(std::string_view s, std::string_view prefix) {
    if (s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix)
        return s.substr(prefix.size());
    return s;
}

// "npc_alis/alis_new_ske.json" -> "alis_new" -> "alis"; "heitu_zhengmian" -> "heitu"
std::string from_stem(std::string_view s) {
    // Cuts at the last dot only; a name without a dot, such as a folder's, passes unchanged.
    if (auto dot = s.rfind('.'); dot != std::string_view::npos) s = s.substr(0, dot);
    for (std::string_view p : {"npc_", "FOE_", "Boss_", "tx_", "foe_"}) s = strip_prefix(s, p);
    // Suffixes may be stacked in any order, and one pass tries each just once. "heitu_zhengmian_1"
    // loses "_1" in the first round and "_zhengmian" in the second. The forms with an underscore
    // stand before the bare ones, or the underscore would be left behind.
    for (int round = 0; round < 3; ++round)
        for (std::string_view x : {"_ske", "_new", "_zhengmian", "zhengmian", "_beimian", "beimian",
                                   "_tex", "_1", "_one"})
            s = strip_suffix(s, x);
    return known(s);
}

}  // namespace

Emote emote_from_animation(std::string_view a) {
    // Looks for a part anywhere in the name, case-sensitive. The first hit wins, so the order of
    // the tests settles names with two words: "cast_happy" gives Cast.
    auto has = [&](std::string_view p) { return a.find(p) != std::string_view::npos; };
    // "yun" alone has to be the whole name, since such a short piece could turn up inside
    // unrelated ones.
    if (has("xuanyun") || a == "yun" || has("_yun") || has("dizzy")) return Emote::Dizzy;
    if (has("shifa") || has("cast")) return Emote::Cast;
    if (has("kaixin") || has("jingxi") || has("happy")) return Emote::Happy;
    if (has("wenhao") || has("question")) return Emote::Question;
    if (has("jingtan") || has("tanhao") || has("weixian") || has("surprise"))
        return Emote::Surprise;
    if (has("shengqi") || has("angry")) return Emote::Angry;
    if (has("fangyu") || has("defend")) return Emote::Defend;
    if (has("chuxian") || has("fuhuo") || has("appear")) return Emote::Appear;
    if (has("xiaoshi") || has("likai") || has("vanish")) return Emote::Vanish;
    if (has("qianchong") || has("chongci") || has("charge")) return Emote::Charge;
    if (has("shuijiao") || has("sleep")) return Emote::Sleep;
    return Emote::None;
}

const std::vector<std::string>& character_names() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and later calls cost nothing.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Look& l : kLooks)
            if (*l.name) v.emplace_back(l.name);
        // The suits have no row in the look table, being variants of the player, and are therefore
        // added by hand.
        v.emplace_back("player_suit2");
        v.emplace_back("player_suit3");
        return v;
    }();
    return names;
}

std::string resolve_figure(std::string_view s) {
    // The whole text is tried first, so a plain name or alias is taken as it stands, before any
    // prefix or suffix is stripped.
    if (std::string k = known(s); !k.empty()) return k;
    // a path: its file's stem, else the folder it sits in
    std::string_view rest = s;
    // Goes through the path from its last part to its first and returns the first one known. If
    // the file's stem says nothing, the folder "npc_alis" still yields "alis". An empty part, as
    // after a closing slash, is skipped; with no match the result is empty.
    while (!rest.empty()) {
        auto slash = rest.rfind('/');
        std::string_view part = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
        if (std::string k = from_stem(part); !k.empty()) return k;
        if (slash == std::string_view::npos) break;
        rest = rest.substr(0, slash);
    }
    return {};
}

bool draw_named_figure(Canvas& cv, std::string_view name, Vec2 feet, const FigureState& st,
                       Emote e) {
    std::string n = resolve_figure(name);
    // Nothing has been drawn when this returns false, so the caller can still draw something else.
    if (n.empty()) return false;
    if (const Look* k = find_look(n)) {
        draw_look(cv, *k, feet, st, e);
        return true;
    }
    // A copy, because the variant may be changed below and the caller's state is const.
    FigureState s = st;
    std::optional<Figure> fig = figure_from_name(n);
    if (!fig && n.rfind("player_suit", 0) == 0) {
        fig = Figure::Player;
        // Reads the digits after the 11 characters of the prefix: "player_suit2" gives variant 2.
        // Text that isn't a number gives 0.
        s.variant = std::atoi(n.c_str() + 11);
    } else if (fig == Figure::Player && s.variant <= 0) {
        // The plain player, to which "player_suit1" is aliased, gets variant 1 unless the caller
        // asked for a higher one.
        s.variant = 1;
    }
    if (!fig) return false;
    double lift = 0.0;
    // motion_of serves the looks alone, so the happy hop is repeated here with the same numbers.
    // Only the figure is lifted; the marks keep to the feet position.
    if (e == Emote::Happy) lift = -std::abs(std::sin(st.time_s * 9.0)) * 8.0;
    draw_figure(cv, *fig, feet + Vec2{0, lift}, s);
    if (st.pose != Pose::Death)
        draw_emote(cv, e, feet, head_top_of_figure(*fig), *fig == Figure::Boar ? 1.15 : 1.0,
                   st.time_s);
    return true;
}

bool draw_portrait(Canvas& cv, std::string_view name, Rect2 box, bool facing_left, double time_s) {
    std::string n = resolve_figure(name);
    if (n.empty()) return false;
    // Stays in force for the numbered suits, which neither lookup below is sure to find; it equals
    // the default of head_top_of_figure.
    double top = -84;
    double k_size = 1.0;
    if (const Look* k = find_look(n)) {
        top = head_top(*k);
        k_size = k->size;
    } else if (auto f = figure_from_name(n)) {
        top = head_top_of_figure(*f);
    }
    // the upper part of the figure (head and shoulders) fills the box
    double shown = std::max(40.0, -top * k_size * 0.72);
    // At least 40 units are shown, so small figures aren't blown up without limit. For a top of
    // -84 and size 1, 60.48 units fill the box height.
    double s = box.size.y / shown;
    // Puts the head's top on the upper edge of the box. In the example the feet lie 23.52 units
    // below the lower edge and are clipped; a mouse of 22.4 units has them 17.6 units above it and
    // is seen whole.
    Vec2 feet{box.position.x + box.size.x / 2,
              box.position.y + box.size.y + (-top * k_size - shown) * s};
    // Saved so the portrait can sit inside a caller's own transform. The clip is pushed while that
    // transform is still set, as the box is given in the caller's coordinates.
    const Transform2D saved = cv.transform();
    cv.push_clip_rect(box);
    cv.set_transform(saved * Transform2D::make(feet, 0.0, {s, s}));
    FigureState st;
    st.facing = facing_left ? Facing::Left : Facing::Right;
    st.time_s = time_s;
    // The feet are at the origin because the transform already places them. The result is kept
    // instead of returned at once, so the transform and the clip are restored even when nothing
    // was drawn.
    bool ok = draw_named_figure(cv, n, {0, 0}, st);
    cv.set_transform(saved);
    cv.pop_clip_rect();
    return ok;
}

}  // namespace engine::art
