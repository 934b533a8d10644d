// Ground_move: the floating stone (type 8). Bumped, never walked onto: the player
// boards it with a forced step, and it carries the player cell by cell in the
// player's facing until the cell ahead is floor (main code 3 or 11), then sets the
// player down there. It never returns; it waits where it stopped.
// Started by: the level driver (main code 13, and the restore of fushi_dictionary).
// Writes: `fushi_dictionary` of the level driver (its key -> its position), the
// stop flag `movie` of PlayerShuju, the player's position and state while riding
// (and its landing as the cell a later fall comes back to), and its marker under
// `minimap_jiguan`.
//
// What a caller must know:
// - Built with chushi 1 it rises from twice tile_high below (0.05 to 0.2 s); only
//   then does it watch for the player, record itself and show its marker.
// - Its key in fushi_dictionary is its own ("fushi_<n>", the lowest n free), so a
//   restored stone records itself afresh under a key of its own.
// - The set-down is not a step: no world tick, no rewind step, no fall or
//   exploration test. The player's `ismoving` holds while it runs, so floors at
//   the landing cell wait for it to end.
// - A lane must end at floor inside the level's used cells (check_fushi_lanes
//   names the lanes that do not). At run time a stone never leaves the used area:
//   with no floor ahead it does not set off (the player steps back off it); when
//   the floor ahead goes away mid-ride it turns back once, then stops in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "game/level/Ground/ground_piece.h"
#include "game/state/kind_codes.h"

namespace engine {
class TileMap;
}

namespace game {

class Guanqia_1;

class Ground_move : public GroundPiece<engine::Area2D> {
public:
    static constexpr const char* kind_name = "Ground_move";
    static constexpr const char* scene_path = "scenes/Ground/Ground_move";
    static constexpr const char* marker_scene = "scenes/smallmap/smallmap_fushi";
    static constexpr int type = kind_code::Ground_move;
    static constexpr RiseRange rise_range{0.05, 0.2};

    Ground_move();
    std::string kind() const override { return kind_name; }

    int state = 0;      // 0 waiting, 1 carrying
    int fangxiang = 0;  // direction of the ride (LEFT)
    bool move = false;  // the player has stepped on and a ride is due

    // Its key in the driver's fushi_dictionary (empty until it has recorded itself).
    const std::string& fushi_key() const { return key_; }
    // Its marker on the minimap, or null.
    engine::Node2D* marker() const { return marker_.get(); }

    void ready() override;
    void process(double delta_s) override;  // the ride's every-frame work
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void _on_body_entered(engine::Node2D* body);
    void _on_rise_finished();
    // One move in direction d: carry on, or set the player down.
    void one_move(int d);
    // The end of a move of the stone or of the set-down.
    void _on_move_finished();

private:
    void record_position();
    void find_marker();
    void place_marker();
    void reveal_around(engine::Cell c, int d);
    void end_ride_in_place();
    void give_player_back();
    // The player on the stone's cell centre, the marker on the stone.
    void hold_player();
    engine::Vec2 level_position() const;
    engine::Cell cell() const;

    std::string key_;
    engine::NodeRef<engine::Node2D> marker_;
    std::shared_ptr<engine::Tween> move_tween_;
    bool moved_ = false;   // this ride has carried the player at least one cell
    bool turned_ = false;  // this ride has turned back once
    // the main layer's used cells as the ride began: the ride stays inside them
    engine::Cell used_lo_, used_hi_;
    bool used_empty_ = true;
};

// Main codes a ride stops before: floor now (3, 11) or floor once revealed (the
// stone's window reveals three cells ahead, so hidden floor is built before the
// stone reaches it).
bool fushi_stops_before(int main_code);

// Checks every floating stone of a level's layers as the level starts: each lane a
// player can ride (boarded from a floor cell next to the stone, and again from
// where each ride sets it down) must reach floor before the edge of the main
// layer's used cells. `plate_layer` cells count as floor (plates lay it). One
// message per bad lane, naming the level (`label`), the stone's cell, the
// direction and the edge cell; empty when all is well.
std::vector<std::string> check_fushi_lanes(const engine::TileMap& tilemap,
                                           const engine::TileMap* tilemap_teshu,
                                           const engine::TileMap* tilemap_caita,
                                           const std::string& label);
// The same for a running level's layers; call it at the level start and log the
// messages (they are returned, not logged).
std::vector<std::string> check_fushi_lanes(const Guanqia_1& level);

}  // namespace game
