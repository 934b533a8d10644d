/*
 * Plays the one talk of the mouse and takes it out of the level afterwards. duihua opens the box,
 * stage 2 starts the fade "xiaoshi", and the end of that fade gives play back, counts the item,
 * records 2 and frees the node. The flag `leaving_` ties these steps together, so the ending runs
 * once.
 */
#include "game/objects/npc/npc_smalllaoshu.h"

#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/Quest.h"
#include "game/state/kind_codes.h"

namespace game {

npc_smalllaoshu::npc_smalllaoshu() : NpcBase("npc_smalllaoshu", kind_code::npc_smalllaoshu) {
    // The talk is still to come at stage 1; the closing box raises it to 2.
    jindu_ = 1;
    add_to_group("door_key");
    picture.look->scale = {0.6, 0.6};  // a mouse, not a person
    animation = add_new_child<engine::AnimationPlayer>("animation");
    add_fade(*animation, "chuxian", "look:modulate", 0.4, {1, 1, 1, 0}, {1, 1, 1, 1});
    add_fade(*animation, "xiaoshi", ".:modulate", 0.6, {1, 1, 1, 1}, {1, 1, 1, 0});
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    add_method("duihua", [this](const engine::Array&) { duihua(); });
}

void npc_smalllaoshu::appear() {
    picture.look->play("daiji", true);
    animation->play("chuxian");
}

void npc_smalllaoshu::record(int v) {
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    // The key is the mouse's position text, so its record is lost if it is moved before this call.
    if (level) level->door_key_group.set(level->node_position_text(*this), v);
}

void npc_smalllaoshu::reveal() {
    chushi_ = 1;
    show_chushi();
    record(1);
    revealed.emit();
}

void npc_smalllaoshu::duihua() {
    engine::SceneTree& t = *tree();
    hud_out(t, true);
    // With no box nothing would raise the stage, so it is raised here and the fade still frees the
    // player.
    if (!open_dialog_box(t, *this, dialog)) set_jindu(2);
}

void npc_smalllaoshu::set_jindu(int v) {
    jindu_ = v;
    // A second 2 during the fade would restart it; `leaving_` stops that.
    if (v == 2 && !leaving_ && is_inside_tree()) {
        leaving_ = true;
        animation->play("xiaoshi");
    }
}

void npc_smalllaoshu::_on_animation_finished(const std::string& name) {
    // "chuxian" reports here too and must not end the talk.
    if (name != "xiaoshi" || !leaving_) return;
    engine::SceneTree& t = *tree();
    give_play_back(t, {});
    if (auto* quest = t.singleton_as<Quest>("Quest")) quest->update_type_item(item_counted, 1);
    // Recorded before queue_free, while the node still has its place in the level.
    record(2);
    queue_free();
}

}  // namespace game
