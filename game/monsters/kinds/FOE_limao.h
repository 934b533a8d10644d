// FOE_limao: the wildcat. A monster that fakes death, counts the player's turns
// down and gets up again only while the player's body is outside its detection
// area; freed with the monster whose id is its child_id (the base's skill 2).
// Started by: the level map (kind "FOE_limao"). Writes: its own
// player_xiangjiao, state and stats.
#pragma once

#include <string>

#include "game/monsters/Monster.h"

namespace game {

class FOE_limao : public Monster {
public:
    static constexpr const char* kind_name = "FOE_limao";
    static constexpr const char* group = "FOE_limao";

    FOE_limao();
    std::string kind() const override { return kind_name; }

    int child_id = 0;  // the id of the monster that owns it
    engine::Area2D* jiance = nullptr;
    engine::CollisionShape2D* jiancequyu = nullptr;

    void bind_properties(engine::PropertyList& list) override;

private:
    void player_watch(bool inside);
};

}  // namespace game
