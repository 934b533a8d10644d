// Ground_caita_time: a timed floor piece, placed in the level map on a cell of a
// timed plate (or of the path elf). Its owner shows it while its floor is up and
// takes it away again; the piece only shows itself for its `chushi`.
// Started by: the level map (kind "Ground_caita_time", scene
// scenes/Ground/Ground_caita_time). Writes: `movie` of PlayerShuju and the
// player's state and camera when its "chuxian" ends (that gives control back).
//
// What a caller must know:
// - Owners find their pieces in node group "caita_time_dikuai" by `id` (their
//   screen_id), set `chushi` and call choose_state().
// - chushi 1 shows it and plays "chuxian"; 0 hides it; 2 plays "xiaoshi", at
//   whose end it hides.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"

namespace game {

class Ground_caita_time : public engine::Node2D {
public:
    static constexpr const char* kind_name = "Ground_caita_time";
    static constexpr const char* scene_path = "scenes/Ground/Ground_caita_time";
    static constexpr const char* group = "caita_time_dikuai";
    static constexpr double chuxian_s = 0.4;
    static constexpr double xiaoshi_s = 0.4;

    Ground_caita_time();
    std::string kind() const override { return kind_name; }

    int id = 0;      // screen_id of the plate it belongs to (exported)
    int chushi = 0;  // 0 hidden, 1 shown, 2 vanishing
    std::string texture = "sprite/screens/senlin/ground/ground_senlin_6.png";
    engine::AnimationPlayer* animation = nullptr;

    // Shows the piece for its chushi.
    void choose_state();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void _on_animation_finished(const std::string& name);
    void build_animations();
};

}  // namespace game
