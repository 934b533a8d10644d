/*
 * Builds the widgets that the overlay screens have in common. The factories create a node through
 * add_at, which sets its rect, then style it and return a plain pointer; the parent owns the node.
 * Focus marks and fades are added afterwards to a button or an animation player that the caller
 * already has. The sound and input helpers keep no state and work on the scene tree they are
 * given.
 */
#include "game/ui/screen_kit.h"

#include <memory>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game::screens {

using engine::Color;
using engine::Rect2;

namespace {
// The cast is sound because the child handed over was made as a T one step earlier.
template <class T, class... A>
T* add_at(engine::Node& parent, Rect2 r, A&&... args) {
    auto* c = static_cast<T*>(parent.add_child(std::make_unique<T>(std::forward<A>(args)...)));
    c->position = r.position;
    c->size = r.size;
    return c;
}
}  // namespace

engine::ColorRect* backdrop(engine::Node& parent, const std::string& name, Color colour) {
    auto* b = add_at<engine::ColorRect>(parent, {{0, 0}, {1280, 720}}, name, colour);
    b->mouse_filter = engine::MouseFilter::Stop;
    return b;
}

engine::Panel* card(engine::Node& parent, const std::string& name, Rect2 r, Color fill) {
    auto* p = add_at<engine::Panel>(parent, r, name);
    p->style.fill = fill;
    p->style.border = Color{1, 1, 1, 0.22f};
    p->style.border_px = 2;
    p->style.corner_radius_px = 14;
    p->mouse_filter = engine::MouseFilter::Stop;
    return p;
}

engine::Label* text(engine::Node& parent, const std::string& name, const std::string& s, Rect2 r,
                    int size_px, engine::HAlign align) {
    auto* l = add_at<engine::Label>(parent, r, name, s);
    l->style.size_px = size_px;
    l->style.color = kCream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = Color{0.08f, 0.06f, 0.10f, 1};
    l->align = align;
    l->valign = engine::VAlign::Center;
    l->autowrap = true;
    return l;
}

engine::Button* choice_button(engine::Node& parent, const std::string& name, const std::string& s,
                              Rect2 r, double press_scale) {
    auto* b = add_at<engine::Button>(parent, r, name, s);
    // Border and corner radius are the same in the four states, so a state change shows in the
    // fill and the font colour alone.
    auto look = [](engine::ButtonLook& l, Color fill, Color font) {
        l.panel.fill = fill;
        l.panel.border = Color{1, 1, 1, 0.40f};
        l.panel.border_px = 2;
        l.panel.corner_radius_px = 12;
        l.font_color = font;
    };
    look(b->look_normal, {0.20f, 0.16f, 0.27f, 0.95f}, kCream);
    look(b->look_hover, {0.28f, 0.23f, 0.37f, 0.95f}, kCream);
    look(b->look_pressed, {0.14f, 0.11f, 0.19f, 0.95f}, kGold);
    look(b->look_disabled, {0.16f, 0.16f, 0.17f, 0.70f}, Color{0.55f, 0.55f, 0.57f, 1});
    // At 0.14 alpha the fill only tints the button; the gold border, 3 px against the usual 2,
    // marks the focus.
    b->focus_style.fill = Color{1.0f, 0.82f, 0.35f, 0.14f};
    b->focus_style.border = kGold;
    b->focus_style.border_px = 3;
    b->focus_style.corner_radius_px = 12;
    b->font.size_px = 26;
    b->font.color = kCream;
    b->press_scale = press_scale;
    b->focus_mode = engine::FocusMode::All;
    return b;
}

// A null button is accepted. Turning focus off also releases it, or a button that held the focus
// would keep it after its mode became None.
void set_focusable(engine::Button* b, bool on) {
    if (!b) return;
    b->focus_mode = on ? engine::FocusMode::All : engine::FocusMode::None;
    if (!on) b->release_focus();
}

FocusMark::FocusMark(std::string name) : Control(std::move(name)) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void FocusMark::draw_control(engine::Canvas& c) const {
    // Half the size gives both the centre and the radii, so the points touch the middle of the
    // rect's sides: a 22x22 mark has them at (11, 0), (22, 11), (11, 22) and (0, 11).
    const engine::Vec2 o = size * 0.5;
    const double rx = size.x * 0.5, ry = size.y * 0.5;
    c.draw_polygon({{o.x, o.y - ry}, {o.x + rx, o.y}, {o.x, o.y + ry}, {o.x - rx, o.y}}, kGold);
    // The cream core is drawn second to lie on the gold. With a radius of 11 its points are 4.95
    // px from the centre.
    c.draw_polygon({{o.x, o.y - ry * 0.45},
                    {o.x + rx * 0.45, o.y},
                    {o.x, o.y + ry * 0.45},
                    {o.x - rx * 0.45, o.y}},
                   kCream);
}

void add_focus_marks(engine::Button* b) {
    if (!b) return;
    // The glow and the marker take the button's size as it is now, so give the button its rect
    // before this call.
    auto* glow = add_at<engine::Panel>(*b, {{0, 0}, b->size}, "highlight");
    glow->style.fill = Color{1.0f, 0.82f, 0.35f, 0.16f};
    glow->style.corner_radius_px = 12;
    glow->mouse_filter = engine::MouseFilter::Ignore;
    // For a button 56 px high the top is 28 - 11 = 17, which centres the 22 px mark; x runs from
    // -30 to -8, leaving a gap of 8 px.
    auto* mark = add_at<FocusMark>(*b, {{-30, b->size.y * 0.5 - 11}, {22, 22}}, "marker");
    glow->set_visible(false);
    mark->set_visible(false);
}

engine::Animation& add_fade(engine::AnimationPlayer& player, const std::string& name,
                            const std::string& path, double length_s, double from, double to) {
    auto& a = player.add_animation(name, length_s);
    // A path "card" becomes "card:modulate:a", so the fade keys the alpha and leaves the node's
    // tint alone.
    a.add_value_track(path + ":modulate:a").add_key(0.0, from).add_key(length_s, to);
    return a;
}

void choice_sound(engine::SceneTree& tree) {
    play_once(tree, btn_anxia_sound, -5);
}
void panel_sound(engine::SceneTree& tree) {
    play_once(tree, small_map_sound, 0);
}

bool just_pressed(engine::SceneTree& tree, const char* action) {
    // The has_action test comes first, so an action the input does not have reads as not pressed
    // and is not queried further.
    return tree.input().has_action(action) && tree.input().is_action_just_pressed(action);
}

}  // namespace game::screens
