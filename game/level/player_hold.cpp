// player_hold: the named ways the rest of the game changes the player's state,
// so that who locks and frees the player can be found by name.
// Used by: play_hold, overlays, cutscenes, objects, monsters and the hit exchange.
// Writes: Player::state.
#include "game/level/Player.h"

namespace game {

void Player::hold_still() {
    state = MOVIE;
}

void Player::let_go() {
    state = DAIJI;
}

void Player::wait_for_answers() {
    state = SHOUJI;
}

void Player::warning_answered() {
    if (state == WAITING) state = SHOUJI;
}

void Player::hit_by_foe() {
    state = SHOUJI_FOE;
}

void Player::start_skill_gongjian() {
    state = SKILL_GONGJIAN;
}

}  // namespace game
