// beasts_common: what the monster kinds and the objects of their fights share:
// the area that watches for the player's body near a monster, the quarter turn
// clockwise on the grid and placed points from the map.
#pragma once

#include <functional>

#include "engine/core/node.h"
#include "engine/physics/area.h"

namespace game {

// LEFT -> UP -> RIGHT -> DOWN -> LEFT; anything else is kept.
int clockwise_turn(int direction);

// A placed point or cell: a map gives it as a vector, a text "(1, 3)" or a
// class value {x, y}.
void add_map_point(engine::PropertyList& list, const char* name, engine::Vec2* point);

// A diamond `cells_across` cells wide and high about `owner`'s origin that tells
// when the player's body enters (true) and leaves (false) it.
engine::Area2D* add_player_watch(engine::Node& owner, const char* name, double cells_across,
                                 std::function<void(bool inside)> changed);

}  // namespace game
