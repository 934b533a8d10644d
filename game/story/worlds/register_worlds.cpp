/*
 * Gathers the registrations of these story scenes and actors, so that start-up needs a single
 * call.
 */
#include "game/story/worlds/register_worlds.h"

#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/story/worlds/npc_huazhi.h"

namespace game {

void register_worlds_scenes(engine::SceneRegistry& registry) {
    register_movie_huazhi_beikun(registry);
    register_movie_jiejiu_huazhi(registry);
    register_movie_shusijie_end(registry);
    register_movie_timemodle_savexiaobai(registry);
    register_movie_bianshen_alis(registry);
    register_movie_shuilingzhu(registry);
    register_movie_yishijie_jiaoxue(registry);
    register_yindao_yishijie(registry);
    register_ui_demo_thanks(registry);
    register_huazhi_actors(registry);
}

// The registry part needs no App and stands apart. The loop reuses the kind_name constants the
// actors were registered under, so both lists hold the same names.
void register_worlds(App& app) {
    register_worlds_scenes(app.tree().registry());
    for (const char* k : {npc_huazhi_beikun::kind_name, npc_huazhi_end::kind_name})
        app.tiled().add_grid_kind(k);
}

}  // namespace game
