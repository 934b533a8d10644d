/*
 * Places local shapes in world space and answers two questions about them: do two sets overlap,
 * and where does a segment first enter a set. WorldShapeSet::add does the placing and keeps the
 * bounds; both questions then go through cheap bounds tests before the exact geometry. Overlaps
 * use distances for circles and separating axes for polygons, while rays have one routine each for
 * circles, segments and polygons. Comparisons lean on kEps so that rounding does not turn a touch
 * into an overlap.
 */
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this, lengths and penetrations count as zero (pixels).
constexpr double kEps = 1e-7;

// std::hypot guards against overflow we never meet and costs many times more.
double len(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Rect2 bounds_of(const Vec2* p, std::size_t n) {
    // Needs at least one point, since p[0] is read before the loop.
    Vec2 lo = p[0], hi = p[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = {std::min(lo.x, p[i].x), std::min(lo.y, p[i].y)};
        hi = {std::max(hi.x, p[i].x), std::max(hi.y, p[i].y)};
    }
    return {lo, hi - lo};
}

Rect2 merge(const Rect2& a, const Rect2& b) {
    Vec2 lo{std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y)};
    Vec2 hi{std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y)};
    return {lo, hi - lo};
}

// Strictly inside a convex polygon of 3+ points, whatever its winding.
bool strictly_inside(Vec2 p, const Vec2* pts, std::size_t n) {
    // The point is inside when it lies on the same side of each edge. The first usable edge fixes
    // the side, which is why the winding does not matter. If all edges are too short to use, sign
    // stays 0 and the answer is false.
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        if ((b - a).length_squared() <= kEps * kEps) continue;
        // The cross product is the edge length times the distance from the edge's line; near zero
        // means on that line, which is not strictly inside.
        double c = (b - a).cross(p - a);
        if (std::abs(c) <= kEps) return false;
        int s = c > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

std::size_t edge_count(std::size_t n) {
    // Two points form a single edge; wrapping round would only test the same one again in reverse.
    return n == 2 ? 1 : n;
}

// True when some edge normal of `a` separates the two point sets. Axes are left
// unnormalised: the overlap o on an axis of length L must exceed kEps * L, which is
// checked as o^2 > kEps^2 * L^2 so that no square root is taken.
bool separated_on_axes_of(const Vec2* a, std::size_t na, const Vec2* b, std::size_t nb) {
    for (std::size_t i = 0; i < edge_count(na); ++i) {
        Vec2 e = a[(i + 1) % na] - a[i];
        double len2 = e.length_squared();
        if (len2 <= kEps * kEps) continue;
        Vec2 axis{-e.y, e.x};
        double amin = std::numeric_limits<double>::infinity(), amax = -amin;
        double bmin = amin, bmax = -amin;
        for (std::size_t k = 0; k < na; ++k) {
            double v = axis.dot(a[k]);
            amin = std::min(amin, v);
            amax = std::max(amax, v);
        }
        for (std::size_t k = 0; k < nb; ++k) {
            double v = axis.dot(b[k]);
            bmin = std::min(bmin, v);
            bmax = std::max(bmax, v);
        }
        // The smaller of the two ways to push the intervals apart. Intervals 0..10 and 8..20 give
        // min(10 - 0 + 0, 20 - 0) only if they start together; here it is min(10 - 8, 20 - 0) = 2,
        // and a gap gives a negative value.
        double o = std::min(amax - bmin, bmax - amin);
        // The sign must be tested before squaring, or a gap of -5 would pass as an overlap of 25.
        // Two segments on one line project to a single value, so o is 0 and they count as
        // separate.
        if (o <= 0 || o * o <= kEps * kEps * len2) return true;
    }
    return false;
}

bool circle_box(Vec2 c, double r, const Rect2& box) {
    // Clamping the centre to the box gives the box's nearest point. A centre inside the box is its
    // own nearest point, so the distance is 0 and the circle overlaps.
    Vec2 nearest{std::clamp(c.x, box.position.x, box.end().x),
                 std::clamp(c.y, box.position.y, box.end().y)};
    return len(nearest - c) < r - kEps;
}

bool circle_polygon(Vec2 c, double r, const Vec2* pts, std::size_t n) {
    // A small circle deep inside a large polygon is far from all edges, so the edge distances
    // below would miss it.
    if (n >= 3 && strictly_inside(c, pts, n)) return true;
    for (std::size_t i = 0; i < edge_count(n); ++i)
        if (distance_to_segment(c, pts[i], pts[(i + 1) % n]) < r - kEps) return true;
    return false;
}

}  // namespace

double distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    double len2 = ab.length_squared();
    // t is the projection of p on the segment, clamped to its ends. For a (0,0), b (10,0), p
    // (13,4) it is 1.3, clamped to 1, and the distance is 5. A segment of zero length falls back
    // to the distance to a.
    double t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0, 1.0) : 0.0;
    return len(a + ab * t - p);
}

double bounding_radius(const Shape& shape) {
    // The corners are farthest from the origin, so this is half the diagonal: extents (3, 4) give
    // 5.
    if (const auto* rect = std::get_if<RectangleShape>(&shape)) return rect->extents.length();
    if (const auto* circle = std::get_if<CircleShape>(&shape)) return std::abs(circle->radius);
    double r = 0;
    if (const auto* poly = std::get_if<ConvexPolygonShape>(&shape))
        for (Vec2 p : poly->points) r = std::max(r, p.length());
    if (const auto* seg = std::get_if<SegmentShape>(&shape))
        r = std::max(seg->a.length(), seg->b.length());
    return r;
}

std::vector<Vec2> convex_hull(std::vector<Vec2> pts) {
    // The chain below needs the points ordered by x, then y; sorting also makes equal points
    // adjacent for unique().
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](Vec2 a, Vec2 b) { return a.is_equal_approx(b, kEps); }),
              pts.end());
    if (pts.size() < 3) return pts;
    // Monotone chain: lower then upper hull.
    std::vector<Vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); };
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= kEps) --k;
        hull[k++] = pts[i];
    }
    // The upper hull walks back from the point before the last. `lower` stops the pops from eating
    // into the finished lower hull.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= kEps) --k;
        hull[k++] = pts[i];
    }
    // The walk ends on the starting point again, so the last entry is a repeat. For (0,0), (1,0),
    // (2,0) the chain is (0,0), (2,0), (0,0), cut to the two ends.
    hull.resize(k - 1);
    return hull;
}

void WorldShapeSet::add(const Shape& shape, const Transform2D& xf, CollisionShape2D* source) {
    WorldShape ws;
    // An index, not a pointer: the pool may reallocate as later shapes add their points.
    ws.first = points.size();
    auto add_points = [&](const Vec2* local, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) points.push_back(xf.apply(local[i]));
        ws.count = n;
        ws.kind = WorldShape::Kind::Polygon;
        ws.bounds = bounds_of(points.data() + ws.first, n);
    };
    if (const auto* rect = std::get_if<RectangleShape>(&shape)) {
        Vec2 e{std::abs(rect->extents.x), std::abs(rect->extents.y)};
        if (e.x > 0 || e.y > 0) {
            const Vec2 corners[4] = {{-e.x, -e.y}, {e.x, -e.y}, {e.x, e.y}, {-e.x, e.y}};
            add_points(corners, 4);
            // Only an exact zero counts, so a rectangle turned by a quarter takes the general
            // polygon path. Scaling and mirroring along the axes keep it a box.
            ws.box = xf.b == 0.0 && xf.c == 0.0;
        }
    } else if (const auto* circle = std::get_if<CircleShape>(&shape)) {
        double sx = len({xf.a, xf.b}), sy = len({xf.c, xf.d});
        // With scales 2 and 3, a radius of 10 becomes 30. A radius of zero or less leaves the
        // shape Empty.
        double r = circle->radius * std::max(sx, sy);
        if (r > 0) {
            ws.kind = WorldShape::Kind::Circle;
            ws.center = {xf.tx, xf.ty};
            ws.radius = r;
            ws.bounds = {ws.center - Vec2{r, r}, {2 * r, 2 * r}};
        }
    } else if (const auto* poly = std::get_if<ConvexPolygonShape>(&shape)) {
        if (poly->points.size() >= 2) add_points(poly->points.data(), poly->points.size());
    } else if (const auto* seg = std::get_if<SegmentShape>(&shape)) {
        if (!seg->a.is_equal_approx(seg->b, kEps)) {
            const Vec2 ends[2] = {seg->a, seg->b};
            add_points(ends, 2);
        }
    }
    if (ws.kind == WorldShape::Kind::Empty) return;
    // The first shape sets the bounds outright; merging with the default rectangle would pull the
    // origin into them.
    bounds = shapes.empty() ? ws.bounds : merge(bounds, ws.bounds);
    shapes.push_back(ws);
    // Pushed together with the shape, so one index serves both arrays, including
    // SegmentHit::shape_index.
    sources.push_back(source);
}

