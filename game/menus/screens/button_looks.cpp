/*
 * Gives a button its look from a child node that listens to the button's signals. The base ready()
 * connects focus and press signals to on_focus and on_held, and the looks below answer by
 * switching marks and tinting the text.
 */
#include "game/menus/screens/button_looks.h"

#include "engine/ui/label.h"

namespace game {

engine::Color colour_of(const char* text) {
    engine::Color c;
    // Text that is no valid hex colour gives opaque white.
    if (!engine::Color::from_hex(text, c)) c = engine::Color{1, 1, 1, 1};
    return c;
}

engine::Button* button_look::button() const {
    // Null when the parent is not a button; callers then do nothing.
    return dynamic_cast<engine::Button*>(parent());
}

void button_look::ready() {
    engine::Button* b = button();
    if (!b) return;
    b->focus_entered.connect(life(), [this] { on_focus(true); });
    b->focus_exited.connect(life(), [this] { on_focus(false); });
    b->button_down.connect(life(), [this] { on_held(true); });
    b->button_up.connect(life(), [this] { on_held(false); });
    // The button may already hold the focus, and no signal would report that.
    on_focus(b->has_focus());
}

void button_look::show_marks(bool on) {
    engine::Button* b = button();
    if (!b) return;
    for (const char* name : {"marker", "highlight"})
        if (engine::Node* n = b->find_child(name, false)) n->set_visible(on);
}

void button_look::tint_text(engine::Color colour) {
    engine::Button* b = button();
    if (!b) return;
    // A label child carries the visible text, so it is tinted in place of the button's own fonts.
    if (auto* l = dynamic_cast<engine::Label*>(b->find_child("label", false))) {
        l->style.color = colour;
        return;
    }
    b->font.color = colour;
    for (auto* look : {&b->look_normal, &b->look_hover, &b->look_pressed})
        look->font_color = colour;
}

void Yishijie_option::ready() {
    if (engine::Button* b = button()) b->press_scale = 0.95;
    button_look::ready();
}

void Yishijie_option::on_held(bool held) {
    tint_text(colour_of(held ? held_colour : "#ffffff"));
}

void normal_new_total::on_focus(bool focused) {
    show_marks(focused);
    tint_text(colour_of(focused ? focus_colour : "#ffffff"));
}

}  // namespace game
