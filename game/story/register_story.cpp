/*
 * Gathers the per-scene registration functions into one pass over a registry, and applies that
 * pass, or the separate boss-cut one, to the registry of the app's scene tree.
 */
#include "game/story/register_story.h"

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/story/boss/boss_story.h"

namespace game {

void register_story_scenes(engine::SceneRegistry& registry) {
    register_movie_yindao_gongji(registry);
    register_yindao_door(registry);
    register_yindao_hasdialog(registry);
    register_yindao_shuilingzhu(registry);
    register_yindao_cpshop(registry);
    register_story_cards(registry);
    register_movie_huoqu_archive(registry);
    register_movie_jiaoxue_xinjian(registry);
    register_movie_smallmap(registry);
    register_movie_worldmap(registry);
    register_movie_jiesuo_archive(registry);
    register_movie_jiesuo_archive_1(registry);
    register_movie_jiesuo_cbt(registry);
    register_movie_jiesuo_heitu(registry);
    register_movie_mubei(registry);
}

void register_story(App& app) {
    register_story_scenes(app.tree().registry());
}

// register_story leaves the boss cuts out, so a tree that needs both sets must get both calls.
void register_bosscut(App& app) {
    register_bosscut_scenes(app.tree().registry());
}

}  // namespace game
