// Shiye_Jiance: a sight zone. The player walking into it books the sweep of the
// zone's region (the player's shiye_id); the player starts that sweep when its
// step ends. Started by: the level map (kind "Shiye_Jiance", a grid kind, in any
// object layer). Writes: the player's shiye_id.
//
// What a caller must know:
// - The zone covers `size` cells (along x, along y) from its own cell towards
//   positive x and y; it watches the player's body only.
// - Its collision layer is what the sweep's detector takes, so it is one of the
//   detectors' layers; the zone itself is not monitorable, so nothing is
//   revealed by the zone standing over it.
// - A zone with no region layer of its number books nothing (named once).
// - A zone whose sweep has run stops monitoring (the sweep, and the level's
//   restore at every later start).
// - Zones, region layers and their mechanism layers are matched by the id each
//   carries (find_shiye_member); the place in the group is only a fallback for
//   members without one, and is checked.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/area.h"

namespace engine {
class SceneTree;
class CollisionShape2D;
}  // namespace engine

namespace game {

class App;

class Shiye_Jiance : public engine::Area2D {
public:
    static constexpr const char* kind_name = "Shiye_Jiance";
    static constexpr const char* group = "Shiye_ID";

    Shiye_Jiance();
    std::string kind() const override { return kind_name; }

    int id = 1;               // the zone's number
    engine::Cell size{1, 1};  // cells covered along x and y

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    engine::CollisionShape2D* shape = nullptr;

private:
    void _on_Shiye_Jiance_body_entered(engine::Node2D* body);
};

// The member of `group` for zone `id`: the first whose own `id` equals it; else,
// for members that carry no id (0), the one at place id - 1. Null (named once in
// the log, with `who` saying what looked) when there is none.
engine::Node* find_shiye_member(engine::SceneTree& tree, const std::string& group, int id,
                                const std::string& who);

// A cell or a 2D vector from a map property: a vector, a text "(1, 3)" or a
// class value {x, y}. False when it is none of these.
bool value_to_vec2(const engine::Value& v, engine::Vec2* out);

// The sweep detector's four corners about the sweep point for a facing text and
// the band (a, b); empty for an unknown facing.
std::vector<engine::Vec2> shiye_detector_polygon(const std::string& fangxiang, engine::Vec2 shiye);

// The map's kinds of sight zones and reveal sweeps: "Shiye_Jiance" (grid kind),
// "Tile_Shiye", "Shiye_script" and the scene "scenes/Shiye_Path".
void register_shiye(App& app);
// The same kinds on a bare tree (tests); grid kinds are the caller's.
void register_shiye_kinds(engine::SceneTree& tree);

}  // namespace game
