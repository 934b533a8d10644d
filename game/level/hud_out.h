// hud_out: the display steps around every overlay and story scene. Out: the HUD
// plays "ui_xiaoshi", the player's direction controls hide and (with the minimap)
// the level's minimap plays "xiaoshi"; back plays them in reverse. The player's
// state and the action flag are the caller's business.
#pragma once

namespace engine {
class SceneTree;
}

namespace game {

void hud_out(engine::SceneTree& tree, bool with_minimap);
void hud_back(engine::SceneTree& tree, bool with_minimap);
// The running player's direction controls shown or hidden.
void set_direction_controls_visible(engine::SceneTree& tree, bool visible);

}  // namespace game
