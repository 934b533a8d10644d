/*
 * Draws a round arrow button and turns a press on it into a held input action for one facing.
 * gui_event() stores the pointer that pressed, and only that pointer's release ends the hold.
 * Cancelling, hiding the button or leaving the tree end it too, all through let_go(), so the
 * action is released once per press.
 */
#include "game/level/UI_touch/UI_move_touch.h"

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/Player.h"
#include "game/level/UI_touch/ctl_move_anjian.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

// Keeps fingers apart from mouse buttons: finger 1 becomes 1001, button 1 stays 1, and finger 0
// becomes 1000, not the 0 that let_go() stores.
constexpr int kTouchPointer = 1000;
constexpr int kSourceBase = 0x05000010;  // beside the pad's own source
// Screen direction of a step per facing (LEFT, RIGHT, UP, DOWN), unit length.
const Vec2 kScreenDir[4] = {{-0.894, -0.447}, {0.894, 0.447}, {0.894, -0.447}, {-0.894, 0.447}};
// Indexed by facing like kScreenDir, so both must keep the order of Player's facing values.
const char* const kActions[4] = {"ui_left", "ui_right", "ui_up", "ui_down"};

bool valid(int d) {
    return d >= Player::LEFT && d <= Player::DOWN;
}

// "#aarrggbb", alpha first.
Color argb(unsigned v) {
    // 0x80ff0000 gives red 255, green 0, blue 0 and alpha 128.
    return Color::rgb8((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, (v >> 24) & 0xff);
}

}  // namespace

UI_move_touch::UI_move_touch(std::string name, int d) : Control(std::move(name)), fangxiang(d) {
    size = {size_px, size_px};
    mouse_filter = engine::MouseFilter::Stop;
    set_process(true);  // lets go when hidden under the finger
}

const char* UI_move_touch::action() const {
    return valid(fangxiang) ? kActions[fangxiang] : nullptr;
}

int UI_move_touch::input_source() const {
    return kSourceBase + fangxiang;
}

void UI_move_touch::process(double) {
    if (held() && !is_visible_in_tree()) let_go();
}

void UI_move_touch::exit_tree() {
    let_go();  // a level that ends under a finger must not leave a step held
}

bool UI_move_touch::gui_event(const engine::InputEvent& ev) {
    using T = engine::InputEvent::Type;
    if (ev.type != T::PointerButton && ev.type != T::Touch) return false;
    if (ev.type == T::PointerButton && ev.button != 1) return false;
    const int pointer = ev.type == T::Touch ? kTouchPointer + ev.finger : ev.button;
    if (ev.pressed) {
        // A second finger during a hold, or an invalid facing, does nothing, yet the event still
        // counts as handled.
        if (held() || !action() || !tree()) return true;
        pointer_ = pointer;
        tree()->input().action_press(action(), input_source());
        return true;
    }
    if (pointer == pointer_) let_go();
    return true;
}

void UI_move_touch::pointer_cancelled() {
    let_go();
}

void UI_move_touch::let_go() {
    if (!held()) return;
    pointer_ = 0;
    // Action and source both come from `fangxiang`, as in the press, so it has to stay the same
    // during a hold.
    if (tree() && action()) tree()->input().action_release(action(), input_source());
}

void UI_move_touch::draw_control(engine::Canvas& canvas) const {
    if (!ctl_move_anjian::drawn(*this)) return;
    const Color look = argb(held() ? look_pressed : look_released);
    const Vec2 c = size * 0.5;
    // An invalid facing draws an arrow pointing straight up.
    const Vec2 d = valid(fangxiang) ? kScreenDir[fangxiang] : Vec2{0, -1};
    // `d` turned by a quarter: (0.894, 0.447) gives (-0.447, 0.894), which spreads the arrow head
    // 17 pixels to each side.
    const Vec2 side{-d.y, d.x};
    canvas.draw_circle(c, size.x * 0.46, look);
    canvas.draw_polyline({c - d * 30.0, c + d * 8.0}, look, 9.0);
    canvas.draw_polygon({c + d * 36.0, c + d * 8.0 + side * 17.0, c + d * 8.0 - side * 17.0}, look);
}

void UI_move_touch::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("fangxiang", &fangxiang);
    // Read-only: the setter refuses each value.
    list.add(
        "held", [this] { return engine::Value(held()); },
        [](const engine::Value&) { return false; });
}

}  // namespace game
