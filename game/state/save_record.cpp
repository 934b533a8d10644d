/*
 * Keeps a save record as an ordered list of named JSON containers, checks a raw record against a
 * table of field rules, and builds the record of a new game. Containers are shared: whoever
 * obtains one through share changes the record in place, until set or set_shared puts another
 * container under that key. Checking works on plain JSON and does not alter it; it gathers
 * problems as text instead of stopping at the first. The rule table, the checker and the default
 * record describe the same fields, so a new field usually touches all three.
 */
#include "game/state/save_record.h"

#include <cmath>
#include <limits>

#include "engine/io/json.h"

namespace game {

// ---- SaveRecord ------------------------------------------------------------

SaveRecord SaveRecord::from_json(Json object) {
    // Each field gets a container of its own, so sharing one field never ties it to another. Input
    // that is not an object gives an empty record, not an error.
    SaveRecord r;
    if (!object.is_object()) return r;
    r.fields_.reserve(object.size());
    for (auto& [key, value] : object.items()) r.fields_.emplace_back(key, make_shared_json(value));
    return r;
}

std::vector<std::string> SaveRecord::keys() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const auto& f : fields_) out.push_back(f.first);
    return out;
}

// A plain scan in stored order. The pointer leads into fields_, so it goes stale once a field is
// added or erased.
const SharedJson* SaveRecord::find(std::string_view key) const {
    for (const auto& f : fields_)
        if (f.first == key) return &f.second;
    return nullptr;
}

// Gives access to the container slot itself, which lets set_shared swap the container and not just
// its contents.
SharedJson* SaveRecord::find(std::string_view key) {
    for (auto& f : fields_)
        if (f.first == key) return &f.second;
    return nullptr;
}

// Null means that the key is absent; a field stored as JSON null still gives a pointer.
const Json* SaveRecord::get(std::string_view key) const {
    const SharedJson* f = find(key);
    return f ? f->get() : nullptr;
}

// Puts a new container in place. Code that got the former one through share keeps it, but its
// changes no longer reach the record.
void SaveRecord::set(std::string_view key, Json value) {
    set_shared(key, make_shared_json(std::move(value)));
}

void SaveRecord::set_shared(std::string_view key, SharedJson container) {
    // A null pointer becomes a container holding JSON null, so the readers below can dereference
    // each field without a test.
    if (!container) container = make_shared_json(Json());
    // An existing key keeps its place in the order; a new one goes to the end.
    if (SharedJson* f = find(key)) {
        *f = std::move(container);
        return;
    }
    fields_.emplace_back(std::string(key), std::move(container));
}

// Returns the live container when its type is exactly that of empty_form. Otherwise an empty one
// takes its place in the record: a quest_state stored as a list is dropped for a fresh object. The
// result is never null, and what the caller writes to it is in the record at once.
SharedJson SaveRecord::share(std::string_view key, const Json& empty_form) {
    SharedJson* f = find(key);
    if (f && (*f)->type() == empty_form.type()) return *f;
    auto fresh = make_shared_json(empty_form);
    set_shared(key, fresh);
    return fresh;
}

bool SaveRecord::erase(std::string_view key) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->first == key) {
            // The erase invalidates the iterator, so the loop ends here. Keys are unique, because
            // set_shared looks before it appends. Others who share the container still hold it.
            fields_.erase(it);
            return true;
        }
    }
    return false;
}

// The fallback also covers values that are present but unfit: 3.0 gives 3, while 2.5, "3" and
// 3000000000 give the fallback, the last because it exceeds the range of int.
int64_t SaveRecord::get_int(std::string_view key, int64_t fallback) const {
    const Json* j = get(key);
    int64_t v = 0;
    return j && json_whole_number(*j, &v) ? v : fallback;
}

// Whole numbers are accepted too, so a stored 1 reads as 1.0.
double SaveRecord::get_real(std::string_view key, double fallback) const {
    const Json* j = get(key);
    return j && j->is_number() ? j->get<double>() : fallback;
}

// Only true and false count; a stored 0 or 1 gives the fallback.
bool SaveRecord::get_bool(std::string_view key, bool fallback) const {
    const Json* j = get(key);
    return j && j->is_boolean() ? j->get<bool>() : fallback;
}

