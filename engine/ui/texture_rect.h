// TextureRect: a picture in the control's rect. A missing picture draws the
// renderer's placeholder (and is logged once by the picture store).
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace engine {

class TextureRect : public Control {
public:
    enum class Stretch {
        Scale,               // fill the rect
        Tile,                // repeat at the picture's size from the top-left
        Keep,                // picture size at the top-left
        KeepCentered,        // picture size in the middle
        KeepAspect,          // as large as fits, top-left
        KeepAspectCentered,  // as large as fits, in the middle
        KeepAspectCovered,   // covers the rect, centred, cropped
    };

    explicit TextureRect(std::string name = {}, std::string texture = {});
    std::string kind() const override { return "TextureRect"; }

    std::string texture;
    Stretch stretch = Stretch::Scale;
    // false: the minimum size is the picture's size.
    bool expand = true;
    bool flip_h = false, flip_v = false;

    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

}  // namespace engine
