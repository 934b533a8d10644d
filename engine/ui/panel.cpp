/*
 * Draws backdrops over a control's whole rect, in one colour or in a panel style, and exposes
 * their looks as properties.
 */
#include "engine/ui/panel.h"

namespace engine {

ColorRect::ColorRect(std::string name, Color color_) : Control(std::move(name)), color(color_) {}

void ColorRect::draw_control(Canvas& canvas) const {
    if (color.a > 0) canvas.draw_rect(rect(), color, true);
}

void ColorRect::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("color", &color);
}

// The style is a copy taken from the theme at construction, so editing it changes this panel
// alone.
Panel::Panel(std::string name) : Control(std::move(name)), style(default_theme().panel) {}

void Panel::draw_control(Canvas& canvas) const {
    draw_panel(canvas, rect(), style);
}

void Panel::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("fill", &style.fill);
    list.add("border", &style.border);
    list.add("border_px", &style.border_px);
    list.add("corner_radius_px", &style.corner_radius_px);
}

}  // namespace engine
