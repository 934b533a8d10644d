// register_handbook: the handbook's scenes in the scene registry: the handbook
// page of the total menu, the new card popup, the region handbook page (the
// total menu's tab) and its award screen.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_handbook_scenes(engine::SceneRegistry& registry);
void register_handbook(App& app);

}  // namespace game
