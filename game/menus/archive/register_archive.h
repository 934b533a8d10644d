// register_archive: the scenes of the achievements page (the page, its entry),
// by the paths the total menu opens them under.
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
