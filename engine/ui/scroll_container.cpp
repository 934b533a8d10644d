/*
 * Clamps one scroll offset and turns it into the child's position. Wheel steps, drags and focus
 * changes go through scroll_to, which only stores the number; the child itself moves in
 * sort_children, which clamps again and then places it at minus the offset. A drag is remembered
 * as an anchor, the pointer and scroll at its start, and the scroll during the drag is worked out
 * from that anchor.
 */
#include "engine/ui/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/gui.h"
#include "engine/ui/theme.h"

namespace engine {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    clip_contents = true;
    mouse_filter = MouseFilter::Stop;
    scrollbar_color = default_theme().scrollbar;
}

Control* ScrollContainer::content() const {
    auto kids = layout_children();
    return kids.empty() ? nullptr : kids.front();
}

double ScrollContainer::max_scroll() const {
    Control* c = content();
    // Content 900 high in a 600 high view gives 300; content that fits, or none, gives 0.
    return c ? std::max(0.0, c->combined_minimum_size().y - size.y) : 0.0;
}

void ScrollContainer::scroll_to(double y) {
    scroll_vertical = std::clamp(y, 0.0, max_scroll());
}

Vec2 ScrollContainer::content_minimum_size() const {
    Control* c = content();
    // The height is 0 so that a parent may make this shorter than its content; the width is passed
    // on because nothing scrolls sideways.
    return c ? Vec2{c->combined_minimum_size().x, 0.0} : Vec2{};
}

void ScrollContainer::ensure_visible(const Control& control) {
    Control* c = content();
    if (!c || !c->is_ancestor_of(&control)) return;
    // Its rect in the child's space, so the answer does not depend on the current scroll.
    Transform2D to_content = c->global_transform().inverse() * control.global_transform();
    double top = to_content.apply({0, 0}).y;
    double bottom = to_content.apply({0, control.size.y}).y;
    // With a view 200 high at scroll 100, a control from 250 to 340 ends below 300, so the scroll
    // becomes 140.
    if (top < scroll_vertical)
        scroll_to(top);
    else if (bottom > scroll_vertical + size.y)
        scroll_to(bottom - size.y);
}

void ScrollContainer::sort_children() {
    Control* c = content();
    if (!c) return;
    Vec2 m = c->combined_minimum_size();
    c->size = {size.x, std::max(m.y, size.y)};
    scroll_to(scroll_vertical);
    if (follow_focus && tree()) {
        Control* f = Gui::of(*tree()).focused();
        // Reacts to a change of focus only; otherwise each sort would pull the view back to the
        // focused control after the user scrolled away.
        if (f != last_focus_.get()) {
            last_focus_ = NodeRef<Control>(f);
            if (f) ensure_visible(*f);
        }
    }
    // Rounded only here, so slow drags keep their fractions in scroll_vertical.
    c->set_rect_position({0, -std::round(scroll_vertical)});
}

void ScrollContainer::draw_control(Canvas& canvas) const {
    double max = max_scroll();
    if (!show_scrollbar || max <= 0 || size.y <= 0) return;
    double total = max + size.y;
    // A 200 high view of 800 high content gets a 50 high bar; 24 keeps it visible for very long
    // content.
    double bar_h = std::max(24.0, size.y * size.y / total);
    double bar_y = (size.y - bar_h) * (scroll_vertical / max);
    canvas.draw_rect({size.x - scrollbar_width_px, bar_y, scrollbar_width_px, bar_h},
                     scrollbar_color, true);
}

void ScrollContainer::begin_drag(Vec2 press_local) {
    dragging_ = true;
    drag_anchor_y_ = press_local.y;
    drag_anchor_scroll_ = scroll_vertical;
}

bool ScrollContainer::wants_drag_from_child(Vec2 local, Vec2 drag) {
    if (max_scroll() <= 0 || std::abs(drag.y) < drag_threshold_px) return false;
    // Going back by the drag gives the press point, so the distance already covered scrolls at
    // once.
    begin_drag(local - drag);
    scroll_to(drag_anchor_scroll_ - drag.y);
    return true;
}

bool ScrollContainer::gui_event(const InputEvent& ev) {
    using T = InputEvent::Type;
    if (ev.type == T::PointerButton && ev.pressed && (ev.button == 4 || ev.button == 5)) {
        if (max_scroll() <= 0) return false;
        scroll_to(scroll_vertical + (ev.button == 5 ? wheel_step_px : -wheel_step_px));
        return true;
    }
    bool is_press = (ev.type == T::PointerButton && ev.button == 1) || ev.type == T::Touch;
    if (is_press && ev.pressed) {
        pressed_here_ = true;
        press_local_ = ev.position;
        return true;
    }
    if (is_press && !ev.pressed) {
        pressed_here_ = false;
        dragging_ = false;
        return true;
    }
    if (ev.type == T::PointerMotion || ev.type == T::TouchMotion) {
        if (!dragging_ && pressed_here_ &&
            std::abs(ev.position.y - press_local_.y) >= drag_threshold_px)
            begin_drag(press_local_);
        if (!dragging_) return false;
        scroll_to(drag_anchor_scroll_ - (ev.position.y - drag_anchor_y_));
        return true;
    }
    return false;
}

void ScrollContainer::bind_properties(PropertyList& list) {
    Container::bind_properties(list);
    list.add("scroll_vertical", &scroll_vertical);
    list.add("follow_focus", &follow_focus);
}

}  // namespace engine
