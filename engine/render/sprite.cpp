/*
 * Turns the fields of sprites, polygons and lines into single canvas calls and offers the same
 * fields as named properties. A sprite's box and its drawing both take their size from
 * source_rect, so they agree. Point lists pass to and from Value arrays through the two helpers at
 * the end.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/render/canvas.h"

namespace engine {

// An enabled region wins over the frame grid: hframes, vframes and frame then have no effect.
Rect2 Sprite::source_rect(Canvas& canvas) const {
    if (region_enabled) return region_rect;
    Vec2 size = canvas.image_size(texture);
    int h = std::max(1, hframes), v = std::max(1, vframes);
    if (h == 1 && v == 1) return {{0, 0}, size};
    Vec2 cell{size.x / h, size.y / v};
    // A frame out of range shows the first or last cell. Cells count left to right, then down: in
    // a 128x64 picture with 4 by 2 cells, frame 6 is column 2, row 1, at (64, 32).
    int f = std::clamp(frame, 0, h * v - 1);
    return {{cell.x * (f % h), cell.y * (f / h)}, cell};
}

Rect2 Sprite::rect(Canvas& canvas) const {
    Vec2 size = source_rect(canvas).size;
    Vec2 pos = offset;
    if (centered) pos -= size * 0.5;
    return {pos, size};
}

void Sprite::draw(Canvas& canvas) const {
    if (texture.empty()) return;
    Rect2 src = source_rect(canvas);
    Vec2 pos = centered ? offset - src.size * 0.5 : offset;
    // The test matches source_rect's cases; a whole picture goes with an empty source, while the
    // destination keeps the measured size.
    canvas.draw_image(texture, region_enabled || hframes > 1 || vframes > 1 ? src : Rect2{},
                      {pos, src.size}, Color{}, flip_h, flip_v);
}

void Sprite::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("texture", &texture);
    list.add("centered", &centered);
    list.add("offset", &offset);
    list.add("flip_h", &flip_h);
    list.add("flip_v", &flip_v);
    list.add("region_enabled", &region_enabled);
    list.add("region_position", &region_rect.position);
    list.add("region_size", &region_rect.size);
    list.add("hframes", &hframes);
    list.add("vframes", &vframes);
    list.add("frame", &frame);
}

void Polygon2D::draw(Canvas& canvas) const {
    if (polygon.size() < 3) return;
    if (offset == Vec2{}) {
        canvas.draw_polygon(polygon, color);
        return;
    }
    // The offset is added to a copy, so the stored points don't drift from draw to draw.
    std::vector<Vec2> moved(polygon);
    for (auto& p : moved) p += offset;
    canvas.draw_polygon(moved, color);
}

void Polygon2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("color", &color);
    list.add("offset", &offset);
    // The lambdas hold this node's address, so they must not be called after it is gone.
    list.add(
        "polygon", [this] { return points_to_value(polygon); },
        [this](const Value& v) { return points_from_value(v, polygon); });
}

void Line2D::draw(Canvas& canvas) const {
    if (points.size() < 2) return;
    canvas.draw_polyline(points, default_color, width, closed);
}

void Line2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("width", &width);
    list.add("default_color", &default_color);
    list.add("closed", &closed);
    list.add(
        "points", [this] { return points_to_value(points); },
        [this](const Value& v) { return points_from_value(v, points); });
}

Value points_to_value(const std::vector<Vec2>& points) {
    Array a;
    a.reserve(points.size());
    for (Vec2 p : points) a.emplace_back(p);
    return Value(std::move(a));
}

// Fills out only once every element has proved a Vec2, so a refused value leaves the old points
// whole; an empty array is accepted and clears them.
bool points_from_value(const Value& v, std::vector<Vec2>& out) {
    if (!v.is_array()) return false;
    std::vector<Vec2> pts;
    for (const Value& e : v.array()) {
        if (!e.is_vec2()) return false;
        pts.push_back(e.as_vec2());
    }
    out = std::move(pts);
    return true;
}

}  // namespace engine
