// pickups_common: what the save point, the chest and the pick-up share: reaching
// the running level, its player and the state singletons, opening overlays that
// may not be built yet, and giving control back when an overlay that would have
// done it is missing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace game {

class ArchiveShuju;
class Guanqia_1;
class JsonShuju;
class Player;
class PlayerShuju;
class Quest;

namespace pickups {

Guanqia_1* level(engine::SceneTree& t);
PlayerShuju* shuju(engine::SceneTree& t);
JsonShuju* json(engine::SceneTree& t);
ArchiveShuju* archive(engine::SceneTree& t);
Quest* quest(engine::SceneTree& t);

// "Guanqia_3: jiguan_baoxiang \"chest_2\" at (85, 42.5)": names the object in messages.
std::string where(engine::SceneTree& t, const engine::Node& obj);

// Instances `path` for an overlay or effect that may not be built yet; null
// (logged once, naming who asked and what happens instead) when nothing provides it.
std::unique_ptr<engine::Node> instance_or_log(engine::SceneTree& t, const std::string& path,
                                              const std::string& who, const std::string& instead);

// Control back to play after an overlay that would have given it: player idle,
// action on, HUD, direction controls and minimap back, blur off; `clear_movie`
// also clears the stop flag.
void give_back_all(engine::SceneTree& t, bool clear_movie);

// The heal effect added under the player.
void heal_effect(engine::SceneTree& t, const std::string& who);

inline constexpr const char* eff_hp_huifu = "scenes/effect/eff_hp_huifu";

}  // namespace pickups
}  // namespace game
