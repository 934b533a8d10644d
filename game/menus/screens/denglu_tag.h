// denglu_tag: one keyboard entry of the title menu (new game, continue, exit),
// read through the confirm action. Focused, it shows its mark with "chuxian" and
// brings the title's butterfly icon_hudie to (1045, 480 + 70 * id); unfocused,
// the mark is hidden and folded (horizontal scale 0).
// Started by: the title screen, which builds its three entries.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace game {

class denglu_tag : public engine::Control {
public:
    static constexpr double hudie_x = 1045, hudie_y = 480, hudie_step = 70;

    denglu_tag(std::string name, int id);
    std::string kind() const override { return "denglu_tag"; }
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;                  // place in the menu, 0 at the top
    engine::Signal<> confirmed;  // ui_queren while focused

    engine::Control* mark = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian" unfolds the mark

    static engine::Vec2 hudie_position(int id) { return {hudie_x, hudie_y + hudie_step * id}; }

    bool gui_event(const engine::InputEvent& event) override;
    void focus_changed(bool focused) override;
};

}  // namespace game
