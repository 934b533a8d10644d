/*
 * Shows the owned spirits as a grid of entries next to the details of the chosen one, and moves
 * that spirit into or out of slot 1. The constructor makes the fixed widgets; entering the tree
 * then sorts the saved list, adds one entry per id and chooses the first. The shared state is
 * `id`: the grid's borders, the info panel and the button handlers all work from it, so it must be
 * set before they run. Equipping and taking off write the player's data first and then redraw
 * marks, picture and buttons from what was written.
 */
#include "game/menus/gear/UI_shuling.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/menus/gear/Equip_one.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/menus/total/page_area.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

namespace {

constexpr int kPerRow = 4;  // the focus walks the grid by position
constexpr double kGap = 16;

// Gives null when the page is outside a tree, which lets the methods below test one pointer and
// return early.
PlayerShuju* player_shuju(engine::SceneTree* t) {
    return t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}
JsonShuju* json_shuju(engine::SceneTree* t) {
    return t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
}

}  // namespace

// The widgets are made here, before the page enters a tree, so the pointers in the header are set
// as soon as the object exists. `onoff_caozuo` is not read yet, which is why it can still be
// changed between construction and entry.
UI_shuling::UI_shuling() : Control("UI_shuling") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    build();
}

// Layout for the total menu's page area: the spirits' grid on the left, slot 1
// and the locked slot 2 above the info panel on the right; the panel's buttons
// or the hint at its foot.
void UI_shuling::build() {
    auto* list = handbook::card_panel(this, "obj_list", {{0, 0}, {570, size.y}}, handbook::kPaper);
    handbook::text_label(list, "title", "树灵", {{24, 14}, {300, 44}}, 32)->style.bold = true;
    equip_container = handbook::placed(list->add_new_child<engine::Control>("equip_container"),
                                       {{21, 70}, {528, 424}});
    equip_container->mouse_filter = engine::MouseFilter::Ignore;

    auto* slots = handbook::card_panel(this, "obj_slots", {{586, 0}, {514, 170}}, handbook::kPaper);
    handbook::text_label(slots, "title_slot1", "凹槽一", {{30, 10}, {140, 32}}, 22,
                         handbook::kBrown, engine::HAlign::Center);
    auto* frame1 = handbook::card_panel(slots, "frame_1", {{50, 46}, {100, 100}}, handbook::kCream);
    nowequip_1_icon = handbook::placed(
        frame1->add_new_child<handbook::kapai_art>("nowequip_1_icon"), {{6, 6}, {88, 88}});
    handbook::text_label(slots, "title_slot2", "凹槽二", {{200, 10}, {140, 32}}, 22,
                         handbook::kBrown, engine::HAlign::Center);
    auto* frame2 = handbook::card_panel(slots, "frame_2", {{220, 46}, {100, 100}},
                                        engine::Color{0.55f, 0.52f, 0.48f, 1});
    handbook::text_label(frame2, "lock", "未解锁", {{0, 0}, {100, 100}}, 20, handbook::kCream,
                         engine::HAlign::Center);
    handbook::text_label(slots, "text_slot_tips", "存档时会补满树灵的次数", {{350, 46}, {146, 100}},
                         18, handbook::kBrown)
        ->autowrap = true;

    auto* info = handbook::card_panel(this, "obj_info", {{586, 186}, {514, 322}}, handbook::kPaper);
    text_name = handbook::text_label(info, "text_name", "未选择树灵", {{26, 14}, {460, 44}}, 30);
    text_name->style.bold = true;
    text_cishu = handbook::text_label(info, "text_cishu", "剩余次数：-", {{26, 60}, {460, 34}}, 22,
                                      handbook::kBrown);
    text_desc = handbook::text_label(info, "text_desc", "", {{26, 100}, {460, 140}}, 21);
    text_desc->autowrap = true;
    text_desc->valign = engine::VAlign::Top;
    btn_equip1 = handbook::menu_button(info, "btn_equip1", "装备", {{26, 252}, {140, 56}});
    btn_equip2 = handbook::menu_button(info, "btn_equip2", "装入凹槽二", {{186, 252}, {160, 56}});
    // Take off occupies the same rectangle as btn_equip1, so the two must never be visible
    // together; _update_from_json shows one or the other.
    btn_xiexia = handbook::menu_button(info, "btn_xiexia", "卸下", {{26, 252}, {140, 56}});
    for (engine::Button* b : {btn_equip1, btn_equip2, btn_xiexia}) b->press_scale = 0.95;
    btn_xiexia->set_visible(false);
    // The hint also lies over the button row and is meant for the page whose buttons are hidden.
    text_tishi = handbook::text_label(info, "text_tishi", hint_text, {{26, 252}, {460, 56}}, 22,
                                      handbook::kBrown, engine::HAlign::Center);
    text_tishi->set_visible(false);
    btn_equip1->pressed.connect(life(), [this] { _on_btn_equip1_pressed(); });
    btn_equip2->pressed.connect(life(), [this] { _on_btn_equip2_pressed(); });
    btn_xiexia->pressed.connect(life(), [this] { _on_btn_xiexia_pressed(); });

    // Registered under their names so that they can also be called by name; the argument array is
    // ignored.
    add_method("_choose_xuanzhong", [this](const engine::Array&) { _choose_xuanzhong(); });
    add_method("_update_from_json", [this](const engine::Array&) { _update_from_json(); });
}

