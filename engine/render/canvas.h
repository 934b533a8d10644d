// Canvas: what nodes draw with. The SDL renderer implements it; headless runs
// that take no screenshot use a canvas that draws nothing.
// Coordinates are in the current transform's local space (set by the renderer
// before each node's draw), so a node draws around its own origin.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {

struct TextStyle {
    int size_px = 24;
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    float outline_px = 0.0f;
    Color outline_color{0, 0, 0, 1};
    bool shadow = false;
    Vec2 shadow_offset{2, 2};
    Color shadow_color{0, 0, 0, 0.5f};
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Transform and tint applied to the following calls.
    virtual void set_transform(const Transform2D& t) = 0;
    virtual const Transform2D& transform() const = 0;
    virtual void set_modulate(Color c) = 0;
    virtual Color modulate() const = 0;

    // A picture by resource path under the data root. src empty (size 0) means the
    // whole picture. A missing picture draws the placeholder and is logged once.
    virtual void draw_image(const std::string& path, Rect2 src, Rect2 dst, Color tint = {},
                            bool flip_h = false, bool flip_v = false) = 0;
    // Pixel size of a picture (the placeholder's size when missing).
    virtual Vec2 image_size(const std::string& path) = 0;

    virtual void draw_polygon(const std::vector<Vec2>& points, Color color) = 0;
    virtual void draw_polyline(const std::vector<Vec2>& points, Color color, double width,
                               bool closed = false) = 0;
    virtual void draw_rect(Rect2 rect, Color color, bool filled = true, double width = 1.0) = 0;
    virtual void draw_circle(Vec2 center, double radius, Color color) = 0;

    // UTF-8 text with its top-left at pos.
    virtual void draw_text(Vec2 pos, const std::string& utf8, const TextStyle& style) = 0;
    virtual Vec2 measure_text(const std::string& utf8, const TextStyle& style) = 0;
};

}  // namespace engine
