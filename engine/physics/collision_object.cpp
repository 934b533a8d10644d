/*
 * Tracks which shapes belong to which collision object and signals changes to the physics world
 * through counters. A shape registers with its parent in attach and leaves in detach; an object
 * joins the tree's world on entering the tree and leaves on exit or destruction. Setters recompute
 * no overlaps: they change a flag and, where needed, a generation or epoch. The area queries only
 * read the stored overlap list.
 */
#include "engine/physics/collision_object.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The callbacks keep the raw pointer p, so the field must outlive the property list.
void detail::add_mask_property(PropertyList& list, const std::string& name, uint32_t* p) {
    list.add(
        name, [p] { return Value(static_cast<int64_t>(*p)); },
        [p](const Value& v) {
            if (!v.is_number()) return false;
            int64_t i = v.as_int();
            // Values outside 32 bits are refused before the cast; -1 would otherwise wrap round
            // and set all the bits.
            if (i < 0 || i > 0xffffffffLL) return false;
            *p = static_cast<uint32_t>(i);
            return true;
        });
}

namespace {

void set_bit(uint32_t& mask, int bit, bool on) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so other bit
    // numbers are ignored here and read as false in get_bit.
    if (bit < 0 || bit > 31) return;
    if (on)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
}

bool get_bit(uint32_t mask, int bit) {
    return bit >= 0 && bit <= 31 && (mask >> bit) & 1u;
}

}  // namespace

// ---- CollisionShape2D ------------------------------------------------------

CollisionShape2D::CollisionShape2D(std::string name) : Node2D(std::move(name)) {
    // Measures the default shape, so the radius is right even if set_shape is never called.
    bound_radius_ = engine::bounding_radius(shape_);
}

CollisionShape2D::CollisionShape2D(std::string name, Shape shape)
    : CollisionShape2D(std::move(name)) {
    set_shape(std::move(shape));
}

CollisionShape2D::~CollisionShape2D() {
    // Does nothing if the owner died first, since its destructor has set owner_ to null.
    detach();
}

void CollisionShape2D::set_shape(Shape shape) {
    // Polygons are stored as their convex hull, so the points kept may differ from those given.
    // This comes before the radius, which is measured on the stored shape.
    if (auto* poly = std::get_if<ConvexPolygonShape>(&shape))
        poly->points = convex_hull(std::move(poly->points));
    shape_ = std::move(shape);
    bound_radius_ = engine::bounding_radius(shape_);
    if (owner_) ++owner_->shape_gen_;
}

void CollisionShape2D::set_disabled(bool disabled) {
    // Setting the same value again must not touch the counters, or an unchanged shape would look
    // changed.
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (!owner_) return;
    ++owner_->shape_gen_;
    if (disabled) owner_->shape_disabled();
}

void CollisionShape2D::attach() {
    // Under a parent of another type the cast gives null, and the shape takes part in no object.
    owner_ = dynamic_cast<CollisionObject2D*>(parent());
    if (owner_) owner_->shape_attached(this);
}

void CollisionShape2D::detach() {
    if (owner_) owner_->shape_detached(this);
    // Cleared so that the destructor's second call to detach finds nothing left to do.
    owner_ = nullptr;
}

void CollisionShape2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add(
        "disabled", [this] { return Value(disabled_); },
        [this](const Value& v) {
            if (!v.is_bool() && !v.is_int()) return false;
            set_disabled(v.as_bool());
            return true;
        });
}

// ---- CollisionObject2D -----------------------------------------------------

CollisionObject2D::CollisionObject2D(Type type, std::string name)
    : Node2D(std::move(name)), type_(type) {}

CollisionObject2D::~CollisionObject2D() {
    // Our shapes are destroyed after us (children die in ~Node).
    for (CollisionShape2D* s : shapes_) s->owner_ = nullptr;
    shapes_.clear();
    if (world_) world_->remove_object(this, false);
}

void CollisionObject2D::on_tree_entered() {
    // In a tree without a physics world the object is simply not registered.
    if (PhysicsWorld* w = tree() ? tree()->physics() : nullptr) w->add_object(this);
}

void CollisionObject2D::on_tree_exiting() {
    if (world_) world_->remove_object(this, true);
}

