// buff_monster_valueup: the monster buff field. A placed area that does nothing
// until a story switches it on; then every monster that enters it gets the
// field's buff_value as its allbuff (its setter raises or restores attack and
// defence).
// Started by: the level map (kind buff_monster_valueup, group "buff_mvalueup";
// `id` and `buff_value` per field). Writes: allbuff of the monsters in it.
//
// What a caller must know:
// - switch_on(): detection and collision on, so the monsters standing in it are
//   raised at the next fixed step. reset_buff(): collision off, buff_value 0,
//   collision on a step later, so the monsters in it enter again and get their
//   stats back. Story elves may also drive `monitoring`, `buff_value` and the
//   shape `collision` by name.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class buff_monster_valueup : public engine::Area2D {
public:
    static constexpr const char* kind_name = "buff_monster_valueup";
    static constexpr const char* group = "buff_mvalueup";

    buff_monster_valueup();
    std::string kind() const override { return kind_name; }

    int id = 0;
    double buff_value = 0.0;
    engine::CollisionShape2D* collision = nullptr;

    void switch_on();
    void reset_buff();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void _on_area_entered(engine::Area2D* area);
    engine::Task<void> collision_back_later();
};

void register_buff_field(engine::SceneRegistry& registry);

}  // namespace game
