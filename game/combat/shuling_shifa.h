// shuling_shifa: the tree spirit's cast effect. Added under the player by the
// HUD's tree-spirit button, which has taken one use and locked the player (2).
// When its appear animation ends the player gets the spirit's power; the cast
// skeleton's "shifa" leads to "xiaoshi", and only its end gives the player back.
// Started by: the HUD (scenes/effect/shuling_shifa, `id` set). Writes: through
// the player's _choose_shuling_shuju (health or mana); the player's state.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/core/node.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class shuling_shifa : public engine::Node2D {
public:
    static constexpr const char* kind_name = "shuling_shifa";
    static constexpr const char* scene_path = "scenes/effect/shuling_shifa";

    shuling_shifa();
    std::string kind() const override { return kind_name; }

    int id = 0;                                    // the tree spirit
    engine::SkeletonPlayer* bones = nullptr;       // "shifa"
    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "xiaoshi"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void _on_animation_finished(const std::string& name);
};

void register_shuling_shifa(engine::SceneRegistry& registry);

}  // namespace game
