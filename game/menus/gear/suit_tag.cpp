/*
 * Builds one tab of the suit book and keeps its look in step with now_choose. A press marks the
 * tab, redraws it and then emits from_id with its quest_type; the other tabs are not touched here,
 * so whoever listens has to unmark them.
 */
#include "game/menus/gear/suit_tag.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/state/JsonShuju.h"

namespace game {

suit_tag::suit_tag(int quest_type)
    : Button("suit_tag_" + std::to_string(quest_type)), quest_type(quest_type) {
    size = {200, 56};
    focus_mode = engine::FocusMode::All;
    // All four states share one panel, and the hover fill is changed after the loop, which would
    // otherwise overwrite it.
    for (engine::ButtonLook* l : {&look_normal, &look_hover, &look_pressed, &look_disabled}) {
        l->panel.fill = {0.20f, 0.16f, 0.24f, 0.92f};
        l->panel.border = handbook::kBrown;
        l->panel.border_px = 2;
        l->panel.corner_radius_px = 10;
    }
    look_hover.panel.fill = {0.28f, 0.22f, 0.32f, 0.95f};
    focus_style.border = handbook::kGold;
    focus_style.border_px = 3;
    focus_style.corner_radius_px = 10;
    highlight = handbook::placed(add_new_child<engine::Panel>("highlight"), {{0, 0}, size});
    highlight->style.fill = {0.10f, 0.45f, 0.55f, 0.55f};
    highlight->style.border = {0.0f, 0.88f, 1.0f, 1};
    highlight->style.border_px = 2;
    highlight->style.corner_radius_px = 10;
    // Highlight and label cover the whole button, so they must let the pointer through to it.
    highlight->mouse_filter = engine::MouseFilter::Ignore;
    highlight->set_visible(false);
    label = handbook::text_label(this, "label", "", {{0, 0}, size}, 24, handbook::kCream,
                                 engine::HAlign::Center);
    label->mouse_filter = engine::MouseFilter::Ignore;
    pressed.connect(life(), [this] { _on_pressed(); });
}

void suit_tag::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("quest_type", &quest_type);
    list.add("now_choose", &now_choose);
}

void suit_tag::ready() {
    Button::ready();
    add_to_group(group);
    refresh_look();
}

void suit_tag::set_choose(bool v) {
    choose_ = v;
    refresh_look();
}

// Reads now_choose, not choose_: set now_choose before calling set_choose() to move the highlight.
// quest_type 0 shows the name in record 1.
void suit_tag::refresh_look() {
    if (auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr)
        label->text = js->suit_data.get_text(quest_type + 1, "name");
    highlight->set_visible(now_choose);
    label->style.color = handbook::hex_colour(now_choose ? colour_chosen : colour_plain);
}

void suit_tag::_on_pressed() {
    // The chosen tab ignores further presses, so from_id fires once per change.
    if (now_choose) return;
    now_choose = true;
    refresh_look();
    if (tree()) play_once(*tree(), sound_tab, 0);
    from_id.emit(quest_type);
}

}  // namespace game
