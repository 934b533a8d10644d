/*
 * Runs the cast as a chain in which the end of one clip starts the next: ready() plays "chuxian",
 * its end applies the power and plays the skeleton's "shifa", the completion of that plays
 * "xiaoshi", and the end of "xiaoshi" frees the node.
 */
#include "game/combat/shuling_shifa.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/Player.h"

namespace game {

shuling_shifa::shuling_shifa() : Node2D("shuling_shifa") {
    bones = add_new_child<engine::SkeletonPlayer>("bones");
    bones->add_animation("shifa", 1.0);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.4);
    animation->add_animation("xiaoshi", 0.4);
    animation->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
    bones->animation_completed.connect(life(), [this](const std::string& n) {
        if (n == "shifa") animation->play("xiaoshi");
    });
}

void shuling_shifa::ready() {
    animation->play("chuxian");
}

void shuling_shifa::_on_animation_finished(const std::string& name) {
    // The effect has to be a direct child of the player. Under another parent p is null: the chain
    // still runs and frees itself, but no power is given and let_go() is not called.
    auto* p = dynamic_cast<Player*>(parent());
    if (name == "chuxian") {
        // id is read here, not in ready(), so it must be set before "chuxian" ends.
        if (p) p->_choose_shuling_shuju(id);
        if (!bones->is_playing("shifa")) bones->play("shifa");
    } else if (name == "xiaoshi") {
        // control comes back only now, not when the power is applied
        if (p) p->let_go();
        queue_free();
    }
}

void shuling_shifa::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("id", &id);
}

void shuling_shifa::draw(engine::Canvas& canvas) const {
    // a ring of leaves stands for the skeleton
    canvas.draw_circle({0, -80}, 40, engine::Color{0.5f, 0.9f, 0.4f, 0.3f});
}

void register_shuling_shifa(engine::SceneRegistry& registry) {
    registry.register_scene(shuling_shifa::scene_path,
                            [] { return std::make_unique<shuling_shifa>(); });
}

}  // namespace game
