// register_grounds: the floor kinds' scenes under the paths the level driver
// instances, and their kinds by name so a level map may place them.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

// Scenes: scenes/Ground/Normal_ground, scenes/Ground/senlin/chushi_1,
// scenes/Ground/Ground_Redblue, scenes/Ground/Ground_caita_time,
// scenes/Ground/Ground_duchi, scenes/Ground/Ground_move,
// scenes/Ground/Ground_oneway, scenes/Ground/Ground_ice and
// scenes/smallmap/smallmap_fushi; the same kinds by their names.
void register_grounds(App& app);
// The same on a bare registry (tests with an in-process tree).
void register_grounds(engine::SceneRegistry& registry);

}  // namespace game
