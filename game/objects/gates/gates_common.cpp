/*
 * Gives the gate objects their message labels, their warnings, their walk-in areas and their way
 * to PlayerShuju. The lookups start from any node and allow for one outside a tree: the label then
 * lacks its level part, and the time mode is 0.
 */
#include "game/objects/gates/gates_common.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game {

std::string gates_label(const engine::Node& object) {
    std::string out = "level: ";
    if (engine::SceneTree* t = object.tree())
        if (Guanqia_1* level = Guanqia_1::running(*t))
            out += "Guanqia_" + std::to_string(level->id) + ": ";
    return out + "object \"" + object.name() + "\" (" + object.kind() + ")";
}

void gates_warn(const engine::Node& object, const std::string& what, const std::string& text) {
    const std::string label = gates_label(object);
    // The key leaves out `text`: a second problem under the same `what` is not logged, even if
    // worded differently. Objects with equal name and kind in one level share a key too.
    engine::log_once(engine::LogLevel::Warning, "gates:" + label + ":" + what, label + ": " + text);
}

void walked_into(engine::Area2D& area) {
    area.collision_layer = 0;
    area.collision_mask = player_layers::body;
    // A diamond 144 wide and 72 high around the area's origin. Every call adds another shape, so
    // call this once per area.
    area.add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -36}, {72, 0}, {0, 36}, {-72, 0}}});
}

PlayerShuju* gates_shuju(const engine::Node& from) {
    engine::SceneTree* t = from.tree();
    return t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

int gates_time_mode(const engine::Node& from) {
    PlayerShuju* ps = gates_shuju(from);
    return ps ? ps->mode_timehuisu_1() : 0;
}

}  // namespace game