Json SaveRecord::to_json() const {
    Json out = Json::object();
    // Copies the contents, so the result no longer follows later changes to the shared containers.
    for (const auto& [key, value] : fields_) out[key] = *value;
    return out;
}

std::string SaveRecord::to_line() const {
    return engine::dump_json_line(to_json()) + "\n";
}

// ---- checking --------------------------------------------------------------

std::string json_excerpt(const Json& j) {
    std::string s = engine::dump_json_line(j);
    // Keeps messages short: 37 characters and three dots make 40, so a text of exactly 40 stays
    // whole and one of 41 is cut.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Serves both as the start of a new game and as the pattern by which Quest::load_from_json repairs
// a loaded state, so the type of each value here matters. A field added here also needs a line in
// Checker::quest_state, or it goes unchecked.
Json new_quest_state() {
    return Json{{"quest_doing", Json::object()},       {"quest_complete", Json::array()},
                {"quest_complete_int", Json::array()}, {"quest_done", Json::array()},
                {"type_kill", Json::object()},         {"total_kill", 0},
                {"type_item", Json::object()},         {"total_item", 0},
                {"type_guanqia", Json::object()}};
}

// Accepts whole numbers that fit an int, although they are handed out as 64 bits, so callers can
// cast the result to int without loss. *out is written only on success and may be omitted.
bool json_whole_number(const Json& j, int64_t* out) {
    constexpr auto lo = static_cast<int64_t>(std::numeric_limits<int>::min());
    constexpr auto hi = static_cast<int64_t>(std::numeric_limits<int>::max());
    int64_t v = 0;
    // Unsigned has to be tested first, since is_number_integer is true for unsigned values as
    // well.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        // Compared before the cast: a value above the signed 64-bit range would otherwise turn
        // negative.
        if (u > static_cast<uint64_t>(hi)) return false;
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // Infinity equals its own floor, so it needs the separate test. The range is tested before
        // the cast because converting a double that does not fit is undefined. 3.0 passes as 3;
        // 2.5 and 3e9 fail.
        if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(lo) ||
            d > static_cast<double>(hi))
            return false;
        v = static_cast<int64_t>(d);
    } else {
        return false;
    }
    // Matters for the signed branch, which has not been range-tested yet; the other two have.
    if (v < lo || v > hi) return false;
    if (out) *out = v;
    return true;
}

namespace {

// The shapes a field can have. Each has its case in Checker::check, whose switch has no default,
// so a new shape needs one there too.
enum class Kind {
    // Held to the field's bounds; 3.0 counts as whole.
    Int,
    Number,
    Bool,
    IntList,
    BoolList,
    TextList,
    IntMap,        // text -> whole number
    PairMap,       // text -> [whole number, whole number]
    IntListMap,    // text -> list of whole numbers
    ObjectMap,     // text -> object (level records, lever doors, achievement pages)
    Zuobiao,       // [level id, x, y]
    ArchivePages,  // tab -> slot -> {now_id, end}
    QuestState,
};

// Walks one field at a time and appends a problem for each mismatch, carrying on with the rest
// where the shape allows. The methods pass only the path along; the field's name and bounds are
// kept in members for the length of one field() call.
class Checker {
public:
    // Keeps a reference, so the list must outlive the checker.
    explicit Checker(std::vector<RecordProblem>& out) : out_(out) {}

    // The way in for each field. The bounds set here hold for numbers at any depth below it, so a
    // map's bounds limit its values.
    void field(const std::string& top, const Json& j, Kind kind, Bounds bounds) {
        top_ = top;
        bounds_ = bounds;
        check(top, j, kind);
    }

private:
    // Reports the top field's name apart from the text, whose path may go deeper: a bad second
    // value under key 3 of cbt_group has the name cbt_group and the path "cbt_group.3.1".
    void problem(const std::string& path, const std::string& expected, const Json& got) {
        out_.push_back(
            {top_, "field \"" + path + "\": expected " + expected + ", got " + json_excerpt(got)});
    }

    // With the bounds of maxhp this reads "an integer from 1 to 1000000".
    std::string range_text(const char* what) const {
        return std::string(what) + " from " + std::to_string(bounds_.lo) + " to " +
               std::to_string(bounds_.hi);
    }

