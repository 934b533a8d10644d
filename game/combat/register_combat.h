// register_combat: the bow's cast and arrow, the bow-skill targets, the
// reflector and its arrow, and the small effects, as scenes and placed kinds.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

// Scenes and placed kinds, and the kinds as grid kinds of the level maps.
void register_combat(App& app);
// The same on a bare registry (tests with an in-process tree).
void register_combat_kinds(engine::SceneRegistry& registry);

}  // namespace game
