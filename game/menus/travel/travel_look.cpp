/*
 * Makes the styled labels, panels, buttons and key hints of the travel screens and draws
 * travel_picture from plain shapes. The helpers create and place their nodes through add(), which
 * leaves ownership with the parent and returns a plain pointer for further styling. The picture
 * uses its texture path only as a hash for the tint and the star's tilt; the control's proportions
 * decide whether a gate or a star is drawn.
 */
#include "game/menus/travel/travel_look.h"

#include <cmath>
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/palette.h"
#include "engine/render/screen_environment.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace travel_look {

namespace {

// The parent takes the node over, so the returned pointer is valid only as long as the parent
// keeps it. Extra arguments go to T's constructor; the rectangle is relative to the parent.
template <class T, class... A>
T* add(engine::Node& parent, engine::Rect2 r, A&&... args) {
    auto* c = static_cast<T*>(parent.add_child(std::make_unique<T>(std::forward<A>(args)...)));
    c->position = r.position;
    c->size = r.size;
    return c;
}

void button_look(engine::ButtonLook& l, engine::Color fill, engine::Color border) {
    l.panel.fill = fill;
    l.panel.border = border;
    l.panel.border_px = 2;
    l.panel.corner_radius_px = 10;
    l.font_color = cream;
}

}  // namespace

engine::Label* label(engine::Node& parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px, engine::HAlign align) {
    auto* l = add<engine::Label>(parent, r, name, text);
    l->style.size_px = size_px;
    l->style.color = cream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = engine::Color{0.08f, 0.06f, 0.10f, 1};
    l->align = align;
    // A default for single lines; a caller with wrapped text sets Top afterwards, as the altar's
    // award_desc does.
    l->valign = engine::VAlign::Center;
    return l;
}

engine::Panel* panel(engine::Node& parent, const std::string& name, engine::Rect2 r,
                     engine::Color fill) {
    auto* p = add<engine::Panel>(parent, r, name);
    p->style.fill = fill;
    p->style.border = engine::Color{0.95f, 0.85f, 0.55f, 0.55f};
    p->style.border_px = 2;
    p->style.corner_radius_px = 14;
    // Panels are decoration: pointer input passes through to whatever lies behind.
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

engine::Control* modal_root(engine::Node& layer) {
    auto* ui = add<engine::Control>(layer, {{0, 0}, {1280, 720}}, "ui");
    ui->mouse_filter = engine::MouseFilter::Ignore;
    // Added first, so that controls a screen adds later are drawn over the veil.
    auto* v = add<engine::ColorRect>(*ui, {{0, 0}, {1280, 720}}, "veil",
                                     engine::Color{0.02f, 0.02f, 0.05f, 0.55f});
    // The root ignores the pointer and the veil stops it, so a click that misses the screen's
    // buttons does not reach what is underneath.
    v->mouse_filter = engine::MouseFilter::Stop;
    return ui;
}

engine::Button* text_button(engine::Node& parent, const std::string& name, const std::string& text,
                            engine::Rect2 r) {
    auto* b = add<engine::Button>(parent, r, name, text);
    button_look(b->look_normal, engine::Color::rgb8(58, 48, 82, 240),
                engine::Color{1, 1, 1, 0.45f});
    button_look(b->look_hover, engine::Color::rgb8(80, 66, 112, 245),
                engine::Color{1, 1, 1, 0.65f});
    button_look(b->look_pressed, engine::Color::rgb8(40, 32, 58, 250),
                engine::Color{1, 1, 1, 0.65f});
    button_look(b->look_disabled, engine::Color{0.2f, 0.2f, 0.2f, 0.6f},
                engine::Color{1, 1, 1, 0.2f});
    b->focus_style.border = gold;
    b->focus_style.border_px = 3;
    b->focus_style.corner_radius_px = 10;
    b->font.size_px = 24;
    b->font.color = cream;
    b->press_scale = 0.95;
    b->focus_mode = engine::FocusMode::All;
    return b;
}

engine::Control* key_hint(engine::Node& parent, const std::string& name, const std::string& key,
                          const std::string& text, engine::Vec2 at) {
    // The parts fill the 150 px box: the cap takes x 0 to 52, an 8 px gap follows, and the text
    // runs from 60 to 150. Longer texts need a wider box.
    auto* box = add<engine::Control>(parent, {at, {150, 34}}, name);
    box->mouse_filter = engine::MouseFilter::Ignore;
    auto* cap = panel(*box, "cap", {{0, 2}, {52, 30}}, engine::Color{1, 1, 1, 0.16f});
    cap->style.corner_radius_px = 6;
    label(*cap, "key", key, {{0, 0}, {52, 30}}, 16, engine::HAlign::Center);
    label(*box, "text", text, {{60, 0}, {90, 34}}, 20);
    return box;
}

}  // namespace travel_look