bool bounds_overlap(const Rect2& a, const Rect2& b) {
    // Cells spanning 0..32 and 32..64 fail here, as 32 < 32 - kEps is false.
    return a.position.x < b.end().x - kEps && b.position.x < a.end().x - kEps &&
           a.position.y < b.end().y - kEps && b.position.y < a.end().y - kEps;
}

bool shapes_overlap(const WorldShape& a, const std::vector<Vec2>& pa, const WorldShape& b,
                    const std::vector<Vec2>& pb) {
    using K = WorldShape::Kind;
    if (a.kind == K::Empty || b.kind == K::Empty) return false;
    if (!bounds_overlap(a.bounds, b.bounds)) return false;
    if (a.kind == K::Circle && b.kind == K::Circle)
        return len(a.center - b.center) < a.radius + b.radius - kEps;
    if (a.box && b.box) return true;  // the bounds test above was the whole test
    if (a.kind == K::Circle)
        return b.box ? circle_box(a.center, a.radius, b.bounds)
                     : circle_polygon(a.center, a.radius, &pb[b.first], b.count);
    if (b.kind == K::Circle)
        return a.box ? circle_box(b.center, b.radius, a.bounds)
                     : circle_polygon(b.center, b.radius, &pa[a.first], a.count);
    const Vec2* A = &pa[a.first];
    const Vec2* B = &pb[b.first];
    // Both polygons must supply axes: a separating direction may be an edge normal of only one of
    // them.
    return !separated_on_axes_of(A, a.count, B, b.count) &&
           !separated_on_axes_of(B, b.count, A, a.count);
}

bool sets_overlap(const WorldShapeSet& a, const WorldShapeSet& b) {
    if (a.empty() || b.empty() || !bounds_overlap(a.bounds, b.bounds)) return false;
    for (const auto& sa : a.shapes)
        for (const auto& sb : b.shapes)
            if (shapes_overlap(sa, a.points, sb, b.points)) return true;
    return false;
}

namespace {

struct RayResult {
    bool hit = false;
    bool inside = false;
    double t = 0;
    Vec2 normal;
};

RayResult ray_circle(const WorldShape& s, Vec2 from, Vec2 d) {
    RayResult r;
    Vec2 f = from - s.center;
    // Negative inside the circle, zero on the rim. A ray starting on the rim and heading inwards
    // therefore hits at t = 0.
    double c = f.length_squared() - s.radius * s.radius;
    if (c < 0) {
        r.inside = true;
        return r;
    }
    double a = d.length_squared();
    if (a <= 0) return r;
    double b = 2 * f.dot(d);
    double disc = b * b - 4 * a * c;
    if (disc <= 0) return r;  // misses, or only grazes
    // The smaller root is the entry point. For radius 5 at the origin, from (-10,0) and d (20,0):
    // a = 400, b = -400, c = 75, disc = 40000, so t = 200 / 800 = 0.25, at x = -5.
    double t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return r;
    r.hit = true;
    r.t = t;
    r.normal = (from + d * t - s.center).normalized();
    return r;
}

RayResult ray_segment(const Vec2* q, Vec2 from, Vec2 d) {
    RayResult r;
    Vec2 s = q[1] - q[0];
    double denom = d.cross(s);
    if (std::abs(denom) <= kEps * kEps) return r;  // parallel
    Vec2 w = q[0] - from;
    // Solves from + d * t = q[0] + s * u; crossing both sides with s removes u, and crossing with
    // d removes t. Both must lie in 0..1 for the crossing to be on the ray and on the segment.
    double t = w.cross(s) / denom;
    double u = w.cross(d) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1) return r;
    r.hit = true;
    r.t = t;
    Vec2 n = Vec2{-s.y, s.x}.normalized();
    // A segment has no outer side, so the normal is turned to face the ray's start.
    r.normal = n.dot(d) > 0 ? -n : n;
    return r;
}