    // Every number is held to the range its use can take: an attack of 2^31 or a
    // bow discount of -2^31 would overflow the sums they go into.
    bool whole(const std::string& path, const Json& j) {
        int64_t v = 0;
        // v holds a value only when json_whole_number succeeds, so that call has to come first.
        // Both bounds are inclusive.
        if (json_whole_number(j, &v) && v >= bounds_.lo && v <= bounds_.hi) return true;
        problem(path, range_text("an integer"), j);
        return false;
    }

    // Unlike whole(), this accepts fractions, so 0.8 passes under bounds of 0 to 1000.
    bool number(const std::string& path, const Json& j) {
        if (j.is_number()) {
            const double d = j.get<double>();
            if (std::isfinite(d) && d >= static_cast<double>(bounds_.lo) &&
                d <= static_cast<double>(bounds_.hi))
                return true;
        }
        problem(path, range_text("a number"), j);
        return false;
    }

    // No list or map of the game holds more: a longer one is not a save of ours.
    bool not_too_long(const std::string& path, const Json& j) {
        // The limit itself is still allowed. Callers stop on false, so an overlong list gives one
        // problem and not one per entry.
        if (j.size() <= max_save_entries) return true;
        out_.push_back({top_, "field \"" + path + "\": expected at most " +
                                  std::to_string(max_save_entries) + " entries, got " +
                                  std::to_string(j.size())});
        return false;
    }

    void list_of(const std::string& path, const Json& j, Kind item) {
        if (!j.is_array()) return problem(path, "a list", j);
        if (!not_too_long(path, j)) return;
        // Each element goes back through check with its position from 0 in the path: the third
        // entry of own_shuling is "own_shuling.2".
        for (std::size_t i = 0; i < j.size(); ++i)
            check(path + "." + std::to_string(i), j[i], item);
    }

    // An object whose values are records with these whole-number fields.
    void records_of(const std::string& path, const Json& j,
                    std::initializer_list<const char*> fields) {
        if (!j.is_object()) return problem(path, "an object", j);
        if (!not_too_long(path, j)) return;
        for (const auto& [key, rec] : j.items()) {
            const std::string p = path + "." + key;
            if (!rec.is_object()) {
                problem(p, "an object", rec);
                continue;
            }
            // Fields beyond the listed ones are ignored. A missing one is reported and the others
            // are still checked, so one record can give several problems.
            for (const char* f : fields) {
                auto it = rec.find(f);
                if (it == rec.end()) {
                    out_.push_back({top_, "field \"" + p + "." + f + "\": missing"});
                    continue;
                }
                whole(p + "." + f, *it);
            }
        }
    }

    // Maps a shape to its test. The container shapes test the outer type first, because indexing
    // or walking the wrong type would fail or mean something else.
    void check(const std::string& path, const Json& j, Kind kind) {
        switch (kind) {
            case Kind::Int:
                whole(path, j);
                break;
            case Kind::Number:
                number(path, j);
                break;
            case Kind::Bool:
                if (!j.is_boolean()) problem(path, "true or false", j);
                break;
            case Kind::IntList:
                list_of(path, j, Kind::Int);
                break;
            case Kind::BoolList:
                list_of(path, j, Kind::Bool);
                break;
            // There is no shape for a single text, so this list walks its elements itself instead
            // of using list_of.
            case Kind::TextList:
                if (!j.is_array()) return problem(path, "a list", j);
                if (!not_too_long(path, j)) return;
                for (std::size_t i = 0; i < j.size(); ++i)
                    if (!j[i].is_string()) problem(path + "." + std::to_string(i), "a text", j[i]);
                break;
            // Only the values are tested; the keys are free text.
            case Kind::IntMap:
                if (!j.is_object()) return problem(path, "an object", j);
                if (!not_too_long(path, j)) return;
                for (const auto& [key, v] : j.items()) whole(path + "." + key, v);
                break;
            case Kind::PairMap:
                if (!j.is_object()) return problem(path, "an object", j);
                if (!not_too_long(path, j)) return;
                for (const auto& [key, v] : j.items()) {
                    const std::string p = path + "." + key;
                    // The size is tested before v[0] and v[1] are read. A wrong pair is reported
                    // as a whole, and the walk goes on to the next key.
                    if (!v.is_array() || v.size() != 2) {
                        problem(p, "a list [id, value]", v);
                        continue;
                    }
                    whole(p + ".0", v[0]);
                    whole(p + ".1", v[1]);
                }
                break;
            // The entry limit applies twice, to the map and to each list in it.
            case Kind::IntListMap:
                if (!j.is_object()) return problem(path, "an object", j);
                if (!not_too_long(path, j)) return;
                for (const auto& [key, v] : j.items()) list_of(path + "." + key, v, Kind::Int);
                break;
            // Looks one level deep: the values must be objects, but what they contain is not
            // checked here.
            case Kind::ObjectMap:
                if (!j.is_object()) return problem(path, "an object", j);
                if (!not_too_long(path, j)) return;
                for (const auto& [key, v] : j.items())
                    if (!v.is_object()) problem(path + "." + key, "an object", v);
                break;
            case Kind::Zuobiao:
                // The length must be exactly 3, as the three places are read by index below.
                if (!j.is_array() || j.size() != 3)
                    return problem(path, "a list [level id, x, y]", j);
                whole(path + ".0", j[0]);
                // Any finite place is kept here: the level mends one that lies on
                // none of its floor cells, and keeps the rest of the save.
                for (std::size_t i : {1u, 2u})
                    if (!j[i].is_number())
                        problem(path + "." + std::to_string(i), "a number", j[i]);
                break;
            case Kind::QuestState:
                quest_state(path, j);
                break;
            case Kind::ArchivePages:
                if (!j.is_object()) return problem(path, "an object", j);
                // Two levels of keys above the record: slot 5 of tab 2 is reported as
                // "complete_archive.2.5.now_id".
                for (const auto& [tab, slots] : j.items())
                    records_of(path + "." + tab, slots, {"now_id", "end"});
                break;
        }
    }

