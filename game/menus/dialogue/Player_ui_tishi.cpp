/*
 * Lays out panel, picture and text under one `body` node, which the animation moves and fades as a
 * whole, and copies the caller's text and picture in when it enters. The root's own position stays
 * free for the caller to set.
 */
#include "game/menus/dialogue/Player_ui_tishi.h"

#include "engine/anim/animation_player.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/menus/dialogue/dialogue_look.h"

namespace game {

namespace look = dialogue_look;
using engine::Vec2;

Player_ui_tishi::Player_ui_tishi() : Node2D(kind_name) {
    z_index = 100;
    body = add_new_child<engine::Node2D>("body");
    backing = look::panel(*body, "backing", {-120, -30, 240, 60});
    picture = look::placed(body->add_new_child<look::banshen_picture>("picture", "coin"),
                           {-110, -24, 48, 48});
    label = look::label(*body, "label", "", {-56, -30, 170, 60}, 22);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    dialogue_look::add_fade_move_then_free(*this, *animation, "chuxian", "body", length_s, {0, 20},
                                           {0, -30}, 0.2, 0.4);
}

void Player_ui_tishi::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("text", &text);
    list.add("texturepath", &texturepath);
}

// The two properties are read once, before the animation starts; setting them later does not
// change what is shown.
void Player_ui_tishi::ready() {
    label->text = text;
    picture->texture = texturepath;
    animation->play("chuxian");
}

}  // namespace game