// Clips the ray against each edge's half-plane (convex polygons only).
RayResult ray_polygon(const Vec2* p, std::size_t n, Vec2 from, Vec2 d) {
    RayResult r;
    if (strictly_inside(from, p, n)) {
        r.inside = true;
        return r;
    }
    Vec2 centroid;
    for (std::size_t i = 0; i < n; ++i) centroid += p[i];
    centroid = centroid / static_cast<double>(n);
    double t_enter = -std::numeric_limits<double>::infinity();
    double t_exit = std::numeric_limits<double>::infinity();
    Vec2 enter_normal;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], e = p[(i + 1) % n] - a;
        double l = len(e);
        if (l <= kEps) continue;
        Vec2 normal{e.y / l, -e.x / l};
        if (normal.dot(centroid - a) > 0) normal = -normal;  // outward, whatever the winding
        double num = normal.dot(a - from);
        double den = normal.dot(d);
        if (std::abs(den) <= kEps * kEps) {
            if (num < 0) return r;  // parallel and outside this edge
            continue;
        }
        double t = num / den;
        // Moving against an outward normal enters that half-plane, moving along it leaves. The ray
        // is inside the polygon between the latest entry and the earliest exit. For a box from -10
        // to 10, from (-30,0) and d (40,0), entry is 0.5 and exit 1.
        if (den < 0) {
            if (t > t_enter) {
                t_enter = t;
                enter_normal = normal;
            }
        } else {
            t_exit = std::min(t_exit, t);
        }
    }
    // A start on the edge may give a slightly negative entry through rounding; it is accepted and
    // clamped to 0 below. Entry at or after exit means a miss or a grazed corner.
    if (t_enter < -kEps || t_enter > 1 || t_enter >= t_exit - kEps) return r;
    r.hit = true;
    r.t = std::max(t_enter, 0.0);
    r.normal = enter_normal;
    return r;
}

}  // namespace

std::optional<SegmentHit> intersect_segment(const WorldShapeSet& set, Vec2 from, Vec2 to,
                                            bool hit_from_inside) {
    std::optional<SegmentHit> best;
    Vec2 d = to - from;
    Rect2 ray_bounds{{std::min(from.x, to.x), std::min(from.y, to.y)},
                     {std::abs(d.x), std::abs(d.y)}};
    // A horizontal or vertical ray has bounds with no thickness, and the strict test would reject
    // shapes it only just reaches. The margin lets those through to the exact tests.
    auto inflate = [](Rect2 r) { return Rect2{r.position - Vec2{1, 1}, r.size + Vec2{2, 2}}; };
    if (set.empty() || !bounds_overlap(inflate(ray_bounds), set.bounds)) return best;
    for (std::size_t i = 0; i < set.shapes.size(); ++i) {
        const WorldShape& s = set.shapes[i];
        if (!bounds_overlap(inflate(ray_bounds), s.bounds)) continue;
        RayResult r;
        if (s.kind == WorldShape::Kind::Circle)
            r = ray_circle(s, from, d);
        else if (s.count == 2)
            r = ray_segment(&set.points[s.first], from, d);
        else
            r = ray_polygon(&set.points[s.first], s.count, from, d);
        if (r.inside) {
            if (!hit_from_inside) continue;
            r.hit = true;
            r.t = 0;
            r.normal = {};
        }
        if (!r.hit) continue;
        // Strictly less, so at equal fractions the shape added first wins.
        if (!best || r.t < best->fraction) best = SegmentHit{r.t, r.normal, i};
    }
    return best;
}

}  // namespace engine
