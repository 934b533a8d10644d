/*
 * Lays out an empty suit sheet once and refills the same widgets whenever another suit is to be
 * shown. The caller sets `id` and then calls _update_from_json, which reads the suit's record and
 * checks each listed piece against what the player owns. The owned pieces become visible in their
 * slots, and their number feeds the collection rate. The sheet does not refresh by itself, neither
 * on entry nor when `id` changes.
 */
#include "game/menus/gear/UI_suit_one_info.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "game/menus/gear/gear_look.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/menus/total/page_area.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {

constexpr double kSlot = 100, kSlotGap = 16;

}  // namespace

// Layout: the suit's picture on the left, its six slots in two columns beside
// it, the name, rate, stats and the skill on the right; sized to sit under the
// suit page's tags.
UI_suit_one_info::UI_suit_one_info() : Control("UI_suit_one_info") {
    size = {page_area::width_px, page_area::height_px - sheet_top};
    mouse_filter = engine::MouseFilter::Ignore;
    auto* p = handbook::card_panel(this, "obj_sheet", {{0, 0}, size}, handbook::kPaper);
    auto* frame = handbook::card_panel(p, "frame_total", {{24, 20}, {270, 400}}, handbook::kCream);
    // Centred in its frame: 15 + 240 / 2 is half of 270, and 80 + 240 / 2 is half of 400.
    total_icon = handbook::placed(frame->add_new_child<handbook::kapai_art>("total_icon"),
                                  {{15, 80}, {240, 240}});
    for (int i = 0; i < slot_count; ++i) {
        // Two columns, filled left to right, at a pitch of 116: slot index 3 is in column 1 and
        // row 1, at x = 438 and y = 152.
        const double x = 322 + (i % 2) * (kSlot + kSlotGap);
        const double y = 36 + (i / 2) * (kSlot + kSlotGap);
        auto* f = handbook::card_panel(p, "frame_" + std::to_string(i + 1),
                                       {{x, y}, {kSlot, kSlot}}, {0.85f, 0.80f, 0.70f, 1});
        slots[i] =
            handbook::placed(f->add_new_child<handbook::kapai_art>("icon_" + std::to_string(i + 1)),
                             {{6, 6}, {kSlot - 12, kSlot - 12}});
        // Only the empty frame shows until an update finds the piece owned.
        slots[i]->set_visible(false);
    }
    constexpr double kRight = 580;
    text_name = handbook::text_label(p, "text_name", "", {{kRight, 20}, {490, 50}}, 34);
    text_name->style.bold = true;
    text_rate = handbook::text_label(p, "text_rate", gear::suit_rate_text(0),
                                     {{kRight, 72}, {490, 36}}, 24, handbook::kBrown);
    // Makes a fixed title and, 80 pixels to its right, the value label. Only the value label is
    // returned, since the title never changes.
    auto stat = [&](const char* name, const char* title, double x, double y) {
        handbook::text_label(p, std::string("title_") + name, title, {{x, y}, {80, 36}}, 22,
                             handbook::kBrown);
        return handbook::text_label(p, std::string("text_") + name, "0", {{x + 80, y}, {120, 36}},
                                    24);
    };
    text_hp = stat("hp", "生命", kRight, 122);
    text_mp = stat("mp", "灵力", kRight + 240, 122);
    text_atk = stat("atk", "攻击", kRight, 162);
    text_def = stat("def", "防御", kRight + 240, 162);
    handbook::text_label(p, "title_skill", "套装技能", {{kRight, 218}, {200, 34}}, 22,
                         handbook::kBrown);
    auto* skill_frame =
        handbook::card_panel(p, "frame_skill", {{kRight, 258}, {90, 90}}, handbook::kCream);
    sskill1_icon = handbook::placed(skill_frame->add_new_child<handbook::kapai_art>("sskill1_icon"),
                                    {{5, 5}, {80, 80}});
    // The text column starts at 688 and is 382 wide, so it ends at 1070 like the name above it
    // (580 + 490). The description ends at 420, level with the picture's frame.
    sskill1_name =
        handbook::text_label(p, "sskill1_name", "", {{kRight + 108, 258}, {382, 40}}, 26);
    // beside the icon, so a long skill text has room below the name
    sskill1_desc =
        handbook::text_label(p, "sskill1_desc", "", {{kRight + 108, 302}, {382, 118}}, 21);
    sskill1_desc->autowrap = true;
    sskill1_desc->valign = engine::VAlign::Top;
}

void UI_suit_one_info::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

// Needs the sheet to be in a tree with both data singletons; otherwise it returns and leaves the
// sheet as it was.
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
    // Both branches yield a temporary, so `group` is a copy of the list. Binding it to a const
    // reference keeps it alive to the end of the function, and a suit without the field gives an
    // empty list.
    const Json& group = suit.contains("item_group") ? suit["item_group"] : Json::array();
    // Bounded by the slots as well as the list: a seventh piece is neither shown nor counted.
    for (std::size_t i = 0; i < group.size() && i < slots.size(); ++i) {
        // An entry that is not an integer is looked up as piece 0.
        const int piece = group[i].is_number_integer() ? group[i].get<int>() : 0;
        const bool have = gear::owned_item(*ps, piece);
        slots[i]->set_visible(have);
        // A missing piece keeps its place empty, because the slot follows the position in the
        // list. Owning only the first and third pieces fills slots 1 and 3 and counts 2.
        if (!have) continue;
        ++n;
        slots[i]->texture = js->item_data.get_text(piece, "model_path");
        slots[i]->glyph = gear::piece_glyph(js->item_data.get_text(piece, "name"));
        slots[i]->card_id = piece;
    }
    // Set after the loop, when n holds the final count.
    text_rate->text = gear::suit_rate_text(n);
    text_name->text = name;
    text_hp->text = std::to_string(json_int(suit, "hp"));
    text_mp->text = std::to_string(json_int(suit, "mp"));
    text_atk->text = std::to_string(json_int(suit, "atk"));
    text_def->text = std::to_string(json_int(suit, "def"));
    sskill1_icon->texture = json_text(suit, "sskill1_icon");
    sskill1_icon->glyph = handbook::first_glyph(json_text(suit, "sskill1_name"));
    // Derived from the suit: 14 for suit 2, 21 for suit 3.
    sskill1_icon->card_id = id * 7;
    sskill1_name->text = json_text(suit, "sskill1_name");
    sskill1_desc->text = json_text(suit, "sskill1_desc");
}

}  // namespace game
