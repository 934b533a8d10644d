// scene_links: how the state singletons reach what lives outside them: the HUD
// singleton `MainUi`, the running level and its player, overlay scenes by path.
// Each returns null (or does nothing) when its target is absent, and says so
// once in the log, so the singletons work before the HUD and the levels exist
// and on screens that have neither.
//
// Contract with the HUD and the level driver:
// - HUD elements are found by name anywhere under `MainUi` (find_child).
//   Labels take property "text"; shown and hidden through visibility.
// - The running level is the current scene. Its player is the first member of
//   node group "player", else its child named "player".
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"

namespace game {

engine::Node* main_ui(engine::SceneTree& tree);
// A node under MainUi by name, or null (logged once per name).
engine::Node* hud_node(engine::SceneTree& tree, const std::string& name);
void hud_set_text(engine::SceneTree& tree, const std::string& name, const std::string& text);
void hud_set_visible(engine::SceneTree& tree, const std::string& name, bool visible);

engine::Node* running_level(engine::SceneTree& tree);
engine::Node* running_player(engine::SceneTree& tree);
// `id` of the running scene; 0 for the title, the opening and scenes without one.
int running_scene_id(engine::SceneTree& tree);

// Instances a stored scene; null when nothing provides the path (the registry
// logs it once).
std::unique_ptr<engine::Node> instance_scene(engine::SceneTree& tree, const std::string& path);
// Instances the scene and adds it under the running scene. Null when either is missing.
engine::Node* add_to_running_scene(engine::SceneTree& tree, std::unique_ptr<engine::Node> node);

}  // namespace game
