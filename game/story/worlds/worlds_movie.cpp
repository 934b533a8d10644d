/*
 * Lets a cutscene drive nodes that the level owns: each actor is looked up by group when its cue
 * runs, so no pointer to it is kept between steps. The cues and the camera move share that lookup,
 * then suspend the calling coroutine until the raise or the move ends. When the actor or its
 * player child is absent, the step returns at once and the cutscene goes on.
 */
#include "game/story/worlds/worlds_movie.h"

#include "engine/anim/skeleton_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"

namespace game {

engine::Node2D* worlds_movie::actor(const std::string& group) {
    // The cast also gives null when the group's first member is not a Node2D; later members are
    // not tried.
    auto* n = tree() ? dynamic_cast<engine::Node2D*>(tree()->first_node_in_group(group)) : nullptr;
    if (!n)
        engine::log_once(engine::LogLevel::Warning, "story:actor:" + name() + ":" + group,
                         "story: " + label() + ": the level has no actor in group \"" + group +
                             "\"; its cues are passed over");
    return n;
}

engine::Task<void> worlds_movie::cue(const std::string& group, const std::string& anim) {
    engine::Node2D* a = actor(group);
    auto* player =
        a ? dynamic_cast<engine::AnimationPlayer*>(a->find_child("animation", false)) : nullptr;
    // Awaiting a raise that no animation will send would stall the cutscene, so the cue ends
    // before raised().
    if (!player) co_return;
    player->play(anim);
    co_await raised();  // the actor raises the running cutscene at the end
}

engine::Task<void> worlds_movie::cue_puppet(const std::string& group, const std::string& anim) {
    engine::Node2D* a = actor(group);
    auto* puppet =
        a ? dynamic_cast<engine::SkeletonPlayer*>(a->find_child("dragon", false)) : nullptr;
    if (!puppet) co_return;
    puppet->play(anim);
    co_await raised();
}

engine::Vec2 worlds_movie::on_level(const engine::Node2D& n) const {
    Guanqia_1* lv = level();
    // With an unscaled level at global (100, 0), a node at global (350, 40) gives (250, 40).
    // Without a level the global position is passed on as it is.
    return lv ? lv->to_local(n.global_position()) : n.global_position();
}

engine::Task<void> worlds_movie::camera_to_actor(const std::string& group, double seconds) {
    engine::Node2D* a = actor(group);
    if (!a) co_return;
    co_await camera_move(on_level(*a), seconds);
}

engine::Node* worlds_movie::add_to_running_scene(const std::string& path) {
    engine::SceneTree* t = tree();
    engine::Node* at = t ? t->current_scene() : nullptr;
    auto scene = t ? t->registry().instance(path) : nullptr;
    if (!scene || !at) {
        engine::log_once(
            engine::LogLevel::Warning, "story:scene:" + path,
            "story: " + label() + ": scene " + path + " does not load; it is left out");
        return nullptr;
    }
    return at->add_child(std::move(scene));
}

}  // namespace game
