// world_tick: one turn of everything in the level that counts player actions.
// Started by: assigning true to `step_onoff` of PlayerShuju (the player, once
// per step, attack and bow shot). Writes: the counters of the group members below.
//
// The members are reached by property name, so that each object's own property
// setter reacts to the new count (a cat revives, a plate closes):
//   "FOE_limao"          state 4               step - 1
//   "monster"            state 5 or 102        yun_time - 1
//   "jiguan_caita_time"  kaiqi true            step - 1
//   "path_foe"           chushi 1              next_path + chazhi
//   "boos_yezhu" (first) state 0 and chushi 1  shifa_daojishi - 1
//                        state 103             shifa_time - 1, shown on the
//                          "obj_number" label of every "yujing_boss_yezhu" marker;
//                          at 0 or less: _ready_luoshi true, shifa_time back to 1
// Groups are walked in this order; an empty group is skipped. The tick does not
// wait for the setters it triggers.
#pragma once

#include "engine/core/scene_tree.h"

namespace game {

void world_tick(engine::SceneTree& tree);

}  // namespace game
