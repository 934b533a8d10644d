// ctl_move_anjian: the player's on-screen direction controls, one screen layer
// of the player: the four-way pad (ctl_joybtn, bottom left: hold to walk) and,
// bottom right, either the four step buttons (move_btn: one try per press) or
// the four touch buttons (UI_move_touch: hold to walk).
// Started by: the player, which builds it as its member `ctl_move_anjian`.
// Writes: nothing of its own; the pad and the touch buttons hold input actions,
// a step button asks the player for one directional try.
//
// What a caller must know:
// - Hidden and shown as a whole with the HUD (set_visible on the layer) by every
//   overlay, cutscene and scripted event; hiding it under a finger lets the pad
//   and the touch buttons go on the next frame.
// - With a pointer the step buttons show; once a finger touches any of the
//   controls the device has a touch screen, and the touch buttons take the step
//   buttons' place for the rest of the run (every level's controls start so).
// - Nothing of it is drawn until a touch has been seen (a finger on a control
//   or anywhere on the screen): keyboard and controller players never see it.
//   It takes pointer presses all the same, so the first touch also acts.
// - A step button acts only while its player is idle (state 0); with the action
//   flag off it only turns the idle pose toward the current facing.
#pragma once

#include <array>
#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"

namespace game {

class MainUi;
class Player;
class UI_move_touch;
class ctl_joybtn;

// One step button: exported `fangxiang` (LEFT 0, RIGHT 1, UP 2, DOWN 3).
class move_btn : public engine::Button {
public:
    explicit move_btn(std::string name = {}, int fangxiang = 0);
    std::string kind() const override { return "move_btn"; }

    int fangxiang = 0;

    // The button-down of the step button (pointer, touch, tests).
    void _on_button_down();
    bool gui_event(const engine::InputEvent& event) override;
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
    void ready() override;

    ctl_joybtn* joybtn = nullptr;
    std::array<move_btn*, 4> move_btns{};        // by direction: LEFT, RIGHT, UP, DOWN
    std::array<UI_move_touch*, 4> touch_btns{};  // the same places, hold to walk

    // A finger touched a control: the touch buttons show from now on.
    void touch_seen();
    bool touch_screen() const { return touch_screen_; }
    void input(const engine::InputEvent& event) override;
    // Whether a control of these controls draws: alone (outside them) it always does.
    static bool drawn(const engine::Node& control);

private:
    MainUi* hud() const;
    void show_kind();
    bool touch_screen_ = false;
};

}  // namespace game
