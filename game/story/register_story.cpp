#include "game/story/register_story.h"

#include "engine/core/scene_registry.h"
#include "game/app/app.h"

namespace game {

void register_story_scenes(engine::SceneRegistry& registry) {
    register_story_cards(registry);
}

void register_story(App& app) {
    register_story_scenes(app.tree().registry());
}

}  // namespace game
