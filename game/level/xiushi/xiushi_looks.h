// xiushi_looks: the theme decorations that stand around a level's floor:
// "tree" and "fern" at a forest's edges, "crystal" and "pillar" in the trial
// hall. Drawn by xiushi_picture; feet at the origin.
#pragma once

#include <string>

namespace engine {
class Canvas;
}

namespace game {

// False when the look is not one of these (the caller draws its own).
bool draw_theme_look(engine::Canvas& canvas, const std::string& look);

}  // namespace game
