// Looks shared by the interface controls: panel styles and the default theme.
// Controls copy the default theme when they are made, so changing a control's
// look never changes another's; change default_theme() before building a screen
// to restyle everything built after it.
#pragma once

#include "engine/core/math.h"
#include "engine/render/canvas.h"

namespace engine {

// A filled box with an optional border and rounded corners.
struct PanelStyle {
    Color fill{0, 0, 0, 0};
    Color border{0, 0, 0, 0};
    double border_px = 0.0;
    double corner_radius_px = 0.0;
    bool visible() const { return fill.a > 0.0f || (border.a > 0.0f && border_px > 0.0); }
};

struct ButtonLook {
    PanelStyle panel;
    Color font_color{1, 1, 1, 1};
    Color icon_modulate{1, 1, 1, 1};
};

struct Theme {
    TextStyle font;  // size, colour, outline and shadow of label text
    PanelStyle panel;
    ButtonLook button_normal, button_hover, button_pressed, button_disabled;
    PanelStyle button_focus;  // drawn over the button while it has focus
    PanelStyle progress_background;
    Color progress_fill;
    Color scrollbar;
};

Theme& default_theme();

// Draws a panel filling `rect` in the canvas' current space. Rounded corners are
// drawn as short polygon arcs.
void draw_panel(Canvas& canvas, Rect2 rect, const PanelStyle& style);

}  // namespace engine
