// Focus moves between controls: the explicit neighbour when one is set, else the
// nearest focusable control on that side, measured between rect centres in
// screen space (distance along the move plus twice the distance across it, so a
// control straight ahead wins over a nearer one off to the side).
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/control.h"

namespace engine {

struct FocusCandidate {
    Control* control = nullptr;
    Rect2 screen_rect;
};

// Controls under `root` that keyboard moves may focus (focus mode All, visible,
// enabled), in tree order.
std::vector<FocusCandidate> focus_candidates(
    Node* root, const std::function<Rect2(const Control&)>& screen_rect);

// The best candidate on `side` of `from`, or null.
Control* nearest_focus_neighbour(Rect2 from, Side side,
                                 const std::vector<FocusCandidate>& candidates,
                                 const Control* exclude);

}  // namespace engine
