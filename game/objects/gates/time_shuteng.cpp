/*
 * Lets the vines appear, wither or vanish by time mode and reveal state. Withering takes time, so
 * change_state() only starts it and the animation's end handler does the freeing.
 */
#include "game/objects/gates/time_shuteng.h"

#include "game/objects/gates/gates_common.h"
#include "game/state/kind_codes.h"

namespace game {

time_shuteng::time_shuteng() : time_object("time_shuteng") {
    type = kind_code::time_shuteng;
    reveal_record = RevealRecord::ZsZhoubian;
    add_to_group("zs_zhoubian");
    anim_player->add_animation("xiaoshi", 0.6);
    anim_player->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
}

void time_shuteng::change_state() {
    // Without this a second change during the 0.6 s would restart "xiaoshi" or cut it off.
    if (withering_) return;  // already on its way out
    const int mode = gates_time_mode(*this);
    if (mode == 2 || (mode == 1 && chushi_ == 0)) {
        go_away();
        return;
    }
    if (mode == 1) {
        withering_ = true;
        anim_player->play("xiaoshi");
        return;
    }
    set_visible(chushi_ == 1);
    if (chushi_ == 1) anim_player->play("chuxian");
}

void time_shuteng::_on_animation_finished(const std::string& name) {
    // The end of "chuxian" arrives here too and must not free the vines.
    if (name == "xiaoshi") go_away();
}

}  // namespace game
