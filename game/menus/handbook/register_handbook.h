// register_handbook: the handbook's scenes in the scene registry: the handbook
// page of the total menu and the new card popup.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_handbook_scenes(engine::SceneRegistry& registry);
void register_handbook(App& app);

}  // namespace game
