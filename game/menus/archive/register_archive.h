// register_archive: the scenes of the achievements page (the page, its entry)
// and of the achievement shop (the shop, its good button), by the paths the
// total menu and the function menu open them under.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_archive(App& app);
// The same on a bare registry (tests).
void register_archive_scenes(engine::SceneRegistry& registry);

}  // namespace game
