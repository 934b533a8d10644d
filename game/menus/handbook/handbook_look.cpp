/*
 * Supplies the handbook screens with ready-styled controls, draws card pictures and a one-shot
 * burst of sparkles, and advances a running cutscene. The builders add a child to the given
 * parent, place it, style it and return it for further changes. A card is shown either as a still
 * picture or as a skeletal animation, and show_kapai_picture switches a pair of controls between
 * the two. The sparkle keeps its own clock: play() starts it, process() advances and ends it, and
 * drawing only reads it.
 */
#include "game/menus/handbook/handbook_look.h"

#include <cmath>
#include <memory>

#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/texture_cache.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/PlayerShuju.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"
#include "game/state/tables.h"

namespace game::handbook {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

Color hex_colour(const std::string& text) {
    // Starts as white because the result of from_hex is not checked; white is the fallback for
    // malformed text.
    Color c{1, 1, 1, 1};
    engine::Color::from_hex(text, c);
    return c;
}

engine::Label* text_label(engine::Node* parent, const std::string& name, const std::string& text,
                          Rect2 r, int size_px, Color colour, engine::HAlign align) {
    auto* l = placed(parent->add_new_child<engine::Label>(name, text), r);
    l->style.size_px = size_px;
    l->style.color = colour;
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

engine::Panel* card_panel(engine::Node* parent, const std::string& name, Rect2 r, Color fill,
                          Color border) {
    auto* p = placed(parent->add_new_child<engine::Panel>(name), r);
    p->style.fill = fill;
    p->style.border = border;
    p->style.border_px = 2;
    p->style.corner_radius_px = 12;
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

engine::ProgressBar* level_bar(engine::Node* parent, const std::string& name, Rect2 r, Color fill) {
    auto* b = placed(parent->add_new_child<engine::ProgressBar>(name), r);
    b->fill_color = fill;
    b->background.fill = Color{0.25f, 0.20f, 0.15f, 0.55f};
    // Half the height gives fully rounded ends: a bar 8 px high gets a radius of 4.
    b->background.corner_radius_px = r.size.y * 0.5;
    b->mouse_filter = engine::MouseFilter::Ignore;
    return b;
}

engine::Button* menu_button(engine::Node* parent, const std::string& name, const std::string& text,
                            Rect2 r) {
    auto* b = placed(parent->add_new_child<engine::Button>(name, text), r);
    style_menu_button(*b);
    return b;
}

// Touches only looks, font, focus and press scale. Text, position and size stay as they are, so it
// also suits a button that was built elsewhere.
void style_menu_button(engine::Button& button) {
    engine::Button* b = &button;
    auto look = [](engine::ButtonLook& l, Color fill) {
        l.panel.fill = fill;
        l.panel.border = kBrown;
        l.panel.border_px = 2;
        l.panel.corner_radius_px = 12;
        l.font_color = kCream;
    };
    look(b->look_normal, {0.55f, 0.42f, 0.16f, 1});
    look(b->look_hover, {0.64f, 0.50f, 0.20f, 1});
    look(b->look_pressed, {0.45f, 0.34f, 0.12f, 1});
    look(b->look_disabled, {0.50f, 0.50f, 0.50f, 1});
    b->focus_style.border = kGold;
    b->focus_style.border_px = 4;
    b->focus_style.corner_radius_px = 12;
    b->font.size_px = 24;
    b->font.outline_px = 2;
    b->focus_mode = engine::FocusMode::All;
    b->press_scale = 0.9;
}

// ---- kapai_art

kapai_art::kapai_art(std::string name) : Control(std::move(name)) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void kapai_art::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("texture", &texture);
}

void kapai_art::draw_control(engine::Canvas& c) const {
    // The emblem below stands in both for an empty path and for a path whose file does not exist.
    if (!texture.empty() && engine::ImageStore::shared().exists(texture)) {
        c.draw_image(texture, {}, rect());
        return;
    }
    // One hue per card so the grid reads as 24 different cards.
    const double h = std::fmod(card_id * 0.137, 1.0);
    auto channel = [h](double off) {
        // Each channel swings between 0.25 and 0.85, a third of a turn apart, so no emblem gets
        // too dark or too pale for the ink glyph. At h = 0 the colour is about (0.85, 0.40, 0.40).
        return static_cast<float>(0.55 + 0.3 * std::cos(2 * M_PI * (h + off)));
    };
    const Color hue{channel(0.0), channel(1.0 / 3), channel(2.0 / 3), 1};
    const Vec2 o = size * 0.5;
    const double r = std::min(size.x, size.y) * 0.42;
    c.draw_circle(o, r, hue);
    c.draw_circle(o, r * 0.8, Color{1, 1, 1, 0.35f});
    if (glyph.empty()) return;
    engine::TextStyle s;
    s.size_px = static_cast<int>(r * 1.05);
    s.color = kInk;
    const Vec2 m = c.measure_text(glyph, s);
    c.draw_text({o.x - m.x * 0.5, o.y - m.y * 0.5}, glyph, s);
}

// ---- kapai_sparkle

kapai_sparkle::kapai_sparkle(std::string name, double duration_s)
    : Control(std::move(name)), duration_s(duration_s) {
    mouse_filter = engine::MouseFilter::Ignore;
    set_process(true);
}

// Calling this during a run restarts the clock, so the interrupted run emits no `finished` of its
// own.
void kapai_sparkle::play() {
    time_s_ = 0.0;
    playing_ = true;
}

void kapai_sparkle::process(double delta_s) {
    if (!playing_) return;
    time_s_ += delta_s;
    if (time_s_ < duration_s) return;
    // Cleared before the signal goes out, so a handler may call play() again; clearing it
    // afterwards would cancel that new run.
    playing_ = false;
    finished.emit();
}

void kapai_sparkle::draw_control(engine::Canvas& c) const {
    if (!playing_) return;
    // t runs from 0 to 1 over the duration, and the check avoids a division by zero. Halfway, the
    // ring stands at 0.65 of half the shorter side, its dots have radius 5 and half opacity, and
    // it has turned by 0.5 radians.
    const double t = duration_s > 0 ? time_s_ / duration_s : 1.0;
    const Vec2 o = size * 0.5;
    const double reach = std::min(size.x, size.y) * 0.5 * (0.3 + 0.7 * t);
    const Color gold{kGold.r, kGold.g, kGold.b, static_cast<float>(1.0 - t)};
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + t;
        const Vec2 p{o.x + reach * std::cos(a), o.y + reach * std::sin(a)};
        c.draw_circle(p, 6 * (1.0 - t) + 2, gold);
    }
    c.draw_circle(o, reach * 0.35 * (1.0 - t),
                  Color{1, 1, 0.85f, static_cast<float>(0.8 - 0.8 * t)});
}

void show_kapai_picture(const Table& cards, int id, kapai_art& art,
                        engine::SkeletonPlayer& dragon) {
    const bool animated = cards.get_int(id, "dragon_onoff") == 1;
    // Exactly one of the two is visible after each call, so the same pair can be reused as the
    // player moves from card to card.
    art.set_visible(!animated);
    dragon.set_visible(animated);
    if (!animated) {
        art.texture = cards.get_text(id, "icon");
        art.glyph = first_glyph(cards.get_text(id, "name"));
        art.card_id = id;
        // A hidden animation would otherwise be left running from the card shown before.
        dragon.stop();
        return;
    }
    dragon.figure = cards.get_text(id, "dragon_path");
    // The result is in the coordinates of art's parent, so both controls need the same parent
    // space. Art at (9, 10) sized 72 by 72 has its centre at (45, 46); an offset of (5, -10) puts
    // the figure at (50, 36).
    dragon.position =
        art.position + art.size * 0.5 +
        Vec2{cards.get_real(id, "dragon_positionx"), cards.get_real(id, "dragon_positiony")};
    const double s = cards.get_real(id, "dragon_scale", 1.0);
    dragon.scale = {s, s};
    dragon.play("daiji", true);
}

// ---- handing on

bool raise_running_cutscene(engine::SceneTree& tree) {
    engine::Node* story = tree.first_node_in_group("movie_story");
    if (!story) return false;
    // A missing counter counts as 0 and becomes 1; a counter at 4 becomes 5. Each call moves the
    // story one step, so an overlay should call this once when it ends.
    auto j = story->get_property("jindu");
    story->set_property("jindu", engine::Value((j ? j->as_int() : 0) + 1));
    return true;
}

}  // namespace game::handbook
