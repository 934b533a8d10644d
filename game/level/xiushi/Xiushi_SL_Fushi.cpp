#include "game/level/xiushi/Xiushi_SL_Fushi.h"


#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/objects/object_model.h"

namespace game {

Xiushi_SL_Fushi::Xiushi_SL_Fushi(std::string kind, bool tint_children)
    : Area2D(kind), kind_(std::move(kind)), tint_children_(tint_children) {
    collision_layer = 0;
    collision_mask = player_layers::jiance_xiushiwu;
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}});
    picture = add_new_child<xiushi_picture>("Sprite");
    anim_player = picture->add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->root_node = "../..";  // the decoration
}

void Xiushi_SL_Fushi::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("id", &id);
    list.add("tint", &tint);
    list.add("look", &look);
    bind_chushi(list, *this);
}

void Xiushi_SL_Fushi::ready() {
    add_to_group("zs_zhoubian");
    picture->look = look;
    (tint_children_ ? picture->modulate : picture->self_modulate) = tint;
    // Stand-ins for the scene's own animations: the appear brings the white in.
    const char* tint_track = tint_children_ ? "Sprite:modulate" : "Sprite:self_modulate";
    if (!anim_player->has_animation("chuxian"))
        anim_player->add_animation("chuxian", 0.6)
            .add_value_track(tint_track)
            .add_key(0.0, tint)
            .add_key(0.6, engine::Color{1, 1, 1, 1});
    if (!anim_player->has_animation("normal11"))
        anim_player->add_animation("normal11", 2.0, true)
            .add_value_track("Sprite:position")
            .add_key(0.0, engine::Vec2{0, 0})
            .add_key(1.0, engine::Vec2{0, -4})
            .add_key(2.0, engine::Vec2{0, 0});
    anim_player->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "chuxian") anim_player->play("normal11");
    });
    area_entered.connect(life(), [this](engine::Area2D* other) { _on_area_entered(other); });
    show_chushi();
}

void Xiushi_SL_Fushi::set_chushi(int v) {
    chushi_ = v;
    if (is_ready()) show_chushi();
}

void Xiushi_SL_Fushi::set_white() {
    (tint_children_ ? picture->modulate : picture->self_modulate) = engine::Color{1, 1, 1, 1};
}

void Xiushi_SL_Fushi::show_chushi() {
    if (chushi_ != 1) return;  // hidden: the level's tint stays
    set_white();
    anim_player->play("normal11");
}

void Xiushi_SL_Fushi::_on_area_entered(engine::Area2D* /*other*/) {
    if (chushi_ != 0) return;
    chushi_ = 1;
    if (engine::SceneTree* t = tree()) {
        if (Guanqia_1* level = Guanqia_1::running(*t)) {
            level->append_position_once(level->zs_zhoubian_array, *this);
        }
    }
    anim_player->play("chuxian");
}

}  // namespace game
