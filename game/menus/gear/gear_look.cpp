/*
 * Routes the confirm action of a button to a signal of its own, and works out a piece's emblem
 * glyph and its ownership in the save.
 */
#include "game/menus/gear/gear_look.h"

#include "engine/core/scene_tree.h"
#include "engine/core/input.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/PlayerShuju.h"

namespace game::gear {

queren_button::queren_button(std::string name, std::string text)
    : Button(std::move(name), std::move(text)) {
    handbook::style_menu_button(*this);
}

bool queren_button::gui_event(const engine::InputEvent& ev) {
    if (ev.type != engine::InputEvent::Type::Action) return Button::gui_event(ev);
    if (ev.action != "ui_queren" && ev.action != "ui_accept") return false;
    // Enter and the A button raise both at once: one confirm, not two.
    const bool both = ev.action == "ui_accept" && tree() &&
                      tree()->input().is_action_just_pressed("ui_queren");
    if (ev.pressed && !disabled && !both) confirmed.emit();
    // The event is consumed even on release, when disabled or as the duplicate, so the base Button
    // never sees it.
    return true;
}

std::string piece_glyph(const std::string& name) {
    const std::string dot = "·";
    const auto at = name.find(dot);
    // The cut skips the dot's full byte length; a name without a dot yields its own first glyph.
    return handbook::first_glyph(at == std::string::npos ? name : name.substr(at + dot.size()));
}

bool owned_item(const PlayerShuju& ps, int item) {
    return ps.save_item_dictionary && ps.save_item_dictionary->is_object() &&
           ps.save_item_dictionary->contains(std::to_string(item));
}

}  // namespace game::gear
