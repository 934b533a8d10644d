/*
 * Moves the HUD out of the way and back through one helper, play, whose backwards flag picks the
 * direction of both animations. It waits for neither, so hud_out and hud_back can return while the
 * animations still run.
 */
#include "game/level/hud_out.h"

#include "engine/anim/animation_player.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/state/scene_links.h"

namespace game {

namespace {
// Absent pieces (no HUD on a test tree, no level on the title) are skipped.
void play(engine::SceneTree& t, bool with_minimap, bool backwards) {
    // The cast gives null both for a missing node and for one of another type, and either is
    // skipped.
    if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(hud_node(t, "animation"))) {
        if (backwards)
            anim->play_backwards("ui_xiaoshi");
        else
            anim->play("ui_xiaoshi");
    }
    // backwards doubles as visible: hud_out passes false and hides the controls, hud_back passes
    // true and shows them.
    set_direction_controls_visible(t, backwards);
    if (!with_minimap) return;
    if (Guanqia_1* level = Guanqia_1::running(t); level && level->minimap_anim) {
        if (backwards)
            level->minimap_anim->play_backwards("xiaoshi");
        else
            level->minimap_anim->play("xiaoshi");
    }
}
}  // namespace

void hud_out(engine::SceneTree& tree, bool with_minimap) { play(tree, with_minimap, false); }
void hud_back(engine::SceneTree& tree, bool with_minimap) { play(tree, with_minimap, true); }

void set_direction_controls_visible(engine::SceneTree& t, bool visible) {
    Guanqia_1* level = Guanqia_1::running(t);
    Player* p = level ? level->player.get() : nullptr;
    if (p && p->ctl_move_anjian) p->ctl_move_anjian->set_visible(visible);
}

}  // namespace game
