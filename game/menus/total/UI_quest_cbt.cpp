/*
 * Lists the treasure maps the player owns and opens a map's card on a press. UI_quest_cbt reads
 * the ids from PlayerShuju's cbt_group and passes them with the entry scene to the inherited fill;
 * an entry then looks up its own name and number in JsonShuju by id, so id has to be set before
 * its ready runs. The flag caozuo_ui_tab is a gate shared with the quest screen: a press shuts it,
 * and while it is shut neither the entries nor the tabs react.
 */
#include "game/menus/total/UI_quest_cbt.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/total/total_look.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

// ---- one entry ---------------------------------------------------------------------

UI_cbt_one::UI_cbt_one() : Button(kind_name) {
    size = minimum_size = {width_px, height_px};
    focus_mode = engine::FocusMode::All;
    press_scale = 0.9;
    show_focus = false;  // the highlight is the focus look
    auto look = [](engine::ButtonLook& l, engine::Color fill) {
        l.panel.fill = fill;
        l.panel.border = engine::Color{1, 1, 1, 0.25f};
        l.panel.border_px = 1.5;
        l.panel.corner_radius_px = 12;
    };
    look(look_normal, {0.13f, 0.11f, 0.19f, 0.94f});
    look(look_hover, {0.20f, 0.17f, 0.28f, 0.94f});
    look(look_pressed, {0.10f, 0.08f, 0.14f, 0.94f});
    look(look_disabled, {0.13f, 0.13f, 0.13f, 0.7f});
    highlight = total_look::panel(this, "highlight", Rect2{{0, 0}, size},
                                  engine::Color{1.0f, 0.82f, 0.35f, 0.10f});
    highlight->style.border = total_look::gold;
    highlight->style.border_px = 3;
    highlight->set_visible(false);
    total_look::placed(add_new_child<HudIcon>("icon", "map_on"), Rect2{{18, 27}, {56, 56}});
    label_name = total_look::label(this, "label_name", "", Rect2{{90, 14}, {250, 44}}, 24);
    label_numb = total_look::label(this, "label_numb", "", Rect2{{90, 58}, {250, 36}}, 20);
    label_numb->style.color = total_look::dim;
}

void UI_cbt_one::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
}

void UI_cbt_one::focus_changed(bool focused) {
    Button::focus_changed(focused);
    highlight->set_visible(focused);
}

void UI_cbt_one::ready() {
    // Connected before the JsonShuju check, so an entry without its data keeps empty labels but
    // still takes a press, which makes its own check.
    pressed.connect(life(), [this] { _on_Button_pressed(); });
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    label_name->text = js->cbt_group_data.get_text(id, "name");
    label_numb->text = std::to_string(js->cbt_group_data.get_int(id, "numb"));
}

void UI_cbt_one::_on_Button_pressed() {
    if (!tree()) return;
    auto* ps = total_look::shuju(*tree());
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!ps || !js || !ps->caozuo_ui_tab) return;
    auto card = instance_scene(*tree(), js->cbt_group_data.get_text(id, "path"));
    if (!card) return;  // nothing would give the gate back
    ps->caozuo_ui_tab = false;
    // Both properties are set before add_child, so the card already has them when it enters the
    // tree.
    card->set_property("id", engine::Value(id));
    card->set_property("type", engine::Value(1));
    add_child(std::move(card));
    play_once(*tree(), total_look::panel_sound, 0);
}

// ---- the page ----------------------------------------------------------------------

UI_quest_cbt::UI_quest_cbt() : quest_list_page(kind_name, "还没有藏宝图", 3) {}

// Only the values count; the keys are ignored. A value that is no array, is empty or does not
// start with an integer is skipped, so {"a": [7, 1], "b": [], "c": [3]} gives 3, 7. A missing or
// non-object group gives an empty list, and an id held twice stays twice.
std::vector<int> UI_quest_cbt::map_ids(const PlayerShuju& ps) {
    std::vector<int> ids;
    const Json* group = ps.cbt_group.get();
    if (group && group->is_object())
        for (const auto& [key, v] : group->items())
            if (v.is_array() && !v.empty() && v[0].is_number_integer())
                ids.push_back(v[0].get<int>());
    if (ids.size() > 1) std::sort(ids.begin(), ids.end());
    return ids;
}

void UI_quest_cbt::ready() {
    // Without a tree or PlayerShuju the page is still filled, with an empty list.
    auto* ps = tree() ? total_look::shuju(*tree()) : nullptr;
    fill(UI_cbt_one::scene_path, ps ? map_ids(*ps) : std::vector<int>{});
}

}  // namespace game
