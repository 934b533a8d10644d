/*
 * Gathers the registrars of the prologue and main-chain scenes into one call that fills whatever
 * registry it is given; the start-up entry passes it the registry of the app's tree.
 */
#include "game/story/chain/register_chain.h"

#include "game/app/app.h"

namespace game {

// Takes only a registry, so it can fill one without an App.
void register_chain_scenes(engine::SceneRegistry& registry) {
    register_movie_start(registry);
    register_movie_yindao_move(registry);
    register_movie_sctn1_youling(registry);
    register_movie_shevsheitu(registry);
    register_movie_startyouling_end(registry);
    register_npc_start_youling(registry);
    register_npc_ordlieren_one(registry);
    register_npc_heitu(registry);
    register_npc_she_attack(registry);
    register_tansuo_xiuxiqu(registry);
    register_npc_xiaobailang(registry);
    register_npc_xiaobai_2(registry);
    register_npc_xiaobai_3(registry);
    register_npc_alis_snd(registry);
    register_npc_jingling1_huoqu(registry);
    register_main_chain_movies(registry);
}

void register_chain(App& app) {
    register_chain_scenes(app.tree().registry());
}

}  // namespace game