void UI_shuling::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
    list.add("onoff_caozuo", &onoff_caozuo);
}

void UI_shuling::ready() {
    Control::ready();
    // The page is in its group before enter() makes the first choice.
    add_to_group(group);
    enter();
}

// Builds the grid from the save. The order matters: the list is cleaned and sorted, the entries
// are added, the first is chosen, and only then are picture, buttons and hint settled.
void UI_shuling::enter() {
    engine::SceneTree* t = tree();
    PlayerShuju* ps = player_shuju(t);
    if (!ps || !ps->own_shuling) return;
    // A reference, so the assignment further down changes the player's own list and not a copy.
    Json& own = *ps->own_shuling;
    // A field of another type is left as it is, with a log entry, and the page stays without
    // entries.
    if (!own.is_array()) {
        engine::log_once(engine::LogLevel::Warning, "gear:own_shuling",
                         "tree spirits: save field \"own_shuling\" is not a list; no spirit shown");
        return;
    }
    // The ids are gathered in a separate vector because the saved list is emptied before it is
    // refilled. Values that are not integers drop out of the save too: [3, "x", 1] becomes [1, 3].
    // Duplicates stay and get an entry each.
    std::vector<int> ids;
    for (const Json& v : own)
        if (v.is_number_integer()) ids.push_back(v.get<int>());
    std::sort(ids.begin(), ids.end());
    own = Json::array();
    for (int v : ids) own.push_back(v);

    Equip_one* first = nullptr;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto node = instance_scene(*t, Equip_one::scene_path);
        auto* entry = dynamic_cast<Equip_one*>(node.get());
        // Entries added before a failed one stay in the grid; the rest are not tried.
        if (!entry) break;  // logged by the registry
        // The id, name, choice and position are all set while the entry is still outside the tree,
        // so they are in place when it enters.
        entry->id = ids[k];
        entry->set_name("Equip_one_" + std::to_string(ids[k]));
        entry->now_choose = k == 0;
        // Fills row by row: k = 5 gives row 1, column 1, the second place of the second row.
        const int row = static_cast<int>(k) / kPerRow, col = static_cast<int>(k) % kPerRow;
        entry->position = {col * (Equip_one::entry_px + kGap), row * (Equip_one::entry_px + kGap)};
        // The container takes ownership here; the raw pointer kept in `first` stays usable because
        // the node itself does not move.
        equip_container->add_child(std::move(node));
        if (k == 0) first = entry;
    }
    // Chosen only after the loop, when all the entries exist. This is the lowest id because the
    // list was sorted; with no entries, nothing is chosen or focused.
    if (first) {
        first->choose();
        first->grab_focus();
    }
    show_slot1_picture();
    // Hiding the buttons once is enough for the view-only page, since _update_from_json returns
    // before it touches them there.
    for (engine::Button* b : {btn_equip1, btn_equip2, btn_xiexia})
        if (!onoff_caozuo) b->set_visible(false);
    text_tishi->set_visible(!onoff_caozuo);
}

