/*
 * Registers one ray with the physics world while its node is in the tree, and turns the node's
 * settings into a world-space query on each update. An update wipes the old result first, then
 * builds the query, then stores the nearest hit. The collider, its shape and the exceptions are
 * held through NodeRef, so a freed object reads as null instead of dangling.
 */
#include "engine/physics/ray_cast.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

RayCast2D::RayCast2D(std::string name) : Node2D(std::move(name)) {}

RayCast2D::~RayCast2D() {
    // world_ is null again once the ray has left the tree, so the ray is not removed twice.
    if (world_) world_->remove_ray(this);
}

void RayCast2D::on_tree_entered() {
    world_ = tree() ? tree()->physics() : nullptr;
    if (world_) world_->add_ray(this);
}

void RayCast2D::on_tree_exiting() {
    if (world_) world_->remove_ray(this);
    world_ = nullptr;
}

void RayCast2D::force_raycast_update() {
    update(true);
}

void RayCast2D::update(bool fresh) {
    colliding_ = false;
    collider_ = {};
    collider_shape_ = {};
    point_ = {};
    normal_ = {};
    // The result is already cleared here, so a ray outside the tree reports no hit rather than an
    // old one.
    if (!world_) return;
    PhysicsWorld::RayQuery q;
    Transform2D xf = global_transform();
    q.from = xf.apply({0, 0});
    q.to = xf.apply(target_position);
    q.mask = collision_mask;
    q.collide_with_areas = collide_with_areas;
    q.collide_with_bodies = collide_with_bodies;
    q.hit_from_inside = hit_from_inside;
    if (exclude_parent)
        if (auto* p = dynamic_cast<const CollisionObject2D*>(parent())) q.exclude.push_back(p);
    for (const auto& e : exceptions_)
        if (e) q.exclude.push_back(e.get());
    if (auto hit = world_->raycast(q, fresh)) {
        colliding_ = true;
        collider_ = hit->collider;
        collider_shape_ = hit->shape;
        point_ = hit->point;
        normal_ = hit->normal;
    }
}

bool RayCast2D::is_colliding() const {
    return colliding_ && collider_;
}

CollisionObject2D* RayCast2D::get_collider() const {
    return collider_.get();
}

CollisionShape2D* RayCast2D::get_collider_shape() const {
    return collider_shape_.get();
}

void RayCast2D::add_exception(CollisionObject2D* object) {
    if (!object) return;
    // Dropping an earlier entry for the same object keeps the list free of duplicates, and sheds
    // freed objects on the way.
    remove_exception(object);
    exceptions_.emplace_back(object);
}

void RayCast2D::remove_exception(const CollisionObject2D* object) {
    std::erase_if(exceptions_, [&](const auto& e) { return !e || e.get() == object; });
}

void RayCast2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("enabled", &enabled);
    list.add("target_position", &target_position);
    detail::add_mask_property(list, "collision_mask", &collision_mask);
    list.add("collide_with_areas", &collide_with_areas);
    list.add("collide_with_bodies", &collide_with_bodies);
    list.add("exclude_parent", &exclude_parent);
}

}  // namespace engine
