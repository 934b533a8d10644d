// player_state_link: the player's side of PlayerShuju's signals: the hit and
// heal displays, the mana bar, the rage pips and the slow-motion zoom.
// Started by: Player::ready. Writes: the player's displays and camera zoom.
//
// What a caller must know:
// - The connections live as long as the player. Each handler acts only while
//   this player is the running one (the hit, heal and mana displays only in a
//   scene with an id), so a player of a scene being built or left stays still.
#pragma once

namespace game {

class Player;

void link_player_to_state(Player& player);

}  // namespace game