// ---- travel_picture ----------------------------------------------------------------

travel_picture::travel_picture(std::string name, std::string texture_path)
    : Control(std::move(name)), texture(std::move(texture_path)) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void travel_picture::draw_control(engine::Canvas& canvas) const {
    namespace pal = engine::palette;
    // the same path always gives the same colour
    std::size_t h = std::hash<std::string>{}(texture);
    const engine::Color tints[] = {pal::kPoison, pal::kTeal, pal::kGold, pal::kBlue,
                                   pal::kGreen,  pal::kRed,  pal::kGlow};
    // The 7 must match the number of tints above: a hash of 23 gives 23 % 7 = 2, which is kGold.
    const engine::Color tint = tints[h % 7];
    const engine::Rect2 r = rect();
    if (framed) {
        canvas.draw_rect(r, pal::kInk);
        canvas.draw_rect(r, tint, false, 3);
    }
    // Wider than 1.3 times its height means the gate, anything else the star. The altar's 380 by
    // 230 picture passes the limit of 299 and gets the gate; its 84 by 84 icon gets the star.
    const engine::Vec2 c = r.position + r.size * 0.5;
    if (r.size.x > r.size.y * 1.3) {
        // a wide picture is a place: a gate of stone around a glowing way through
        canvas.draw_rect(
            {{r.position.x + 3, c.y + r.size.y * 0.22}, {r.size.x - 6, r.size.y * 0.28 - 3}},
            pal::kStoneDark);
        const double w = r.size.y * 0.34, h = r.size.y * 0.40;
        std::vector<engine::Vec2> arch, way;
        // Walks a half circle in 17 points from the left foot (i = 0) over the top (i = 8) to the
        // right foot (i = 16). The sine is subtracted because y grows downward.
        for (int i = 0; i <= 16; ++i) {
            const double a = 3.14159265358979 * i / 16.0;
            arch.push_back({c.x - std::cos(a) * w, c.y + r.size.y * 0.22 - std::sin(a) * h * 1.5});
            way.push_back(
                {c.x - std::cos(a) * w * 0.7, c.y + r.size.y * 0.22 - std::sin(a) * h * 1.2});
        }
        // The stone goes first so that the narrower glowing way is painted over its inner edge.
        canvas.draw_polyline(arch, pal::kStone, 14);
        way.push_back({c.x + w * 0.7, c.y + r.size.y * 0.22});
        canvas.draw_polygon(way, tint);
        canvas.draw_circle({c.x, c.y}, r.size.y * 0.08, pal::kText);
        return;
    }
    const double rad = std::min(r.size.x, r.size.y) * 0.32;
    std::vector<engine::Vec2> star;
    // Twelve points 30 degrees apart, alternating between the outer and inner radius, give six
    // tips. An 84 px icon has radii of about 26.9 and 14.8, and the hash tilts the star by 0 to
    // 0.4 radians.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.14159265358979 / 6.0 + (h % 5) * 0.1;
        const double d = (i % 2 == 0) ? rad : rad * 0.55;
        star.push_back({c.x + std::cos(a) * d, c.y + std::sin(a) * d});
    }
    canvas.draw_polygon(star, tint);
    canvas.draw_circle(c, rad * 0.35, pal::kText);
}

void travel_picture::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    // framed is not listed, so it can be set only from code.
    list.add("texture", &texture);
}

}  // namespace game
