#include "game/story/scenes/register_scenes.h"

#include "game/app/app.h"

namespace game {

void register_scenes_scenes(engine::SceneRegistry& registry) {
    register_encounters(registry);
    register_quest_she2(registry);
}

void register_scenes(App& app) {
    register_scenes_scenes(app.tree().registry());
}

}  // namespace game
