// diban_look: the floor of a level's theme, drawn when its floor picture is
// missing: "dawn" (mossy clearing), "fern" (a trail through ferns), "camp"
// (trodden earth and planks), "violet" (the trial hall's flagstones).
// Started by: the plain and first-reveal floor pieces, with the level map's
// "diban_look". Writes: nothing.
//
// What a caller must know:
// - An empty or unknown look draws the art kit's plain floor; an unknown one
//   is logged once by the level when it loads.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class Canvas;
}

namespace game {

bool is_diban_look(const std::string& look);
// The floor slab with its top centre at `center`, as the art-kit tile is drawn.
void draw_diban(engine::Canvas& canvas, const std::string& look, engine::Vec2 center);

}  // namespace game
