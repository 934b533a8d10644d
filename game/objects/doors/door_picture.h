// door_picture: the pictures the doors and the door key switch draw with. The
// skeletal data of the doors has no bones here: door_skeleton keeps the named
// animations' time (SkeletonPlayer) and draws the art kit's door or lever, open
// or shut by the animation playing. door_glow stands in for particle effects and
// frame-sprite effects: a soft pulsing light. add_chuxian gives the lever pair
// their shared appear animation.
// Used by: Door_white, Door_white_tree, door_jiguan, jiguan_doorkey.
#pragma once

#include <map>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/core/math.h"

namespace game {

class door_skeleton : public engine::SkeletonPlayer {
public:
    explicit door_skeleton(std::string name = "bones");
    // Its own kind: the art kit's stand-in drawer for "SkeletonPlayer" knows no
    // open doors.
    std::string kind() const override { return "door_skeleton"; }

    // Animations that show the door open (or the lever on) from their start, and
    // ones that turn to open half-way through.
    std::string open_name;     // "kaimenhou", "changzhu"
    std::string opening_name;  // "kaimenguocheng", "kaimen", "daijikai"
    // The skeletal data the look was chosen from (the art kit draws `figure`).
    std::string data;

    // When the once-played `once` completes, `looping` plays on, looping.
    void loop_after(const std::string& once, const std::string& looping);

    bool shows_open() const;
    void draw(engine::Canvas& canvas) const override;

private:
    std::map<std::string, std::string> then_;
};

// Adds to `owner` the keyframe player "anim" with "chuxian": `bones` rises
// 60 px into place and fades in over 0.4 s.
engine::AnimationPlayer* add_chuxian(engine::Node& owner, const door_skeleton& bones);

class door_glow : public engine::Node2D {
public:
    explicit door_glow(std::string name, engine::Color colour = {1, 1, 1, 1}, double radius_px = 24)
        : Node2D(std::move(name)), colour(colour), radius_px(radius_px) {
        set_process(true);
    }
    std::string kind() const override { return "door_glow"; }

    engine::Color colour;
    double radius_px;
    bool playing = true;  // a stopped glow holds still

    void process(double delta_s) override {
        if (playing) time_s_ += delta_s;
    }
    void draw(engine::Canvas& canvas) const override;

private:
    double time_s_ = 0.0;
};

}  // namespace game
