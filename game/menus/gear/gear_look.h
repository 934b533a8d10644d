// gear_look: what the tree-spirit and suit screens share beyond the handbook's
// looks: a button that tells the confirm action from a pointer press, and the
// owned-piece rule of the suit screens.
//
// What a caller must know:
// - queren_button emits `confirmed` for the confirm action on its focus (Enter
//   and the A button raise it once) and `pressed` only for pointer and touch, so
//   a screen can let only the confirm action act where the pointer must not.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace game {
class PlayerShuju;
}

namespace game::gear {

class queren_button : public engine::Button {
public:
    queren_button(std::string name, std::string text);
    std::string kind() const override { return "Button"; }
    bool gui_event(const engine::InputEvent& ev) override;
    engine::Signal<> confirmed;
};

// A piece (or any collectible) is owned once its id text is a key of
// save_item_dictionary, whatever the count under it.
bool owned_item(const PlayerShuju& ps, int item);
// The emblem of a piece drawn without its picture: the first glyph of its own
// part of the name ("狂猎装·头巾" gives "头"), so a suit's pieces differ.
std::string piece_glyph(const std::string& name);
// The collection rate over six, the whole part, as every suit shows it.
inline int suit_rate(int owned) { return owned * 100 / 6; }
inline std::string suit_rate_text(int owned) {
    return "收集率:" + std::to_string(suit_rate(owned)) + "%";
}

}  // namespace game::gear
