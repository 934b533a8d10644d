// FOE_chuanshanjia: the pangolin. A monster that curls up while the player's
// body is in its detection area: normal hits then do it no harm (the guard of
// the monster base), the light ball still does.
// Started by: the level map (kind "FOE_chuanshanjia"). Writes: its own
// wudi_normal and state.
#pragma once

#include <string>

#include "game/monsters/Monster.h"

namespace game {

class FOE_chuanshanjia : public Monster {
public:
    static constexpr const char* kind_name = "FOE_chuanshanjia";

    FOE_chuanshanjia();
    std::string kind() const override { return kind_name; }

    engine::Area2D* jiance = nullptr;  // detection area: the cells around it

protected:
    void _on_sprite_bones_completed(const std::string& name) override;
};

}  // namespace game
