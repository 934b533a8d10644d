/*
 * Lists the quests in progress and those ready to hand in, as entries that show goal, state and
 * rewards. UI_quest_zhixian merges the ids from both of Quest's records into one list for the
 * inherited fill; an entry's ready then looks its id up again, in JsonShuju for the fixed texts
 * and in Quest for the progress. The content is read once in ready, so id must be set earlier and
 * later progress is not followed. After that only the focus changes an entry, showing or hiding
 * its reward panel and highlight.
 */
#include "game/menus/total/UI_quest_zhixian.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/menus/total/quest_award_one.h"
#include "game/state/JsonShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Rect2;

// ---- one entry ---------------------------------------------------------------------

UI_zhixian_one::UI_zhixian_one() : Control(kind_name) {
    size = minimum_size = {width_px, height_px};
    focus_mode = engine::FocusMode::All;  // the arrows and the pointer pick an entry
    total_look::panel(this, "bg", Rect2{{0, 0}, size});
    highlight = total_look::panel(this, "highlight", Rect2{{0, 0}, size},
                                  engine::Color{1.0f, 0.82f, 0.35f, 0.10f});
    highlight->style.border = total_look::gold;
    highlight->style.border_px = 3;
    icon = total_look::placed(add_new_child<total_look::MenuPicture>("icon", "map_on"),
                              Rect2{{16, 16}, {96, 96}});
    icon_complete = total_look::placed(add_new_child<HudIcon>("icon_complete", "star"),
                                       Rect2{{84, 10}, {34, 34}});
    label_mubiao1 = total_look::label(this, "label_mubiao1", "", Rect2{{128, 12}, {390, 34}}, 22);
    label_mubiao2 = total_look::label(this, "label_mubiao2", "", Rect2{{128, 48}, {390, 30}}, 20);
    label_npc = total_look::label(this, "label_npc", "", Rect2{{128, 80}, {390, 30}}, 18);
    label_npc->style.color = total_look::dim;
    label_state = total_look::label(this, "label_state", "", Rect2{{128, 112}, {390, 34}}, 22);

    obj_award = total_look::panel(this, "obj_award", Rect2{{12, 160}, {506, 66}},
                                  engine::Color{0.05f, 0.04f, 0.08f, 0.6f});
    total_look::placed(obj_award->add_new_child<HudIcon>("lingqi_icon", "coin"),
                       Rect2{{8, 17}, {32, 32}});
    label_lingqi = total_look::label(obj_award, "label_lingqi", "", Rect2{{42, 0}, {60, 66}}, 20);
    label_lingqi->style.color = total_look::gold;
    obj_award_rows = total_look::placed(obj_award->add_new_child<engine::HBoxContainer>("rows"),
                                        Rect2{{100, 5}, {400, 56}});
    obj_award_rows->separation = 4;
    obj_award_rows->mouse_filter = engine::MouseFilter::Ignore;
    // Starts unfocused through the same path as a focus loss. It has to come after obj_award and
    // highlight are created, since it uses both.
    focus_changed(false);
}

void UI_zhixian_one::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

void UI_zhixian_one::focus_changed(bool focused) {
    obj_award->set_visible(focused);
    highlight->set_visible(focused);
}

// Works out the count from type_1: 1 looks in the kill goals, 2 in the item goals, and a goal is
// matched by its id field, not its key. With a needed count of 5, a live goal at now_count 3 gives
// 3, no matching goal gives 5, and another type gives 0.
int UI_zhixian_one::first_goal_count(Quest& quest, const Json& record, int q) {
    const int kind = static_cast<int>(json_int(record, "type_1"));
    if (kind != 1 && kind != 2) return 0;  // a level goal counts nothing
    const Json& goals = kind == 1 ? quest.type_kill() : quest.type_item();
    bool found = false;
    int count = 0;
    if (goals.is_object()) {
        for (const auto& [key, goal] : goals.items()) {
            if (json_int(goal, "id") != q) continue;
            found = true;
            count = static_cast<int>(json_int(goal, "now_count"));  // the last one counts
        }
    }
    // no live record: the goal was met and its record went away with it
    if (!found) count = static_cast<int>(json_int(record, "type1_canshu2"));
    return count;
}

void UI_zhixian_one::ready() {
    if (!tree()) return;
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    auto* quest = tree()->singleton_as<Quest>("Quest");
    if (!js || !quest) return;
    const Json& r = js->quest_data.record(id);
    icon->set_texture(json_text(r, "icon"));
    label_npc->text = "交付场景:" + json_text(r, "npc");
    const int need = static_cast<int>(json_int(r, "type1_canshu2"));
    int count = first_goal_count(*quest, r, id);
    bool done = false;
    const Json& complete = quest->quest_complete_int();
    // Quest's list of completed ids decides the state, not the count: an entry may read 5/5 on its
    // first goal and still be in progress.
    if (complete.is_array())
        for (const Json& v : complete) done = done || (v.is_number() && v.get<int>() == id);
    icon_complete->set_visible(done);
    if (done) {
        // Replaces whatever first_goal_count gave, so a goal type for which it returns 0 still
        // shows as met, such as 5/5 instead of 0/5.
        count = need;
        label_mubiao1->style.color = total_look::colour("#00ff00");
        label_state->text = "可交付";
        label_state->style.color = total_look::colour("#00ff00");
    } else {
        label_mubiao1->style.color = total_look::colour("#ffffff");
        label_state->text = "进行中……";
        label_state->style.color = total_look::colour("#ffa700");
    }
    label_mubiao1->text =
        json_text(r, "type1_desc") + "(" + std::to_string(count) + "/" + std::to_string(need) + ")";
    label_lingqi->text = "X" + std::to_string(json_int(r, "lingqi_number"));
    add_quest_award_rows(*tree(), *obj_award_rows, id, false);
    // A single-goal quest hides this row; for a second goal only its text is shown, without a
    // count.
    label_mubiao2->set_visible(json_int(r, "mubiao_count") > 1);
    label_mubiao2->text = json_text(r, "type2_desc");
}

// ---- the page ----------------------------------------------------------------------

UI_quest_zhixian::UI_quest_zhixian() : quest_list_page(kind_name, "暂无支线任务", 2) {}

// Takes the id field of an open quest's record, not its key, while the completed list holds the
// ids themselves. Open 12 and 4 with completed 7 give 4, 7, 12, so the order tells nothing about
// the state and each entry checks that itself. Duplicates are not removed.
std::vector<int> UI_quest_zhixian::quest_ids(Quest& quest) {
    std::vector<int> ids;
    const Json& doing = quest.quest_doing();
    if (doing.is_object())
        for (const auto& [key, rec] : doing.items())
            ids.push_back(static_cast<int>(json_int(rec, "id")));
    const Json& complete = quest.quest_complete_int();
    if (complete.is_array())
        for (const Json& v : complete)
            if (v.is_number_integer()) ids.push_back(v.get<int>());
    if (ids.size() > 1) std::sort(ids.begin(), ids.end());
    return ids;
}

void UI_quest_zhixian::ready() {
    auto* quest = tree() ? tree()->singleton_as<Quest>("Quest") : nullptr;
    fill(UI_zhixian_one::scene_path, quest ? quest_ids(*quest) : std::vector<int>{});
}

}  // namespace game
