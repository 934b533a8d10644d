#include "game/menus/gear/UI_suit_one_info.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "game/menus/gear/gear_look.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {

constexpr double kSlot = 100, kSlotGap = 16;

}  // namespace

// Layout: the suit's picture on the left, its six slots in two columns beside
// it, the name, rate, stats and the skill on the right.
UI_suit_one_info::UI_suit_one_info() : Control("UI_suit_one_info") {
    size = {1160, 560};
    mouse_filter = engine::MouseFilter::Ignore;
    auto* p = handbook::card_panel(this, "obj_sheet", {{0, 0}, size}, handbook::kPaper);
    auto* frame = handbook::card_panel(p, "frame_total", {{30, 30}, {300, 500}}, handbook::kCream);
    total_icon = handbook::placed(frame->add_new_child<handbook::kapai_art>("total_icon"),
                                  {{20, 100}, {260, 260}});
    for (int i = 0; i < slot_count; ++i) {
        const double x = 360 + (i % 2) * (kSlot + kSlotGap);
        const double y = 60 + (i / 2) * (kSlot + kSlotGap);
        auto* f = handbook::card_panel(p, "frame_" + std::to_string(i + 1), {{x, y}, {kSlot, kSlot}},
                                       {0.85f, 0.80f, 0.70f, 1});
        slots[i] = handbook::placed(
            f->add_new_child<handbook::kapai_art>("icon_" + std::to_string(i + 1)),
            {{6, 6}, {kSlot - 12, kSlot - 12}});
        slots[i]->set_visible(false);
    }
    text_name = handbook::text_label(p, "text_name", "", {{620, 30}, {500, 50}}, 34);
    text_name->style.bold = true;
    text_rate = handbook::text_label(p, "text_rate", gear::suit_rate_text(0),
                                     {{620, 84}, {500, 36}}, 24, handbook::kBrown);
    auto stat = [&](const char* name, const char* title, double x, double y) {
        handbook::text_label(p, std::string("title_") + name, title, {{x, y}, {90, 36}}, 22,
                             handbook::kBrown);
        return handbook::text_label(p, std::string("text_") + name, "0", {{x + 90, y}, {120, 36}},
                                    24);
    };
    text_hp = stat("hp", "生命", 620, 140);
    text_mp = stat("mp", "灵力", 860, 140);
    text_atk = stat("atk", "攻击", 620, 184);
    text_def = stat("def", "防御", 860, 184);
    handbook::text_label(p, "title_skill", "套装技能", {{620, 246}, {200, 36}}, 22,
                         handbook::kBrown);
    auto* skill_frame =
        handbook::card_panel(p, "frame_skill", {{620, 290}, {90, 90}}, handbook::kCream);
    sskill1_icon = handbook::placed(skill_frame->add_new_child<handbook::kapai_art>("sskill1_icon"),
                                    {{5, 5}, {80, 80}});
    sskill1_name = handbook::text_label(p, "sskill1_name", "", {{730, 290}, {390, 40}}, 26);
    sskill1_desc = handbook::text_label(p, "sskill1_desc", "", {{620, 392}, {500, 140}}, 21);
    sskill1_desc->autowrap = true;
    sskill1_desc->valign = engine::VAlign::Top;
}

void UI_suit_one_info::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

void UI_suit_one_info::_update_from_json() {
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!js || !ps) return;
    const Json& suit = js->suit_data.record(id);
    const std::string name = json_text(suit, "name");
    total_icon->texture = json_text(suit, "total_icon");
    total_icon->glyph = handbook::first_glyph(name);
    total_icon->card_id = id;
    int n = 0;
    const Json& group = suit.contains("item_group") ? suit["item_group"] : Json::array();
    for (std::size_t i = 0; i < group.size() && i < slots.size(); ++i) {
        const int piece = group[i].is_number_integer() ? group[i].get<int>() : 0;
        const bool have = gear::owned_item(*ps, piece);
        slots[i]->set_visible(have);
        if (!have) continue;
        ++n;
        slots[i]->texture = js->item_data.get_text(piece, "model_path");
        slots[i]->glyph = gear::piece_glyph(js->item_data.get_text(piece, "name"));
        slots[i]->card_id = piece;
    }
    text_rate->text = gear::suit_rate_text(n);
    text_name->text = name;
    text_hp->text = std::to_string(json_int(suit, "hp"));
    text_mp->text = std::to_string(json_int(suit, "mp"));
    text_atk->text = std::to_string(json_int(suit, "atk"));
    text_def->text = std::to_string(json_int(suit, "def"));
    sskill1_icon->texture = json_text(suit, "sskill1_icon");
    sskill1_icon->glyph = handbook::first_glyph(json_text(suit, "sskill1_name"));
    sskill1_icon->card_id = id * 7;
    sskill1_name->text = json_text(suit, "sskill1_name");
    sskill1_desc->text = json_text(suit, "sskill1_desc");
}

}  // namespace game
