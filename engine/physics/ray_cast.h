// RayCast2D: a segment from this node to `target_position` (local) that reports
// the nearest area or body it meets.
//
// What a caller must know:
// - Updated after each fixed step's overlaps while `enabled`; force_raycast_update()
//   queries at once at the current positions and shapes (a shape disabled a moment
//   ago is already gone), enabled or not.
// - Hits objects whose layer shares a bit with `collision_mask`: bodies by default,
//   areas only with `collide_with_areas`. An area's monitorable switch does not
//   matter to rays. The parent is skipped while `exclude_parent` (the default).
// - A shape that contains the ray's start is not hit unless `hit_from_inside`.
// - The nearest hit wins; equal distances go to the object first in tree order.
// - get_collider() is null once the collider has been freed; the result is
//   otherwise kept until the next update.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class CollisionObject2D;
class CollisionShape2D;
class PhysicsWorld;

class RayCast2D : public Node2D {
public:
    explicit RayCast2D(std::string name = {});
    ~RayCast2D() override;
    std::string kind() const override { return "RayCast2D"; }

    bool enabled = true;
    Vec2 target_position{0, 50};
    uint32_t collision_mask = 1;
    bool collide_with_areas = false;
    bool collide_with_bodies = true;
    bool exclude_parent = true;
    bool hit_from_inside = false;

    void force_raycast_update();

    bool is_colliding() const;
    CollisionObject2D* get_collider() const;
    CollisionShape2D* get_collider_shape() const;
    Vec2 get_collision_point() const { return point_; }
    Vec2 get_collision_normal() const { return normal_; }

    void add_exception(CollisionObject2D* object);
    void remove_exception(const CollisionObject2D* object);
    void clear_exceptions() { exceptions_.clear(); }

    // "enabled", "target_position", "collision_mask", "collide_with_areas",
    // "collide_with_bodies", "exclude_parent".
    void bind_properties(PropertyList& list) override;

private:
    friend class PhysicsWorld;
    void joined_tree() final { on_tree_entered(); }
    void leaving_tree() final { on_tree_exiting(); }
    void on_tree_entered();
    void on_tree_exiting();
    // fresh: shapes at their current positions; otherwise as of the last step.
    void update(bool fresh);

    PhysicsWorld* world_ = nullptr;
    std::vector<NodeRef<CollisionObject2D>> exceptions_;
    bool colliding_ = false;
    NodeRef<CollisionObject2D> collider_;
    NodeRef<CollisionShape2D> collider_shape_;
    Vec2 point_;
    Vec2 normal_;
};

}  // namespace engine
