#include "game/story/register_story.h"

#include "engine/core/scene_registry.h"
#include "game/app/app.h"

namespace game {

void register_story_scenes(engine::SceneRegistry& registry) {
    register_movie_yindao_gongji(registry);
    register_yindao_door(registry);
    register_yindao_hasdialog(registry);
    register_yindao_shuilingzhu(registry);
    register_yindao_cpshop(registry);
    register_story_cards(registry);
}

void register_story(App& app) {
    register_story_scenes(app.tree().registry());
}

}  // namespace game
