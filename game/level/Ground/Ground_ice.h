// Ground_ice: the ice floor (type 25). Walked onto: once the player's step onto it
// has ended, the player tries to go on in the direction it came, exactly as if
// that direction were pressed: an object ahead is bumped, a walkable cell is slid
// onto, a refused one leaves the player idle on the ice.
// Started by: the level driver (main code 19, and the restore of dikuai_ice).
// Writes: `movie` of PlayerShuju and the player's `isdaiji`.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "game/level/Ground/ground_piece.h"
#include "game/state/kind_codes.h"

namespace game {

class Ground_ice : public GroundPiece<engine::Area2D> {
public:
    static constexpr const char* kind_name = "Ground_ice";
    static constexpr const char* scene_path = "scenes/Ground/Ground_ice";
    static constexpr int type = kind_code::Ground_ice;
    static constexpr RiseRange rise_range{0.08, 0.2};

    Ground_ice();
    std::string kind() const override { return kind_name; }

    int fangxiang = 0;  // direction of the slide, taken from the player

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void _on_body_entered(engine::Node2D* body);
};

}  // namespace game
