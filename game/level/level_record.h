// level_record: the level record of one level, the entry of `guanqia_state` in the
// save record under the level id text, as the level driver reads and writes it.
// Used by: Guanqia_1 (restore, creation, save_dikuai) and the objects that write
// their fields straight into the record.
//
// What a caller must know:
// - A record is never held by reference: `guanqia_state` lives in JsonShuju's
//   save_data, which a re-read (death, continue, new game) replaces, and adding a
//   field to a record moves its other fields. Every access looks it up again.
// - LevelField is one plain field (a dictionary or a list) as the driver holds it:
//   its own container until bind(), then the record's container, looked up on
//   every access, so a change is in the record at once. When the record it was
//   bound to is gone (the stage's record erased, or save_data read again) it
//   falls back to a copy of its own and never writes into the new record.
// - Take json() for one statement or one loop; never keep the reference across a
//   wait, a save_dikuai or anything that may add a field to the record.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_tree.h"
#include "engine/core/value.h"

namespace game {

using Json = nlohmann::ordered_json;

// The 25 fields of a first visit, in the order the record is created.
inline constexpr const char* kLevelRecordFields[] = {
    "tansuo100",
    "main_story",
    "array_item",
    "array_monster",
    "FOE",
    "shiye_id",
    "normal",
    "normal_g_12",
    "fushi_array",
    "zx_dikuai_array",
    "zs_zhoubian_array",
    "door_key_group",
    "array_door_state",
    "jiguan_redblue",
    "jiguan_caita",
    "jiguan_skill1_group",
    "dikuai_red",
    "dikuai_blue",
    "dikuai_duchi",
    "dikuai_oneway",
    "delete_chuansong",
    "obj_chuansongdian",
    "obj_npc_group",
    "jiguan_shui",
    "baoxiang",
};

// `guanqia_state` of the running save record, or null when JsonShuju is absent.
std::shared_ptr<Json> guanqia_state(engine::SceneTree& tree);
// The record of a level, or null when there is none. Do not keep the pointer.
Json* find_level_record(engine::SceneTree& tree, int level_id);
bool has_level_record(engine::SceneTree& tree, int level_id);

// The key texts: a position as "(127.5, 340)", a cell as "(3, -2)", an id as "7".
std::string position_text(engine::Vec2 p);
std::string cell_text(engine::Cell c);
std::string id_text(int64_t id);
// A cell as the text form stores it in lists: a 2D vector with whole coordinates.
engine::Value cell_value(engine::Cell c);
// Back from such a value; false when it is not a vector of whole numbers.
bool value_to_cell(const engine::Value& v, engine::Cell* out);

// JSON <-> Value for the plain forms the restore meets where it expected text
// (records written before save_dikuai ever ran for them) and for the dump.
engine::Value json_to_value(const Json& j);
Json value_to_json(const engine::Value& v);

class LevelField {
public:
    LevelField(std::string field, Json empty_form);

    const std::string& field() const { return field_; }

    // The container: the record's while bound and the record is there, else the
    // field's own.
    Json& json();
    const Json& json() const { return const_cast<LevelField*>(this)->json(); }

    // Binds to `field` of the record of `level_id` in the running save record.
    // A field that is absent, or of another kind, in the record is stored there
    // first (an absent one) or left as it is and not bound (another kind: logged).
    bool bind(engine::SceneTree& tree, int level_id);
    void unbind();
    bool bound() const;

    // Shortcuts for dictionaries keyed by text.
    void set(const std::string& key, Json value) { json()[key] = std::move(value); }
    const Json* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    bool erase(const std::string& key);
    // Shortcut for lists.
    void append(Json value);

private:
    Json* locate();

    std::string field_;
    Json local_;
    engine::SceneTree* tree_ = nullptr;
    int level_id_ = 0;
    std::weak_ptr<Json> bound_to_;  // guanqia_state container at bind time
};

}  // namespace game
