// Path2D: a polyline in its own local space; PathFollow2D: a child that stands at
// a distance along it.
//
// What a caller must know:
// - `offset` is in pixels along the path from its first point. With `loop` it
//   wraps into [0, length) (so the length itself is the start again; repeat the
//   first point at the end to close the path); without it, it is clamped to
//   [0, length].
// - The follower places itself (position, and rotation along the path when
//   `rotate`) whenever its offset is set, when it enters the tree and when the
//   path's points change. Setting `loop` or `rotate` shows at the next placement.
// - A follower whose parent is not a Path2D stays where it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class SceneRegistry;

class Path2D : public Node2D {
public:
    explicit Path2D(std::string name = {});
    std::string kind() const override { return "Path2D"; }

    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);
    void add_point(Vec2 p);
    void clear_points() { set_points({}); }

    double length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }
    // Local position at a distance along the path (clamped to the ends).
    Vec2 position_at(double distance) const;
    // Unit direction of the stretch at that distance; at a corner, the next stretch.
    Vec2 direction_at(double distance) const;

private:
    std::size_t segment_at(double distance) const;
    void place_followers();

    std::vector<Vec2> points_;
    std::vector<double> cumulative_;  // length up to each point
};

class PathFollow2D : public Node2D {
public:
    explicit PathFollow2D(std::string name = {});
    std::string kind() const override { return "PathFollow2D"; }

    bool loop = true;
    bool rotate = false;

    double offset() const { return offset_; }
    void set_offset(double distance);
    // Offset as a share of the path's length (0 on an empty path).
    double unit_offset() const;
    void set_unit_offset(double share);

    // The parent path, or null.
    Path2D* path() const;
    // Places the follower again at its offset (re-wrapped or re-clamped).
    void update_position();

    // "offset", "unit_offset", "loop", "rotate".
    void bind_properties(PropertyList& list) override;

private:
    double offset_ = 0.0;
};

// Lets map files name the kinds "Path2D" and "PathFollow2D".
void register_path_kinds(SceneRegistry& registry);

}  // namespace engine
