/*
 * Tracks nine kinds of progress and announces a kind when its counter reaches its threshold while
 * its flag is armed. set_counter() stores the value, and choose_tishi() then compares it, raises a
 * badge counter and returns the flag's new state. Counters, flags, badges and claims travel
 * through JsonShuju's save_data, but thresholds do not: _choose_shuju() derives them from the
 * claimed ids, so it has to run after load_archive(). Kinds count from 1 and the arrays behind
 * them from 0.
 */
#include "game/state/ArchiveShuju.h"

#include <cassert>
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// Saved names of the counters of kinds 1 to 7 and 9; kind 8 is PlayerShuju's player_lv.
const char* const kSavedCounter[ArchiveShuju::kinds] = {
    "archive_kill_total",     "archive_exp_total",
    "archive_cp_xiaohao",     "archive_beici_total",
    "archive_smallmap_total", "archive_sidequest_total",
    "archive_baoxiang_total", nullptr,
    "archive_kapai_count"};

bool valid_kind(int kind) {
    return kind >= 1 && kind <= ArchiveShuju::kinds;
}

}  // namespace

// Starts with six empty pages, keyed "1" to "6", and no claimed ids.
ArchiveShuju::ArchiveShuju() : Node("ArchiveShuju") {
    Json pages = Json::object();
    for (int i = 1; i <= 6; ++i) pages[std::to_string(i)] = Json::object();
    complete_archive = make_shared_json(pages);
    complete_id = make_shared_json(Json::array());
}

const char* ArchiveShuju::tishi_text(int kind) {
    static const char* const texts[kinds] = {
        "成就达成：击杀怪物", "成就达成：灵气收集", "成就达成：精灵馈蹭",
        "成就达成：背刺训练", "成就达成：冒险家",   "成就达成：大英雄梦",
        "成就达成：宝藏猎人", "成就达成：手册升级", "成就达成：猎人知识"};
    return valid_kind(kind) ? texts[kind - 1] : "";
}

int ArchiveShuju::counter(int kind) const {
    return valid_kind(kind) ? counters_[kind - 1] : 0;
}

// Returns a reference to the public field, so writing through it changes need_monster_total and
// its like. The kind must be 1 to 9; only an assert checks it, whereas counter() answers 0 for
// other kinds.
int& ArchiveShuju::threshold(int kind) {
    int* all[kinds] = {&need_monster_total, &need_tf_total,  &need_cp_xiaohao,
                       &need_beici_total,   &need_map_value, &need_side_total,
                       &need_baoxiang_open, &need_player_lv, &need_kapai_count};
    assert(valid_kind(kind));
    return *all[kind - 1];
}

int ArchiveShuju::threshold(int kind) const {
    // The cast lets one table serve both overloads; the value is only copied out, and nothing is
    // written.
    return const_cast<ArchiveShuju*>(this)->threshold(kind);
}
bool ArchiveShuju::flag(int kind) const {
    return const_cast<ArchiveShuju*>(this)->flag(kind);
}

bool& ArchiveShuju::flag(int kind) {
    bool* all[kinds] = {&type_1_tishi, &type_2_tishi, &type_3_tishi, &type_4_tishi, &type_5_tishi,
                        &type_6_tishi, &type_7_tishi, &type_8_tishi, &type_9_tishi};
    assert(valid_kind(kind));
    return *all[kind - 1];
}

// Takes the new total, not an increment. With a threshold of 10 and an armed flag, 9 is just
// stored, 10 announces and spends the flag, and 11 is again just stored.
void ArchiveShuju::set_counter(int kind, int value) {
    assert(valid_kind(kind));
    counters_[kind - 1] = value;
    // Kinds 8 and 9 light the second badge counter, the others the first.
    const int badge = kind >= 8 ? 2 : 1;
    flag(kind) = choose_tishi(threshold(kind), value, flag(kind), badge, tishi_text(kind));
}

bool ArchiveShuju::choose_tishi(int need_value, int now_value, bool type, int tishi_type,
                                const std::string& text) {
    if (need_value == 0) return type;  // no entry of the kind chosen yet
    if (now_value < need_value || !type) return type;
    // Type 2 raises slot 1 and any other type slot 0; the other four slots are not raised here.
    // This comes before the unlock check, so progress made while achievements are locked still
    // counts towards the badge, although its flag is spent without a toast.
    ui_tishi[tishi_type == 2 ? 1 : 0] += 1;
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // ps can be non-null only if t is, so t needs no check of its own below.
    if (ps && ps->jiesuo_archive()) {
        _btn_choose_tishi();
        // One toast at a time: a second announcement only raises its badge counter.
        if (!t->first_node_in_group("Tishi_archive")) {
            if (auto toast = instance_scene(*t, "scenes/UI/Tishi_archive")) {
                toast->set_property("wenzi", engine::Value(text));
                add_to_running_scene(*t, std::move(toast));
            }
        }
    }
    return false;
}