    void quest_state(const std::string& path, const Json& j) {
        if (!j.is_object()) return problem(path, "an object", j);
        // Finds one part of the quest state or reports it missing. The null result skips only that
        // part, so a single pass names everything that is absent.
        auto sub = [&](const char* name) -> const Json* {
            auto it = j.find(name);
            if (it != j.end()) return &*it;
            out_.push_back({top_, "field \"" + path + "." + name + "\": missing"});
            return nullptr;
        };
        const std::string p = path + ".";
        // The field names are those Quest::add_to_questdoing writes; a change to its entries has
        // to be repeated here and in the goal lists below.
        if (auto* v = sub("quest_doing"))
            records_of(p + "quest_doing", *v, {"count", "now_count", "id"});
        // Quest::check_complete puts the same quest into both lists, as text here and as a number
        // in the next, hence the two shapes.
        if (auto* v = sub("quest_complete")) check(p + "quest_complete", *v, Kind::TextList);
        if (auto* v = sub("quest_complete_int")) check(p + "quest_complete_int", *v, Kind::IntList);
        if (auto* v = sub("quest_done")) check(p + "quest_done", *v, Kind::IntList);
        if (auto* v = sub("type_kill"))
            records_of(p + "type_kill", *v, {"id", "monster_id", "need_count", "now_count"});
        if (auto* v = sub("total_kill")) check(p + "total_kill", *v, Kind::Int);
        if (auto* v = sub("type_item"))
            records_of(p + "type_item", *v, {"id", "item_id", "need_count", "now_count"});
        if (auto* v = sub("total_item")) check(p + "total_item", *v, Kind::Int);
        if (auto* v = sub("type_guanqia")) {
            // One level id per quest; a list when a quest has several level goals.
            if (!v->is_object()) return problem(p + "type_guanqia", "an object", *v);
            // Both forms that Quest::add_to_questdoing produces are valid: 3 for one level goal,
            // [3, 5] for two.
            for (const auto& [key, g] : v->items()) {
                if (g.is_array())
                    list_of(p + "type_guanqia." + key, g, Kind::Int);
                else
                    whole(p + "type_guanqia." + key, g);
            }
        }
    }

