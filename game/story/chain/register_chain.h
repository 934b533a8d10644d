// register_chain: the prologue and the main quest chain: their cutscenes under
// the paths story_id_scenes_data names, their cards and their actor kinds.
#pragma once

#include "engine/core/scene_registry.h"

namespace game {

class App;

// Scenes loaded by a fixed path rather than through the story table.
inline constexpr const char* movie_yindao_move_scene = "storygroup/screens/movie_yindao_move";
inline constexpr const char* xiaobai_dead_scene = "storygroup/screens/add_from_other/xiaobai_dead";

void register_movie_start(engine::SceneRegistry& registry);
void register_movie_yindao_move(engine::SceneRegistry& registry);
void register_movie_sctn1_youling(engine::SceneRegistry& registry);
void register_movie_shevsheitu(engine::SceneRegistry& registry);
void register_movie_startyouling_end(engine::SceneRegistry& registry);
void register_npc_start_youling(engine::SceneRegistry& registry);
void register_npc_ordlieren_one(engine::SceneRegistry& registry);
void register_npc_heitu(engine::SceneRegistry& registry);
void register_npc_she_attack(engine::SceneRegistry& registry);
void register_tansuo_xiuxiqu(engine::SceneRegistry& registry);
// The main chain.
void register_npc_xiaobailang(engine::SceneRegistry& registry);
void register_npc_xiaobai_2(engine::SceneRegistry& registry);
void register_npc_xiaobai_3(engine::SceneRegistry& registry);
void register_npc_alis_snd(engine::SceneRegistry& registry);
void register_npc_jingling1_huoqu(engine::SceneRegistry& registry);
void register_movie_1(engine::SceneRegistry& registry);
void register_movie_zhuxian_over(engine::SceneRegistry& registry);
void register_movie_2(engine::SceneRegistry& registry);
void register_movie_8_snd_xiaobai(engine::SceneRegistry& registry);
void register_movie_14_dead_1(engine::SceneRegistry& registry);
void register_movie_guoshi_1(engine::SceneRegistry& registry);
void register_movie_jiesuo_shuling(engine::SceneRegistry& registry);
void register_movie_10(engine::SceneRegistry& registry);
void register_movie_12_qiangzhiduihua_shumm(engine::SceneRegistry& registry);
void register_main_chain_movies(engine::SceneRegistry& registry);

// Everything above, into the registry.
void register_chain_scenes(engine::SceneRegistry& registry);
// At start-up (boot).
void register_chain(App& app);

}  // namespace game
