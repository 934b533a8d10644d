// travel_look: what the world map, the teleport menu and the altar confirmation
// share: their controls in one look (parchment panels, cream text, round-cornered
// buttons that shrink while held), pictures drawn by the art kit's palette for
// the paths the tables name, and the give-back that closes a modal overlay.
//
// What a caller must know:
// - Every builder adds its control under `parent` and returns it; positions and
//   sizes are in the parent's pixels.
// - A picture path is kept as `texture` for the state dump; the control draws a
//   procedural stand-in, since the game ships no picture files.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace engine {
class SceneTree;
}

namespace game {

namespace travel_look {

inline constexpr engine::Color cream = engine::Color::rgb8(246, 242, 232);
inline constexpr engine::Color ink = engine::Color::rgb8(43, 46, 62);
inline constexpr engine::Color gold = engine::Color::rgb8(226, 184, 20);  // "#e2b814"

engine::Label* label(engine::Node& parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px = 22,
                     engine::HAlign align = engine::HAlign::Left);
engine::Panel* panel(engine::Node& parent, const std::string& name, engine::Rect2 r,
                     engine::Color fill = engine::Color::rgb8(28, 24, 40, 236));
// The screen-sized control "ui" of a modal overlay, over a dim that takes the
// pointer so that nothing below reacts; its alpha is what the overlay fades.
engine::Control* modal_root(engine::Node& layer);
// Focusable by keyboard, controller and pointer; shrinks to 0.95 while held.
engine::Button* text_button(engine::Node& parent, const std::string& name, const std::string& text,
                            engine::Rect2 r);
// A key hint: a small key cap with `key` and the action's text beside it.
engine::Control* key_hint(engine::Node& parent, const std::string& name, const std::string& key,
                          const std::string& text, engine::Vec2 at);

}  // namespace travel_look

// A picture by the path a table or scene gives: drawn as an emblem whose colour
// comes from the path, so that different pictures look different.
class travel_picture : public engine::Control {
public:
    explicit travel_picture(std::string name = {}, std::string texture = {});
    std::string kind() const override { return "travel_picture"; }
    std::string texture;
    bool framed = true;
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game
