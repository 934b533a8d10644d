/*
 * Builds the toast's parts in the constructor, fills in icon and count in ready() and starts the
 * one animation that carries it to its end. The animation works on `body`, not on the root, so the
 * place the caller gives the node is kept.
 */
#include "game/menus/dialogue/Icon_tishi_item.h"

#include "engine/anim/animation_player.h"
#include "engine/ui/label.h"
#include "game/menus/dialogue/dialogue_look.h"

namespace game {

namespace look = dialogue_look;
using engine::Vec2;

Icon_tishi_item::Icon_tishi_item() : Node2D(kind_name) {
    z_index = 100;
    body = add_new_child<engine::Node2D>("body");
    picture = look::placed(body->add_new_child<look::banshen_picture>("picture", "coin"),
                           {-44, -20, 40, 40});
    label = look::label(*body, "label", "", {2, -20, 120, 40}, 26);
    label->style.color = look::gold;
    animation = add_new_child<engine::AnimationPlayer>("animation");
    dialogue_look::add_fade_move_then_free(*this, *animation, "chuxian", "body", length_s, {0, 0},
                                           {0, -60}, 0.15, 0.35);
}

void Icon_tishi_item::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("icon", &icon);
    list.add("number", &number);
}

// `icon` and `number` are read only here, so they must be set before the node enters the tree.
void Icon_tishi_item::ready() {
    picture->texture = icon;
    label->text = "+" + std::to_string(number);
    animation->play("chuxian");
}

}  // namespace game
