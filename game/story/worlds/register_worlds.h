// register_worlds: Huazhi's thread, the time-rewind finale, Alis and the other
// world, and the end-of-demo screen: their story scenes under the paths that
// story_id_scenes_data names, their actors as placed kinds of the level maps.
#pragma once

#include "engine/core/scene_registry.h"

namespace game {

class App;

// Story ids 16 to 22.
inline constexpr const char* movie_huazhi_beikun_scene = "storygroup/screens/movie_huazhi_beikun";
inline constexpr const char* movie_jiejiu_huazhi_scene = "storygroup/screens/movie_jiejiu_huazhi";
inline constexpr const char* movie_shusijie_end_scene = "storygroup/screens/movie_shusijie_end";
inline constexpr const char* movie_timemodle_savexiaobai_scene =
    "storygroup/screens/movie_timemodle_savexiaobai";
inline constexpr const char* movie_bianshen_alis_scene = "storygroup/screens/movie_bianshen_alis";
inline constexpr const char* movie_shuilingzhu_scene = "storygroup/screens/movie_shuilingzhu";
inline constexpr const char* movie_yishijie_jiaoxue_scene =
    "storygroup/screens/movie_yishijie_jiaoxue";
// The other-world card and the end-of-demo screen, opened by fixed path.
inline constexpr const char* yindao_yishijie_scene =
    "storygroup/screens/add_from_other/yindao_yishijie";
inline constexpr const char* ui_demo_thanks_scene = "storygroup/screens/linshi/ui_demo_thanks";

void register_movie_huazhi_beikun(engine::SceneRegistry& registry);
void register_movie_jiejiu_huazhi(engine::SceneRegistry& registry);
void register_movie_shusijie_end(engine::SceneRegistry& registry);
void register_movie_timemodle_savexiaobai(engine::SceneRegistry& registry);
void register_movie_bianshen_alis(engine::SceneRegistry& registry);
void register_movie_shuilingzhu(engine::SceneRegistry& registry);
void register_movie_yishijie_jiaoxue(engine::SceneRegistry& registry);
void register_yindao_yishijie(engine::SceneRegistry& registry);
void register_ui_demo_thanks(engine::SceneRegistry& registry);
// The actors npc_huazhi_beikun and npc_huazhi_end as kinds of placed objects.
void register_huazhi_actors(engine::SceneRegistry& registry);

// Everything above, into the registry (tests use this on a bare tree).
void register_worlds_scenes(engine::SceneRegistry& registry);
// At start-up (boot): the scenes and kinds, and the actors as grid kinds.
void register_worlds(App& app);

}  // namespace game
