// boss_story: what the boar boss's cutscenes and card share: the paths they are
// registered under, the boss looked up by its node group, the boss bar on the
// HUD and the boss's members reached by name (the boss kind lives elsewhere).
// Started by: the boss level's story ids and the boss's `story`. Writes: the
// boss's state, facing and countdown display; the HUD's boss bar.
//
// What a caller must know:
// - Every helper here does nothing when the boss, its member or the HUD is
//   missing, so a level without the boss skips instead of crashing.
#pragma once

#include "engine/core/node.h"
#include "engine/core/scene_registry.h"

namespace game {

class App;

inline constexpr const char* movie_yezhu_begin_scene = "storygroup/screens/movie_yezhu_begin";
inline constexpr const char* movie_boss_yezhu_chuxian_scene =
    "storygroup/screens/movie_boss_yezhu_chuxian";
inline constexpr const char* movie_boss_yezhu_end_scene = "storygroup/screens/movie_boss_yezhu_end";
inline constexpr const char* boss_yezhu_end_scene =
    "storygroup/screens/add_from_other/boss_yezhu_end";
inline constexpr const char* ui_boss_state_scene = "scenes/UI/xiaogongneng/UI_boss_state";

inline constexpr const char* boss_group = "boos_yezhu";
inline constexpr const char* boss_bar_group = "UI_boss_state";
inline constexpr const char* boss_stone_group = "yezhu_stone";
inline constexpr const char* boss_marker_group = "yujing_boss_yezhu";
inline constexpr int boss_monster_id = 12;
inline constexpr int boss_plate_id = 12;  // the floor laid as the way on
inline constexpr engine::Vec2 one_cell_right{85, 42.5};

// The boss, or null.
engine::Node* yezhu_boss(engine::SceneTree& tree);
// Readies the boss's charge facing `fangxiang` (state 101, countdown hidden).
void ready_boss_charge(engine::Node& boss, int fangxiang);
// The boss charges now (move_fangxiang) with its charge sound.
void boss_charges(engine::Node& boss);
void boss_charge_sound(engine::Node& boss);
// Its cast countdown pips shown or hidden.
void show_boss_countdown(engine::Node& boss, bool visible);
// The boss bar of monster 12 as a child of the HUD; null, logged once, without
// a HUD or the bar's scene.
engine::Node* create_boss_bar(engine::SceneTree& tree);

void register_movie_yezhu_begin(engine::SceneRegistry& registry);
void register_movie_boss_yezhu_chuxian(engine::SceneRegistry& registry);
void register_movie_boss_yezhu_end(engine::SceneRegistry& registry);
void register_boss_yezhu_end(engine::SceneRegistry& registry);

void register_bosscut_scenes(engine::SceneRegistry& registry);
void register_bosscut(App& app);

}  // namespace game
