// Basic drawn nodes: Sprite (a picture), Polygon2D (a filled shape) and Line2D.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Canvas;

// A picture by resource path, or one frame of a sheet of hframes x vframes, or a
// region of it. Centred on the node's origin unless `centered` is false.
class Sprite : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "Sprite"; }

    std::string texture;
    bool centered = true;
    Vec2 offset;
    bool flip_h = false;
    bool flip_v = false;
    bool region_enabled = false;
    Rect2 region_rect;
    int hframes = 1;
    int vframes = 1;
    int frame = 0;

    // The rectangle drawn, in local space, and the part of the picture it shows.
    Rect2 rect(Canvas& canvas) const;
    Rect2 source_rect(Canvas& canvas) const;

    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

class Polygon2D : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "Polygon2D"; }

    std::vector<Vec2> polygon;
    Color color;
    Vec2 offset;

    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

class Line2D : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "Line2D"; }

    std::vector<Vec2> points;
    double width = 2.0;
    Color default_color;
    bool closed = false;

    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

// Points as an array of Vec2 values (map properties, animation tracks).
Value points_to_value(const std::vector<Vec2>& points);
bool points_from_value(const Value& v, std::vector<Vec2>& out);

}  // namespace engine
