/*
 * Puts the achievement toast on a high canvas layer and animates `toast_root`, the one control
 * that holds panel, icon and texts, so they slide and fade together. The caller sets `wenzi`, adds
 * the node, and ready() does the rest.
 */
#include "game/menus/dialogue/Tishi_archive.h"

#include "engine/anim/animation_player.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/main_ui.h"
#include "game/menus/dialogue/dialogue_look.h"

namespace game {

namespace look = dialogue_look;
using engine::Vec2;

Tishi_archive::Tishi_archive() : CanvasLayer(kind_name) {
    layer = 110;
    add_to_group("Tishi_archive");
    toast_root = look::placed(add_new_child<engine::Control>("toast_root"), {0, 0, 1280, 720});
    toast_root->mouse_filter = engine::MouseFilter::Ignore;
    // Starts transparent, so nothing shows at full strength before "chuxian" takes over the alpha.
    toast_root->modulate.a = 0.0f;
    auto* panel = look::panel(*toast_root, "panel", {860, 96, 390, 76});
    panel->style.border = look::gold;
    look::placed(panel->add_new_child<HudIcon>("icon", "star"), {14, 14, 48, 48});
    look::label(*panel, "title", "达成成就", {74, 6, 300, 28}, 18)->style.color = look::gold;
    label = look::label(*panel, "label", "", {74, 32, 306, 38}, 24);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    dialogue_look::add_fade_move_then_free(*this, *animation, "chuxian", "toast_root", length_s,
                                           {60, 0}, {0, 0}, 0.3, 0.4);
}

void Tishi_archive::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("wenzi", &wenzi);
}

// The text must be in `wenzi` by now; it is not read again.
void Tishi_archive::ready() {
    label->text = wenzi;
    animation->play("chuxian");
}

}  // namespace game
