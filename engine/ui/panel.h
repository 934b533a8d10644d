// ColorRect and Panel: plain backdrops. A Panel has a fill, a border and
// rounded corners (the theme's panel look unless set).
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/theme.h"

namespace engine {

class ColorRect : public Control {
public:
    explicit ColorRect(std::string name = {}, Color color = {});
    std::string kind() const override { return "ColorRect"; }
    Color color;
    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

class Panel : public Control {
public:
    explicit Panel(std::string name = {});
    std::string kind() const override { return "Panel"; }
    PanelStyle style;
    void draw_control(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;
};

}  // namespace engine
