/*
 * Turns pointer, touch and action events into press signals and draws the resulting state.
 * gui_event() matches a release to the press that began it through held_by_; press_down() and
 * let_go() lead on to activate(), which flips the toggle and emits pressed. Drawing reads the same
 * state: current_look() picks a look, and draw_control() takes its panel or picture and its
 * colours from it. A signal handler may destroy the button, so a NodeRef is tested after an emit
 * before members are used again.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/scene_tree.h"

namespace engine {

namespace {
// Finger 0 becomes 1000 and finger 1 becomes 1001, so a touch matches neither mouse button 1 nor
// 0, the value of a free button.
constexpr int kTouchPointer = 1000;
}

Button::Button(std::string name, std::string text_)
    : Control(std::move(name)), text(std::move(text_)) {
    const Theme& t = default_theme();
    font = t.font;
    look_normal = t.button_normal;
    look_hover = t.button_hover;
    look_pressed = t.button_pressed;
    look_disabled = t.button_disabled;
    focus_style = t.button_focus;
    focus_mode = FocusMode::All;
}

Button::Look Button::current_look() const {
    // The order of the tests is the precedence: a toggled-on button keeps the pressed look even
    // under the pointer.
    if (disabled) return Look::Disabled;
    if (is_held() || (toggle_mode && button_pressed)) return Look::Pressed;
    if (is_hovered()) return Look::Hover;
    return Look::Normal;
}

const ButtonLook& Button::look_for(Look l) const {
    switch (l) {
        case Look::Hover:
            return look_hover;
        case Look::Pressed:
            return look_pressed;
        case Look::Disabled:
            return look_disabled;
        case Look::Normal:
            break;
    }
    return look_normal;
}

const std::string& Button::texture_for(Look l) const {
    const std::string* t = &texture_normal;
    if (l == Look::Hover) t = &texture_hover;
    if (l == Look::Pressed) t = &texture_pressed;
    if (l == Look::Disabled) t = &texture_disabled;
    // The result is empty only if texture_normal is empty too; draw_control() calls this only when
    // it is set.
    return t->empty() ? texture_normal : *t;
}

Vec2 Button::content_minimum_size() const {
    Vec2 m;
    if (!texture_normal.empty()) m = image_size_for_layout(texture_normal);
    Vec2 inner;
    if (!text.empty()) inner = measure_text_for_layout(text, font);
    if (!icon.empty()) {
        // Only the x of icon_size is tested, and draw_control() makes the same choice; keep both
        // in step or the reserved and drawn widths differ.
        Vec2 is = icon_size.x > 0 ? icon_size : image_size_for_layout(icon);
        inner.x += is.x + (text.empty() ? 0.0 : icon_separation_px);
        inner.y = std::max(inner.y, is.y);
    }
    // Text of 60x20 with a 16x16 icon and separation 8 gives 84x20, and 100x28 with this padding.
    if (!text.empty() || !icon.empty()) inner += Vec2{16, 8};  // breathing room
    return {std::max(m.x, inner.x), std::max(m.y, inner.y)};
}

void Button::draw_control(Canvas& canvas) const {
    const Look l = current_look();
    const ButtonLook& look = look_for(l);
    const Rect2 r = rect();
    if (!texture_normal.empty()) {
        canvas.draw_image(texture_for(l), {}, r, look.icon_modulate);
    } else {
        draw_panel(canvas, r, look.panel);
    }

    Vec2 text_size = text.empty() ? Vec2{} : canvas.measure_text(text, font);
    Vec2 icon_px;
    if (!icon.empty()) icon_px = icon_size.x > 0 ? icon_size : canvas.image_size(icon);
    double sep = (!icon.empty() && !text.empty()) ? icon_separation_px : 0.0;
    double content_w = icon_px.x + sep + text_size.x;
    // With a width of 200 and content 84 wide, x is 58 centred, 8 at the left and 108 at the
    // right.
    double x = (size.x - content_w) * 0.5;
    if (text_align == HAlign::Left) x = 8.0;
    if (text_align == HAlign::Right) x = size.x - content_w - 8.0;
    if (!icon.empty()) {
        canvas.draw_image(icon, {}, {{x, (size.y - icon_px.y) * 0.5}, icon_px}, look.icon_modulate);
        x += icon_px.x + sep;
    }
    if (!text.empty()) {
        TextStyle s = font;
        s.color = look.font_color;
        canvas.draw_text({x, (size.y - text_size.y) * 0.5}, text, s);
    }

    if (show_focus && has_focus()) {
        if (!texture_focused.empty())
            canvas.draw_image(texture_focused, {}, r);
        else
            draw_panel(canvas, r, focus_style);
    }
}

void Button::update_scale() {
    double s = 1.0;
    if (has_focus()) s = focus_scale;
    if (is_held()) s = press_scale;
    set_pivot_scale(s);
}

void Button::press_down(int pointer) {
    // Set before the emit, so that handlers of button_down already see is_held() as true.
    held_by_ = pointer;
    update_scale();
    NodeRef<Button> self(this);
    button_down.emit();
    if (self && action_on_press) activate();
}

void Button::let_go(bool inside) {
    held_by_ = 0;
    update_scale();
    NodeRef<Button> self(this);
    button_up.emit();
    // A button disabled while held still gets button_up but no pressed. With action_on_press the
    // press has already activated it.
    if (self && inside && !action_on_press && !disabled) activate();
}

void Button::activate() {
    NodeRef<Button> self(this);
    if (toggle_mode) {
        // Flipped before either signal, so handlers of toggled and pressed both read the new
        // state.
        button_pressed = !button_pressed;
        toggled.emit(button_pressed);
    }
    if (self) pressed.emit();
}

bool Button::gui_event(const InputEvent& ev) {
    using T = InputEvent::Type;
    switch (ev.type) {
        case T::PointerButton:
        case T::Touch: {
            int pointer = ev.type == T::Touch ? kTouchPointer + ev.finger : ev.button;
            if (ev.type == T::PointerButton && ev.button != 1) return false;
            if (ev.pressed) {
                // A second finger during a hold is accepted but starts no second press.
                if (disabled || is_held()) return true;
                press_down(pointer);
                return true;
            }
            // If finger 0 holds the button (1000), lifting finger 1 (1001) changes nothing; nor
            // does a release that comes after pointer_cancelled().
            if (held_by_ != pointer) return true;
            let_go(has_point(ev.position));
            return true;
        }
        case T::Action: {
            if (ev.action != "ui_queren" && ev.action != "ui_accept") return false;
            // Enter and the A button raise both at once: one press, not two.
            bool both = ev.action == "ui_accept" && tree() &&
                        tree()->input().is_action_just_pressed("ui_queren");
            // Activates without touching held_by_, so an action gives no button_down, button_up or
            // press scale.
            if (ev.pressed && !disabled && !both) activate();
            return true;
        }
        default:
            return false;
    }
}

void Button::pointer_cancelled() {
    if (is_held()) let_go(false);
}

void Button::focus_changed(bool /*focused*/) {
    update_scale();
}

void Button::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("text", &text);
    list.add("icon", &icon);
    list.add("texture_normal", &texture_normal);
    list.add("texture_pressed", &texture_pressed);
    list.add("texture_hover", &texture_hover);
    list.add("texture_disabled", &texture_disabled);
    list.add("press_scale", &press_scale);
    list.add("focus_scale", &focus_scale);
    list.add("toggle_mode", &toggle_mode);
    // Bound by address: a write through the list changes the look but emits no toggled.
    list.add("button_pressed", &button_pressed);
}

}  // namespace engine
