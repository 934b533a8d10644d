// Area2D: a region that reports other areas and bodies entering and leaving it.
//
// What a caller must know:
// - A detects B when A is monitoring, B is an area that is monitorable (bodies are
//   always detectable), A's mask shares a bit with B's layer, and an enabled shape
//   of A overlaps an enabled shape of B (touching edges do not count).
// - Overlaps are recomputed once per fixed step, after the physics_process
//   callbacks. The signals of one step fire then: every exit first, then every
//   enter; each group ordered by the tree order of the detecting area, then of the
//   other object. Changing monitoring, monitorable, a layer or a shape is only a
//   flag change; it shows in the signals of the next step.
// - A node that leaves the tree (freed or removed) makes the areas that saw it
//   emit their exit signal at once, while it leaves, so the pointer is still
//   valid; an area that leaves the tree drops its own overlaps without signals.
//   Handlers of such exits must not add or remove nodes directly (queue_free and
//   call_deferred are fine).
// - Switching monitoring (or monitorable, or a shape) off and on again between two
//   steps is reported at the next step as an exit followed by an enter.
// - The overlap lists below are those of the last step, in tree order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collision_object.h"

namespace engine {

class Area2D : public CollisionObject2D {
public:
    explicit Area2D(std::string name = {});
    ~Area2D() override;
    std::string kind() const override { return "Area2D"; }

    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool on);
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool on);

    std::vector<Area2D*> get_overlapping_areas() const;
    std::vector<Node2D*> get_overlapping_bodies() const;
    bool overlaps_area(const Area2D* area) const;
    bool overlaps_body(const Node* body) const;

    Signal<Area2D*> area_entered;
    Signal<Area2D*> area_exited;
    Signal<Node2D*> body_entered;
    Signal<Node2D*> body_exited;

    // "monitoring", "monitorable" and the layers of CollisionObject2D.
    void bind_properties(PropertyList& list) override;

protected:
    // The area's own answer to another area entering, run before area_entered's
    // receivers. A kind whose every object reacts overrides this rather than
    // connecting: a connection is a few hundred bytes, and levels hold thousands.
    virtual void on_area_entered(Area2D* /*other*/) {}

private:
    friend class PhysicsWorld;
    struct Overlap {
        CollisionObject2D* other = nullptr;
        uint32_t self_epoch = 0;   // our monitor epoch when it began
        uint32_t other_epoch = 0;  // its detect epoch when it began
        bool announced = false;    // its enter signal has fired
    };
    std::vector<Overlap> overlaps_;
    bool monitoring_ = true;
    bool monitorable_ = true;
};

}  // namespace engine
