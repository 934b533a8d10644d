// Ground_oneway: the one-way current (type 10). Walked onto: once the player's
// step onto it has ended, it pushes the player one cell on in its own direction
// with a forced slide, which ends like any step (onto another current, which
// pushes again; onto an empty cell, where the player falls).
// Started by: the level driver (main codes 14 to 17, and the restore of
// dikuai_oneway, which makes it rise again). Writes: `movie` of PlayerShuju and
// the player's `isdaiji` and facing.
//
// What a caller must know:
// - The builder calls choose_fangxiang(code) before it enters; the water-spirit
//   orb finds every current in node group "ground_oneway" and turns it with
//   choose_sprite(direction) after setting `fangxiang`.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "game/level/Ground/ground_piece.h"
#include "game/state/kind_codes.h"

namespace game {

class Ground_oneway : public GroundPiece<engine::Area2D> {
public:
    static constexpr const char* kind_name = "Ground_oneway";
    static constexpr const char* scene_path = "scenes/Ground/Ground_oneway";
    static constexpr const char* group = "ground_oneway";
    static constexpr int type = kind_code::Ground_oneway;
    static constexpr RiseRange rise_range{0.06, 0.2};

    Ground_oneway();
    std::string kind() const override { return kind_name; }

    int fangxiang = 0;          // direction of the push, 0 to 3
    std::string sprite_frames;  // frame set of the direction (choose_sprite)

    // 14 gives 0, 15 gives 1, 16 gives 2, 17 gives 3 (the main code it is built
    // from); other codes are logged and keep the direction.
    void choose_fangxiang(int code);
    // Takes the frame set of a direction.
    void choose_sprite(int direction);
    // The frame set of a direction: 0 shui_up, 1 shui_down, 2 shui_right, 3 shui_left.
    static std::string frames_of(int direction);

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void _on_body_entered(engine::Node2D* body);
};

}  // namespace game
