#include "engine/scene/position_tween.h"

#include <optional>

namespace engine {

MethodTweener& tween_position(Tween& tween, Node2D& node, Vec2 to, double duration_s) {
    // The method step hands over the eased share, 0 to 1; linear keeps it the
    // share of time, so it reaches 1 only at the last call, which lands on `to`.
    return tween
        .tween_method(
            [at = NodeRef<Node2D>(&node), from = std::optional<Vec2>(), to](double t) mutable {
                Node2D* n = at.get();
                if (!n) return;
                if (!from) from = n->position;
                n->position = t >= 1.0 ? to : lerp(*from, to, t);
            },
            0.0, 1.0, duration_s)
        .set_trans(Trans::Linear);
}

}  // namespace engine
