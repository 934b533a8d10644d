/*
 * Measures a polyline and places followers along it. Every change of points goes through
 * set_points(), which rebuilds the running lengths and then re-places the child followers. A
 * follower keeps only a distance; update_position() brings it into range and asks the parent path
 * for the point and direction there.
 */
#include "engine/scene/path_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_registry.h"

namespace engine {

// ---- Path2D ----------------------------------------------------------------

Path2D::Path2D(std::string name) : Node2D(std::move(name)) {}

// cumulative_ has one entry per point, starts at 0 and never falls: (0,0), (3,4), (3,10) give 0,
// 5, 11.
void Path2D::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    cumulative_.clear();
    double total = 0.0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += points_[i - 1].distance_to(points_[i]);
        cumulative_.push_back(total);
    }
    // Last, because the followers read both the points and the lengths.
    place_followers();
}

// Copies and measures the whole path again; for many points one set_points() call is cheaper.
void Path2D::add_point(Vec2 p) {
    auto pts = points_;
    pts.push_back(p);
    set_points(std::move(pts));
}

// Needs at least two points, or size() - 2 would wrap around.
std::size_t Path2D::segment_at(double distance) const {
    // The stretch [i, i + 1] with cumulative_[i] <= distance < cumulative_[i + 1];
    // the last stretch at the very end.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // With lengths 0, 5, 11, distance 5 gives stretch 1. Distance 11 gives 2, which the min brings
    // back to 1.
    std::size_t i =
        it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    return std::min(i, points_.size() - 2);
}

Vec2 Path2D::position_at(double distance) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || length() <= 0.0) return points_.front();
    double d = std::clamp(distance, 0.0, length());
    std::size_t i = segment_at(d);
    double seg = cumulative_[i + 1] - cumulative_[i];
    // Reached at the very end when the last point is repeated; the division below would be by
    // zero.
    if (seg <= 0.0) return points_[i + 1];
    // On lengths 0, 5, 11, distance 7 is (7 - 5) / 6, a third of the way along stretch 1.
    return lerp(points_[i], points_[i + 1], (d - cumulative_[i]) / seg);
}

Vec2 Path2D::direction_at(double distance) const {
    if (points_.size() < 2 || length() <= 0.0) return {};
    std::size_t i = segment_at(std::clamp(distance, 0.0, length()));
    // Repeated points make stretches of no length: look ahead, then back.
    for (std::size_t k = i; k + 1 < points_.size(); ++k)
        if (points_[k + 1] != points_[k]) return (points_[k + 1] - points_[k]).normalized();
    // Testing before the decrement starts at i - 1 and stops after 0 without an unsigned index
    // wrapping.
    for (std::size_t k = i; k-- > 0;)
        if (points_[k + 1] != points_[k]) return (points_[k + 1] - points_[k]).normalized();
    return {};
}

void Path2D::place_followers() {
    for (std::size_t i = 0; i < child_count(); ++i)
        if (auto* f = dynamic_cast<PathFollow2D*>(child(i))) f->update_position();
}

// ---- PathFollow2D ----------------------------------------------------------

PathFollow2D::PathFollow2D(std::string name) : Node2D(std::move(name)) {
    // An offset set before the follower had a parent path was only stored; this places it.
    tree_entered.connect([this] { update_position(); });
}

Path2D* PathFollow2D::path() const {
    return dynamic_cast<Path2D*>(parent());
}

void PathFollow2D::set_offset(double distance) {
    offset_ = distance;
    update_position();
}

double PathFollow2D::unit_offset() const {
    Path2D* p = path();
    double len = p ? p->length() : 0.0;
    return len > 0.0 ? offset_ / len : 0.0;
}

// The share becomes a distance at once and is not remembered: if the path later changes length,
// the distance stays and the share shifts. Without a parent path the offset becomes 0.
void PathFollow2D::set_unit_offset(double share) {
    Path2D* p = path();
    set_offset(p ? share * p->length() : 0.0);
}

void PathFollow2D::update_position() {
    Path2D* p = path();
    if (!p) return;
    double len = p->length();
    // fmod of an infinity is NaN, which would end up in the position.
    if (!std::isfinite(offset_)) offset_ = 0.0;
    if (len <= 0.0)
        offset_ = 0.0;
    else if (loop) {
        // fmod keeps the sign: on a path of length 11, offset -3 stays -3 and the next line makes
        // it 8.
        offset_ = std::fmod(offset_, len);
        if (offset_ < 0.0) offset_ += len;
        if (offset_ >= len) offset_ = 0.0;  // -tiny % len rounds up to len
    } else
        offset_ = std::clamp(offset_, 0.0, len);
    // The path's local space is the space a child's position is given in, so no transform is
    // needed.
    position = p->position_at(offset_);
    if (rotate) {
        Vec2 dir = p->direction_at(offset_);
        // A path without a direction leaves the rotation as it was.
        if (dir != Vec2{}) rotation = std::atan2(dir.y, dir.x);
    }
}

void PathFollow2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    // The inner functions copy get and set, since they are called long after this helper has
    // returned.
    auto real = [&](const char* name, double (PathFollow2D::*get)() const,
                    void (PathFollow2D::*set)(double)) {
        list.add(
            name, [this, get] { return Value((this->*get)()); },
            [this, set](const Value& v) {
                if (!v.is_number()) return false;
                (this->*set)(v.as_real());
                return true;
            });
    };
    // Both names write the same offset_, so whichever is set last wins.
    real("offset", &PathFollow2D::offset, &PathFollow2D::set_offset);
    real("unit_offset", &PathFollow2D::unit_offset, &PathFollow2D::set_unit_offset);
    list.add("loop", &loop);
    list.add("rotate", &rotate);
}

void register_path_kinds(SceneRegistry& registry) {
    registry.register_kind("Path2D", [] { return std::make_unique<Path2D>(); });
    registry.register_kind("PathFollow2D", [] { return std::make_unique<PathFollow2D>(); });
}

}  // namespace engine
