// register_chain: the prologue: its cutscenes under the paths
// story_id_scenes_data names, its card and its actor kinds.
#pragma once

#include "engine/core/scene_registry.h"

namespace game {

class App;

// Scenes loaded by a fixed path rather than through the story table.
inline constexpr const char* movie_yindao_move_scene = "storygroup/screens/movie_yindao_move";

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

// Everything above, into the registry.
void register_chain_scenes(engine::SceneRegistry& registry);
// At start-up (boot).
void register_chain(App& app);

}  // namespace game
