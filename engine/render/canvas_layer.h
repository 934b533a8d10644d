// CanvasLayer: a drawing layer of its own, above the world (layer >= 0) or
// below it (layer < 0), unaffected by the camera: the HUD and overlays live in one.
// Its children start from the layer's transform, and modulate is not inherited
// across it.
#pragma once

#include "engine/core/node.h"

namespace engine {

class CanvasLayer : public Node {
public:
    using Node::Node;
    std::string kind() const override { return "CanvasLayer"; }

    int layer = 1;
    Vec2 offset;
    double rotation = 0.0;
    Vec2 scale{1.0, 1.0};

    Transform2D layer_transform() const { return Transform2D::make(offset, rotation, scale); }

    void bind_properties(PropertyList& list) override {
        Node::bind_properties(list);
        list.add("layer", &layer);
        list.add("offset", &offset);
        list.add("rotation", &rotation);
        list.add("scale", &scale);
    }
};

}  // namespace engine
