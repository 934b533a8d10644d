// Collision shapes and the geometry behind overlaps and ray casts.
//
// Shapes are described in the local space of the CollisionShape2D that holds
// them; WorldShape is the same shape placed in world space for one query.
// Overlaps are strict: shapes that only touch along an edge or at a corner do not
// overlap, so neighbouring cells of the grid never see each other.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {

class CollisionShape2D;

// Axis-aligned box of half-size `extents`, centred on the shape's origin.
struct RectangleShape {
    Vec2 extents{10, 10};
};

struct CircleShape {
    double radius = 10;
};

// Kept as the convex hull of the points given (any order, any winding), so a
// concave outline from a map is not a crash, only a slightly larger shape.
struct ConvexPolygonShape {
    std::vector<Vec2> points;
};

struct SegmentShape {
    Vec2 a;
    Vec2 b{0, 10};
};

using Shape = std::variant<RectangleShape, CircleShape, ConvexPolygonShape, SegmentShape>;

// Radius of a circle about the shape's origin that holds the whole shape.
double bounding_radius(const Shape& shape);

double distance_to_segment(Vec2 p, Vec2 a, Vec2 b);

// Convex hull, counter-clockwise in a y-up sense; collinear points are dropped, so
// a line comes back as its two end points.
std::vector<Vec2> convex_hull(std::vector<Vec2> points);

// One shape in world space: a circle, or a convex polygon of 2 (a segment) or
// more points. The points live in a pool shared by one object's shapes.
struct WorldShape {
    enum class Kind { Circle, Polygon, Empty };
    Kind kind = Kind::Empty;
    Vec2 center;
    double radius = 0;
    std::size_t first = 0;  // into the point pool
    std::size_t count = 0;
    Rect2 bounds;
    bool box = false;  // an unrotated rectangle: its bounds are the shape
};

// The world shapes of one collision object, rebuilt for each query.
struct WorldShapeSet {
    std::vector<WorldShape> shapes;
    std::vector<Vec2> points;
    std::vector<CollisionShape2D*> sources;  // the node behind each shape
    Rect2 bounds;
    bool empty() const { return shapes.empty(); }
    void clear() {
        shapes.clear();
        points.clear();
        sources.clear();
        bounds = {};
    }
    // Places `shape` with `xform` and appends it. A circle takes the larger of the
    // two scale factors; a rectangle or polygon takes the transform exactly.
    void add(const Shape& shape, const Transform2D& xform, CollisionShape2D* source);
};

// Strict AABB overlap (shared edges do not count).
bool bounds_overlap(const Rect2& a, const Rect2& b);

bool shapes_overlap(const WorldShape& a, const std::vector<Vec2>& pa, const WorldShape& b,
                    const std::vector<Vec2>& pb);
bool sets_overlap(const WorldShapeSet& a, const WorldShapeSet& b);

struct SegmentHit {
    double fraction = 0;  // 0 at `from`, 1 at `to`
    Vec2 normal;          // zero when the segment starts inside the shape
    std::size_t shape_index = 0;
};

// First point where the segment from -> to enters a shape of the set. A segment
// that starts inside a shape hits it at fraction 0 only with `hit_from_inside`;
// otherwise that shape is ignored.
std::optional<SegmentHit> intersect_segment(const WorldShapeSet& set, Vec2 from, Vec2 to,
                                            bool hit_from_inside);

}  // namespace engine
