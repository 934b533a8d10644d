// yujing_gongjianshou: a warning tile, one cell of a skill-1 monster's or an
// archer statue's lane. The player's body entering it while the player is not
// idle announces a hit: shouji_cishu of PlayerShuju rises by one and the owner
// (the node two levels up: its range holder's parent) gets shoot and lianji; a
// monster owner also learns where the tile lies, to strike there.
// Started by: its owner, which lays it out and removes it. Writes: shouji_cishu.
#pragma once

#include <string>

#include "engine/physics/area.h"

namespace game {

class yujing_gongjianshou : public engine::Area2D {
public:
    static constexpr const char* kind_name = "yujing_gongjianshou";
    static constexpr const char* scene_path = "scenes/effect/yujing_gongjianshou";

    yujing_gongjianshou();
    std::string kind() const override { return kind_name; }

    engine::Node* owner_object() const;
    void draw(engine::Canvas& canvas) const override;

private:
    void _on_body_entered(engine::Node2D* body);
};

}  // namespace game
