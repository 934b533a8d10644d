// FigureSpace: the art kit draws a figure in its own space (feet at the origin,
// y up negative) through this: the canvas's transform and tint are set on the
// way in and given back on the way out, and the hurt flash tints every colour.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/canvas.h"

namespace engine::art {

class FigureSpace {
public:
    FigureSpace(Canvas& c, Vec2 origin, double sx, double sy, double alpha)
        : canvas_(c), xf_(c.transform()), mod_(c.modulate()) {
        c.set_transform(xf_ * Transform2D::make(origin, 0.0, {sx, sy}));
        c.set_modulate(mod_ * Color{1, 1, 1, float(std::clamp(alpha, 0.0, 1.0))});
    }
    ~FigureSpace() {
        canvas_.set_transform(xf_);
        canvas_.set_modulate(mod_);
    }
    FigureSpace(const FigureSpace&) = delete;
    FigureSpace& operator=(const FigureSpace&) = delete;

    Color flash_color{1, 1, 1, 1};
    double flash = 0.0;
    Vec2 shift;  // the bob: applied to everything but the ground shadow

    Color col(Color c) const {
        if (flash <= 0.0) return c;
        Color f = lerp(c, flash_color, flash);
        f.a = c.a;
        return f;
    }

protected:
    Canvas& canvas_;

private:
    Transform2D xf_;
    Color mod_;
};

}  // namespace engine::art
