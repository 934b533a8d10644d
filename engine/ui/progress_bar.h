// ProgressBar: a bar filled by value between min_value and max_value. Plain: a
// background panel and a fill colour. Textured: an under picture, the progress
// picture cut to the filled part, and an over picture.
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/theme.h"

namespace engine {

class ProgressBar : public Control {
public:
    enum class FillMode { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    explicit ProgressBar(std::string name = {});
    std::string kind() const override { return "ProgressBar"; }

    double min_value = 0.0;
    double max_value = 100.0;
    double value = 0.0;
    FillMode fill_mode = FillMode::LeftToRight;

    PanelStyle background;
    Color fill_color;
    std::string texture_under, texture_progress, texture_over;

    // The filled share, 0 to 1 (0 when max <= min).
    double ratio() const;
    // The filled part of the rect.
    Rect2 fill_rect() const;

    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

}  // namespace engine
