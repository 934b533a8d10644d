// tween_position: a tween step that moves a node's position in a straight line
// at an even pace, written straight into the node rather than through the
// property name (a large node's property list is long, and a walk or a rise
// runs one such step every frame).
//
// What a caller must know:
// - It moves exactly as tween_property(&node, "position", to, duration_s) with
//   Trans::Linear would: from where the node stands when the step begins, and
//   exactly onto `to` at its end.
// - Once the node is freed the step touches nothing.
#pragma once

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {

MethodTweener& tween_position(Tween& tween, Node2D& node, Vec2 to, double duration_s);

}  // namespace engine
