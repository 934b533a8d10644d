// RecordingCanvas: keeps every call with the transform and tint in force, for
// tests that check what was drawn and in which order. Text measures with fixed
// estimated metrics (no font), so tests do not depend on the installed font.
#pragma once

#include <string>
#include <vector>

#include "engine/render/canvas.h"

namespace engine {

struct CanvasOp {
    enum class Kind { Image, Polygon, Polyline, Rect, Circle, Text, PushClip, PopClip };
    Kind kind = Kind::Polygon;
    Transform2D transform;
    Color modulate;
    Color color;               // fill, line, tint or text colour
    std::string text;          // picture path or text
    std::vector<Vec2> points;  // polygon and polyline points; circle: centre
    Rect2 rect;                // image destination, rect, clip; circle: radius in size.x
    Rect2 source;              // image source
    double width = 0.0;
    bool filled = true, closed = false, flip_h = false, flip_v = false;
    TextStyle style;

    // Where the local point lands on the screen.
    Vec2 screen(Vec2 local) const { return transform.apply(local); }
};

class RecordingCanvas : public Canvas {
public:
    std::vector<CanvasOp> ops;
    Vec2 image_size_value{64, 64};  // what image_size answers
    Vec2 screen_size_value{1280, 720};

    // Texts drawn, in order (a quick view of drawing order).
    std::vector<std::string> texts() const;
    void clear() { ops.clear(); }

    void set_transform(const Transform2D& t) override { transform_ = t; }
    const Transform2D& transform() const override { return transform_; }
    void set_modulate(Color c) override { modulate_ = c; }
    Color modulate() const override { return modulate_; }
    void draw_image(const std::string& path, Rect2 src, Rect2 dst, Color tint, bool flip_h,
                    bool flip_v) override;
    Vec2 image_size(const std::string&) override { return image_size_value; }
    void draw_polygon(const std::vector<Vec2>& points, Color color) override;
    void draw_polyline(const std::vector<Vec2>& points, Color color, double width,
                       bool closed) override;
    void draw_rect(Rect2 rect, Color color, bool filled, double width) override;
    void draw_circle(Vec2 center, double radius, Color color) override;
    void draw_text(Vec2 pos, const std::string& utf8, const TextStyle& style) override;
    Vec2 measure_text(const std::string& utf8, const TextStyle& style) override;
    Vec2 screen_size() const override { return screen_size_value; }
    void push_clip_rect(Rect2 rect) override;
    void pop_clip_rect() override;

private:
    CanvasOp& add(CanvasOp::Kind kind);
    Transform2D transform_;
    Color modulate_;
};

}  // namespace engine
