// A left click at a control's centre through the Gui, as a pointer gives it:
// press and release, a frame each, so whatever lies above the control takes it.
#pragma once

#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace test_support {

inline void gui_click(engine::SceneTree& tree, const engine::Control& c) {
    const engine::Vec2 at = engine::Gui::of(tree).screen_transform(c).apply(c.size * 0.5);
    for (bool down : {true, false}) {
        engine::InputEvent ev;
        ev.type = engine::InputEvent::Type::PointerButton;
        ev.button = 1;
        ev.pressed = down;
        ev.position = at;
        tree.input().push_event(ev);
        tree.advance_frames(1);
    }
}

}  // namespace test_support