void CollisionObject2D::set_collision_layer_bit(int bit, bool on) {
    set_bit(collision_layer, bit, on);
}
bool CollisionObject2D::get_collision_layer_bit(int bit) const {
    return get_bit(collision_layer, bit);
}
void CollisionObject2D::set_collision_mask_bit(int bit, bool on) {
    set_bit(collision_mask, bit, on);
}
bool CollisionObject2D::get_collision_mask_bit(int bit) const {
    return get_bit(collision_mask, bit);
}

bool CollisionObject2D::has_enabled_shape() const {
    return std::any_of(shapes_.begin(), shapes_.end(),
                       [](const CollisionShape2D* s) { return !s->is_disabled(); });
}

void CollisionObject2D::shape_attached(CollisionShape2D* s) {
    shapes_.push_back(s);
    // Holds the shape only when there is exactly one; with none or several it is null. It must be
    // refreshed after each change to shapes_.
    only_shape_ = shapes_.size() == 1 ? shapes_[0] : nullptr;
    ++shape_gen_;
}

void CollisionObject2D::shape_detached(CollisionShape2D* s) {
    std::erase(shapes_, s);
    only_shape_ = shapes_.size() == 1 ? shapes_[0] : nullptr;
    ++shape_gen_;
    // A shape that was already disabled took part in no overlap, so removing it leaves the epochs
    // alone.
    if (!s->is_disabled()) shape_disabled();
}

// An Overlap stores both epochs as they were when it began. Moving them on makes those stored
// numbers stale, so a shape switched off and on between two steps can be told from one that stayed
// on.
void CollisionObject2D::shape_disabled() {
    bump_detect_epoch();
    bump_monitor_epoch();
}

void CollisionObject2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    detail::add_mask_property(list, "collision_layer", &collision_layer);
    detail::add_mask_property(list, "collision_mask", &collision_mask);
}

// ---- Area2D ----------------------------------------------------------------

Area2D::Area2D(std::string name) : CollisionObject2D(Type::Area, std::move(name)) {}

Area2D::~Area2D() {
    // Leave while our overlap list still exists; the base would be too late.
    if (world()) world()->remove_object(this, false);
}

void Area2D::set_monitoring(bool on) {
    if (on == monitoring_) return;
    monitoring_ = on;
    // Only switching off moves the epoch. That is enough to mark an off-and-on change, and plain
    // switching on has no earlier overlap to end.
    if (!on) bump_monitor_epoch();
}

void Area2D::set_monitorable(bool on) {
    if (on == monitorable_) return;
    monitorable_ = on;
    if (!on) bump_detect_epoch();
}

std::vector<Area2D*> Area2D::get_overlapping_areas() const {
    std::vector<Area2D*> out;
    for (const auto& ov : overlaps_)
        if (ov.other->is_area()) out.push_back(static_cast<Area2D*>(ov.other));
    return out;
}

std::vector<Node2D*> Area2D::get_overlapping_bodies() const {
    std::vector<Node2D*> out;
    for (const auto& ov : overlaps_)
        if (!ov.other->is_area()) out.push_back(ov.other);
    return out;
}

// Comparing pointers is enough, as an equal pointer is an area by its type. Null gives false.
bool Area2D::overlaps_area(const Area2D* area) const {
    return area && std::any_of(overlaps_.begin(), overlaps_.end(),
                               [&](const Overlap& ov) { return ov.other == area; });
}

bool Area2D::overlaps_body(const Node* body) const {
    // The is_area test is needed because body is any Node: passing an area gives false even while
    // it overlaps.
    return body && std::any_of(overlaps_.begin(), overlaps_.end(), [&](const Overlap& ov) {
               return !ov.other->is_area() && ov.other == body;
           });
}

void Area2D::bind_properties(PropertyList& list) {
    CollisionObject2D::bind_properties(list);
    // Reads go straight to the field, but writes go through the setter, so a change made through
    // the property list moves the epoch as well.
    auto flag = [&](const char* name, bool Area2D::*field, void (Area2D::*setter)(bool)) {
        list.add(
            name, [this, field] { return Value(this->*field); },
            [this, setter](const Value& v) {
                if (!v.is_bool() && !v.is_int()) return false;
                (this->*setter)(v.as_bool());
                return true;
            });
    };
    flag("monitoring", &Area2D::monitoring_, &Area2D::set_monitoring);
    flag("monitorable", &Area2D::monitorable_, &Area2D::set_monitorable);
}

// ---- KinematicBody2D -------------------------------------------------------

KinematicBody2D::KinematicBody2D(std::string name)
    : CollisionObject2D(Type::Body, std::move(name)) {}

}  // namespace engine
