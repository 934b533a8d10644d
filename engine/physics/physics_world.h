// PhysicsWorld: overlap areas, bodies and ray casts, stepped at the fixed rate.
//
// The tree owns one and calls step() after each fixed step's physics_process
// callbacks. A step rebuilds every object's world shapes from the current
// transforms, finds overlaps through a spatial hash, updates the enabled ray casts
// at those same positions, and only then emits the enter/exit signals (see Area2D
// for their order), so no handler runs in the middle of a step's bookkeeping.
// Areas, bodies and rays register themselves as they enter the tree; replacing the
// world (SceneTree::set_physics) is meant for start-up, before any scene exists.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {

class SceneTree;
class SceneRegistry;
class CollisionObject2D;
class CollisionShape2D;
class Area2D;
class RayCast2D;

class PhysicsWorld {
public:
    explicit PhysicsWorld(SceneTree& tree);
    virtual ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: recompute overlaps and emit enter/exit signals.
    virtual void step();

    struct RayQuery {
        Vec2 from;
        Vec2 to;
        uint32_t mask = 0xffffffffu;
        bool collide_with_areas = false;
        bool collide_with_bodies = true;
        bool hit_from_inside = false;
        std::vector<const CollisionObject2D*> exclude;
    };
    struct RayHit {
        CollisionObject2D* collider = nullptr;
        CollisionShape2D* shape = nullptr;
        Vec2 point;
        Vec2 normal;
        double fraction = 0;  // along from -> to
    };
    // Immediate query at the current positions; nearest hit, ties by tree order.
    std::optional<RayHit> intersect_ray(const RayQuery& query);

    std::size_t object_count() const { return objects_.size(); }

    // Registration, called by the nodes themselves.
    void add_object(CollisionObject2D* object);
    // `announce`: the areas that saw the object emit their exit signal now.
    void remove_object(CollisionObject2D* object, bool announce);
    void add_ray(RayCast2D* ray);
    void remove_ray(RayCast2D* ray);

protected:
    SceneTree& tree_;

private:
    friend class RayCast2D;
    // fresh: shapes rebuilt from the current transforms; otherwise the step's.
    std::optional<RayHit> raycast(const RayQuery& query, bool fresh);

    struct Event {
        Area2D* area;
        CollisionObject2D* other;
        bool enter;
    };

    // Global transforms of one query or step, sharing the work for common ancestors
    // (siblings register one after another, so neighbours share their prefix).
    struct TransformMemo {
        std::vector<const Node2D*> nodes;
        std::vector<Transform2D> globals;
        Transform2D of(const std::vector<const Node2D*>& chain);
        void clear() {
            nodes.clear();
            globals.clear();
        }
    };
    void refresh_shapes(CollisionObject2D& object, const Transform2D& xform);
    // False when the object surely misses the segment (a bounding circle test).
    static bool may_touch_segment(const CollisionObject2D& object, const Transform2D& xform,
                                  Vec2 from, Vec2 to);
    void update_overlaps();
    void build_hash();
    void query_hash(const CollisionObject2D& area, std::vector<CollisionObject2D*>& found);
    void diff_area(Area2D& area, const std::vector<CollisionObject2D*>& found);
    void order_objects();
    void emit_events();

    std::vector<CollisionObject2D*> objects_;
    std::vector<RayCast2D*> rays_;
    uint64_t mark_counter_ = 0;

    // Spatial hash over the detectable objects of one step (counting sort into
    // buckets, rebuilt each step; large objects are checked against every query).
    struct CellRange {
        int64_t x0, y0, x1, y1;
        int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static CellRange cells_of(const Rect2& r, double cell);
    std::vector<CollisionObject2D*> detectable_;
    std::vector<CollisionObject2D*> large_;
    std::vector<CellRange> ranges_;
    std::vector<uint32_t> bucket_start_;
    std::vector<uint32_t> bucket_items_;
    std::vector<uint32_t> cursor_;
    double cell_size_ = 64;
    uint32_t bucket_mask_ = 0;

    TransformMemo memo_;
    std::vector<CollisionObject2D*> found_;
    std::vector<Area2D*> changed_areas_;
    std::vector<Event> events_;
};

// Lets map files name the kinds "Area2D", "KinematicBody2D", "CollisionShape2D"
// and "RayCast2D".
void register_physics_kinds(SceneRegistry& registry);

}  // namespace engine
