/*
 * Switches one suit sheet between two tabs. A tag's signal, the tab keys and the first entry all
 * go through _on_tag_chosen, which refills the sheet and then updates the tags' chosen state.
 */
#include "game/menus/gear/UI_suit_booktotal.h"

#include "engine/core/input.h"
#include "engine/core/scene_tree.h"
#include "game/level/play_hold.h"
#include "game/menus/gear/UI_suit_one_info.h"
#include "game/menus/gear/suit_tag.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/total/page_area.h"

namespace game {

UI_suit_booktotal::UI_suit_booktotal() : Control("UI_suit_booktotal") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    for (int t = 1; t <= tab_count; ++t) {
        auto* tag = add_new_child<suit_tag>(t);
        tag->position = {(t - 1) * 216.0, 0};
        tag->from_id.connect(life(), [this](int n) { _on_tag_chosen(n); });
        tags[t - 1] = tag;
    }
    sheet = add_new_child<UI_suit_one_info>();
    sheet->position = {0, UI_suit_one_info::sheet_top};
    add_method("_on_tag_chosen", [this](const engine::Array& a) {
        // A call by name without an argument is ignored.
        if (!a.empty()) _on_tag_chosen(static_cast<int>(a[0].as_int()));
    });
    set_process(true);
}

void UI_suit_booktotal::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

void UI_suit_booktotal::ready() {
    Control::ready();
    // Opens on tab 1, which is suit 2. The sheet needs the tree for its data, so this waits for
    // ready().
    _on_tag_chosen(1);
    tags[0]->grab_focus();
}

void UI_suit_booktotal::_on_tag_chosen(int t) {
    // Tabs count from 1 and suits from 2. The id must be set before the refresh, which reads it.
    sheet->id = t + 1;
    sheet->_update_from_json();
    if (!tree()) return;
    for (engine::Node* n : tree()->get_nodes_in_group(suit_tag::group)) {
        auto* tag = dynamic_cast<suit_tag*>(n);
        if (!tag) continue;
        // Each tag is compared with t, so choosing one also clears the others.
        tag->now_choose = tag->quest_type == t;
        tag->set_choose(tag->now_choose);
    }
}

void UI_suit_booktotal::process(double /*delta_s*/) {
    if (!tree()) return;
    const engine::Input& in = tree()->input();
    int step = 0;
    if (in.is_action_just_pressed("ui_tag_up")) step = -1;
    if (in.is_action_just_pressed("ui_tag_down")) step = 1;
    if (step == 0) return;
    id += step;
    // Wraps at both ends: from tab 2 down gives 3 and becomes 1, from tab 1 up gives 0 and becomes
    // 2. If both keys are pressed in one frame, down wins.
    if (id > tab_count) id = 1;
    if (id < 1) id = tab_count;
    _on_tag_chosen(id);
    play_once(*tree(), suit_tag::sound_tab, 0);
}

}  // namespace game
