// PhysicsWorld: overlap areas, bodies and ray casts, stepped at the fixed rate.
#pragma once

namespace engine {

class SceneTree;

class PhysicsWorld {
public:
    explicit PhysicsWorld(SceneTree& tree) : tree_(tree) {}
    virtual ~PhysicsWorld() = default;
    // One fixed step: recompute overlaps and emit enter/exit signals.
    virtual void step() {}

protected:
    SceneTree& tree_;
};

}  // namespace engine
