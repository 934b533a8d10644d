// register_travel: the scenes of the world map, the teleport menu and its
// destination buttons, and the altar confirmation, under the paths their
// openers use.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_travel_scenes(engine::SceneRegistry& registry);
void register_travel(App& app);

}  // namespace game
