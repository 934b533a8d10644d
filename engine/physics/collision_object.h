// CollisionObject2D: what areas and bodies share (layers, masks, shapes, world
// registration); CollisionShape2D: one shape, a direct child of such an object.
//
// What a caller must know:
// - Layers and masks are 32-bit masks; bit 0 is the first layer. A detects B when
//   A's mask and B's layer share a bit (see Area2D for the whole rule).
// - Shapes count only as direct children of an area or body, and only while in the
//   tree. A shape follows its node's global transform (translation, rotation and
//   scale; a circle takes the larger scale factor).
// - Disabling a shape takes effect for ray casts at once and for overlaps at the
//   next physics step. Switching a shape off and on again before that step still
//   reads as leaving and entering again.
// - Objects register with the tree's PhysicsWorld when they enter the tree and
//   leave it when they exit (this does not depend on subclasses calling the base
//   enter_tree / exit_tree).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/shape.h"

namespace engine {

class PhysicsWorld;
class CollisionObject2D;
class Area2D;

namespace detail {
// A 32-bit layer mask as a property: maps and tweens give plain integers.
void add_mask_property(PropertyList& list, const std::string& name, uint32_t* mask);
}  // namespace detail

class CollisionShape2D : public Node2D {
public:
    explicit CollisionShape2D(std::string name = {});
    CollisionShape2D(std::string name, Shape shape);
    ~CollisionShape2D() override;
    std::string kind() const override { return "CollisionShape2D"; }

    const Shape& shape() const { return shape_; }
    // A polygon is stored as the convex hull of its points.
    void set_shape(Shape shape);

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);

    // The area or body this shape belongs to (null outside the tree).
    CollisionObject2D* owner_object() const { return owner_; }
    // Radius about this node's origin that holds the shape (before this node's scale).
    double bounding_radius() const { return bound_radius_; }

    void bind_properties(PropertyList& list) override;  // "disabled"

private:
    friend class CollisionObject2D;
    void joined_tree() final { attach(); }
    void leaving_tree() final { detach(); }
    void attach();
    void detach();

    Shape shape_;
    double bound_radius_ = 0;
    bool disabled_ = false;
    CollisionObject2D* owner_ = nullptr;
};

class CollisionObject2D : public Node2D {
public:
    enum class Type { Area, Body };

    ~CollisionObject2D() override;

    Type object_type() const { return type_; }
    bool is_area() const { return type_ == Type::Area; }

    uint32_t collision_layer = 1;  // what this object is
    uint32_t collision_mask = 1;   // what it looks for

    void set_collision_layer_bit(int bit, bool on);
    bool get_collision_layer_bit(int bit) const;
    void set_collision_mask_bit(int bit, bool on);
    bool get_collision_mask_bit(int bit) const;

    // Shapes in the order they entered the tree.
    const std::vector<CollisionShape2D*>& shapes() const { return shapes_; }
    bool has_enabled_shape() const;

    // The world this object is registered with (null outside the tree).
    PhysicsWorld* world() const { return world_; }

    void bind_properties(PropertyList& list) override;  // "collision_layer", "collision_mask"

protected:
    CollisionObject2D(Type type, std::string name);
    // Call when the object stops being detectable / stops detecting, so that a
    // pair broken and restored between two steps is still reported.
    void bump_detect_epoch() { ++detect_epoch_; }
    void bump_monitor_epoch() { ++monitor_epoch_; }

private:
    friend class PhysicsWorld;
    friend class CollisionShape2D;
    void joined_tree() final { on_tree_entered(); }
    void leaving_tree() final { on_tree_exiting(); }
    void on_tree_entered();
    void on_tree_exiting();
    void shape_attached(CollisionShape2D* s);
    void shape_detached(CollisionShape2D* s);
    void shape_disabled();

    Type type_;
    std::vector<CollisionShape2D*> shapes_;

    // World bookkeeping, owned by PhysicsWorld.
    PhysicsWorld* world_ = nullptr;
    std::size_t world_index_ = 0;
    uint32_t detect_epoch_ = 0;
    uint32_t monitor_epoch_ = 0;
    // What a step's check of a still object reads sits here, beside the node's
    // own pose and the switches above, so that the check touches few lines.
    // What the cache was built from: the poses of chain_ and then of the shapes,
    // and the shape generation (bumped when a shape is added, removed, replaced
    // or switched). Equal poses and generation mean the cache still holds.
    struct Pose {
        Vec2 position;
        double rotation = 0;
        Vec2 scale;
        bool operator==(const Pose&) const = default;
    };
    std::vector<Pose> poses_;
    // Copies of the object's own pose and its only shape's, kept beside it so the
    // common check reads no other memory; the Node2D parent groups siblings.
    Pose own_pose_;
    Pose shape_pose_;
    const CollisionShape2D* only_shape_ = nullptr;
    const Node2D* parent2d_ = nullptr;
    uint32_t shape_gen_ = 0;
    uint32_t cached_gen_ = ~0u;
    // The switches the last overlap update saw; a change makes the object's pairs
    // worth testing again even when it did not move.
    struct Switches {
        uint32_t layer = 0, mask = 0, detect_epoch = 0, monitor_epoch = 0;
        bool monitoring = false, monitorable = false;
        bool operator==(const Switches&) const = default;
    };
    Switches seen_;
    bool dirty_ = false;                // moved or switched since the last overlap update
    std::vector<Area2D*> watched_by_;   // areas whose overlap list holds this object
    std::vector<const Node2D*> chain_;  // Node2D ancestors from the top, then this
    WorldShapeSet cache_;               // world shapes as of the last refresh
    uint64_t order_ = 0;                // tree order as of the last ordering walk
    uint64_t mark_ = 0;                 // scratch for one query
    uint64_t visit_ = 0;                // scratch for one step

    // Place in the world's spatial index.
    bool indexed_ = false;
    bool large_ = false;
    int64_t cells_[4] = {0, 0, 0, 0};
};

}  // namespace engine
