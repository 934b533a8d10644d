// Shiye_script: the sweep point of one reveal sweep (scene scenes/Shiye_Path).
// It carries the player's camera from the region's start cell to its end cell,
// reveals and builds the band of cells around itself every frame on the way,
// and frees itself at the end.
// Started by: a region layer's launch (Tile_Shiye::set_start), or the first-sight
// placeholder tansuo_xiuxiqu (chushi_tansuo true). Writes: `shiye_id` of the
// level record (zone numbers whose sweep ran), the player's shiye_id and state.
//
// What a caller must know:
// - Set the members before adding it to the tree; the sweep starts at ready().
// - The player stays locked (state 2) from the launch to the end; the end gives
//   state 0 back, starts the story, or (first-sight) shows the level title and
//   starts the control timer, which gives control back.
// - Cells are read from the region layer of zone `id` and its mechanism layer,
//   built by the level driver's builders; a cell several frames cover is built
//   once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"

namespace engine {
class Area2D;
class CollisionShape2D;
}  // namespace engine

namespace game {

class Guanqia_1;
class Player;
class Tile_Shiye;

class Shiye_script : public engine::Node2D {
public:
    static constexpr const char* kind_name = "Shiye_script";
    static constexpr const char* scene_path = "scenes/Shiye_Path";

    Shiye_script();
    std::string kind() const override { return kind_name; }

    engine::Vec2 shiye{1, 3};
    std::string fangxiang = "UP";
    int id = 1;
    engine::Vec2 start_position;  // pixels, in the space of this point's parent
    engine::Vec2 end_position;
    double time = 1.0;
    int story_id = 0;
    uint32_t jiance_layer;  // given to the detector for the flight
    uint32_t jiance_mask = 0;
    bool chushi_tansuo = false;  // first-sight variant: nothing recorded
    bool camera_end_story = false;
    engine::Vec2 camera_end_position;  // level pixels
    double camera_end_move_speed = 0.8;

    engine::Area2D* detector = nullptr;
    engine::CollisionShape2D* detector_shape = nullptr;

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    // The band around the point, revealed and built (one frame of the flight).
    void reveal_band();

private:
    engine::Task<void> run();
    engine::Task<void> move_camera(engine::Vec2 to_global, double duration_s);
    void record_zone();
    void end_sweep();
    Player* player() const;
    Guanqia_1* level() const;
    Tile_Shiye* region() const;

    std::shared_ptr<engine::Tween> tween_;
};

// The first-sight sweep of a level start (the story placeholder tansuo_xiuxiqu
// builds it): cells turned into pixels by the level's main layer, chushi_tansuo
// set, the camera-end values left as they are. Add it to the running scene.
std::unique_ptr<Shiye_script> make_first_sight_sweep(const Guanqia_1& level, engine::Cell chushi,
                                                     engine::Cell end, engine::Vec2 shiye,
                                                     const std::string& fangxiang, double time_s,
                                                     int story_id, int id = 1);

}  // namespace game
