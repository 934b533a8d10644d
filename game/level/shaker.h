// shaker: shakes the camera it is a child of (the player's camera_shaker).
// Started by: heavy hits (falling stones, the boar's charge and its entrance)
// calling shake_screen. Writes: its parent camera's position only.
//
// What a caller must know:
// - shake_screen runs as a task of the shaker and returns at once; the game runs
//   on meanwhile. Freeing the shaker ends its shakes where they stand.
// - Shakes may overlap: the camera's rest position is taken when the first one
//   starts, and the camera goes back to it when the last one ends, so a second
//   shake never leaves the camera offset.
// - Offsets come from the looks random stream: a shake never changes a replay.
#pragma once

#include "engine/core/node.h"
#include "engine/core/task.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class shaker : public engine::Node {
public:
    static constexpr const char* kind_name = "shaker";
    explicit shaker(std::string name = "camera_shaker");
    std::string kind() const override { return kind_name; }

    // `length` jolts, each an offset of up to `shake_range` px on x and y from
    // the rest position, held `freq` seconds. A length of 0 moves nothing.
    void shake_screen(int length, double shake_range, double freq);

    // Shakes running now.
    int running() const { return running_; }

private:
    engine::Task<void> shake(int length, double shake_range, double freq);
    engine::Node2D* target() const;

    int running_ = 0;
    engine::Vec2 rest_;
};

// Lets scenes and maps name the kind "shaker".
void register_shaker(engine::SceneRegistry& registry);

}  // namespace game
