// KinematicBody2D: a body moved by code (the player walks cell by cell). Areas
// report it through their body signals; ray casts with collide_with_bodies hit it.
// It has no monitoring of its own: a body is always detectable while it has an
// enabled shape.
#pragma once

#include <string>

#include "engine/physics/collision_object.h"

namespace engine {

class KinematicBody2D : public CollisionObject2D {
public:
    explicit KinematicBody2D(std::string name = {});
    std::string kind() const override { return "KinematicBody2D"; }
};

}  // namespace engine
