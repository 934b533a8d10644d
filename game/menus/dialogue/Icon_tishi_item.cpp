#include "game/menus/dialogue/Icon_tishi_item.h"

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "game/menus/dialogue/dialogue_look.h"
#include "game/state/scene_links.h"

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

void Icon_tishi_item::ready() {
    picture->texture = icon;
    label->text = "+" + std::to_string(number);
    animation->play("chuxian");
}

void add_item_toast(engine::Node2D& column, const std::string& icon, int number) {
    engine::SceneTree* t = column.tree();
    if (!t) return;
    auto toast = instance_scene(*t, Icon_tishi_item::scene_path);
    if (!toast) return;
    toast->set_property("icon", engine::Value(icon));
    toast->set_property("number", engine::Value(number));
    bool busy = false;
    for (engine::Node* n : column.children()) busy = busy || !n->is_queued_for_deletion();
    if (!busy) {
        column.add_child(std::move(toast));
        return;
    }
    column.tasks.start(
        [](engine::Node2D* col, std::unique_ptr<engine::Node> later) -> engine::Task<void> {
            co_await engine::wait_seconds(Icon_tishi_item::stagger_s);
            col->add_child(std::move(later));  // the task dies with the column
        }(&column, std::move(toast)),
        "Icon_tishi_item.later");
}

}  // namespace game
