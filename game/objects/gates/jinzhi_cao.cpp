/*
 * Builds the blocking grass from a diamond-shaped collision, a drawn picture with a texture sprite
 * under it, and one animation. The constructor makes all child nodes; ready() joins the group,
 * lets the story progress decide whether the grass stays, and only then passes the configured
 * picture on to the children. Code elsewhere plays "xiaoshi", and the handler connected in ready()
 * frees the node when it ends.
 */
#include "game/objects/gates/jinzhi_cao.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "engine/render/sprite.h"
#include "game/level/Player.h"
#include "game/level/xiushi/xiushi_drop.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Value;
using engine::Vec2;

jinzhi_cao::jinzhi_cao() : Area2D("jinzhi_cao") {
    collision_layer = player_layers::bumped;  // the ray meets it: the step is refused
    collision_mask = 0;                       // nothing reveals it: it stands from the start
    shape = add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}});
    picture = add_new_child<xiushi_picture>("Sprite");
    texture_sprite = picture->add_new_child<engine::Sprite>("texture");
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The grass bends down into the ground and fades.
    auto& gone = animation->add_animation("xiaoshi", xiaoshi_s);
    // Both tracks find their target by the child name "Sprite" given above, so name and paths must
    // change together.
    gone.add_value_track("Sprite:scale")
        .add_key(0.0, Value(Vec2{1, 1}))
        .add_key(xiaoshi_s, Value(Vec2{1.3, 0.05}));
    gone.add_value_track("Sprite:modulate:a").add_key(0.0, 1.0).add_key(xiaoshi_s, 0.0);
}

void jinzhi_cao::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("type", &type);
    list.add("texture", &texture);
    list.add("look", &look);
}

void jinzhi_cao::ready() {
    add_to_group(group);
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Progress 14 keeps the grass, 15 frees it; without PlayerShuju it stays. The early return
    // leaves the picture and the signal of a departing node alone.
    if (ps && ps->main_jindu >= gone_from_jindu) {
        queue_free();
        return;
    }
    picture->look = look;
    texture_sprite->texture = texture;
    texture_sprite->set_visible(!texture.empty());
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "xiaoshi") queue_free();
    });
}

}  // namespace game
