/*
 * Building blocks for the objects of this folder: child players for their look, overlays instanced
 * by path, and a deferred return of control. open_overlay() calls give_back_after_dispatch()
 * itself when the overlay cannot be made, so a caller only has to stop on null. The remaining
 * helpers animate the look, bind a vector property and word the log messages.
 */
#include "game/objects/teleport/jitan_common.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/play_hold.h"
#include "game/objects/object_model.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {
constexpr double chuxian_s = 0.5;
}

engine::AnimationPlayer* add_chuxian(GridObject& obj) {
    auto* anim = obj.add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    // Alpha runs from 0 at the start to 1 at 0.5 s, so each replay begins fully transparent.
    anim->add_animation("chuxian", chuxian_s)
        .add_value_track(":modulate:a")
        .add_key(0.0, 0.0)
        .add_key(chuxian_s, 1.0);
    obj.anim_player = anim;
    return anim;
}

engine::SkeletonPlayer* add_skeleton(GridObject& obj, const std::string& figure) {
    auto* skeleton = obj.add_new_child<engine::SkeletonPlayer>("SkeletonPlayer");
    skeleton->figure = figure;
    skeleton->add_animation("daiji", 2.0);
    skeleton->set_visible(false);
    return skeleton;
}

engine::Node* open_overlay(engine::Node& who_node, const std::string& who, const std::string& path,
                           engine::Node* parent, const std::function<void(engine::Node&)>& setup) {
    engine::SceneTree* t = who_node.tree();
    if (!t) return nullptr;
    auto overlay = t->registry().has_scene(path) ? t->registry().instance(path) : nullptr;
    if (!overlay) {
        // The key holds the path and not the object: two altars lacking the same overlay give one
        // warning, two different paths give two.
        engine::log_once(
            engine::LogLevel::Warning, "jitan_overlay:" + path,
            who + ": overlay \"" + path + "\" is not built yet; control goes back to the player");
        give_back_after_dispatch(who_node);
        return nullptr;
    }
    // Runs before the overlay joins the tree, so its values are already set when it is added.
    if (setup) setup(*overlay);
    if (parent) return parent->add_child(std::move(overlay));
    return add_to_running_scene(*t, std::move(overlay));
}

void give_back_after_dispatch(engine::Node& owner) {
    engine::SceneTree* t = owner.tree();
    if (!t) return;
    t->call_deferred(&owner, [t] { give_play_back(*t, {.action_on = true, .hud_back = false}); });
}

std::shared_ptr<engine::Tween> drop_in(engine::Node& owner, engine::Node2D& look, double height_px,
                                       double duration_s) {
    const engine::Vec2 place{0, 0};
    // Moves the child's local position, so the object itself stays on its cell. With a height of
    // 100 the look starts at (0, -100) and lands on (0, 0); a repeat call starts again from the
    // top.
    look.position = place + engine::Vec2{0, -height_px};
    auto tw = engine::create_tween(&owner);
    tw->tween_property(&look, "position", engine::Value(place), duration_s)
        .set_trans(engine::Trans::Linear);
    return tw;
}

// Both accessors keep the raw pointer, so v must live as long as the list is used.
void add_vec2_property(engine::PropertyList& list, const std::string& name, engine::Vec2* v) {
    list.add(
        name, [v] { return engine::Value(*v); },
        [v](const engine::Value& in) { return value_to_vec2(in, v); });
}

std::string object_label(const engine::Node& n, const std::string& what) {
    engine::SceneTree* t = n.tree();
    // Without a tree the level is reported as 0.
    const int lv = t ? running_scene_id(*t) : 0;
    return "level: Guanqia_" + std::to_string(lv) + ": " + what + " \"" + n.name() + "\"";
}

}  // namespace game
