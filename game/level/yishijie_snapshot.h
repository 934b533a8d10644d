// yishijie_snapshot: the other-world snapshot of PlayerShuju (health, mana,
// return position, return level, reversed facing), taken on entering a stage and
// given back on leaving it, and the erasing of a stage's records. One design for
// every door into and out of the other world: the entrance teleport point, the
// altar confirmation, the exit teleport point and the HUD's reset dialog.
// Writes: the *_biaoshijie members, hp, hp_bijiao, mp, hp_tishi and mp_tishi of
// PlayerShuju; `guanqia_state` and `jiguan_door_key` of the save record.
//
// What a caller must know:
// - The snapshot is not saved. A run continued from a save made inside a stage
//   has none (guanqia_id_biaoshijie 0): giving it back then keeps health and mana
//   (logged), since the zeros of an untaken snapshot would kill the player.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {
class SceneTree;
}

namespace game {

class PlayerShuju;

// Entering a stage from level `from_guanqia`: health and mana are kept and then
// filled up (no heal display follows), `return_position` (level pixels) and the
// level are the way back, and the reverse of `player_fangxiang` is the facing on
// return (a player without a facing leaves the stored facing as it was).
void take_yishijie_snapshot(PlayerShuju& ps, int from_guanqia, engine::Vec2 return_position,
                            int player_fangxiang);

// Whether an entry has been recorded in this run.
bool has_yishijie_snapshot(const PlayerShuju& ps);

// Leaving a stage: health (without a damage or heal display) and mana come back.
// False, and nothing changed, when no snapshot was taken (logged, naming `who`).
bool give_back_yishijie_snapshot(PlayerShuju& ps, const std::string& who);

// Erases the stage's entries of `guanqia_state` and `jiguan_door_key`.
void erase_stage_records(engine::SceneTree& tree, int guanqia_id);

}  // namespace game
