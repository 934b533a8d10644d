/*
 * Draws a tab in one of three looks (locked, open, chosen) that repaint() derives from jiesuo_ and
 * choose_ alone. Both setters store their flag and repaint, so the look follows the state. A press
 * takes another path: it sets now_xuanzhong and emits from_id, and leaves the chosen look to
 * whoever calls set_choose().
 */
#include "game/menus/total/UI_tab_one.h"

#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/total/total_look.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Rect2;

UI_tab_one::UI_tab_one(int tab_id, const std::string& glyph, const std::string& name)
    : Control(kind_name), id(tab_id) {
    size = {width_px, height_px};
    mouse_filter = engine::MouseFilter::Ignore;
    marker = total_look::panel(this, "marker", Rect2{{4, 2}, {width_px - 8, height_px - 4}},
                               engine::Color{0.88f, 0.86f, 0.52f, 0.16f});
    marker->style.border = total_look::colour("#e0db85");
    marker->style.border_px = 2;
    // the marker and the icon are the look; the button itself is only the hit area
    btn = total_look::hit_button(this, "Button", Rect2{{4, 2}, {width_px - 8, height_px - 4}});
    btn->press_scale = 0.95;
    icon = total_look::placed(add_new_child<HudIcon>("icon", glyph),
                              Rect2{{width_px / 2 - 20, 6}, {40, 40}});
    label = total_look::label(this, "label", name, Rect2{{0, 46}, {width_px, 28}}, 20,
                              engine::HAlign::Center);
    // Must come last, because repaint() uses the button, icon, label and marker made above. Both
    // flags are still false, so a new tab starts locked.
    repaint();
}

void UI_tab_one::ready() {
    add_to_group(group);
    btn->pressed.connect(life(), [this] { _on_Button_pressed(); });
}

void UI_tab_one::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
    list.add("now_xuanzhong", &now_xuanzhong);
    // Goes through the setter, unlike the plain fields above, so that a write by property name
    // repaints too.
    list.add(
        "jiesuo", [this] { return engine::Value(jiesuo_); },
        [this](const engine::Value& v) {
            set_jiesuo(v.as_bool());
            return true;
        });
    list.add(
        "choose", [this] { return engine::Value(choose_); },
        [this](const engine::Value& v) {
            set_choose(v.as_bool());
            return true;
        });
}

void UI_tab_one::set_jiesuo(bool v) {
    jiesuo_ = v;
    repaint();
}

void UI_tab_one::set_choose(bool v) {
    choose_ = v;
    repaint();
}

void UI_tab_one::repaint() {
    btn->disabled = !jiesuo_;
    // Locked wins over chosen: the name and marker hide whatever choose_ says. The flag is kept,
    // so unlocking a chosen tab brings them back.
    if (!jiesuo_) {
        icon->tint = total_look::colour("#464646");
        label->set_visible(false);
        marker->set_visible(false);
        return;
    }
    const engine::Color tint = total_look::colour(choose_ ? "#e0db85" : "#ffffff");
    icon->tint = tint;
    label->style.color = tint;
    label->set_visible(choose_);
    marker->set_visible(choose_);
}

void UI_tab_one::_on_Button_pressed() {
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    if (!ps || !ps->caozuo_ui_tab || now_xuanzhong) return;
    play_once(*tree(), total_look::tab_sound, 0);
    // Set before the emit, so that code run by from_id already sees it, and further presses stop
    // at the check above until it is cleared.
    now_xuanzhong = true;
    from_id.emit(id);
}

}  // namespace game
