/*
 * Offers one option beside the inherited leave button, and either choice ends the whole
 * conversation. Each handler claims the choice through take_choice, opens the card or returns
 * control, and calls finish last.
 */
#include "game/menus/dialogue/UI_duihua_xuanxiang.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"

namespace game {

UI_duihua_xuanxiang::UI_duihua_xuanxiang() : xuanxiang_menu(kind_name) {
    btn_xuanxiang = add_option("btn_xuanxiang", "询问藏宝图");
    btn_xuanxiang->pressed.connect(life(), [this] { _on_btn_xuanxiang_pressed(); });
}

void UI_duihua_xuanxiang::set_up_for_id() {
    // Other ids leave the option row as it was built; nothing here hides it.
    if (id == 1) Xxiang_1->set_visible(true);
}

void UI_duihua_xuanxiang::give_back() {
    engine::SceneTree* t = tree();
    if (!t) return;
    give_play_back(*t, {});  // the talk's choice keeps the action flag as it is
}

void UI_duihua_xuanxiang::finish() {
    if (engine::Node* owner = parent()) owner->queue_free();
    queue_free();
}

void UI_duihua_xuanxiang::_on_btn_xuanxiang_pressed() {
    if (!take_choice()) return;
    // Control comes back here only if the card did not open; otherwise the player stays held.
    if (!open_screen(cangbaotu_scene, false)) give_back();
    finish();
}

void UI_duihua_xuanxiang::_on_btn_likai_pressed() {
    if (!take_choice()) return;
    give_back();
    finish();
}

}  // namespace game
