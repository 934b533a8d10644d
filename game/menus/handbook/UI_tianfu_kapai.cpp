/*
 * Builds one card button of the handbook grid and switches it between its locked, owned, learned
 * and full looks. The constructor lays out the picture, name, level text, MAX label and bar once;
 * _choose_info then decides from the player's level which of them show and what they hold. The
 * level it stores in lv is also what draw_control reads through locked(), so the lock symbol
 * follows the last refresh, not the live player state. After a level changes the card needs
 * another refresh.
 */
#include "game/menus/handbook/UI_tianfu_kapai.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Color;
using handbook::kCream;
using handbook::kInk;

namespace {
constexpr double kW = UI_tianfu_kapai::width_px, kH = UI_tianfu_kapai::height_px;
}

UI_tianfu_kapai::UI_tianfu_kapai(int id) : Button("kapai_" + std::to_string(id)), id(id) {
    size = {kW, kH};
    focus_mode = engine::FocusMode::All;
    press_scale = 0.95;
    auto look = [](engine::ButtonLook& l, Color fill) {
        l.panel.fill = fill;
        l.panel.border = handbook::kBrown;
        l.panel.border_px = 2;
        l.panel.corner_radius_px = 10;
    };
    look(look_normal, handbook::kPaper);
    look(look_hover, {1.0f, 0.97f, 0.88f, 1});
    look(look_pressed, {0.90f, 0.85f, 0.74f, 1});
    look(look_disabled, {0.42f, 0.40f, 0.38f, 1});
    focus_style.border = handbook::kGold;
    focus_style.border_px = 4;
    focus_style.corner_radius_px = 10;

    icon_art = handbook::placed(add_new_child<handbook::kapai_art>("icon"), {{9, 10}, {72, 72}});
    text_name = handbook::text_label(this, "text_name", "", {{1, 88}, {88, 24}}, 17, kInk,
                                     engine::HAlign::Center);
    text_lv = handbook::text_label(this, "text_lv", "", {{1, 112}, {88, 18}}, 14, kInk,
                                   engine::HAlign::Center);
    // Covers the same strip as text_lv (y 110 to 132 against 112 to 130), so _choose_info must
    // show only one of the two.
    obj_max = handbook::text_label(this, "obj_max", "MAX", {{1, 110}, {88, 22}}, 16,
                                   Color{0.85f, 0.45f, 0.1f, 1}, engine::HAlign::Center);
    obj_max->style.bold = true;
    progress_lv = handbook::level_bar(this, "progress_lv", {{11, 134}, {68, 8}}, handbook::kGold);
}

void UI_tianfu_kapai::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("lv", &lv);
    list.add("background", &background);
}

void UI_tianfu_kapai::_choose_info() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // Outside the tree, or without player data, the card counts as locked.
    lv = ps ? handbook::kapai_level(*ps, id) : -1;
    const bool open = lv >= 0 && js;
    // Visibility is set both ways and MAX starts hidden, so a repeated refresh carries nothing
    // over from the former state.
    for (engine::Node* n :
         {static_cast<engine::Node*>(icon_art), static_cast<engine::Node*>(text_name),
          static_cast<engine::Node*>(text_lv), static_cast<engine::Node*>(progress_lv)})
        n->set_visible(open);
    obj_max->set_visible(false);
    if (!open) {
        background = bg_weijiesuo;
        disabled = true;
        // Undoes the half transparency an owned card may have had, which would otherwise dim the
        // lock as well.
        modulate = Color{1, 1, 1, 1};
        return;
    }
    disabled = false;
    background = bg_xiyou;
    const std::string name = js->tianfu_list_data.get_text(id, "name");
    const int maxlv = static_cast<int>(js->tianfu_list_data.get_int(id, "maxlv"));
    text_name->text = name;
    icon_art->texture = js->tianfu_list_data.get_text(id, "icon");
    icon_art->glyph = handbook::first_glyph(name);
    icon_art->card_id = id;
    progress_lv->max_value = maxlv;
    progress_lv->value = lv;
    text_lv->text = std::to_string(lv) + "/" + std::to_string(maxlv);
    // The alpha comes first in "#7fffffff": 0x7f is 127 of 255, so a level 0 card is drawn at
    // about half opacity.
    modulate = handbook::hex_colour(lv == 0 ? colour_owned : colour_learned);
    // With a maximum of 5, level 4 reads "4/5" and level 5 shows MAX; a stored level above the
    // maximum counts as full too.
    if (lv >= maxlv) {
        text_lv->set_visible(false);
        obj_max->set_visible(true);
    }
}

void UI_tianfu_kapai::draw_control(engine::Canvas& canvas) const {
    Button::draw_control(canvas);
    if (!locked()) return;
    // The locked back: a lock on a dark card.
    const engine::Vec2 o = size * 0.5;
    // On a 90 by 146 card the centre is (45, 73): the body spans (29, 69) to (61, 95) and the
    // shackle rises to y 57.
    canvas.draw_rect({{o.x - 16, o.y - 4}, {32, 26}}, Color{0.75f, 0.72f, 0.66f, 1});
    canvas.draw_polyline(
        {{o.x - 10, o.y - 4}, {o.x - 10, o.y - 16}, {o.x + 10, o.y - 16}, {o.x + 10, o.y - 4}},
        Color{0.75f, 0.72f, 0.66f, 1}, 4);
    canvas.draw_circle({o.x, o.y + 8}, 4, Color{0.30f, 0.28f, 0.26f, 1});
}

}  // namespace game
