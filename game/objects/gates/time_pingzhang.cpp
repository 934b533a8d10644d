/*
 * Switches the barrier's collision and visibility by the time mode whenever change_state() runs.
 */
#include "game/objects/gates/time_pingzhang.h"

#include "game/level/Player.h"
#include "game/objects/gates/gates_common.h"
#include "game/state/kind_codes.h"

namespace game {

time_pingzhang::time_pingzhang() : time_object("time_pingzhang") {
    type = kind_code::time_pingzhang;
}

void time_pingzhang::change_state() {
    const int mode = gates_time_mode(*this);
    if (mode == 2) {
        go_away();
        return;
    }
    const bool blocks = mode == 1;
    // Only the `bumped` bit is touched, so other layer bits survive. The reveal state plays no
    // part here; it decides the visibility below.
    if (blocks)
        collision_layer |= player_layers::bumped;
    else
        collision_layer &= ~player_layers::bumped;
    const bool shown = blocks && chushi_ == 1;
    set_visible(shown);
    if (shown) anim_player->play("chuxian");
}

}  // namespace game
