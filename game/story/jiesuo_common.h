// jiesuo_common: what the feature-unlock cutscenes write at their endings.
#pragma once

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

namespace game {

// The minimap unlocked and switched on, in that order: the switch shows the
// minimap only once it is unlocked, whatever the player had switched before.
void unlock_minimap(engine::SceneTree& tree);
// The ending of the minimap cutscenes: pending id 0, player idle, the minimap
// unlocked, HUD back, `scene` freed; the action flag stays as the starter left it.
void give_back_with_minimap(engine::Node& scene);
// Treasure map `id` owned and not yet solved: cbt_group[id] = [id, 0], written
// whole, also over a solved entry.
void give_treasure_map(engine::SceneTree& tree, int id);
// A notice through the player's ui_tishi (dropped while another one shows).
void story_notice(engine::SceneTree& tree, int code);

}  // namespace game
