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
    toast_root->modulate.a = 0.0f;
    auto* panel = look::panel(*toast_root, "panel", {860, 96, 390, 76});
    panel->style.border = look::gold;
    look::placed(panel->add_new_child<HudIcon>("icon", "star"), {14, 14, 48, 48});
    look::label(*panel, "title", "达成成就", {74, 6, 300, 28}, 18)->style.color = look::gold;
    label = look::label(*panel, "label", "", {74, 32, 306, 38}, 24);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& a = animation->add_animation("chuxian", length_s);
    a.add_value_track("toast_root:position").add_key(0.0, Vec2{60, 0}).add_key(0.3, Vec2{0, 0});
    a.add_value_track("toast_root:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0)
        .add_key(length_s - 0.4, 1.0)
        .add_key(length_s, 0.0);
    animation->animation_finished.connect(life(), [this](const std::string&) { queue_free(); });
}

void Tishi_archive::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("wenzi", &wenzi);
}

void Tishi_archive::ready() {
    label->text = wenzi;
    animation->play("chuxian");
}

}  // namespace game
