// ScreenEnvironment: colour adjustment and depth-of-field blur of the world
// (everything outside the canvas layers above it). Put one in a scene; the
// renderer uses the first one in tree order. Values can be tweened by name.
#pragma once

#include "engine/core/node.h"

namespace engine {

struct ScreenEffects {
    bool adjustment_enabled = false;
    double brightness = 1.0;  // multiplies
    double contrast = 1.0;    // 1 unchanged, 0 flat grey
    double saturation = 1.0;  // 1 unchanged, 0 grey
    bool dof_blur_enabled = false;
    double dof_blur_amount = 1.0;  // 0..1, strength of the blur

    bool adjusts() const {
        return adjustment_enabled && (brightness != 1.0 || contrast != 1.0 || saturation != 1.0);
    }
    bool blurs() const { return dof_blur_enabled && dof_blur_amount > 0.0; }
};

class ScreenEnvironment : public Node {
public:
    using Node::Node;
    std::string kind() const override { return "ScreenEnvironment"; }
    static constexpr const char* kGroup = "screen_environment";

    ScreenEffects effects;

    void enter_tree() override { add_to_group(kGroup); }

    void bind_properties(PropertyList& list) override {
        Node::bind_properties(list);
        list.add("adjustment_enabled", &effects.adjustment_enabled);
        list.add("adjustment_brightness", &effects.brightness);
        list.add("adjustment_contrast", &effects.contrast);
        list.add("adjustment_saturation", &effects.saturation);
        list.add("dof_blur_enabled", &effects.dof_blur_enabled);
        list.add("dof_blur_amount", &effects.dof_blur_amount);
    }
};

}  // namespace engine
