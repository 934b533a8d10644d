/*
 * Turns each drawing call into a CanvasOp appended to ops, painting nothing. add() stamps the op
 * with the current transform and tint, and the caller fills in the fields its kind uses; the
 * others keep their defaults. Coordinates stay local, and CanvasOp::screen() maps them afterwards.
 */
#include "engine/render/recording_canvas.h"

#include "engine/render/text.h"

namespace engine {

CanvasOp& RecordingCanvas::add(CanvasOp::Kind kind) {
    // The reference points into the vector, so it holds only until the next op is added.
    CanvasOp& op = ops.emplace_back();
    op.kind = kind;
    // Copied by value: later set_transform() or set_modulate() calls leave recorded ops unchanged.
    op.transform = transform_;
    op.modulate = modulate_;
    return op;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> out;
    for (const auto& op : ops)
        if (op.kind == CanvasOp::Kind::Text) out.push_back(op.text);
    return out;
}

void RecordingCanvas::draw_image(const std::string& path, Rect2 src, Rect2 dst, Color tint,
                                 bool flip_h, bool flip_v) {
    CanvasOp& op = add(CanvasOp::Kind::Image);
    op.text = path;
    op.source = src;
    op.rect = dst;
    op.color = tint;
    op.flip_h = flip_h;
    op.flip_v = flip_v;
}

void RecordingCanvas::draw_polygon(const std::vector<Vec2>& points, Color color) {
    CanvasOp& op = add(CanvasOp::Kind::Polygon);
    op.points = points;
    op.color = color;
}

void RecordingCanvas::draw_polyline(const std::vector<Vec2>& points, Color color, double width,
                                    bool closed) {
    CanvasOp& op = add(CanvasOp::Kind::Polyline);
    op.points = points;
    op.color = color;
    op.width = width;
    op.closed = closed;
}

void RecordingCanvas::draw_rect(Rect2 rect, Color color, bool filled, double width) {
    CanvasOp& op = add(CanvasOp::Kind::Rect);
    op.rect = rect;
    op.color = color;
    op.filled = filled;
    op.width = width;
}

void RecordingCanvas::draw_circle(Vec2 center, double radius, Color color) {
    CanvasOp& op = add(CanvasOp::Kind::Circle);
    op.points = {center};
    // Not a bounding box: a circle at (10, 20) with radius 5 records position (10, 20) and size
    // (5, 5).
    op.rect = {center, {radius, radius}};
    op.color = color;
}

void RecordingCanvas::draw_text(Vec2 pos, const std::string& utf8, const TextStyle& style) {
    CanvasOp& op = add(CanvasOp::Kind::Text);
    op.points = {pos};
    op.text = utf8;
    op.style = style;
    // Repeated from the style so a check can read op.color for text as for shapes.
    op.color = style.color;
}

Vec2 RecordingCanvas::measure_text(const std::string& utf8, const TextStyle& style) {
    return estimated_text_size(utf8, style);
}

void RecordingCanvas::push_clip_rect(Rect2 rect) {
    // Clips are recorded in sequence but cut nothing: ops drawn outside the rect still appear in
    // the list.
    add(CanvasOp::Kind::PushClip).rect = rect;
}
void RecordingCanvas::pop_clip_rect() {
    add(CanvasOp::Kind::PopClip);
}

}  // namespace engine
