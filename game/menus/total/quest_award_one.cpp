/*
 * Turns a quest's gift lists into reward rows. quest_gifts() reads the record into plain id lists,
 * add_quest_award_rows() walks them in a fixed order, and add_row() makes one scene instance per
 * entry. The row then looks up its own picture and name in ready(), from the table its `type`
 * selects. It does this once, so `type`, `id` and `number` have to be in place before the row
 * starts.
 */
#include "game/menus/total/quest_award_one.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/JsonShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

quest_award_one::quest_award_one() : Control(kind_name) {
    size = minimum_size = {width_px, height_px};
    mouse_filter = engine::MouseFilter::Ignore;
    total_look::panel(this, "bg", Rect2{{0, 0}, size}, engine::Color{1, 1, 1, 0.06f});
    icon = total_look::placed(add_new_child<total_look::MenuPicture>("icon", "star"),
                              Rect2{{6, 6}, {44, 44}});
    label_name = total_look::label(this, "label_name", "", Rect2{{56, 0}, {92, height_px}}, 18);
    label_number = total_look::label(this, "label_number", "", Rect2{{146, 0}, {48, height_px}}, 18,
                                     engine::HAlign::Right);
    label_number->style.color = total_look::gold;
}

void quest_award_one::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
    list.add("number", &number);
    list.add("type", &type);
}

void quest_award_one::ready() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    std::string picture;
    // `type` decides which table `id` refers to, so the same id means different things in
    // different rows. Type 1 alone shows `number`; the others print "X 1" whatever it holds.
    switch (type) {
        case 1:
            picture = js->item_data.get_text(id, "icon");
            label_name->text = js->item_data.get_text(id, "name");
            label_number->text = "X" + std::to_string(number);
            break;
        case 2:
            picture = js->tianfu_list_data.get_text(id, "award_icon");
            label_name->text = js->tianfu_list_data.get_text(id, "name");
            label_number->text = "X 1";
            break;
        case 3:
            picture = js->shuling_data.get_text(id, "award_icon_small");
            label_name->text = js->shuling_data.get_text(id, "name");
            label_number->text = "X 1";
            break;
        case 4:
            picture = js->cbt_group_data.get_text(id, "icon");
            label_name->text = js->cbt_group_data.get_text(id, "award_name");
            label_number->text = "X 1";
            break;
        default:
            // One key serves every unknown type, whereas quest_gifts() puts the quest id in its
            // key.
            engine::log_once(engine::LogLevel::Warning, "quest_award_one:type",
                             "quest_award_one: reward type " + std::to_string(type) +
                                 " is none of 1 to 4; the row stays empty");
            break;
    }
    static const char* const glyphs[] = {"star", "coin", "menu", "spirit", "map_on"};
    // Indexed by type, so the order of the list matters: type 2 gives "menu", type 4 "map_on".
    // Slot 0 is for a type outside 1 to 4 and keeps the index inside the array.
    icon->set_fallback_glyph(glyphs[type >= 1 && type <= 4 ? type : 0]);
    icon->set_texture(picture);
}

namespace {

// One list field of a quest record; a missing or mistyped one is empty (the
// table's load has logged it).
std::vector<int> int_list(const Json& record, const char* field) {
    std::vector<int> out;
    auto it = record.find(field);
    if (it == record.end() || !it->is_array()) return out;
    // Entries that are not integers are dropped and the rest close up: [3, "x", 5] gives 3, 5.
    for (const Json& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

void add_row(engine::SceneTree& tree, engine::Node& parent, int type, int id, int number) {
    auto row = instance_scene(tree, quest_award_one::scene_path);
    if (!row) return;
    // The names must match those in bind_properties(). All three are set before add_child(),
    // because ready() reads them only once; after that call the parent owns the row.
    row->set_property("type", engine::Value(type));
    row->set_property("id", engine::Value(id));
    row->set_property("number", engine::Value(number));
    parent.add_child(std::move(row));
}

}  // namespace

// Items and counts are paired by position: gift [7, 9] with gift_number [3] gives (7, 3) and (9,
// 1). Counts beyond the last item are ignored, and an id listed twice stays two entries.
QuestGifts quest_gifts(const JsonShuju& js, int quest_id) {
    QuestGifts g;
    const Json& q = js.quest_data.record(quest_id);
    const std::vector<int> gift = int_list(q, "gift");
    const std::vector<int> counts = int_list(q, "gift_number");
    for (std::size_t i = 0; i < gift.size(); ++i) {
        int count = 1;
        if (i < counts.size()) {
            count = counts[i];
        } else {
            engine::log_once(engine::LogLevel::Warning, "quest_gifts:" + std::to_string(quest_id),
                             "quest: quest.json: quest " + std::to_string(quest_id) +
                                 ": field \"gift_number\" has no count for item " +
                                 std::to_string(gift[i]) + "; counted 1");
        }
        g.items.emplace_back(gift[i], count);
    }
    // These three lists carry no counts; each entry stands for one piece, and
    // add_quest_award_rows() passes 1 for it.
    g.cards = int_list(q, "gift_kapai");
    g.spirits = int_list(q, "gift_shuling");
    g.maps = int_list(q, "gift_cbt");
    return g;
}

void add_quest_award_rows(engine::SceneTree& tree, engine::Node& parent, int quest_id,
                          bool with_maps) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    if (!js) return;
    const QuestGifts g = quest_gifts(*js, quest_id);
    // The literals 1 to 4 in these calls are the row's `type` and must agree with the switch in
    // quest_award_one::ready().
    for (const auto& [item, count] : g.items) add_row(tree, parent, 1, item, count);
    for (int card : g.cards) add_row(tree, parent, 2, card, 1);
    for (int spirit : g.spirits) add_row(tree, parent, 3, spirit, 1);
    if (with_maps)
        for (int map : g.maps) add_row(tree, parent, 4, map, 1);
}

}  // namespace game
