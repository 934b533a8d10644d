/*
 * Shows the altar by chushi with a looping idle and a drop into place, and opens the equip screen
 * when _ui_open() is called. The base ready() triggers the first showing through show_chushi(),
 * and later calls to _set_chushi() repeat it. Unlike its neighbours it has no fade animation.
 */
#include "game/objects/teleport/skill_jitan.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "game/level/Guanqia_1.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/objects/teleport/jitan_common.h"
#include "game/state/kind_codes.h"

namespace game {

skill_jitan::skill_jitan() : GridObject("skill_jitan") {
    type = kind_code::skill_jitan;
    reveal_record = RevealRecord::ZsZhoubian;
    skeleton = add_skeleton(*this, "altar");
    add_method("_set_chushi", [this](const engine::Array&) { _set_chushi(); });
    add_method("_ui_open", [this](const engine::Array&) { _ui_open(); });
}

void skill_jitan::ready() {
    add_to_group("zs_zhoubian");
    GridObject::ready();  // connects the reveal and shows it by chushi
}

void skill_jitan::_set_chushi() {
    skeleton->set_visible(chushi_ != 0);
    if (chushi_ == 0) return;
    skeleton->play("daiji", true);
    drop_ = drop_in(*this, *skeleton);
}

void skill_jitan::_ui_open() {
    engine::SceneTree* t = tree();
    if (!t) return;
    // The screen must exist before the level is pushed into the background, because that screen is
    // what undoes the changes below. On null, open_overlay() has already arranged the return of
    // control.
    if (!open_overlay(*this, object_label(*this, "tree-spirit altar"), ui_shuling_equip, this))
        return;
    play_once(*t, open_sound, 0);
    hud_out(*t, true);
    set_near_blur(*t, true);
    if (Guanqia_1* level = Guanqia_1::running(*t); level && level->ui_qianjing)
        level->ui_qianjing->set_visible(false);
}

void register_skill_jitan(engine::SceneRegistry& registry) {
    registry.register_kind(skill_jitan::kind_name, [] { return std::make_unique<skill_jitan>(); });
}

}  // namespace game
