// UI_move_touch: one of the four touch buttons of the direction controls. While
// a finger (or the left mouse button) holds it, its direction action stays
// pressed, as a held key would, so the player repeats steps until it lets go.
// Started by: ctl_move_anjian (the player's direction controls), one per
// direction. Writes: the tree's Input (its one action, under its own source).
//
// What a caller must know:
// - Each button holds its action under a source of its own, so two fingers on
//   two buttons (or one on the pad) hold and let go independently, and a key
//   held on the keyboard meanwhile stays held.
// - The finger that pressed it is the one that lets it go; a second finger on
//   the same button changes nothing.
// - Hidden while held (a cutscene takes control), it lets go on the next frame.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace game {

class UI_move_touch : public engine::Control {
public:
    static constexpr double size_px = 96.0;
    // Looks as "#aarrggbb": white at about 57 % held, about 20 % free.
    static constexpr unsigned look_pressed = 0x91ffffff;
    static constexpr unsigned look_released = 0x32ffffff;

    // `fangxiang` LEFT 0, RIGHT 1, UP 2, DOWN 3.
    explicit UI_move_touch(std::string name = {}, int fangxiang = 0);
    std::string kind() const override { return "UI_move_touch"; }

    int fangxiang = 0;
    const char* action() const;
    int input_source() const;
    bool held() const { return pointer_ != 0; }

    void process(double delta_s) override;
    void exit_tree() override;
    bool gui_event(const engine::InputEvent& event) override;
    void pointer_cancelled() override;
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void let_go();
    int pointer_ = 0;  // 0 free, else mouse button or 1000 + finger
};

}  // namespace game
