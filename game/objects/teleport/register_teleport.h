// register_teleport: the kinds of this folder (teleport point, teleport altar,
// tree-spirit altar, tutorial stele) for the level maps, as grid kinds so they
// stand on their cell's centre.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_teleport(App& app);
// The kinds alone, on a bare registry (tests with an in-process tree).
void register_teleport_kinds(engine::SceneRegistry& registry);

}  // namespace game
