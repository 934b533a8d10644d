// ctl_move_anjian: the player's on-screen direction controls, one screen layer
// of the player: the four-way pad (ctl_joybtn, bottom left: hold to walk) and
// four step buttons (move_btn, bottom right: one try per press).
// Started by: the player, which builds it as its member `ctl_move_anjian`.
// Writes: nothing of its own; the pad holds input actions, a step button asks
// the player for one directional try.
//
// What a caller must know:
// - Hidden and shown as a whole with the HUD (set_visible on the layer) by every
//   overlay, cutscene and scripted event; hiding it under a finger lets the pad
//   go on the next frame.
// - A step button acts only while its player is idle (state 0); with the action
//   flag off it only turns the idle pose toward the current facing.
#pragma once

#include <array>
#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"

namespace game {

class Player;
class ctl_joybtn;

// One step button: exported `fangxiang` (LEFT 0, RIGHT 1, UP 2, DOWN 3).
class move_btn : public engine::Button {
public:
    explicit move_btn(std::string name = {}, int fangxiang = 0);
    std::string kind() const override { return "move_btn"; }

    int fangxiang = 0;

    // The button-down of the step button (pointer, touch, tests).
    void _on_button_down();
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;

private:
    Player* player() const;
};

class ctl_move_anjian : public engine::CanvasLayer {
public:
    static constexpr int layer_index = 8;  // above the world, under the HUD

    ctl_move_anjian();
    std::string kind() const override { return "ctl_move_anjian"; }

    ctl_joybtn* joybtn = nullptr;
    std::array<move_btn*, 4> move_btns{};  // by direction: LEFT, RIGHT, UP, DOWN
};

}  // namespace game
