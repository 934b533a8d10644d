/*
 * Gives a title menu row its keyboard side: focus unfolds a gold frame and moves the shared
 * butterfly, and the confirm action is passed on as the confirmed signal, which the title screen
 * connects to its handlers.
 */
#include "game/menus/screens/denglu_tag.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/panel.h"
#include "game/ui/screen_kit.h"

namespace game {

denglu_tag::denglu_tag(std::string name, int id) : Control(std::move(name)), id(id) {
    focus_mode = engine::FocusMode::All;
    mouse_filter = engine::MouseFilter::Ignore;  // the pointer goes to the button beneath
    auto* glow = add_new_child<engine::Panel>("mark");
    glow->style.fill = engine::Color{1.0f, 0.82f, 0.35f, 0.22f};
    glow->style.border = screens::kGold;
    glow->style.border_px = 2;
    glow->style.corner_radius_px = 10;
    glow->mouse_filter = engine::MouseFilter::Ignore;
    glow->pivot_centered = false;  // unfolds from the left, towards the text
    mark = glow;
    mark->set_visible(false);
    // Matches the first key of "chuxian", so the mark does not flash at full width when shown.
    mark->scale = {0, 1};
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& a = animation->add_animation("chuxian", 0.2);
    a.add_value_track("mark:scale")
        .add_key(0.0, engine::Vec2{0, 1})
        .add_key(0.2, engine::Vec2{1, 1});
}

void denglu_tag::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

bool denglu_tag::gui_event(const engine::InputEvent& ev) {
    if (ev.type != engine::InputEvent::Type::Action || ev.action != "ui_queren") return false;
    // Press and release are both consumed, but only the press emits, so one keystroke confirms
    // once.
    if (ev.pressed) confirmed.emit();
    return true;
}

void denglu_tag::focus_changed(bool focused) {
    if (focused) {
        // Copied at each focus because the title sets the entry's size after construction.
        mark->size = size;
        mark->set_visible(true);
        animation->play("chuxian");
        // Without a tree, a scene or the butterfly, the mark still shows and only the move is
        // skipped.
        if (engine::Node* scene = tree() ? tree()->current_scene() : nullptr)
            if (auto* hudie = dynamic_cast<engine::Node2D*>(scene->find_child("icon_hudie")))
                hudie->position = hudie_position(id);
    } else {
        mark->set_visible(false);
        mark->scale = {0, 1};
        animation->stop();
    }
}

}  // namespace game
