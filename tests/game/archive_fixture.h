// Input for the achievement screens' tests: a pointer click on a control
// through the Gui, and a tap of an action, each followed by its frames.
#pragma once

#include "engine/core/scene_tree.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "support/gui_click.h"

namespace archive_test {

// A left click at the control's centre: press and release, a frame each.
inline void click(engine::SceneTree& tree, engine::Control& c) {
    test_support::gui_click(tree, c);
}

// An action pressed for one frame, then released (keyboard or controller).
inline void tap(engine::SceneTree& tree, const char* action) {
    tree.input().action_press(action, 3);
    tree.advance_frames(1);
    tree.input().action_release(action, 3);
    tree.advance_frames(1);
}

}  // namespace archive_test