    std::vector<RecordProblem>& out_;
    // The field being checked and its bounds, set by field() before any test runs.
    std::string top_;
    Bounds bounds_;
};

// One row of the rule table: the field's name, its shape, whether it may be absent, and the range
// for the numbers in it.
struct FieldRule {
    const char* name;
    Kind kind;
    // Excuses absence only; an optional field that is present is checked like any other.
    bool optional = false;
    Bounds bounds = {};
};

// Stats go into products with buffs and suits that are cast back to int.
constexpr Bounds kStat{-1'000'000, 1'000'000};

// Every field of the record, in the order a new game's record lists them.
const FieldRule kFields[] = {
    {"playershuju_main_juqing", Kind::Int},
    {"quest_zhuid", Kind::Int},
    {"juqing_savegroup", Kind::IntList},
    {"jiesuo_book", Kind::Bool},
    {"jiesuo_suit", Kind::Bool},
    {"jiesuo_tree", Kind::Bool},
    {"jiesuo_jiyi", Kind::Bool},
    {"jiesuo_screen", Kind::Bool},
    {"jiesuo_archive", Kind::Bool},
    {"jiesuo_fly", Kind::Bool},
    {"jiesuo_smallmap", Kind::Bool},
    {"jiesuo_mainui_smallmap", Kind::Bool},
    {"saveload_zuobiao", Kind::Zuobiao},
    {"jiesuo_skill_1", Kind::Bool},
    {"jiesuo_skill_2", Kind::Bool},
    {"jiesuo_skill_3", Kind::Bool},
    {"now_suit", Kind::Int, false, {0, 1000}},
    // A maximum health below 1 would open the death screen at every load.
    {"maxhp", Kind::Int, false, {1, kStat.hi}},
    {"maxmp", Kind::Int, false, {0, kStat.hi}},
    {"atk", Kind::Int, false, kStat},
    {"def", Kind::Int, false, kStat},
    {"player_lv", Kind::Int, false, {0, 1000}},
    {"player_exp", Kind::Int},
    {"money_tianfu", Kind::Int},
    {"archive_cp", Kind::Int},
    {"save_item_dictionary", Kind::IntMap},
    {"archive_shop_ownlist", Kind::IntMap},
    {"own_shuling", Kind::IntList},
    {"cbt_group", Kind::PairMap},
    {"equip_shuling1", Kind::Int, false, {0, 1000}},
    {"equip_shuling2", Kind::Int, false, {0, 1000}},
    {"own_tianfu", Kind::PairMap},
    {"tf_beici", Kind::Number, false, {0, 1000}},
    {"tf_killexp", Kind::Number, false, {0, 1000}},
    // A discount on the bow's mana cost: never a gain, never beyond any cost.
    {"tf_skill1_mp_int", Kind::Int, false, {0, 1000}},
    {"tf_skill1_value", Kind::Number, false, {0, 1000}},
    {"screen_atkbuff_onoff", Kind::Bool},
    {"screen_mp_wuxian", Kind::Bool},
    {"complete_yishijie", Kind::IntMap},
    {"screen_luocha_id", Kind::Int},
    {"jiesuo_worldmap", Kind::Bool},
    {"worldmap_info", Kind::IntListMap},
    {"worldmap_lianxian", Kind::IntList},
    {"worldmap_tansuo100", Kind::IntList},
    {"worldmap_luochaid", Kind::IntList},
    {"archive_kill_total", Kind::Int},
    {"archive_exp_total", Kind::Int},
    {"archive_cp_xiaohao", Kind::Int},
    {"archive_beici_total", Kind::Int},
    {"archive_smallmap_total", Kind::Int},
    {"archive_sidequest_total", Kind::Int},
    {"archive_baoxiang_total", Kind::Int},
    {"archive_kapai_count", Kind::Int},
    {"complete_archive", Kind::ArchivePages},
    {"complete_id", Kind::IntList},
    {"archive_tishi_state", Kind::BoolList, true},
    {"archive_ui_tishi", Kind::IntList, true},
    {"quest_state", Kind::QuestState},
    {"guanqia_state", Kind::ObjectMap},
    {"jiguan_door_key", Kind::ObjectMap},
};

}  // namespace

