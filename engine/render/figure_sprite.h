// FigureSprite and TileSprite: art-kit pictures as nodes, for objects and cells
// that have no picture of their own. A FigureSprite plays a named animation
// ("idle", "walk_left", "attack", "hurt", "death") by advancing its time.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {

class Canvas;

class FigureSprite : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "FigureSprite"; }

    std::string figure = "player";  // an art-kit figure name
    std::string animation = "idle";
    std::string facing = "down";
    double elapsed_s = 0.0;
    double speed_scale = 1.0;
    bool playing = true;
    bool on = false;  // open, pulled, pressed, lit
    int variant = 0;

    // Starts an animation from its beginning.
    void play(const std::string& name) {
        animation = name;
        elapsed_s = 0.0;
        playing = true;
    }

    void ready() override { set_process(true); }
    void process(double delta_s) override {
        if (playing) elapsed_s += delta_s * speed_scale;
    }
    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

class TileSprite : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "TileSprite"; }

    std::string tile = "floor";  // an art-kit tile name
    double time_s = 0.0;         // water and poison move with it

    void ready() override { set_process(true); }
    void process(double delta_s) override { time_s += delta_s; }
    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

}  // namespace engine
