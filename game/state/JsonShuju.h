// JsonShuju: the eighteen data tables and the save record `save_data`.
// Singleton "JsonShuju" for the whole run. Started by: install_state_singletons
// (its start-up loads the tables, then the save record). Writes: the save file
// savedata_jiyi.json in the user folder, only through on_savedata.
//
// What a caller must know:
// - _load_from_json() replaces save_data at once and hands its fields out to
//   PlayerShuju, MainUi, ArchiveShuju and Quest one idle frame later; the caller
//   goes on meanwhile and sees the old values in the singletons until then.
// - The save file is outside input. A file that does not parse, has a field of
//   the wrong kind, or whose saveload_zuobiao names no level is treated as no
//   save: the load uses the default record, continue is off (save_file_usable),
//   one line names the file and the field, and the file stays as it is.
// - on_savedata() writes the whole record as one line, atomically; on failure
//   the old file is kept and the returned status says what failed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/io/files.h"
#include "engine/io/result.h"
#include "game/state/save_record.h"
#include "game/state/tables.h"

namespace game {

class JsonShuju : public engine::Node {
public:
    static constexpr const char* save_file = "savedata_jiyi.json";
    static constexpr const char* default_record_file = "json_data/savedata.json";
    static constexpr const char* level_path_prefix = "scenes/guanqia/Guanqia_";

    explicit JsonShuju(const engine::Files& files);
    std::string kind() const override { return "JsonShuju"; }
    void ready() override;  // load_tables(), then _load_from_json()

    // The tables, in loading order.
    Table monster_data;
    Table guanqia_yishijie_data;
    Table item_data;
    Table story_id_scenes_data;
    Table dialog_group_data;
    Table npc_data;
    Table quest_data;
    Table tianfu_list_data;
    Table tianfu_data;  // from tianfu_lvup.json; one record per card level
    Table level_data;
    Table archive_data;
    Table archiveshop_data;
    Table dead_list_data;
    Table award_progress_data;
    Table shuling_data;
    Table luocha_screen_id_data;  // from luocha_id.json
    Table cbt_group_data;         // from cangbaotu.json
    Table suit_data;

    SaveRecord save_data;

    // Reads the eighteen files in order, each checked; then checks that every id
    // a table points to exists. Returns every problem found (all logged).
    std::vector<std::string> load_tables();
    std::vector<Table*> tables();
    // Ids that one table names in another and that are absent there.
    std::vector<std::string> check_references() const;
    // The same for the ids a save record names (cards, spirits, suit, items...).
    std::vector<std::string> check_record_references(const Json& record) const;

    void _load_from_json();
    // Steps after the idle frame of the load: copies the record's fields into the
    // singletons. Public for tests that drive the load without frames.
    void hand_out_save_data();
    engine::Status on_savedata();

    // Continue is possible: the save file exists and passes every check.
    bool save_file_usable() const;
    // The new game's overwrite: removes the save file. The next load reads the
    // default record.
    engine::Status delete_save_file() const;
    // True when the last load read the save file (not the default record).
    bool loaded_save_file() const { return loaded_save_file_; }

    struct LevelStart {
        std::string path;
        engine::Vec2 zuobiao;
    };
    // The level and position of saveload_zuobiao in save_data, when its level id
    // is a whole number naming an existing level; else nothing (level 1 then).
    std::optional<LevelStart> saved_level_start() const;
    static std::string level_path(int guanqia_id);
    bool level_exists(int guanqia_id) const;
    // A level exists when the registry has its scene or the data root its map
    // (scenes/guanqia/Guanqia_<id>.tmj); another rule can be set here.
    void set_level_exists(std::function<bool(int)> fn) { level_exists_ = std::move(fn); }

    // First record of tianfu_data in file order for this card and level, or null.
    const Json* tianfu_level(int card_id, int level) const;

    Json dump_save_data() const { return save_data.to_json(); }

private:
    // The save file's record, checked; the error says file and field.
    engine::Result<Json> read_save_file() const;
    Json read_default_record() const;
    engine::Task<void> hand_out_later();

    const engine::Files* files_;
    std::function<bool(int)> level_exists_;
    bool loaded_save_file_ = false;
    engine::TaskHandle hand_out_;
};

}  // namespace game
