// art_motion: how a figure's pose moves it at a moment (bob, swing, lunge, flash,
// fade), shared by the player's figure and every other character, so a pose
// reads the same on all of them.
#pragma once

#include "engine/core/math.h"
#include "engine/render/art_kit.h"

namespace engine::art {

struct Motion {
    Vec2 offset;         // lunge, recoil, sink
    double bob = 0.0;    // body lift (negative is up)
    double swing = 0.0;  // legs, -1..1
    double flash = 0.0;
    Color flash_color{1, 1, 1, 1};
    double alpha = 1.0;
    double squash = 1.0;
    double attack = 0.0;  // 0..1 how far the strike is out
    double t = 0.0;       // seconds into the pose
};

// A step of one cell on screen in the facing: across, or half as far up and down.
Vec2 facing_vector(Facing f);

// The pose's own motion; emotes add to it.
Motion pose_motion(const FigureState& s);

}  // namespace engine::art
