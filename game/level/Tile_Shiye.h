// Tile_Shiye: the region layer of a sight zone: the hidden cell codes of the
// region (the main layer's codes), its mechanism codes and the sweep's settings.
// Started by: the level map, as an object of kind "Tile_Shiye" at the level's
// origin in an object layer; its `tiles` and `tiles_jiguan` name the map's tile
// layers that hold its codes, which it takes over at its start-up. Launched by
// the player (start = true) when a step ends in its zone.
// Writes: nothing itself; its sweep point writes the level record.
//
// What a caller must know:
// - Joins group "Shiye"; its mechanism layer (child "tile_jiguan") joins
//   "Shiye_Jiguan". Both are code layers and never drawn.
// - Settings are checked at start-up: a bad one is named once and a safe value
//   is used (facing "UP", band (1, 3), no story).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/tilemap/tile_map.h"

namespace game {

class Tile_Shiye : public engine::TileMap {
public:
    static constexpr const char* kind_name = "Tile_Shiye";
    static constexpr const char* group = "Shiye";
    static constexpr const char* group_jiguan = "Shiye_Jiguan";

    Tile_Shiye();
    std::string kind() const override { return kind_name; }

    int id = 1;
    engine::Cell chushi;            // start cell of the flight
    engine::Cell end;               // end cell
    engine::Vec2 shiye{1, 3};       // band (a, b)
    std::string fangxiang = "UP";   // "UP", "DOWN", "LEFT", "RIGHT"
    double time = 1.0;              // seconds of the flight
    int story_id = 0;               // story started at the end (0 none)
    bool camera_end_story = false;  // the camera stays at camera_end_position
    engine::Vec2 camera_end_position;
    double camera_end_move_speed = 0.8;
    std::string tiles;         // map tile layer with the region's codes
    std::string tiles_jiguan;  // map tile layer with the region's mechanism codes

    engine::TileMap* tile_jiguan = nullptr;  // mechanism layer (group "Shiye_Jiguan")

    bool start() const { return false; }
    // Launches the sweep: the sweep point, a child of this layer.
    void set_start(bool on);

    void enter_tree() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void take_tiles();
    void check_settings();
    bool taken_ = false;
};

}  // namespace game
