/*
 * Hands a buff value to monsters at the moment their area enters the field. That entry signal is
 * the one route by which buff_value reaches a monster here, so a new value does nothing for
 * monsters already inside until they enter again. Monitoring and the collision shape are two
 * separate switches, and both must be on for an entry to be seen.
 */
#include "game/combat/buff_monster_valueup.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/monsters/Monster.h"

namespace game {

buff_monster_valueup::buff_monster_valueup() : Area2D("buff_monster_valueup") {
    add_to_group(group);
    // On no layer itself: the field detects others but is not there to be detected.
    collision_layer = 0;
    collision_mask = player_layers::bumped;  // the monsters' own areas
    // one cell unless the map gives it another shape
    collision = add_new_child<engine::CollisionShape2D>(
        "collision", engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}});
    area_entered.connect(life(), [this](engine::Area2D* a) { _on_area_entered(a); });
    add_method("switch_on", [this](const engine::Array&) { switch_on(); });
    add_method("reset_buff", [this](const engine::Array&) { reset_buff(); });
}

void buff_monster_valueup::ready() {
    // a placed field waits for its story
    collision->set_disabled(true);
    set_monitoring(false);
}

void buff_monster_valueup::switch_on() {
    set_monitoring(true);
    collision->set_disabled(false);
}

// Monitoring is left as it is. The value is zeroed while the shape is off, so the entries that
// follow hand out 0.
void buff_monster_valueup::reset_buff() {
    collision->set_disabled(true);
    buff_value = 0.0;
    tasks.start(collision_back_later(), "buff_monster_valueup.reset");
}

engine::Task<void> buff_monster_valueup::collision_back_later() {
    // off for one fixed step, so that every monster in it enters again
    co_await engine::next_idle_frame();
    co_await engine::next_idle_frame();
    collision->set_disabled(false);
}

// Areas that are not monsters give null here and are ignored.
void buff_monster_valueup::_on_area_entered(engine::Area2D* area) {
    if (Monster* m = as_monster(area)) m->set_allbuff(buff_value);
}

void buff_monster_valueup::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("id", &id);
    list.add("buff_value", &buff_value);
}

void register_buff_field(engine::SceneRegistry& registry) {
    // The same class under two names: the kind for map objects, the path for code that instances
    // scenes.
    registry.register_kind(buff_monster_valueup::kind_name,
                           [] { return std::make_unique<buff_monster_valueup>(); });
    registry.register_scene("scenes/effect/buff_monster_valueup",
                            [] { return std::make_unique<buff_monster_valueup>(); });
}

}  // namespace game
