#include "game/monsters/kinds/yujing_gongjianshou.h"

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Player.h"
#include "game/monsters/Monster.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {
// a little inside the cell, so a neighbour's body never brushes it
const std::vector<engine::Vec2> diamond = {{-70, 0}, {0, -35}, {70, 0}, {0, 35}};
}  // namespace

yujing_gongjianshou::yujing_gongjianshou() : engine::Area2D("yujing_gongjianshou") {
    collision_layer = 0;
    collision_mask = player_layers::body;
    add_new_child<engine::CollisionShape2D>("shape", engine::ConvexPolygonShape{diamond});
    body_entered.connect(life(), [this](engine::Node2D* body) { _on_body_entered(body); });
}

engine::Node* yujing_gongjianshou::owner_object() const {
    return parent() ? parent()->parent() : nullptr;
}

void yujing_gongjianshou::_on_body_entered(engine::Node2D* body) {
    auto* p = dynamic_cast<Player*>(body);
    // an idle player that a turned lane comes to cover books nothing
    if (!p || p->state == Player::DAIJI || !tree()) return;
    engine::Node* owner = owner_object();
    if (!owner) return;
    if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju"))
        hit_exchange::hit_announced(*ps);
    owner->set_property("shoot", engine::Value(true));
    owner->set_property("lianji", engine::Value(true));
    // a monster's strike goes where it warned, not only to the cell ahead
    if (auto* m = dynamic_cast<Monster*>(owner)) {
        const auto* holder = dynamic_cast<const engine::Node2D*>(parent());
        m->warned_at = (holder ? holder->position : engine::Vec2{}) + position;
    }
}

void yujing_gongjianshou::draw(engine::Canvas& canvas) const {
    canvas.draw_polygon(diamond, engine::Color{0.9f, 0.2f, 0.15f, 0.35f});
}

}  // namespace game
