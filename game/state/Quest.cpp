/*
 * Turns accepted quests into goal entries and counts game events against them. add_to_questdoing
 * files goals from the quest table; kill, pick-up and level events then find the matching goals,
 * and a goal met adds one to its quest's now_count. When that reaches count, check_complete moves
 * the quest to the completed lists, from which hand_in takes it. The lists live in one shared JSON
 * container that load_from_json exchanges for the save record's own, so a reference from an
 * accessor must not be kept across a load.
 */
#include "game/state/Quest.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

int int_of(const Json& j, const char* field) {
    return static_cast<int>(json_int(j, field));
}

// Removes every element equal to v from a list.
void erase_from(Json& list, const Json& v) {
    if (!list.is_array()) return;
    // Walks from the back, since an erase shifts only the elements behind it, which have been
    // tested already. The decrement inside the condition lets the unsigned index stop at 0 without
    // wrapping.
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i] == v) list.erase(i);
}

}  // namespace

Quest::Quest() : Node("Quest"), state_(make_shared_json(new_quest_state())) {}

void Quest::add_to_questdoing() {
    const std::string key = std::to_string(id);
    // Adding a quest that is already in progress overwrites its entry, so its now_count starts
    // again at 0. The count stored is the one the caller left in mubiao_count; the table is read
    // further down.
    quest_doing()[key] = Json{{"count", mubiao_count}, {"now_count", 0}, {"id", id}};

    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) {
        engine::log_error("quest: no JsonShuju; quest " + key + " has no goals");
        save_quest_state();
        return;
    }
    mubiao_count = static_cast<int>(js->quest_data.get_int(id, "mubiao_count"));
    // At most four goals are read. The column names place the underscore differently: goal 2 has
    // its kind in "type_2" but its parameters in "type2_canshu1" and "type2_canshu2".
    for (int n = 1; n <= std::min(mubiao_count, 4); ++n) {
        const std::string nth = std::to_string(n);
        const int kind = static_cast<int>(js->quest_data.get_int(id, "type_" + nth));
        const int target = static_cast<int>(js->quest_data.get_int(id, "type" + nth + "_canshu1"));
        const int need = static_cast<int>(js->quest_data.get_int(id, "type" + nth + "_canshu2"));
        if (kind == 1) {
            // Raised before use, so the first goal ever gets key "1". The total is saved with the
            // quest state, and numbering goes on from there after a load.
            ++total_kill;
            type_kill()[std::to_string(total_kill)] =
                Json{{"id", id}, {"monster_id", target}, {"need_count", need}, {"now_count", 0}};
        } else if (kind == 2) {
            ++total_item;
            type_item()[std::to_string(total_item)] =
                Json{{"id", id}, {"item_id", target}, {"need_count", need}, {"now_count", 0}};
        } else if (kind == 3) {
            // A second level goal joins the first instead of replacing it.
            Json& goals = type_guanqia();
            if (!goals.contains(key)) {
                goals[key] = target;
            } else {
                // Levels 3 and then 5 for one quest: the first is stored as 3, the second turns it
                // into [3] and then [3, 5]. update_type_guanqia reads both forms.
                if (!goals[key].is_array()) goals[key] = Json::array({goals[key]});
                goals[key].push_back(target);
            }
        }
    }
    save_quest_state();
}

void Quest::check_complete(const std::string& key) {
    Json& doing = quest_doing();
    if (!doing.contains(key)) return;
    const Json& q = doing[key];
    if (int_of(q, "now_count") < int_of(q, "count")) return;
    // q refers into the entry erased on the next line, so the id has to be read first.
    quest_complete_int().push_back(int_of(q, "id"));
    doing.erase(key);
    quest_complete().push_back(key);
    save_quest_state();
}

// Kill and item goals count the same way; `matches` picks the goals an event meets.
template <class Matches>
static void count_goals(Quest& quest, Json& goals, int add, Matches matches,
                        void (Quest::*complete)(const std::string&)) {
    // Walk a copy of the keys: a met goal is removed during the walk.
    std::vector<std::string> keys;
    for (const auto& [key, goal] : goals.items()) keys.push_back(key);
    for (const std::string& key : keys) {
        // The key list is a snapshot, so each key is looked up again before its goal is touched.
        if (!goals.contains(key) || !matches(goals[key])) continue;
        Json& goal = goals[key];
        goal["now_count"] = int_of(goal, "now_count") + add;
        if (int_of(goal, "now_count") >= int_of(goal, "need_count")) {
            // Copied out before the erase, which ends the life of `goal`.
            const std::string quest_key = std::to_string(int_of(goal, "id"));
            goals.erase(key);
            Json& doing = quest.quest_doing();
            if (doing.contains(quest_key)) {
                // The quest counts goals met, not kills or items. A goal at 2 of 3 that gains 1 is
                // removed, and its quest goes from, say, 0 to 1 of 2.
                doing[quest_key]["now_count"] = int_of(doing[quest_key], "now_count") + 1;
                (quest.*complete)(quest_key);
            }
        }
        quest.save_quest_state();
    }
}

