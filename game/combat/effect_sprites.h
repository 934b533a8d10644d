// effect_sprites: the small effects that only play. buff_nengliup, the stat-rise
// sprite of a monster raised by a buff field; eff_hp_huifu, the heal effect of a
// monster, the player's tree spirit, the save point and pick-ups; shuibowen, the
// water ripple placed in level scenes.
// Started by: their creators (scenes/effect/<name>), the ripple by the level map.
// Writes: nothing.
//
// What a caller must know:
// - buff_nengliup plays from the frame it is given ("frame", "playing") and goes
//   when its animation ends; eff_hp_huifu plays at once and goes at its end. The
//   creator places them.
// - shuibowen plays "shuiwen" each time its timer fires (timer_s, repeating
//   unless one_shot), as long as its level lives.
#pragma once

#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "engine/core/task.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class buff_nengliup : public engine::AnimatedSprite {
public:
    static constexpr const char* kind_name = "buff_nengliup";
    static constexpr const char* scene_path = "scenes/effect/buff_nengliup";
    buff_nengliup();
    std::string kind() const override { return kind_name; }
    void draw(engine::Canvas& canvas) const override;
};

class eff_hp_huifu : public engine::Node2D {
public:
    static constexpr const char* kind_name = "eff_hp_huifu";
    static constexpr const char* scene_path = "scenes/effect/eff_hp_huifu";
    eff_hp_huifu();
    std::string kind() const override { return kind_name; }

    engine::AnimatedSprite* sprite = nullptr;

    void ready() override;
    void draw(engine::Canvas& canvas) const override;
};

class shuibowen : public engine::AnimationPlayer {
public:
    static constexpr const char* kind_name = "shuibowen";
    static constexpr const char* scene_path = "scenes/effect/shuibowen";
    shuibowen();
    std::string kind() const override { return kind_name; }

    double timer_s = 2.0;
    bool one_shot = false;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    engine::Task<void> ripple();
};

void register_effect_sprites(engine::SceneRegistry& registry);

}  // namespace game
