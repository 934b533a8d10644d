#include "game/level/UI_touch/ctl_move_anjian.h"

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/Player.h"
#include "game/level/UI_touch/UI_move_touch.h"
#include "game/level/UI_touch/ctl_joybtn.h"
#include "game/level/main_ui.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;

constexpr double kStepBtnSize = 96.0;
constexpr double kStepGapPx = 56.0;  // centre to each button's centre, per axis
// Screen direction of a step per facing (LEFT, RIGHT, UP, DOWN), unit length.
const Vec2 kScreenDir[4] = {{-0.894, -0.447}, {0.894, 0.447}, {0.894, -0.447}, {-0.894, 0.447}};
const char* const kNames[4] = {"move_btn_left", "move_btn_right", "move_btn_up", "move_btn_down"};
const char* const kTouchNames[4] = {"UI_move_touch_left", "UI_move_touch_right", "UI_move_touch_up",
                                    "UI_move_touch_down"};

ctl_move_anjian* layer_of(const engine::Node& n) {
    for (engine::Node* p = n.parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<ctl_move_anjian*>(p)) return l;
    return nullptr;
}

// Layout at 1280x720: the pad bottom left, the step diamond bottom right, both
// clear of the HUD's bars (top left) and menu column (top right).
constexpr Vec2 kPadPos{24, 400};
constexpr Vec2 kStepCentre{1160, 600};

}  // namespace

move_btn::move_btn(std::string name, int d) : Button(std::move(name)), fangxiang(d) {
    size = {kStepBtnSize, kStepBtnSize};
    press_scale = 1.0;  // the icon's brightness is the press look
    focus_mode = engine::FocusMode::None;
    button_down.connect([this] { _on_button_down(); });
}

Player* move_btn::player() const {
    for (engine::Node* n = parent(); n; n = n->parent())
        if (auto* p = dynamic_cast<Player*>(n)) return p;
    return nullptr;
}

void move_btn::_on_button_down() {
    Player* p = player();
    if (!p || p->state != Player::DAIJI) return;
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (ps && ps->caozuo && fangxiang >= Player::LEFT && fangxiang <= Player::DOWN) {
        p->_teshu_before_move(fangxiang);  // the idle player's try for a held key, once
        return;
    }
    p->daiji_animation(p->fangxiang);
}

bool move_btn::gui_event(const engine::InputEvent& ev) {
    const bool used = Button::gui_event(ev);  // this press still tries its step
    if (ev.type == engine::InputEvent::Type::Touch && ev.pressed)
        if (ctl_move_anjian* l = layer_of(*this)) l->touch_seen();
    return used;
}

void move_btn::draw_control(engine::Canvas& canvas) const {
    if (!ctl_move_anjian::drawn(*this)) return;
    const Color icon =
        is_held() ? Color::rgb8(255, 255, 255, 0xc8) : Color::rgb8(255, 255, 255, 0x32);
    const Vec2 c = size * 0.5;
    const Vec2 d = (fangxiang >= 0 && fangxiang <= 3) ? kScreenDir[fangxiang] : Vec2{0, -1};
    const Vec2 side{-d.y, d.x};
    canvas.draw_circle(c, size.x * 0.46, Color::rgb8(255, 255, 255, 0x32));
    // Shaft and head: a lone triangle reads as up or down on the slanted axes.
    canvas.draw_polyline({c - d * 30.0, c + d * 8.0}, icon, 9.0);
    canvas.draw_polygon({c + d * 36.0, c + d * 8.0 + side * 17.0, c + d * 8.0 - side * 17.0}, icon);
}

void move_btn::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("fangxiang", &fangxiang);
}

ctl_move_anjian::ctl_move_anjian() : CanvasLayer("ctl_move_anjian") {
    layer = layer_index;
    joybtn = add_new_child<ctl_joybtn>();
    joybtn->position = kPadPos;
    for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
        // a 2x2 grid: each button sits in the corner its step goes to on screen
        const Vec2 corner{kScreenDir[d].x < 0 ? -1.0 : 1.0, kScreenDir[d].y < 0 ? -1.0 : 1.0};
        const Vec2 at = kStepCentre + corner * kStepGapPx - Vec2{kStepBtnSize, kStepBtnSize} * 0.5;
        auto* b = add_new_child<move_btn>(kNames[d], d);
        b->position = at;
        move_btns[static_cast<size_t>(d)] = b;
        auto* t = add_new_child<UI_move_touch>(kTouchNames[d], d);
        t->position = at;
        touch_btns[static_cast<size_t>(d)] = t;
    }
    joybtn->touched.connect(life(), [this] { touch_seen(); });
    set_process_input(true);  // a finger anywhere on the screen shows the controls
    show_kind();
}

MainUi* ctl_move_anjian::hud() const {
    return tree() ? tree()->singleton_as<MainUi>("MainUi") : nullptr;
}

void ctl_move_anjian::ready() {
    CanvasLayer::ready();
    if (MainUi* h = hud()) touch_screen_ = h->touch_screen;
    show_kind();
}

void ctl_move_anjian::touch_seen() {
    if (touch_screen_) return;
    touch_screen_ = true;
    if (MainUi* h = hud()) h->touch_screen = true;
    show_kind();
}

void ctl_move_anjian::input(const engine::InputEvent& event) {
    if (event.type == engine::InputEvent::Type::Touch && event.pressed) touch_seen();
}

bool ctl_move_anjian::drawn(const engine::Node& control) {
    const ctl_move_anjian* l = layer_of(control);
    return !l || l->touch_screen_;
}

void ctl_move_anjian::show_kind() {
    for (move_btn* b : move_btns) b->set_visible(!touch_screen_);
    for (UI_move_touch* t : touch_btns) t->set_visible(touch_screen_);
}

}  // namespace game
