// Button: a pressable control with text and/or an icon, or a picture per look.
//
// What a caller must know:
// - Pointer (left button) and touch: button_down on the press, button_up on the
//   release, `pressed` on a release inside the rect (or on the press itself with
//   action_on_press). A press that a scroll container takes over ends with
//   button_up and no `pressed`.
// - With focus, ui_queren or ui_accept emits `pressed` at once.
// - While held the button is drawn at press_scale of its size about its centre
//   (0.95 unless set; 1 turns it off), and at focus_scale while it has focus.
// - Disabled: the disabled look, no signals; it still takes the press so that
//   nothing underneath reacts.
// - toggle_mode: each press flips button_pressed and emits toggled(new state).
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace engine {

class Button : public Control {
public:
    enum class Look { Normal, Hover, Pressed, Disabled };

    explicit Button(std::string name = {}, std::string text = {});
    std::string kind() const override { return "Button"; }

    std::string text;
    std::string icon;  // picture path, drawn left of the text (centred without text)
    Vec2 icon_size;    // zero: the picture's own size
    double icon_separation_px = 8.0;
    TextStyle font;
    HAlign text_align = HAlign::Center;

    ButtonLook look_normal, look_hover, look_pressed, look_disabled;
    PanelStyle focus_style;  // drawn over the button while it has focus
    bool show_focus = true;
    // Pictures per look, stretched over the rect; an empty one falls back to
    // texture_normal. With texture_normal set the panels are not drawn.
    std::string texture_normal, texture_hover, texture_pressed, texture_disabled, texture_focused;

    double press_scale = 0.95;
    double focus_scale = 1.0;
    bool action_on_press = false;
    bool toggle_mode = false;
    bool button_pressed = false;  // toggle state

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

    bool is_held() const { return held_by_ != 0; }
    Look current_look() const;

    Vec2 content_minimum_size() const override;
    void draw_control(Canvas& canvas) const override;
    bool gui_event(const InputEvent& event) override;
    void pointer_cancelled() override;
    void focus_changed(bool focused) override;
    void bind_properties(PropertyList& list) override;

private:
    void press_down(int pointer);
    void let_go(bool inside);
    void activate();
    void update_scale();
    const ButtonLook& look_for(Look l) const;
    const std::string& texture_for(Look l) const;

    int held_by_ = 0;  // 0 free; else mouse button or 1000 + finger
};

}  // namespace engine
