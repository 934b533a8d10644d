/*
 * Runs a mechanism that breaks the statues of a level. Setting kaiqi to 1 turns detection off and
 * starts a task that pans the camera here and plays "cuihui"; the end of that animation, not the
 * task, then breaks the statues. chushi decides what is shown, and takes effect when show_chushi
 * is called.
 */
#include "game/combat/jiguan_FOE_cuihui.h"

#include "engine/core/scene_tree.h"
#include "game/combat/bind_int.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/objects/doors/door_records.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;

jiguan_FOE_cuihui::jiguan_FOE_cuihui() : GridObject("jiguan_FOE_cuihui") {
    type = kind_code::jiguan_FOE_cuihui;
    picture_1 = add_new_child<engine::Sprite>("picture_1");
    picture_1->texture = "sprite/jiguan/jiguan_FOE_cuihui_1.png";
    picture_2 = add_new_child<engine::Sprite>("picture_2");
    picture_2->texture = "sprite/jiguan/jiguan_FOE_cuihui_2.png";
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.3);
    animation->add_animation("normal", 1.0, true);
    animation->add_animation("cuihui", 0.5);
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        // "cuihui" is also played by show_chushi for chushi 2, so the statues break at its end
        // only if kaiqi_ is 1.
        if (n == "chuxian") {
            animation->play("normal");
        } else if (n == "cuihui" && kaiqi_ == 1) {
            make_FOE_cuihui();
        }
    });
}

// 0 hides both pictures; 1 plays the appearance, which runs on into "normal"; 2 plays the
// breaking.
void jiguan_FOE_cuihui::show_chushi() {
    picture_1->set_visible(chushi_ != 0);
    picture_2->set_visible(chushi_ != 0);
    if (chushi_ == 1) animation->play("chuxian");
    if (chushi_ == 2) animation->play("cuihui");
}

void jiguan_FOE_cuihui::set_kaiqi(int v) {
    kaiqi_ = v;
    // Before the node is ready the value is just stored, so a 1 set that early starts no camera
    // pan.
    if (v != 1 || !is_ready()) return;
    set_monitoring(false);
    tasks.start(break_statues(), "jiguan_FOE_cuihui.hit");
}

engine::Task<void> jiguan_FOE_cuihui::break_statues() {
    // Awaited, so the breaking starts when the pan is done.
    co_await pan_camera(*this, global_position(), pan_s);
    animation->play("cuihui");
}

void jiguan_FOE_cuihui::make_FOE_cuihui() {
    engine::SceneTree* t = tree();
    if (!t) return;
    Player* p = nullptr;
    // With no level running p stays null: the statues still break and the camera is left alone.
    if (Guanqia_1* lv = Guanqia_1::running(*t)) p = lv->player.get();
    // in group order: the camera ends on the last statue
    t->call_group("FOE_body", [p](engine::Node& n) {
        if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(n.find_child("anim_player", false)))
            anim->play("cuihui");
        auto* statue = dynamic_cast<engine::Node2D*>(&n);
        if (p && p->camera && statue) p->camera->set_global_position(statue->global_position());
    });
}

void jiguan_FOE_cuihui::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    // from outside it only stores the value
    list.add("chushi", &chushi_);
    // Bound through the setter, so writing 1 from outside starts the whole sequence.
    bind_int(
        list, "kaiqi", [this] { return kaiqi_; }, [this](int v) { set_kaiqi(v); });
}

}  // namespace game
