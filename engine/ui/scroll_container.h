// ScrollContainer: shows part of one taller child (its first visible Control)
// and scrolls it vertically: the mouse wheel, a drag of the pointer or a finger
// (also starting on a button inside, which then lets go without pressing), and
// the focus: when focus moves to a control inside, it is scrolled into view.
// The child is as wide as the container and at least as tall.
#pragma once

#include "engine/ui/containers.h"

namespace engine {

class ScrollContainer : public Container {
public:
    explicit ScrollContainer(std::string name = {});
    std::string kind() const override { return "ScrollContainer"; }

    double scroll_vertical = 0.0;  // pixels of the child above the top edge
    double wheel_step_px = 48.0;
    double drag_threshold_px = 12.0;
    bool follow_focus = true;
    bool show_scrollbar = true;
    double scrollbar_width_px = 6.0;
    Color scrollbar_color;

    double max_scroll() const;
    // Scrolls so that the control (inside the child) is fully shown, if it can be.
    void ensure_visible(const Control& control);

    Vec2 content_minimum_size() const override;
    void sort_children() override;
    void draw_control(Canvas& canvas) const override;
    bool gui_event(const InputEvent& event) override;
    bool wants_drag_from_child(Vec2 local, Vec2 drag) override;
    void bind_properties(PropertyList& list) override;

private:
    Control* content() const;
    void scroll_to(double y);
    void begin_drag(Vec2 press_local);

    bool dragging_ = false;
    double drag_anchor_y_ = 0.0;       // pointer y where the drag started
    double drag_anchor_scroll_ = 0.0;  // scroll at that moment
    bool pressed_here_ = false;
    Vec2 press_local_;
    NodeRef<Control> last_focus_;
};

}  // namespace engine
