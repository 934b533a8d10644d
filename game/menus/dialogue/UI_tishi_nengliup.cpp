/*
 * Shows a small glyph that rises, fades within a second and then frees its node. The constructor
 * builds the icon and the animation; ready chooses the glyph from `type`, which must therefore be
 * set before the node enters the tree.
 */
#include "game/menus/dialogue/UI_tishi_nengliup.h"

#include "engine/anim/animation_player.h"
#include "game/level/main_ui.h"
#include "game/menus/dialogue/dialogue_look.h"

namespace game {

using engine::Vec2;

UI_tishi_nengliup::UI_tishi_nengliup() : Node2D(kind_name) {
    z_index = 100;  // above the figures of the level
    icon = dialogue_look::placed(add_new_child<HudIcon>("icon", "star"), {-26, -190, 52, 52});
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Rises 70 px, from y -170 to -240, opaque from 0.15 to 0.65 s. The position track replaces
    // the place given to the icon above.
    dialogue_look::add_fade_move_then_free(*this, *animation, "chuxian", "icon", 1.0, {-26, -170},
                                           {-26, -240}, 0.15, 0.35);
}

void UI_tishi_nengliup::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("type", &type);
}

void UI_tishi_nengliup::ready() {
    switch (type) {
        case 1:
            icon->icon = "sword", icon->texture = gongji_png;
            break;
        case 2:
            icon->icon = "shield", icon->texture = fangyu_png;
            break;
        case 3:
            icon->icon = "heart", icon->texture = hpmax_png;
            break;
        default:
            break;  // the scene's own picture
    }
    animation->play("chuxian");
}

}  // namespace game
