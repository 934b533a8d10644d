// register_total: the scenes of this folder: the total menu, its attribute and
// quest pages, and the quest card with its reward row.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

void register_total(App& app);
// The same on a bare registry (tests with an in-process tree).
void register_total_scenes(engine::SceneRegistry& registry);

}  // namespace game
