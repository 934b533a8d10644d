// save_record: the save record `save_data` as the game holds it, and the check
// that a record read from disk must pass before anything uses it.
// Used by: JsonShuju (load and write), PlayerShuju, ArchiveShuju and Quest.
//
// What a caller must know:
// - Every top-level field is its own shared container. A singleton that takes a
//   field with share() holds the same container as the record, so a change made
//   through the singleton (a key count, a card gained) is in the record at once,
//   before any save. A later load replaces the record's containers; the
//   singletons keep the old ones until they take the new ones.
// - set() stores a fresh container under the key: whoever shared the old one
//   keeps it, detached from the record.
// - Field order is the order the fields were first stored (a loaded file keeps
//   its own order), so a save, a load and another save write the same text.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;
using SharedJson = std::shared_ptr<Json>;

inline SharedJson make_shared_json(Json j = Json::object()) {
    return std::make_shared<Json>(std::move(j));
}

class SaveRecord {
public:
    SaveRecord() = default;
    // Each top-level field of the object becomes its own container.
    static SaveRecord from_json(Json object);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }
    std::vector<std::string> keys() const;

    // Null when absent.
    const Json* get(std::string_view key) const;
    // A fresh container under the key (appended when new, in place otherwise).
    void set(std::string_view key, Json value);
    // Stores this very container under the key: the caller and the record share it.
    void set_shared(std::string_view key, SharedJson container);
    // The record's container under the key, for a singleton to hold. When the
    // field is absent or not of the kind of `empty_form` (an object or an array),
    // a new container of that kind is stored first, so the sharing always holds.
    SharedJson share(std::string_view key, const Json& empty_form);
    bool erase(std::string_view key);

    // Typed reads with a fallback for an absent or mistyped field. The load has
    // checked the record, so the fallbacks only guard against later edits.
    int64_t get_int(std::string_view key, int64_t fallback) const;
    double get_real(std::string_view key, double fallback) const;
    bool get_bool(std::string_view key, bool fallback) const;

    Json to_json() const;
    // The save file's text: one line of JSON, fields in record order.
    std::string to_line() const;

private:
    const SharedJson* find(std::string_view key) const;
    SharedJson* find(std::string_view key);
    std::vector<std::pair<std::string, SharedJson>> fields_;
};

// The range a checked number must lie in; whole numbers of the save default to
// plus or minus a thousand million, far beyond play and far from overflow.
struct Bounds {
    int64_t lo = -1'000'000'000;
    int64_t hi = 1'000'000'000;
};

// A list or map of the save holds at most this many entries (the longest in play,
// a level's record, holds a few hundred).
inline constexpr std::size_t max_save_entries = 10'000;

// One thing wrong with a record: the top-level field it is under, and a line
// naming the path inside it, what was expected and what was found.
struct RecordProblem {
    std::string field;
    std::string message;  // field "quest_state.type_kill.3.need_count": expected ...
};

// Checks every field the game reads from a save record: presence and kind,
// down to the values inside the containers, each number within its bounds. `archive_tishi_state`
// and `archive_ui_tishi` may be absent. Level records inside `guanqia_state` and `jiguan_door_key`
// are owned by the level runtime and only checked to be objects.
std::vector<RecordProblem> check_save_record(const Json& record);

// A new game's record, used when the shipped default record is missing or
// broken (whole, or field by field).
Json builtin_default_record();

// Whole number in int range (a real such as 3.0 counts); false for anything else.
bool json_whole_number(const Json& j, int64_t* out = nullptr);

// A value as one short line for messages ("abc" stays "\"abc\"", long ones are cut).
std::string json_excerpt(const Json& j);

// The quest record of a new game: the nine fields of quest_state, empty.
Json new_quest_state();

}  // namespace game
