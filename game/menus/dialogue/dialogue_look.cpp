/*
 * Shared building blocks for the dialogue box, its menus and the notices. The factory functions
 * add a styled child to the given parent and return it for further setup. The animation helpers
 * write fade and move tracks into a player, optionally freeing the owner at the end. The two
 * controls draw themselves: a bobbing arrow, and a portrait that falls back from picture to drawn
 * art.
 */
#include "game/menus/dialogue/dialogue_look.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/art_kit.h"
#include "engine/render/art_kit_figures.h"
#include "engine/render/canvas.h"
#include "game/level/Ground/ground_piece.h"

namespace game::dialogue_look {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

engine::Panel* panel(engine::Node& parent, const std::string& name, Rect2 r) {
    auto* p = placed(parent.add_new_child<engine::Panel>(name), r);
    p->style.fill = ink;
    p->style.border = edge;
    p->style.border_px = 2.0;
    p->style.corner_radius_px = 14.0;
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

engine::Label* label(engine::Node& parent, const std::string& name, const std::string& text,
                     Rect2 r, int size_px, engine::HAlign align) {
    auto* l = placed(parent.add_new_child<engine::Label>(name, text), r);
    l->style.size_px = size_px;
    l->style.color = cream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = Color{0.08f, 0.06f, 0.10f, 1};
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

engine::Button* option_button(engine::Node& parent, const std::string& name,
                              const std::string& text, Rect2 r) {
    auto* b = placed(parent.add_new_child<engine::Button>(name, text), r);
    // A container that lays the button out cannot make it smaller than the asked size.
    b->minimum_size = r.size;
    b->focus_mode = engine::FocusMode::All;
    b->press_scale = 0.95;
    b->focus_scale = 1.0;
    b->font.size_px = 24;
    b->font.color = cream;
    b->look_normal.panel = {Color{0.22f, 0.19f, 0.30f, 0.95f}, edge, 2.0, 10.0};
    b->look_normal.font_color = cream;
    // The copies are taken once look_normal is complete; a later change to it would not reach the
    // hover and pressed looks.
    b->look_hover = b->look_normal;  // hover changes nothing
    b->look_pressed = b->look_normal;
    b->look_pressed.panel.fill = Color{0.30f, 0.26f, 0.40f, 0.95f};
    // The fill is fully transparent, so focus adds only a gold border over the current look.
    b->focus_style = {Color{0, 0, 0, 0}, gold, 3.0, 10.0};
    return b;
}

void add_fade_move(engine::AnimationPlayer& player, const std::string& name,
                   const std::string& path, double length_s, Vec2 from, Vec2 to, double in_s,
                   double out_s, double move_s) {
    auto& a = player.add_animation(name, length_s);
    a.add_value_track(path + ":modulate:a")
        .add_key(0.0, 0.0)
        .add_key(in_s, 1.0)
        .add_key(length_s - out_s, 1.0)
        .add_key(length_s, 0.0);
    // A positive move_s makes the target arrive early and rest there; zero or less spreads the
    // move over the whole length.
    a.add_value_track(path + ":position")
        .add_key(0.0, from)
        .add_key(move_s > 0 ? move_s : length_s, to);
}

void add_fade_move_then_free(engine::Node& owner, engine::AnimationPlayer& player,
                             const std::string& name, const std::string& path, double length_s,
                             Vec2 from, Vec2 to, double in_s, double out_s) {
    add_fade_move(player, name, path, length_s, from, to, in_s, out_s);
    // The connection is tied to the owner's life, since the handler holds a reference to it. The
    // name is captured by value and compared, so other animations of the same player do not free
    // the owner.
    player.animation_finished.connect(owner.life(), [&owner, name](const std::string& done) {
        if (done == name) owner.queue_free();
    });
}

// ---- next icon ------------------------------------------------------------------

next_icon::next_icon(std::string name) : Control(std::move(name)) {
    mouse_filter = engine::MouseFilter::Ignore;
    set_process(true);
}

void next_icon::process(double delta_s) {
    time_s_ += delta_s;
}

void next_icon::draw_control(engine::Canvas& c) const {
    // Swings 3 px up and down, one full cycle in 2π / 5, about 1.26 s.
    const double bob = 3.0 * std::sin(time_s_ * 5.0);
    const double w = size.x, h = size.y;
    // The triangle points down; its tip reaches up to 3 px below the control at the lowest point.
    c.draw_polygon({{0, bob}, {w, bob}, {w / 2, h + bob}}, gold);
}

// ---- portrait -------------------------------------------------------------------

banshen_picture::banshen_picture(std::string name, std::string figure, bool facing_left)
    : Control(std::move(name)), figure(std::move(figure)), facing_left_(facing_left) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void banshen_picture::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("texture", &texture);
}

// Tries the sources in order and stops at the first that draws: the picture file, the portrait,
// the icon, the whole figure. An existing picture without a usable size ends the attempt with
// nothing drawn.
void banshen_picture::draw_control(engine::Canvas& c) const {
    if (picture_exists(texture)) {
        const Vec2 pic = c.image_size(texture);
        if (pic.x <= 0 || pic.y <= 0) return;
        // as large as fits, standing on the bottom edge
        const double s = std::min(size.x / pic.x, size.y / pic.y);
        // A 400 x 200 picture in a 300 x 300 control gets s = 0.75 and becomes 300 x 150, drawn at
        // (0, 150) so that it touches the bottom.
        const Vec2 d = pic * s;
        c.draw_image(texture, {}, {{(size.x - d.x) / 2, size.y - d.y}, d});
        return;
    }
    if (portrait) {
        // A figure found through the texture path wins over the name given at construction.
        std::string who = engine::art::resolve_figure(texture);
        if (who.empty()) who = figure;
        // A false result means no portrait was drawn, and the icon is tried next.
        if (engine::art::draw_portrait(c, who, {{0, 0}, size}, facing_left_)) return;
    }
    if (auto icon = engine::art::icon_from_name(figure)) {
        engine::art::draw_icon(c, *icon, size * 0.5, std::min(size.x, size.y));
        return;
    }
    auto fig = engine::art::figure_from_name(figure);
    if (!fig) return;
    const engine::Transform2D saved = c.transform();
    const double s = size.y / 100.0;  // figures are about 90 px tall
    // Moves the origin to the middle of the bottom edge and scales by height: a 300 px control
    // gives s = 3, so a 90 px figure stands about 270 px tall.
    c.set_transform(saved * engine::Transform2D::make({size.x / 2, size.y}, 0.0, {s, s}));
    engine::art::FigureState st;
    st.facing = facing_left_ ? engine::art::Facing::Left : engine::art::Facing::Right;
    st.variant = 1;
    engine::art::draw_figure(c, *fig, {0, 0}, st);
    // Restores the canvas, or whatever is drawn next would keep the figure's scale and offset.
    c.set_transform(saved);
}

}  // namespace game::dialogue_look
