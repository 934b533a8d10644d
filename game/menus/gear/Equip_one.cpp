/*
 * Builds one tile of the spirit grid and turns presses on it into calls on the page. ready() fills
 * the tile from `id`; a press runs choose(), which hands that id to the page, and a repeated press
 * can toggle the inline buttons, whose handlers equip or take off through the page. The tile keeps
 * no equip state of its own: ready() and show_inline() read the slots from PlayerShuju each time.
 */
#include "game/menus/gear/Equip_one.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/menus/gear/UI_shuling.h"
#include "game/menus/gear/gear_look.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

// Layout: a cream tile with the spirit's icon, "E1" in its corner; the border
// frames the chosen tile; the inline buttons stand over its lower half.
Equip_one::Equip_one() : Button("Equip_one") {
    size = {entry_px, entry_px};
    // The shared style goes on first, so that the press scale and the three fills set below it are
    // the ones that last.
    handbook::style_menu_button(*this);  // the menus' frame and focus, on a cream tile
    press_scale = 0.95;
    look_normal.panel.fill = handbook::kCream;
    look_hover.panel.fill = {1.0f, 0.97f, 0.90f, 1};
    look_pressed.panel.fill = {0.90f, 0.86f, 0.76f, 1};

    icon = handbook::placed(add_new_child<handbook::kapai_art>("icon"), {{14, 14}, {92, 92}});
    // At -5 with a size of 130 the frame stands 5 px outside the 120 px tile on every side; its
    // clear fill lets the icon show through.
    xuanzhong = handbook::placed(add_new_child<engine::Panel>("xuanzhong"), {{-5, -5}, {130, 130}});
    xuanzhong->style.fill = {0, 0, 0, 0};
    xuanzhong->style.border = {0.20f, 0.75f, 0.95f, 1};
    xuanzhong->style.border_px = 4;
    xuanzhong->style.corner_radius_px = 14;
    xuanzhong->mouse_filter = engine::MouseFilter::Ignore;
    xuanzhong->set_visible(false);
    obj_equip_text = handbook::text_label(this, "obj_equip_text", "E1", {{78, 4}, {38, 28}}, 20,
                                          {0.85f, 0.20f, 0.15f, 1}, engine::HAlign::Center);
    obj_equip_text->style.bold = true;
    obj_equip_text->mouse_filter = engine::MouseFilter::Ignore;
    obj_equip_text->set_visible(false);

    obj_btn = handbook::placed(add_new_child<engine::Control>("obj_btn"), {{6, 44}, {108, 72}});
    obj_btn->mouse_filter = engine::MouseFilter::Ignore;
    // Each button is 34 high, so rows at 0 and 38 leave a gap of 4 and end at 72, the height of
    // obj_btn. btn_equip1 and btn_xiexia can share row 0 because show_inline() shows one or the
    // other.
    auto inline_button = [this](const char* name, const char* text, double y) {
        auto* b = obj_btn->add_new_child<gear::queren_button>(name, text);
        b->position = {0, y};
        b->size = {108, 34};
        b->font.size_px = 18;
        b->press_scale = 0.9;
        return b;
    };
    btn_equip1 = inline_button("btn_equip1", "装备", 0);
    btn_equip2 = inline_button("btn_equip2", "凹槽二", 38);
    btn_xiexia = inline_button("btn_xiexia", "卸下", 0);
    obj_btn->set_visible(false);
    // Only the confirm action equips from here: a stray tap on the grid must not.
    btn_equip1->confirmed.connect(life(), [this] { _on_btn_equip1_confirmed(); });
    btn_equip2->confirmed.connect(life(), [this] { _on_btn_equip2_confirmed(); });
    btn_xiexia->confirmed.connect(life(), [this] { _on_btn_xiexia(true); });
    // Both signals take the spirit off; the flag tells the handler whether to move the focus back
    // to the tile.
    btn_xiexia->pressed.connect(life(), [this] { _on_btn_xiexia(false); });
    pressed.connect(life(), [this] { _on_pressed(); });
}

void Equip_one::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("now_choose", &now_choose);
}

void Equip_one::ready() {
    Button::ready();
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Without both singletons the tile stays as the constructor left it: no picture and no mark.
    if (!js || !ps) return;
    icon->texture = js->shuling_data.get_text(id, "icon");
    icon->glyph = handbook::first_glyph(js->shuling_data.get_text(id, "name"));
    icon->card_id = id;
    // A slot-2 spirit keeps the mark as the scene has it.
    if (ps->equip_shuling1() == id)
        show_mark(true);
    else if (ps->equip_shuling2 != id)
        show_mark(false);
}

// The page is looked up on each call, not stored. The result is null outside a tree or when the
// group's first node is not a UI_shuling, so callers test it.
UI_shuling* Equip_one::page() const {
    return tree() ? dynamic_cast<UI_shuling*>(tree()->first_node_in_group(UI_shuling::group))
                  : nullptr;
}

void Equip_one::show_mark(bool e1) {
    obj_equip_text->text = "E1";
    obj_equip_text->set_visible(e1);
}

void Equip_one::set_border(bool on) {
    now_choose = on;
    xuanzhong->set_visible(on);
}

bool Equip_one::inline_shown() const {
    return obj_btn->visible();
}

// Showing re-reads the slots and moves the focus to the first usable button; hiding leaves the
// focus to the caller. With id 7 in either slot only btn_xiexia appears, otherwise the two equip
// buttons do. A missing PlayerShuju counts as not equipped.
void Equip_one::show_inline(bool on) {
    obj_btn->set_visible(on);
    if (!on) return;
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    const bool equipped = ps && (ps->equip_shuling1() == id || ps->equip_shuling2 == id);
    btn_equip1->set_visible(!equipped);
    btn_equip2->set_visible(!equipped);
    btn_xiexia->set_visible(equipped);
    (equipped ? btn_xiexia : btn_equip1)->grab_focus();
}

void Equip_one::choose() {
    UI_shuling* p = page();
    set_border(true);
    if (!p) return;
    // The id is written before the two page calls, since neither is passed the entry that was
    // chosen.
    p->id = id;
    p->_choose_xuanzhong();
    p->_update_from_json();
}

// A press chooses; on the equip screen a second press of the chosen entry opens
// its inline buttons, so keyboard and controller can equip from the grid.
void Equip_one::_on_pressed() {
    UI_shuling* p = page();
    // This has to be worked out before choose(), which sets both the page's id and the border and
    // would make every press look like a second one. `again` also implies that p is not null.
    const bool again = p && p->id == id && xuanzhong->visible();
    choose();
    if (again && p->onoff_caozuo) show_inline(!inline_shown());
}

void Equip_one::_on_btn_equip1_confirmed() {
    UI_shuling* p = page();
    if (!p) return;
    // After the page has equipped the spirit the inline buttons are hidden, so the focus goes back
    // to the tile and does not stay on a hidden button.
    p->equip_slot1(id);
    show_inline(false);
    grab_focus();
}

void Equip_one::_on_btn_equip2_confirmed() {
    // Slot 2 is not filled from here: the player only raises the locked notice, and the inline
    // buttons stay open.
    if (auto* player = (tree() ? level_player(*tree()) : nullptr))
        player->ui_tishi(UI_shuling::locked_notice);
}

void Equip_one::_on_btn_xiexia(bool confirmed) {
    UI_shuling* p = page();
    // When the page refuses to take the spirit off, the buttons stay as they are and the focus
    // does not move.
    if (!p || !p->take_off()) return;
    show_inline(false);
    if (confirmed) grab_focus();
}

}  // namespace game