void ArchiveShuju::_btn_choose_tishi() {
    if (!tree()) return;
    const int sum = std::accumulate(ui_tishi.begin(), ui_tishi.end(), 0);
    hud_set_visible(*tree(), "icon_tishi", sum > 0);
}

// Picks each kind's threshold from its first unclaimed entry, in the iteration order of
// archive_data, which therefore acts as the order of the chain. If the entries ask for 100 and
// then 500, claiming the first gives 500; claiming both gives finished_chain, provided the last is
// marked end. A kind without entries keeps its threshold, and the announce flags are left as they
// are.
void ArchiveShuju::_choose_shuju() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    auto claimed = [&](int64_t id) {
        // Elements that are not numbers are skipped, so they never match an id.
        for (const auto& c : *complete_id)
            if (c.is_number() && c.get<int64_t>() == id) return true;
        return false;
    };
    for (int kind = 1; kind <= kinds; ++kind) {
        for (const auto& [key, entry] : js->archive_data.data().items()) {
            if (json_int(entry, "type") != kind) continue;
            const int64_t id = json_int(entry, "id");
            if (!claimed(id)) {
                threshold(kind) = static_cast<int>(json_int(entry, "canshu1"));
                break;
            }
            if (json_int(entry, "end") == 1) threshold(kind) = finished_chain;
        }
    }
}

void ArchiveShuju::save_archive() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    SaveRecord& r = js->save_data;
    // Kind 8 has no saved name and is passed over; its value belongs to PlayerShuju.
    for (int kind = 1; kind <= kinds; ++kind)
        if (kSavedCounter[kind - 1]) r.set(kSavedCounter[kind - 1], counter(kind));
    r.set_shared("complete_archive", complete_archive);
    r.set_shared("complete_id", complete_id);
    Json flags = Json::array();
    for (int kind = 1; kind <= kinds; ++kind) flags.push_back(flag(kind));
    // Ten more slots, always true, keep the saved list at its 19 entries.
    for (int i = 0; i < 10; ++i) flags.push_back(true);
    r.set("archive_tishi_state", flags);
    r.set("archive_ui_tishi", Json(ui_tishi));
}

// Restores what save_archive() wrote; a counter missing from the record keeps its present value.
// Thresholds are untouched here.
void ArchiveShuju::load_archive() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js) return;
    SaveRecord& r = js->save_data;
    // Plain stores: a load announces nothing.
    for (int kind = 1; kind <= kinds; ++kind)
        if (kSavedCounter[kind - 1])
            counters_[kind - 1] =
                static_cast<int>(r.get_int(kSavedCounter[kind - 1], counters_[kind - 1]));
    // Kind 8 is read from the player's own saved level, so the two cannot disagree after a load.
    counters_[7] = static_cast<int>(r.get_int("player_lv", counters_[7]));
    // Both members are pointed anew, so a SharedJson copied from them before the load need not be
    // the one in use afterwards.
    complete_archive = r.share("complete_archive", Json::object());
    complete_id = r.share("complete_id", Json::array());
    // Needs at least nine entries and reads only the first nine, so the ten padding slots are
    // ignored. An element that is not a boolean leaves its flag unchanged.
    if (const Json* f = r.get("archive_tishi_state"); f && f->is_array() && f->size() >= kinds)
        for (int kind = 1; kind <= kinds; ++kind)
            if ((*f)[kind - 1].is_boolean()) flag(kind) = (*f)[kind - 1].get<bool>();
    // Unlike the flags, this list must have exactly six entries; with any other length all badge
    // counters stay as they are.
    if (const Json* b = r.get("archive_ui_tishi");
        b && b->is_array() && b->size() == ui_tishi.size())
        for (std::size_t i = 0; i < ui_tishi.size(); ++i)
            if ((*b)[i].is_number()) ui_tishi[i] = (*b)[i].get<int>();
}

// Gives a snapshot: the shared JSON is copied by value, so later claims do not alter a dump
// already taken.
Json ArchiveShuju::dump_state() const {
    static const char* const names[kinds] = {
        "kill_monster_total", "tianfu_value_total", "cp_xiaohao_total", "beici_total", "map_100",
        "side_quest_total",   "baoxiang_open",      "player_lv",        "kapai_count"};
    Json j = Json::object();
    for (int kind = 1; kind <= kinds; ++kind) j[names[kind - 1]] = counter(kind);
    static const char* const need_names[kinds] = {
        "need_monster_total", "need_tf_total",  "need_cp_xiaohao",
        "need_beici_total",   "need_map_value", "need_side_total",
        "need_baoxiang_open", "need_player_lv", "need_kapai_count"};
    for (int kind = 1; kind <= kinds; ++kind) j[need_names[kind - 1]] = threshold(kind);
    for (int kind = 1; kind <= kinds; ++kind)
        j["type_" + std::to_string(kind) + "_tishi"] = flag(kind);
    j["complete_archive"] = *complete_archive;
    j["complete_id"] = *complete_id;
    j["ui_tishi"] = ui_tishi;
    return j;
}

}  // namespace game