// Collects the live entries afresh on each call. An entry queued for deletion can still be among
// the children, so it is filtered out.
std::vector<Equip_one*> UI_shuling::entries() const {
    std::vector<Equip_one*> out;
    for (engine::Node* c : equip_container->children())
        if (auto* e = dynamic_cast<Equip_one*>(c); e && !e->is_queued_for_deletion())
            out.push_back(e);
    return out;
}

// Clears the border and inline of the entries that are not chosen. The chosen entry is skipped,
// not switched on, so its own look must be set elsewhere, and `id` must already hold the new
// choice.
void UI_shuling::_choose_xuanzhong() {
    for (Equip_one* e : entries()) {
        if (e->id == id) continue;
        e->set_border(false);
        e->show_inline(false);
    }
}

void UI_shuling::_update_from_json() {
    JsonShuju* js = json_shuju(tree());
    PlayerShuju* ps = player_shuju(tree());
    // An id of 0 means nothing is chosen; the labels then keep the text they have.
    if (!js || !ps || id == 0) return;
    text_name->text = js->shuling_data.get_text(id, "name");
    text_cishu->text = "剩余次数：" + std::to_string(js->shuling_data.get_int(id, "cishu"));
    text_desc->text = js->shuling_data.get_text(id, "desc");
    if (!onoff_caozuo) return;  // the view-only page keeps its buttons hidden
    // Either slot counts as equipped. With 3 in slot 1, choosing 3 shows take off alone, while
    // choosing a spirit that is in neither slot shows the two equip buttons.
    const bool equipped = ps->equip_shuling1() == id || ps->equip_shuling2 == id;
    btn_equip1->set_visible(!equipped);
    btn_equip2->set_visible(!equipped);
    btn_xiexia->set_visible(equipped);
}

void UI_shuling::show_slot1_picture() {
    PlayerShuju* ps = player_shuju(tree());
    JsonShuju* js = json_shuju(tree());
    const int spirit = ps ? ps->equip_shuling1() : 0;
    // Visibility is set before the early return so that an emptied slot hides the old picture.
    nowequip_1_icon->set_visible(spirit != 0 && js);
    if (spirit == 0 || !js) return;
    nowequip_1_icon->texture = js->shuling_data.get_text(spirit, "icon");
    nowequip_1_icon->glyph = handbook::first_glyph(js->shuling_data.get_text(spirit, "name"));
    nowequip_1_icon->card_id = spirit;
}

// Overwrites whatever slot 1 held. The loop visits all entries, so going from spirit 3 to 5
// removes the mark on 3 and sets it on 5. The picture comes last because it reads the slot back
// from the player's data.
void UI_shuling::equip_slot1(int spirit) {
    PlayerShuju* ps = player_shuju(tree());
    if (!ps || spirit == 0) return;
    ps->set_equip_shuling1(spirit);
    for (Equip_one* e : entries()) e->show_mark(e->id == spirit);
    show_slot1_picture();
}

// Does nothing unless the chosen spirit is the one in slot 1; the result tells the caller whether
// a redraw is needed.
bool UI_shuling::take_off() {
    PlayerShuju* ps = player_shuju(tree());
    if (!ps || id == 0 || ps->equip_shuling1() != id) return false;
    ps->set_equip_shuling1(0);
    // Zeroed after the setter has run, so an empty slot ends with no uses whatever the setter does
    // to the count.
    ps->equip_shuling1_cishu = 0;
    for (Equip_one* e : entries())
        if (e->id == id) e->show_mark(false);
    show_slot1_picture();
    return true;
}

// The refresh follows the write, because it compares `id` with the slots to swap the equip buttons
// for take off.
void UI_shuling::_on_btn_equip1_pressed() {
    if (id == 0) return;
    equip_slot1(id);
    _update_from_json();
}

void UI_shuling::_on_btn_xiexia_pressed() {
    if (take_off()) _update_from_json();
}

}  // namespace game