// One kill counts for every goal that names this monster, also across several quests.
void Quest::update_type_kill(int monster_id) {
    count_goals(
        *this, type_kill(), 1, [&](const Json& g) { return int_of(g, "monster_id") == monster_id; },
        &Quest::check_complete);
}

void Quest::update_type_item(const std::string& item_id, int count) {
    // Item ids are compared as text, as pick-ups hand them over.
    count_goals(
        *this, type_item(), count,
        [&](const Json& g) { return std::to_string(int_of(g, "item_id")) == item_id; },
        &Quest::check_complete);
}

void Quest::update_type_guanqia(int guanqia_id) {
    Json& goals = type_guanqia();
    std::vector<std::string> keys;
    for (const auto& [key, level] : goals.items()) keys.push_back(key);
    for (const std::string& key : keys) {
        Json& level = goals[key];
        bool met = false;
        if (level.is_array()) {
            // Removes one match per quest and call: a list holding the same level twice keeps the
            // second entry for the next time the level is reached.
            for (std::size_t i = 0; i < level.size(); ++i) {
                if (json_whole_number(level[i]) && level[i].get<int>() == guanqia_id) {
                    level.erase(i);
                    met = true;
                    break;
                }
            }
            // The key goes with the last level, so no empty list stays behind for a quest without
            // open level goals.
            if (met && level.empty()) goals.erase(key);
        } else if (json_whole_number(level) && level.get<int>() == guanqia_id) {
            goals.erase(key);
            met = true;
        }
        if (!met) continue;
        Json& doing = quest_doing();
        if (doing.contains(key)) {
            doing[key]["now_count"] = int_of(doing[key], "now_count") + 1;
            check_complete(key);
        }
    }
    save_quest_state();
}

void Quest::_choose_zhuxian(int fromid, bool complete, int award_teshu_story) {
    engine::SceneTree* t = tree();
    if (!t) return;
    if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju"))
        ps->quest_zhuid = complete ? 0 : fromid;
    auto card = instance_scene(*t, "scenes/UI/xiaogongneng/UI_quest_small");
    if (!card) return;
    // The properties are set before the card joins the running scene, so they are in place when it
    // enters.
    card->set_property("id", engine::Value(fromid));
    card->set_property("quest_zhu", engine::Value(true));
    card->set_property("complete", engine::Value(complete));
    card->set_property("award_teshu_story", engine::Value(award_teshu_story));
    add_to_running_scene(*t, std::move(card));
}

void Quest::hand_in(int quest_id) {
    // The two lists hold the same quest in different types, "7" as text and 7 as a number. These
    // never compare equal, so each list needs a value of its own type.
    erase_from(quest_complete(), Json(std::to_string(quest_id)));
    erase_from(quest_complete_int(), Json(quest_id));
    quest_done().push_back(quest_id);
    save_quest_state();
}

// Only the two totals are plain members and need copying; the other fields are changed directly in
// state_. Without a JsonShuju they still reach state_, but not the save record.
void Quest::save_quest_state() {
    (*state_)["total_kill"] = total_kill;
    (*state_)["total_item"] = total_item;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (js) js->save_data.set_shared("quest_state", state_);
}

void Quest::load_from_json() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    state_ = js->save_data.share("quest_state", new_quest_state());
    // Every field present, so the accessors never create one of the wrong kind.
    const Json empty = new_quest_state();
    // Repairs field by field: a missing or wrongly typed field gets its empty form, the others
    // keep their contents. Numbers match across number types, because a loaded 5 may be stored as
    // unsigned while the template's 0 is signed.
    for (const auto& [field, form] : empty.items()) {
        auto it = state_->find(field);
        const bool fits = it != state_->end() &&
                          (it->type() == form.type() || (it->is_number() && form.is_number()));
        if (!fits) (*state_)[field] = form;
    }
    total_kill = int_of(*state_, "total_kill");
    total_item = int_of(*state_, "total_item");
}

Json Quest::dump_state() const {
    Json j = Json::object();
    j["id"] = id;
    j["mubiao_count"] = mubiao_count;
    // Read with value() and not through the accessors, which would create a missing field; here it
    // shows up as null.
    for (const char* f :
         {"quest_doing", "quest_complete", "quest_complete_int", "quest_done", "type_kill"})
        j[f] = state_->value(f, Json());
    j["total_kill"] = total_kill;
    j["type_item"] = state_->value("type_item", Json());
    j["total_item"] = total_item;
    j["type_guanqia"] = state_->value("type_guanqia", Json());
    return j;
}

}  // namespace game
