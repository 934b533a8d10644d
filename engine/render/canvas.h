// Canvas: what nodes draw with. The SDL renderer implements it; headless runs
// that take no screenshot use a canvas that draws nothing.
// Coordinates are in the current transform's local space (set by the renderer
// before each node's draw), so a node draws around its own origin.
#pragma once

#include <algorithm>
#include <functional>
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

    // Size of the surface being drawn, in logical pixels.
    virtual Vec2 screen_size() const { return {1280, 720}; }
    // The part of the current local space that can reach the screen (a bounding
    // box), so big drawers such as tile maps can skip what is off-screen.
    Rect2 visible_rect() const;

    // Clips the following calls to a rectangle in the current local space (its
    // screen bounding box); nested clips intersect. Scroll containers use it.
    virtual void push_clip_rect(Rect2 /*rect*/) {}
    virtual void pop_clip_rect() {}

    // Draws what `paint` draws, which must stay inside `bounds` (local space) and
    // look the same for the same key wherever it is drawn; a canvas that can keep
    // pictures paints it once and reuses it. Static art-kit pieces go through it.
    // `replaces`: the picture takes the place of what lies under it, pixel for pixel
    // as painted, instead of being blended over it (a backdrop that paints its own
    // opaque ground first; its translucent touches then look as drawn directly).
    virtual void draw_cached(const std::string& /*key*/, Rect2 /*bounds*/,
                             const std::function<void(Canvas&)>& paint, bool /*replaces*/ = false) {
        paint(*this);
    }

    // Draws what `paint` draws, which must be shapes only (polygons, lines, rects,
    // circles; transform and modulate changes it undoes before it ends) and the
    // same shapes for the same key under the same transform and modulate. A canvas
    // that gathers shapes keeps what it drew and lays the same shapes down again
    // without running `paint`: static art whose drawing code costs more than its
    // pixels. The key holds every value the drawing depends on (see KeyOf).
    virtual void draw_repeated(uint64_t /*key*/, const std::function<void(Canvas&)>& paint) {
        paint(*this);
    }
};

inline Rect2 Canvas::visible_rect() const {
    Transform2D inv = transform().inverse();
    Vec2 s = screen_size();
    Vec2 corners[4] = {inv.apply({0, 0}), inv.apply({s.x, 0}), inv.apply({0, s.y}),
                       inv.apply({s.x, s.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

}  // namespace engine
