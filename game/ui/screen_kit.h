// screen_kit: what the overlay screens of this folder share: their layer and
// dimmed backdrop, the card, label and choice-button looks, the fade animations
// and sounds. A screen that takes play holds a PlayHold (play_hold.h).
//
// What a caller must know:
// - A screen is a CanvasLayer above the world; its backdrop stops the pointer,
//   so nothing of the level under it reacts while it is up.
// - Choice buttons take keyboard and controller focus (focus mode All): the
//   Gui moves the focus with the arrows and sends ui_queren to the focused one.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/math.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace engine {
class SceneTree;
}

namespace game::screens {

inline const engine::Color kCream{0.98f, 0.95f, 0.86f, 1.0f};
inline const engine::Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
inline const engine::Color kRose{0.93f, 0.36f, 0.42f, 1.0f};
inline const engine::Color kCardFill{0.11f, 0.09f, 0.16f, 0.94f};

// A full-screen ColorRect that takes every pointer press.
engine::ColorRect* backdrop(engine::Node& parent, const std::string& name, engine::Color colour);
// A rounded card with a thin light border.
engine::Panel* card(engine::Node& parent, const std::string& name, engine::Rect2 r,
                    engine::Color fill = kCardFill);
// Outlined CJK text, centred vertically in its rect.
engine::Label* text(engine::Node& parent, const std::string& name, const std::string& s,
                    engine::Rect2 r, int size_px = 26,
                    engine::HAlign align = engine::HAlign::Center);
// A focusable text button: dark fill, gold border and text while focused,
// drawn at `press_scale` while held.
engine::Button* choice_button(engine::Node& parent, const std::string& name, const std::string& s,
                              engine::Rect2 r, double press_scale = 0.95);
void set_focusable(engine::Button* b, bool on);
// Gives a button the children the focus looks show: "marker", a gold diamond at
// its left, and "highlight", a gold glow over it; both hidden.
void add_focus_marks(engine::Button* b);

// A gold diamond in its rect: the focus marker of menus.
class FocusMark : public engine::Control {
public:
    explicit FocusMark(std::string name = {});
    std::string kind() const override { return "FocusMark"; }
    void draw_control(engine::Canvas& canvas) const override;
};

// Adds `name` to `player`: `path`'s modulate alpha from `from` to `to` over
// `length_s` (paths are from the player's parent).
engine::Animation& add_fade(engine::AnimationPlayer& player, const std::string& name,
                            const std::string& path, double length_s, double from, double to);

// The sound of a choice ("audio/UI/btn_anxia.mp3" at -5 dB) and of a panel
// opening or closing ("audio/UI/small_map.mp3" at 0 dB), in the running scene.
void choice_sound(engine::SceneTree& tree);
void panel_sound(engine::SceneTree& tree);

// True on the frame an action was pressed.
bool just_pressed(engine::SceneTree& tree, const char* action);

}  // namespace game::screens
