// PhysicsWorld: overlap areas, bodies and ray casts, stepped at the fixed rate.
//
// The tree owns one and calls step() after each fixed step's physics_process
// callbacks. A step rebuilds the world shapes of the objects that moved or
// changed, re-tests only the pairs where one side did, updates the enabled ray
// casts at those same positions, and only then emits the enter/exit signals (see
// Area2D for their order), so no handler runs in the middle of a step's
// bookkeeping. A spatial index kept between steps serves overlaps and rays.
// Areas, bodies and rays register themselves as they enter the tree; replacing the
// world (SceneTree::set_physics) is meant for start-up, before any scene exists.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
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
    // Brings every changed object's shapes and index place up to date and marks it
    // for the next overlap update.
    void sync();
    // Own pose and shapes, then the Node2D ancestors: objects under one parent
    // share the answer for the ancestors, as their copies of them agree after
    // every sync.
    static bool own_pose_unchanged(const CollisionObject2D& object);
    static bool ancestors_unchanged(const CollisionObject2D& object);
    void keep_pose(CollisionObject2D& object);
    void mark_dirty(CollisionObject2D& object);
    void update_overlaps();
    void query_index(const CollisionObject2D& area, std::vector<CollisionObject2D*>& found);
    void diff_area(Area2D& area, const std::vector<CollisionObject2D*>& found);
    void order_objects();
    void emit_events();

    std::vector<CollisionObject2D*> objects_;
    std::vector<RayCast2D*> rays_;
    uint64_t mark_counter_ = 0;

    // Spatial index over every object with an enabled shape, kept between steps:
    // an object is placed in the cells its bounds cover, or in large_ when that is
    // too many cells. The cell size follows the typical object and is chosen again
    // when the number of objects has doubled or halved since.
    struct CellRange {
        int64_t x0, y0, x1, y1;
        int64_t count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static CellRange cells_of(const Rect2& r, double cell);
    static uint64_t cell_key(int64_t x, int64_t y);
    void index_insert(CollisionObject2D& object);
    void index_remove(CollisionObject2D& object);
    void rebuild_index();
    template <class Fn>
    void for_each_near(const Rect2& bounds, Fn&& fn);
    template <class Fn>
    bool for_each_on_segment(Vec2 from, Vec2 to, Fn&& fn);
    std::unordered_map<uint64_t, std::vector<CollisionObject2D*>> cells_;
    std::vector<CollisionObject2D*> large_;
    std::size_t indexed_count_ = 0;
    std::size_t indexed_at_rebuild_ = 0;
    double cell_size_ = 0;  // 0: not chosen yet

    std::vector<CollisionObject2D*> dirty_;
    std::vector<Area2D*> to_diff_;
    struct Candidate {
        Area2D* area;
        CollisionObject2D* other;
    };
    std::vector<Candidate> candidates_;

    TransformMemo memo_;
    std::vector<CollisionObject2D*> found_;
    std::vector<Area2D*> changed_areas_;
    std::vector<Event> events_;
};

// Lets map files name the kinds "Area2D", "KinematicBody2D", "CollisionShape2D"
// and "RayCast2D".
void register_physics_kinds(SceneRegistry& registry);

}  // namespace engine
