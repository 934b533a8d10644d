/*
 * Turns one finger, or the left mouse button, held on the pad into one held input action.
 * gui_event only stores which pointer holds the pad and where it is; process reads that position
 * each frame, asks quadrant for a direction and hands it to choose, which presses the action.
 * let_go undoes all of it: lifting the pointer, a cancel, hiding, ready and leaving the tree end
 * there, so the tracking state and the four actions are reset together.
 */
#include "game/level/UI_touch/ctl_joybtn.h"

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/UI_touch/ctl_move_anjian.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kTouchPointer = 1000;
constexpr double kPadSize = 300.0;

// Arrow tips per index (left, up, down, right), pointing along the step's screen
// direction from the centre.
const std::array<Vec2, 4> kArrowDir = {Vec2{-0.894, -0.447}, Vec2{0.894, -0.447},
                                       Vec2{-0.894, 0.447}, Vec2{0.894, 0.447}};

}  // namespace

ctl_joybtn::ctl_joybtn() : Control("ctl_joybtn") {
    size = {kPadSize, kPadSize};
    mouse_filter = engine::MouseFilter::Stop;
    set_process(true);  // follows the finger every frame
}

// The comparisons are strict, so a point on a band edge still gives NONE: (200, 155) is NONE,
// (200, 156) is RIGHT. No outer edge is tested, so a point beyond the pad still gets a direction.
int ctl_joybtn::quadrant(Vec2 p) {
    const double right_edge = centre_x + canchux, left_edge = centre_x - canchux;
    const double low_edge = centre_y + canshuy, high_edge = centre_y - canshuy;
    if (p.x > right_edge && p.y > low_edge) return RIGHT;
    if (p.x > right_edge && p.y < high_edge) return UP;
    if (p.x < left_edge && p.y < high_edge) return LEFT;
    if (p.x < left_edge && p.y > low_edge) return DOWN;
    return NONE;
}

const char* ctl_joybtn::action_of(int index) {
    switch (index) {
        case LEFT:
            return "ui_left";
        case UP:
            return "ui_up";
        case DOWN:
            return "ui_down";
        case RIGHT:
            return "ui_right";
        default:
            return nullptr;
    }
}

void ctl_joybtn::ready() {
    let_go();
}

void ctl_joybtn::exit_tree() {
    let_go();  // a level that ends under a finger must not leave a step held
}

void ctl_joybtn::process(double) {
    if (!tracking_) return;
    if (!is_visible_in_tree()) {
        let_go();
        return;
    }
    // NONE skips choose, so crossing the band keeps the action already held; a press that starts
    // inside the band holds nothing until the finger leaves it.
    const int q = quadrant(last_local_);
    if (q != NONE) choose(q);
}

bool ctl_joybtn::gui_event(const engine::InputEvent& ev) {
    using T = engine::InputEvent::Type;
    switch (ev.type) {
        case T::PointerButton:
        case T::Touch: {
            if (ev.type == T::PointerButton && ev.button != 1) return false;
            // Finger 0 becomes 1000 and the left button stays 1, so the one pointer_ field can
            // tell them apart.
            const int pointer = ev.type == T::Touch ? kTouchPointer + ev.finger : ev.button;
            if (ev.pressed) {
                if (tracking_) return true;  // a second finger does not steer
                tracking_ = true;
                pointer_ = pointer;
                last_local_ = ev.position;
                if (ev.type == T::Touch) touched.emit();
                return true;
            }
            if (tracking_ && pointer == pointer_) let_go();
            return true;
        }
        case T::PointerMotion:
        case T::TouchMotion: {
            const int pointer = ev.type == T::TouchMotion ? kTouchPointer + ev.finger : 1;
            if (tracking_ && pointer == pointer_) last_local_ = ev.position;
            return tracking_;
        }
        default:
            return false;
    }
}

void ctl_joybtn::pointer_cancelled() {
    let_go();
}

// Release first, then press: the player never reads two directions at once.
void ctl_joybtn::choose(int index) {
    chosen_ = index;
    if (!tree()) return;
    auto& input = tree()->input();
    // The loop needs LEFT to RIGHT to be 0 to 3 without gaps, with NONE outside. The order is
    // LEFT, UP, DOWN, RIGHT, unlike the step buttons' fangxiang, so the two numbers cannot be
    // exchanged.
    for (int i = LEFT; i <= RIGHT; ++i)
        if (i != index) input.action_release(action_of(i), input_source);
    input.action_press(action_of(index), input_source);
}

void ctl_joybtn::let_go() {
    tracking_ = false;
    chosen_ = NONE;
    last_local_ = {centre_x, centre_y};
    // Outside a tree there is no Input to reach, so just the pad's own state is reset.
    if (!tree()) return;
    auto& input = tree()->input();
    for (int i = LEFT; i <= RIGHT; ++i) input.action_release(action_of(i), input_source);
}

void ctl_joybtn::draw_control(engine::Canvas& canvas) const {
    if (!ctl_move_anjian::drawn(*this)) return;
    const Vec2 c{centre_x, centre_y};
    canvas.draw_circle(c, 140, Color(1, 1, 1, 0.16f));
    canvas.draw_circle(c, 46, Color(1, 1, 1, 0.22f));
    for (int i = LEFT; i <= RIGHT; ++i) {
        const Vec2 d = kArrowDir[static_cast<size_t>(i)];
        // d turned by a quarter, to give the arrow its width. For RIGHT the tip lands near (268,
        // 209).
        const Vec2 side{-d.y, d.x};
        const Vec2 tip = c + d * 132.0;
        const Vec2 base = c + d * 64.0;
        const bool lit = i == chosen_;
        const Color col = lit ? Color(1, 0.95f, 0.7f, 0.95f) : Color(1, 1, 1, 0.45f);
        canvas.draw_polygon({tip, base + side * 17.0, base - side * 17.0}, col);
    }
}

void ctl_joybtn::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add(
        "chosen", [this] { return engine::Value(chosen_); },
        [](const engine::Value&) { return false; });
    list.add(
        "tracking", [this] { return engine::Value(tracking_); },
        [](const engine::Value&) { return false; });
}

}  // namespace game