// Returns the problems found, and an empty list when the record fits. Fields of the record that
// the table does not know are passed over, because the loop walks the table and not the record.
std::vector<RecordProblem> check_save_record(const Json& record) {
    std::vector<RecordProblem> out;
    if (!record.is_object()) {
        // The name stays empty, since the problem lies in the record as a whole and not in one
        // field.
        out.push_back({"", "expected an object of fields, got " + json_excerpt(record)});
        return out;
    }
    Checker checker(out);
    // Problems come out in table order, whatever the order of the record.
    for (const FieldRule& rule : kFields) {
        auto it = record.find(rule.name);
        if (it == record.end()) {
            if (!rule.optional)
                out.push_back({rule.name, std::string("field \"") + rule.name + "\": missing"});
            continue;
        }
        checker.field(rule.name, *it, rule.kind, rule.bounds);
    }
    // Badge and announce lists are read by position; short ones would be read past.
    if (auto it = record.find("archive_tishi_state");
        it != record.end() && it->is_array() && it->size() < 9)
        out.push_back({"archive_tishi_state",
                       "field \"archive_tishi_state\": expected at least 9 entries, got " +
                           std::to_string(it->size())});
    // A value that is no list has been reported by the checker already, so this looks at lists
    // only. The length must be exactly 6, while the list above may be longer than 9.
    if (auto it = record.find("archive_ui_tishi");
        it != record.end() && it->is_array() && it->size() != 6)
        out.push_back({"archive_ui_tishi", "field \"archive_ui_tishi\": expected 6 entries, got " +
                                               std::to_string(it->size())});
    return out;
}

// Gives each required field of the table a value of its shape and within its bounds, so the result
// passes check_save_record. A required field added to the table needs a value here too. The two
// optional lists, archive_tishi_state and archive_ui_tishi, are left out.
Json builtin_default_record() {
    Json r = Json::object();
    r["playershuju_main_juqing"] = 0;
    r["quest_zhuid"] = 0;
    r["juqing_savegroup"] = Json::array();
    for (const char* f :
         {"jiesuo_book", "jiesuo_suit", "jiesuo_tree", "jiesuo_jiyi", "jiesuo_screen",
          "jiesuo_archive", "jiesuo_fly", "jiesuo_smallmap", "jiesuo_mainui_smallmap"})
        r[f] = false;
    // Three entries even at the start, because the check demands a level id, x and y.
    r["saveload_zuobiao"] = Json::array({0, 0, 0});
    r["jiesuo_skill_1"] = false;
    r["jiesuo_skill_2"] = false;
    r["jiesuo_skill_3"] = false;
    r["now_suit"] = 1;
    // A playable start: a health of 0 would open the death screen at once.
    r["maxhp"] = 40;
    r["maxmp"] = 200;
    r["atk"] = 6;
    r["def"] = 0;
    r["player_lv"] = 1;
    r["player_exp"] = 0;
    r["money_tianfu"] = 0;
    r["archive_cp"] = 0;
    Json items = Json::object();
    // The keys are the texts "1" to "8", each with a count of 0, so these entries exist from the
    // start.
    for (int i = 1; i <= 8; ++i) items[std::to_string(i)] = 0;
    r["save_item_dictionary"] = items;
    // The choice between object and list matters for empty values too: a map field given as an
    // empty list would fail its check.
    r["archive_shop_ownlist"] = Json::object();
    r["own_shuling"] = Json::array();
    r["cbt_group"] = Json::object();
    r["equip_shuling1"] = 0;
    r["equip_shuling2"] = 0;
    r["own_tianfu"] = Json::object();
    r["tf_beici"] = 1.0;
    r["tf_killexp"] = 1.0;
    r["tf_skill1_mp_int"] = 0;
    r["tf_skill1_value"] = 0.8;
    r["screen_atkbuff_onoff"] = false;
    r["screen_mp_wuxian"] = false;
    r["complete_yishijie"] = Json::object();
    r["screen_luocha_id"] = 0;
    r["jiesuo_worldmap"] = false;
    r["worldmap_info"] = Json::object();
    r["worldmap_lianxian"] = Json::array();
    r["worldmap_tansuo100"] = Json::array();
    r["worldmap_luochaid"] = Json::array({1, 2});
    for (const char* f :
         {"archive_kill_total", "archive_exp_total", "archive_cp_xiaohao", "archive_beici_total",
          "archive_smallmap_total", "archive_sidequest_total", "archive_baoxiang_total"})
        r[f] = 0;
    r["archive_kapai_count"] = 1;
    Json pages = Json::object();
    // Tabs "1" to "6" exist from the start, each an empty object; a tab without slots passes the
    // check.
    for (int i = 1; i <= 6; ++i) pages[std::to_string(i)] = Json::object();
    r["complete_archive"] = pages;
    r["complete_id"] = Json::array();
    // Uses the same pattern as Quest, so a new game's state has the fields and types that
    // Quest::load_from_json looks for.
    r["quest_state"] = new_quest_state();
    r["guanqia_state"] = Json::object();
    r["jiguan_door_key"] = Json::object();
    return r;
}

}  // namespace game
