// step_refused: what a refused step shows and sounds like: a short dull knock
// and a small bump of the figure toward the way it could not go.
// Started by: the player, as its child "step_refused", when a directional try
// meets a wall, an empty cell or an object that blocks. Writes: the position of
// the figure it bumps (back to where it was within bump_s).
//
// What a caller must know:
// - A direction held against a wall answers once per press: release() (no
//   direction held) or another direction arms it again.
// - cancel() puts the figure back at once; a step calls it as it starts.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace game {

class step_refused : public engine::Node {
public:
    static constexpr const char* sound = "audio/player/zudang.mp3";
    static constexpr double sound_db = -6;
    static constexpr double bump_px = 7;
    static constexpr double bump_s = 0.16;

    step_refused() : Node("step_refused") {}
    std::string kind() const override { return "step_refused"; }

    // `figure` is bumped along `toward` (any length). d: the direction tried.
    void refuse(engine::Node2D& figure, int d, engine::Vec2 toward);
    void release() { last_dir_ = -1; }
    void cancel();

    int bumps = 0;  // refusals answered, for the state dump and tests

    void bind_properties(engine::PropertyList& list) override;

private:
    int last_dir_ = -1;
    engine::NodeRef<engine::Node2D> figure_;
    engine::Vec2 rest_;
    std::shared_ptr<engine::Tween> tween_;
};

}  // namespace game
