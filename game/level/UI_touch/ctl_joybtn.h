// ctl_joybtn: the four-way pad of the direction controls. One round button;
// the quadrant under the finger holds one direction action down, as a held key
// would, so the player repeats steps for as long as the finger stays.
// Started by: ctl_move_anjian (the player's direction controls). Writes: the
// tree's Input (ui_left, ui_up, ui_down, ui_right, under its own source).
//
// What a caller must know:
// - Positions are pad pixels from its top-left corner; the centre is (150, 150)
//   and a band of 5 px either side of the centre lines keeps the last choice.
// - The quadrants follow the steps on screen: down-right is right, up-right is
//   up, up-left is left, down-left is down.
// - Hidden while held (a cutscene takes control), it lets go on the next frame.
#pragma once

#include <array>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace game {

class ctl_joybtn : public engine::Control {
public:
    enum Index : int { LEFT = 0, UP = 1, DOWN = 2, RIGHT = 3, NONE = 4 };

    static constexpr double centre_x = 150.0;
    static constexpr double centre_y = 150.0;
    static constexpr double canchux = 5.0;  // dead band half-widths
    static constexpr double canshuy = 5.0;
    // Input source of the pad's presses: a keyboard key held meanwhile stays held.
    static constexpr int input_source = 0x05000001;

    ctl_joybtn();
    std::string kind() const override { return "ctl_joybtn"; }

    // The direction a pad point chooses, or NONE inside the dead band.
    static int quadrant(engine::Vec2 local);
    static const char* action_of(int index);

    int chosen() const { return chosen_; }
    // A finger (not the mouse) pressed the pad.
    engine::Signal<> touched;
    bool tracking() const { return tracking_; }

    void ready() override;
    void process(double delta_s) override;
    void exit_tree() override;
    bool gui_event(const engine::InputEvent& event) override;
    void pointer_cancelled() override;
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void choose(int index);
    void let_go();

    bool tracking_ = false;
    int pointer_ = 0;  // mouse button, or 1000 + finger
    int chosen_ = NONE;
    engine::Vec2 last_local_{centre_x, centre_y};
};

}  // namespace game
