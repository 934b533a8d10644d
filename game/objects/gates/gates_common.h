// gates_common: small helpers the story gate, the story trigger, the time
// objects and the water-spirit orb share.
#pragma once

#include <string>

namespace engine {
class Area2D;
class Node;
}  // namespace engine

namespace game {

class Player;
class PlayerShuju;

// "level: Guanqia_3: object "gate_2"" for messages about a placed object; the
// level part is left out outside a level.
std::string gates_label(const engine::Node& object);
// A configuration problem of `object`, logged once per object and `what`.
void gates_warn(const engine::Node& object, const std::string& what, const std::string& text);

// Makes `area` one that the player's body walks into: off the ray's layer (the
// ray must never find it, or the step would be refused) and watching the body.
void walked_into(engine::Area2D& area);

PlayerShuju* gates_shuju(const engine::Node& from);
// The time-rewind mode (0 off, 1 on, 2 restarting); 0 without PlayerShuju.
int gates_time_mode(const engine::Node& from);

}  // namespace game
