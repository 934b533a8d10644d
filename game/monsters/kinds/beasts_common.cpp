/*
 * Turns grid directions a quarter clockwise, binds placed points as map properties and builds a
 * diamond-shaped area that reports the player's body coming and going through one callback.
 */
#include "game/monsters/kinds/beasts_common.h"

#include <memory>
#include <utility>

#include "game/level/Player.h"
#include "game/level/Shiye_Jiance.h"

namespace game {

int clockwise_turn(int d) {
    switch (d) {
        case Player::LEFT:
            return Player::UP;
        case Player::UP:
            return Player::RIGHT;
        case Player::RIGHT:
            return Player::DOWN;
        case Player::DOWN:
            return Player::LEFT;
        default:
            return d;
    }
}

// Both lambdas keep the bare pointer, so the point must live at least as long as the list that
// holds them.
void add_map_point(engine::PropertyList& list, const char* name, engine::Vec2* point) {
    list.add(
        name, [point] { return engine::Value(*point); },
        [point](const engine::Value& v) { return value_to_vec2(v, point); });
}

engine::Area2D* add_player_watch(engine::Node& owner, const char* name, double cells_across,
                                 std::function<void(bool inside)> changed) {
    auto* area = owner.add_new_child<engine::Area2D>(name);
    area->collision_layer = 0;
    area->collision_mask = player_layers::body;
    // a cell is 170 x 85 px on screen; keep a little inside the outer cells
    const double half_w = 85.0 * cells_across - 10, half_h = 42.5 * cells_across - 5;
    // For 3 cells across, half_w is 245 and half_h 122.5: 10 px short of the outer corners
    // sideways and 5 px short up and down.
    area->add_new_child<engine::CollisionShape2D>(
        "shape", engine::ConvexPolygonShape{{{-half_w, 0}, {0, -half_h}, {half_w, 0}, {0, half_h}}});
    // Enter and leave share one callable, so state kept inside it is the same for both.
    auto cb = std::make_shared<std::function<void(bool)>>(std::move(changed));
    area->body_entered.connect(area->life(), [cb](engine::Node2D* body) {
        if (dynamic_cast<Player*>(body)) (*cb)(true);
    });
    area->body_exited.connect(area->life(), [cb](engine::Node2D* body) {
        if (dynamic_cast<Player*>(body)) (*cb)(false);
    });
    return area;
}

}  // namespace game
