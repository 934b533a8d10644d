// register_gear: the gear screens in the scene registry: the tree-spirit page,
// its entry and the altar's equip screen, the suit book and the suit award, the
// time-rewind transition and the treasure-map card.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_gear_scenes(engine::SceneRegistry& registry);
void register_gear(App& app);

}  // namespace game
