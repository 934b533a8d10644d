// register_story: the story scenes, tutorials and cards, registered under the
// paths that story_id_scenes_data and their openers name.
#pragma once

#include <memory>

#include "engine/core/scene_registry.h"

namespace game {

// Only references to App appear here, so the forward declaration is enough and includers are
// spared app.h; register_story.cpp includes it to reach the tree.
class App;

// Tutorials (story ids 41 to 44; the water-orb one by its fixed path).
inline constexpr const char* movie_yindao_gongji_scene = "storygroup/screens/movie_yindao_gongji";
// Not the same as yindao_door_card_scene: both paths end in yindao_door, but this one lies
// directly under screens and the card's under add_from_other.
inline constexpr const char* yindao_door_scene = "storygroup/screens/yindao_door";
inline constexpr const char* yindao_hasdialog_scene = "storygroup/screens/yindao_hasdialog";
inline constexpr const char* yindao_cpshop_scene = "storygroup/screens/yindao_cpshop";
// This tutorial sits one folder deeper, under screens/yindao/, next to the two ui cards below.
inline constexpr const char* yindao_shuilingzhu_scene =
    "storygroup/screens/yindao/yindao_shuilingzhu";

// Cards.
inline constexpr const char* yindao_ui_book_scene = "storygroup/screens/yindao/yindao_ui_book";
inline constexpr const char* yindao_ui_kapai_scene = "storygroup/screens/yindao/yindao_ui_kapai";
// The capital Y belongs to both the constant and the last part of the path, unlike the names
// around it.
inline constexpr const char* Yindao_book_scene = "storygroup/screens/add_from_other/Yindao_book";
inline constexpr const char* yindao_savegame_scene =
    "storygroup/screens/add_from_other/yindao_savegame";
inline constexpr const char* yindao_she_scene = "storygroup/screens/add_from_other/yindao_she";
inline constexpr const char* yindao_suit_scene = "storygroup/screens/add_from_other/yindao_suit";
inline constexpr const char* yindao_xinjian_scene =
    "storygroup/screens/add_from_other/yindao_xinjian";
inline constexpr const char* cangbaotu_card_scene = "storygroup/screens/add_from_other/cangbaotu";
inline constexpr const char* jiesuo_cbt_scene = "storygroup/screens/add_from_other/jiesuo_cbt";
inline constexpr const char* jiesuo_shuling_scene =
    "storygroup/screens/add_from_other/jiesuo_shuling";
inline constexpr const char* yindao_door_card_scene =
    "storygroup/screens/add_from_other/yindao_door";
inline constexpr const char* yindao_cp_scene = "storygroup/screens/add_from_other/yindao_cp";
// Treasure-map information cards: the `path` of each cangbaotu.json record.
inline constexpr const char* cbt_info_prefix = "storygroup/screens/cangbaotu/cbt_";

// movie_yindao_gongji and movie_worldmap keep their classes in unnamed namespaces, so their
// functions here are the way other code reaches them. Declaring a function registers nothing:
// register_story_scenes must also call it.
void register_movie_yindao_gongji(engine::SceneRegistry& registry);
void register_yindao_door(engine::SceneRegistry& registry);
void register_yindao_hasdialog(engine::SceneRegistry& registry);
void register_yindao_shuilingzhu(engine::SceneRegistry& registry);
void register_yindao_cpshop(engine::SceneRegistry& registry);
void register_story_cards(engine::SceneRegistry& registry);
// Feature-unlock cutscenes (story ids 32 to 40).
void register_movie_huoqu_archive(engine::SceneRegistry& registry);
void register_movie_jiaoxue_xinjian(engine::SceneRegistry& registry);
void register_movie_smallmap(engine::SceneRegistry& registry);
// movie_worldmap has no path constant above: its path, storygroup/screens/movie_worldmap, is
// written out where it is registered, so an opener has to spell the same string.
void register_movie_worldmap(engine::SceneRegistry& registry);
void register_movie_jiesuo_archive(engine::SceneRegistry& registry);
// Separate from the function above: register_story_scenes calls both.
void register_movie_jiesuo_archive_1(engine::SceneRegistry& registry);
void register_movie_jiesuo_cbt(engine::SceneRegistry& registry);
void register_movie_jiesuo_heitu(engine::SceneRegistry& registry);
void register_movie_mubei(engine::SceneRegistry& registry);

// Everything above, into the registry.
void register_story_scenes(engine::SceneRegistry& registry);
// At start-up (boot).
void register_story(App& app);

}  // namespace game
