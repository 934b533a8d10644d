// register_scenes: the encounter cutscenes, the special talks, the story props,
// the elf chase and the memories, registered under the paths that
// story_id_scenes_data and their openers name.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class SceneTree;
}

namespace game {

class App;

// Encounters (story 26 by its fixed path from the statue breaker, 27, 28).
inline constexpr const char* movie_FOE_cuihui_scene = "storygroup/screens/movie_FOE_cuihui";
inline constexpr const char* movie_FOE_daojishi_xiangyu_scene =
    "storygroup/screens/movie_FOE_daojishi_xiangyu";
inline constexpr const char* movie_limao_first_scene = "storygroup/screens/movie_limao_first";
// The special talk of the snake speaker (story 45).
inline constexpr const char* quest_she2_scene = "storygroup/screens/quest/quest_she2";

// The elf chase (stories 29, 30; 31 handed over by the path elf).
inline constexpr const char* movie_jingling1_scene = "storygroup/screens/movie_jingling1";
inline constexpr const char* movie_jingling1snd_scene = "storygroup/screens/movie_jingling1snd";
inline constexpr const char* movie_jingling_taopao_scene =
    "storygroup/screens/movie_jingling_taopao";
// Memories: the lead-ins (46, 47), the memory cutscenes (48 to 51, under
// storygroup/screens/jiyi_player_N) and their slideshows, which the memory book
// replays by item_data's jiyi_movie.
inline constexpr const char* movie_jiyi1_scene = "storygroup/screens/movie_jiyi1";
inline constexpr const char* movie_jiyi2_scene = "storygroup/screens/movie_jiyi2";
inline constexpr const char* jiyi_1_scene = "storygroup/screens/memory/jiyi_1";
inline constexpr const char* jiyi_2_scene = "storygroup/screens/memory/jiyi_2";
inline constexpr const char* jiyi_3_scene = "storygroup/screens/memory/jiyi_3";
inline constexpr const char* jiyi_4_scene = "storygroup/screens/memory/jiyi_4";

void register_encounters(engine::SceneRegistry& registry);
void register_quest_she2(engine::SceneRegistry& registry);
// The elf cutscenes and the elf actors (placed kinds npc_jingling1, npc_jingling1snd).
void register_elf_chase(engine::SceneRegistry& registry);
void register_memories(engine::SceneRegistry& registry);
// Placed kinds (the story stone of the level maps, the test puppet linshi_alis).
void register_story_props(engine::SceneRegistry& registry);

// Everything above, into the registry.
void register_scenes_scenes(engine::SceneRegistry& registry);
// At start-up (boot).
void register_scenes(App& app);

}  // namespace game
