/*
 * Keeps the game's data tables and the current save record in one node, checks both, and passes
 * the save on to the nodes that use it. At start-up ready() reads the eighteen tables, checks the
 * ids that point from one table to another, then fills save_data from the save file or, failing
 * that, from a new-game record. One idle frame later that record is copied into PlayerShuju, and
 * MainUi, ArchiveShuju and Quest are updated after it. save_data is the shared state:
 * saved_level_start() reads it, on_savedata() writes it out, and a new load replaces it. The
 * tables have to be in place before the hand-out, which looks up card levels in tianfu_data.
 */
#include "game/state/JsonShuju.h"

#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/json.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

using K = FieldKind;

// The fields the game reads from each table; every record must carry them.
std::vector<TableField> quest_fields() {
    // The list is built in three steps: six general fields, twelve goal fields, then eight for
    // descriptions and gifts, 26 in total.
    std::vector<TableField> f = {{"name", K::Text},      {"desc", K::Text},
                                 {"icon", K::Text},      {"npc", K::Text},
                                 {"jiequ_type", K::Int}, {"mubiao_count", K::Int}};
    // One row per goal slot: the goal's kind, then its two parameters. Four rows match the limit
    // of four goals that check_references() applies to mubiao_count, so the two have to change
    // together.
    static const char* goal[4][3] = {{"type_1", "type1_canshu1", "type1_canshu2"},
                                     {"type_2", "type2_canshu1", "type2_canshu2"},
                                     {"type_3", "type3_canshu1", "type3_canshu2"},
                                     {"type_4", "type4_canshu1", "type4_canshu2"}};
    // The twelve names are string literals, so the pointers stored in the field list stay valid
    // for the whole run.
    for (auto& g : goal)
        for (const char* name : g) f.push_back({name, K::Int});
    for (TableField s : std::initializer_list<TableField>{{"type1_desc", K::Text},
                                                          {"type2_desc", K::Text},
                                                          {"lingqi_number", K::Int},
                                                          {"gift", K::IntList},
                                                          {"gift_number", K::IntList},
                                                          {"gift_kapai", K::IntList},
                                                          {"gift_shuling", K::IntList},
                                                          {"gift_cbt", K::IntList}})
        f.push_back(s);
    return f;
}

// A level is a registered scene or a level map under the data root, where the
// map loader finds it.
bool default_level_exists(engine::SceneTree* tree, const engine::Files& files, int id) {
    // The registry is asked for the bare path, the file system for the same path with ".tmj"
    // added. For id 12 that is level_path_prefix followed by "12", then by "12.tmj".
    const std::string path = JsonShuju::level_path(id);
    // The tree may be null, for instance while the node is outside a scene tree; then the map file
    // alone decides.
    if (tree && tree->registry().has_scene(path)) return true;
    return files.exists(engine::Files::Root::Data, path + ".tmj");
}

}  // namespace

// Names the file behind each table and the kind of value expected in each field; no file is read
// until ready(). The Files object is kept as a pointer and not owned, so the caller must keep it
// alive as long as this node. A field that check_references() or the hand-out starts to read
// should be listed here too, so that the table knows about it.
JsonShuju::JsonShuju(const engine::Files& files)
    : Node("JsonShuju"),
      monster_data("monster.json", {{"hp", K::Int},
                                    {"atk", K::Int},
                                    {"def", K::Int},
                                    {"lv", K::Int},
                                    {"demage_type", K::Int},
                                    {"demage_progress", K::Number},
                                    {"attack_speed", K::Number},
                                    {"fanji", K::Int},
                                    {"skill", K::Int},
                                    {"skill_value", K::Number},
                                    {"s_fanwei_value", K::Int},
                                    {"s_fanwei_type", K::Int},
                                    {"yun_type", K::Int},
                                    {"yun_time", K::Int},
                                    {"gongjian_fantan", K::Int},
                                    {"save_in_json", K::Int},
                                    {"start_weizhi", K::Int},
                                    {"attack_from_anim", K::Int},
                                    {"award_exp", K::Int},
                                    {"model_path", K::Text},
                                    {"model_path_2", K::Text},
                                    {"position_x", K::Number},
                                    {"position_y", K::Number},
                                    {"tx_icon", K::Text}}),
      guanqia_yishijie_data("guanqia_yishijie.json", {{"name", K::Text},
                                                      {"name_en", K::Text},
                                                      {"guanqia_texture", K::Text},
                                                      {"reward_exp", K::Int},
                                                      {"reward_special_excel", K::Int},
                                                      {"reward_special", K::Int}}),
      item_data("item.json", {{"id", K::Int},
                              {"name", K::Text},
                              {"desc", K::Text},
                              {"icon", K::Text},
                              {"model_path", K::Text},
                              {"type", K::Int},
                              {"value", K::Int},
                              {"save_yes", K::Int},
                              {"huifu_type", K::Int},
                              {"hp", K::Number},
                              {"mp", K::Number},
                              {"step", K::Number},
                              {"jiyi_movie", K::Text}}),
      story_id_scenes_data("story_id_scenes.json", {{"scenes", K::Text}}),
      dialog_group_data("dialog.json", {{"dialog", K::Text},
                                        {"name", K::Text},
                                        {"weizhi", K::Int},
                                        {"banshenxiang", K::Text},
                                        {"group3_count", K::Int}}),
      npc_data("npc.json", {{"modle_path", K::Text},
                            {"queue_sepcail", K::Int},
                            {"quest_id", K::Int},
                            {"quest_weijiequ", K::Int},
                            {"quest_kejiequ", K::Int},
                            {"special_talk2", K::Int},
                            {"quest_jinxing", K::Int},
                            {"choose_dialog2", K::Int},
                            {"quest_kewancheng", K::Int},
                            {"quest_complete", K::Int},
                            {"award_teshu_story", K::Int},
                            {"queue_type", K::Int}}),
      quest_data("quest.json", quest_fields()),
      tianfu_list_data("tianfu_list.json", {{"id", K::Int},
                                            {"name", K::Text},
                                            {"desc", K::Text},
                                            {"icon", K::Text},
                                            {"award_icon", K::Text},
                                            {"maxlv", K::Int},
                                            {"jiesuo_type", K::Int},
                                            {"jiesuo_value", K::Int},
                                            {"dragon_onoff", K::Int},
                                            {"dragon_path", K::Text},
                                            {"dragon_positionx", K::Number},
                                            {"dragon_positiony", K::Number},
                                            {"dragon_scale", K::Number}}),
      tianfu_data("tianfu_lvup.json", {{"fatherid", K::Int},
                                       {"nowlv", K::Int},
                                       {"needexp", K::Int},
                                       {"desc", K::Text},
                                       {"skill_type", K::Int},
                                       {"skill_value", K::Number},
                                       {"atkup", K::Int},
                                       {"defup", K::Int},
                                       {"hpup", K::Int}}),
      level_data("level.json", {{"level", K::Int},
                                {"need_exp", K::Int},
                                {"award_hp", K::Int},
                                {"award_atk", K::Int},
                                {"award_def", K::Int}}),
      archive_data("archive.json", {{"id", K::Int},
                                    {"type", K::Int},
                                    {"canshu1", K::Int},
                                    {"prepend_id", K::Int},
                                    {"end", K::Int},
                                    {"type_ui_1", K::Int},
                                    {"type_ui_2", K::Int},
                                    {"name", K::Text},
                                    {"desc", K::Text},
                                    {"icon", K::Text},
                                    {"award_cp", K::Int},
                                    {"award_exp", K::Int}}),
      archiveshop_data("archiveshop.json", {{"id", K::Int},
                                            {"from_data", K::Int},
                                            {"item_id", K::Int},
                                            {"price", K::Int},
                                            {"count", K::Int}}),
      dead_list_data("dead_list.json", {{"dead_text", K::Text}}),
      award_progress_data("award_progress.json", {{"award1_from", K::Int},
                                                  {"award2_from", K::Int},
                                                  {"award3_from", K::Int},
                                                  {"award1_id", K::Int},
                                                  {"award2_id", K::Int},
                                                  {"award3_id", K::Int}}),
      shuling_data("shuling.json", {{"name", K::Text},
                                    {"desc", K::Text},
                                    {"icon", K::Text},
                                    {"award_icon_small", K::Text},
                                    {"cishu", K::Int},
                                    {"skill_type", K::Int},
                                    {"value_type", K::Int},
                                    {"value_1", K::Number}}),
      luocha_screen_id_data("luocha_id.json", {{"id", K::Int},
                                               {"name", K::Text},
                                               {"screen_id", K::Int},
                                               {"zuobiao_x", K::Number},
                                               {"zuobiao_y", K::Number},
                                               {"fangxiang", K::Int}}),
      cbt_group_data("cangbaotu.json", {{"id", K::Int},
                                        {"numb", K::Int},
                                        {"name", K::Text},
                                        {"address", K::Text},
                                        {"icon", K::Text},
                                        {"award_name", K::Text},
                                        {"path", K::Text}}),
      suit_data("suit.json", {{"name", K::Text},
                              {"atk", K::Int},
                              {"def", K::Int},
                              {"hp", K::Int},
                              {"mp", K::Int},
                              {"specal_sskill", K::Int},
                              {"sskill1_name", K::Text},
                              {"sskill1_desc", K::Text},
                              {"sskill1_icon", K::Text},
                              {"item_group", K::IntList},
                              {"total_icon", K::Text},
                              {"state_resource", K::Text},
                              {"banshenxiang", K::Text},
                              {"dragon_zheng", K::Text},
                              {"dragon_bei", K::Text},
                              {"attack_resource", K::Text},
                              {"move_resource", K::Text},
                              {"skill1_resource", K::Text}}),
      files_(&files) {}

// Tables come before the save, because the hand-out that _load_from_json() schedules needs
// tianfu_data. The list returned by load_tables() is dropped here: problems in the tables don't
// keep the game from going on to the save.
void JsonShuju::ready() {
    load_tables();
    // Saves killed mid-write leave their temporary file beside the save.
    files_->remove_stale_temporaries(save_file);
    _load_from_json();
}

// Gives pointers to the table members, so they are valid as long as this node. The order fixes the
// order of the problem lines in load_tables(). A new table member must be added here as well, or
// load_tables() will not read it and its cross-checks will run on an empty table.
std::vector<Table*> JsonShuju::tables() {
    return {&monster_data,      &guanqia_yishijie_data,
            &item_data,         &story_id_scenes_data,
            &dialog_group_data, &npc_data,
            &quest_data,        &tianfu_list_data,
            &tianfu_data,       &level_data,
            &archive_data,      &archiveshop_data,
            &dead_list_data,    &award_progress_data,
            &shuling_data,      &luocha_screen_id_data,
            &cbt_group_data,    &suit_data};
}

// Works in three passes: read and parse in parallel, hand the results to the tables one by one,
// then check references between tables. The last pass must wait until the second is done, since a
// table may name records of one that comes later in the list. Returns the problems of both later
// passes, in that order.
std::vector<std::string> JsonShuju::load_tables() {
    // Reading and parsing is most of the start-up's table work and each file is
    // on its own: a few workers read them side by side. The checks and their
    // lines come after, table by table, in the same order as always.
    const std::vector<Table*> all = tables();
    // One slot per table, sized up front so that the vector doesn't move while threads write to
    // it. Each slot is empty until a reader fills it.
    std::vector<std::optional<engine::Result<Json>>> parsed(all.size());
    // Shared ticket counter. The atomic increment gives each index to exactly one reader, so two
    // threads never write the same slot and no lock is needed around parsed.
    std::atomic<std::size_t> next{0};
    auto reader = [&] {
        // A reader takes tickets until it draws one past the end. With 18 tables the valid tickets
        // are 0 to 17, and each of the four readers stops on its first ticket of 18 or more.
        for (std::size_t i = next++; i < all.size(); i = next++) parsed[i] = all[i]->read(*files_);
    };
    {
        // The inner block matters: leaving it destroys the jthreads, which joins them. After the
        // closing brace every slot is filled and visible to this thread, which the loop below
        // relies on when it dereferences the optionals.
        std::vector<std::jthread> workers;
        for (int w = 0; w < 3; ++w) workers.emplace_back(reader);
        // The calling thread reads as well, making four readers with the three workers, instead of
        // idling until they finish.
        reader();
    }
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Runs on the calling thread alone and in the order of tables(), so the problem lines come
        // out the same however the readers were scheduled.
        auto p = all[i]->keep(std::move(*parsed[i]));
        problems.insert(problems.end(), p.begin(), p.end());
    }
    for (auto& line : check_references()) {
        // Logged before the move; afterwards the string's content is unspecified.
        engine::log_warning(line);
        problems.push_back(std::move(line));
    }
    return problems;
}

// ---- cross-references ------------------------------------------------------

std::vector<std::string> JsonShuju::check_references() const {
    // Collects lines without logging or changing a table, so one run reports the faults of many
    // records; load_tables() does the logging. Where a loop stops at its first gap, that applies
    // to the one record only.
    std::vector<std::string> out;
    // Adds a line if the target table has no record with this id. Zero gets no special treatment
    // here: a field where 0 means "none" has to go through need_nonzero instead.
    auto need = [&](const Table& from, const std::string& key, const char* field, const Table& to,
                    int64_t id) {
        if (!to.has(id))
            out.push_back("table: " + from.file() + ": record \"" + key + "\": field \"" + field +
                          "\" names " + std::to_string(id) + ", which " + to.file() + " lacks");
    };
    // Checks the entries of an id list one by one. A field that is absent or not an array is
    // passed over without a line. A 0 inside the list counts as an id and must exist in the target
    // table.
    auto need_list = [&](const Table& from, const std::string& key, const Json& rec,
                         const char* field, const Table& to) {
        auto it = rec.find(field);
        if (it == rec.end() || !it->is_array()) return;
        for (const auto& v : *it) need(from, key, field, to, v.get<int64_t>());
    };
    // A field that names a record of `to` unless it is 0 (none).
    auto need_nonzero = [&](const Table& from, const std::string& key, const Json& rec,
                            const char* field, const Table& to) {
        const int64_t id = json_int(rec, field);
        if (id != 0) need(from, key, field, to, id);
    };

    // A warning monster's range must be laid out in a row of at least one tile;
    // otherwise it stands without warning anyone.
    for (const auto& [key, rec] : monster_data.data().items()) {
        // The range fields are checked for monsters with skill 1 alone. The layout is tested
        // first, so a record with layout 2 and 0 tiles gets one line, about the layout, and not
        // two.
        if (json_int(rec, "skill") != 1) continue;
        const int64_t layout = json_int(rec, "s_fanwei_type");
        const int64_t tiles = json_int(rec, "s_fanwei_value");
        if (layout != 1)
            out.push_back("table: monster.json: record \"" + key +
                          "\": field \"s_fanwei_type\" is " + std::to_string(layout) +
                          ", not the row layout 1; its warning tiles stay on its own cell and "
                          "it never warns");
        else if (tiles < 1)
            out.push_back("table: monster.json: record \"" + key +
                          "\": field \"s_fanwei_value\" is " + std::to_string(tiles) +
                          ", no warning tile; it never warns");
    }

    // For items of type 14 the value field is the id of a suit: type 14 with value 3 needs a
    // record "3" in suit.json. For other types the value is not looked up.
    for (const auto& [key, rec] : item_data.data().items())
        if (json_int(rec, "type") == 14)
            need(item_data, key, "value", suit_data, json_int(rec, "value"));

    // These fields use 0 for "none". An NPC with quest_id 0 passes, while quest_id 7 needs a
    // record 7 in quest.json. The five quest_ fields in the inner loop name dialog records, the
    // last two fields story scenes.
    for (const auto& [key, rec] : npc_data.data().items()) {
        need_nonzero(npc_data, key, rec, "quest_id", quest_data);
        for (const char* f : {"quest_weijiequ", "quest_kejiequ", "quest_jinxing",
                              "quest_kewancheng", "quest_complete"})
            need_nonzero(npc_data, key, rec, f, dialog_group_data);
        need_nonzero(npc_data, key, rec, "special_talk2", story_id_scenes_data);
        need_nonzero(npc_data, key, rec, "award_teshu_story", story_id_scenes_data);
    }

    for (const auto& [key, rec] : quest_data.data().items()) {
        // Capped at the four goal slots a record has fields for. A count of 6 checks goals 1 to 4,
        // and a count of 0 or less checks none.
        const int64_t goals = std::min<int64_t>(json_int(rec, "mubiao_count"), 4);
        for (int64_t n = 1; n <= goals; ++n) {
            // The two names are built differently: for n = 2 they are "type_2" and
            // "type2_canshu1", with the underscore in another place. They must match the names in
            // quest_fields().
            const std::string kind_field = "type_" + std::to_string(n);
            const std::string target_field = "type" + std::to_string(n) + "_canshu1";
            const int64_t kind = json_int(rec, kind_field);
            const int64_t target = json_int(rec, target_field);
            // The goal's kind picks the table its first parameter points into: 1 a monster, 2 an
            // item. Other kinds are not looked up here. A target of 0 is reported for kinds 1 and
            // 2 unless the table has a record 0.
            if (kind == 1) need(quest_data, key, target_field.c_str(), monster_data, target);
            if (kind == 2) need(quest_data, key, target_field.c_str(), item_data, target);
        }
        need_list(quest_data, key, rec, "gift", item_data);
        need_list(quest_data, key, rec, "gift_kapai", tianfu_list_data);
        need_list(quest_data, key, rec, "gift_shuling", shuling_data);
        need_list(quest_data, key, rec, "gift_cbt", cbt_group_data);
        // A missing list counts as empty, so a quest with neither list passes. A gift of [5, 6]
        // with a gift_number of [1] gives a line, as the sizes are 2 and 1.
        if (rec.value("gift", Json::array()).size() !=
            rec.value("gift_number", Json::array()).size())
            out.push_back("table: quest.json: record \"" + key +
                          "\": \"gift\" and \"gift_number\" differ in length");
    }

    // Each level row must belong to a known card; 0 is not accepted as "none" here.
    for (const auto& [key, rec] : tianfu_data.data().items())
        need(tianfu_data, key, "fatherid", tianfu_list_data, json_int(rec, "fatherid"));
    for (const auto& [key, rec] : tianfu_list_data.data().items()) {
        // The record's key is the card id that the rows of tianfu_lvup.json carry in fatherid, so
        // it has to be a decimal number.
        const int64_t card = std::stoll(key);
        // The first gap is enough: a broken maxlv must not make start-up walk for ever.
        for (int64_t lv = 1; lv <= json_int(rec, "maxlv"); ++lv) {
            // Levels count from 1 to maxlv inclusive. With maxlv 5 and rows for 1, 2 and 4, the
            // line names level 3 and the walk ends there, so level 5 is not mentioned.
            if (tianfu_level(static_cast<int>(card), static_cast<int>(lv))) continue;
            out.push_back("table: tianfu_lvup.json: no record for card " + key + " level " +
                          std::to_string(lv) + " (tianfu_list.json \"maxlv\" is " +
                          std::to_string(json_int(rec, "maxlv")) + ")");
            break;
        }
    }

    // Gathers the kinds that have at least one record with "end" 1, for the check after the loop.
    // It can only be judged once the whole table has been walked.
    std::set<int64_t> chain_ends;
    for (const auto& [key, rec] : archive_data.data().items()) {
        need_nonzero(archive_data, key, rec, "prepend_id", archive_data);
        const int64_t kind = json_int(rec, "type");
        // The range test uses ArchiveShuju::kinds but the message spells out its upper end, so a
        // change to that constant also needs a change to this text.
        if (kind < 1 || kind > ArchiveShuju::kinds)
            out.push_back("table: archive.json: record \"" + key + "\": field \"type\" is " +
                          std::to_string(kind) + ", not a kind 1 to 9");
        if (json_int(rec, "end") == 1) chain_ends.insert(kind);
    }
    // The size test keeps an empty table quiet; without it there would be one line per kind on top
    // of whatever was reported when the file was read. A kind outside the range may be in
    // chain_ends, but it is not asked for here.
    if (archive_data.size() > 0)
        for (int kind = 1; kind <= ArchiveShuju::kinds; ++kind)
            if (!chain_ends.count(kind))
                out.push_back("table: archive.json: no chain of kind " + std::to_string(kind) +
                              " ends with \"end\" 1");

    // item_id is taken as an id of item.json when from_data is 1; for other sources it is not
    // looked up.
    for (const auto& [key, rec] : archiveshop_data.data().items())
        if (json_int(rec, "from_data") == 1)
            need(archiveshop_data, key, "item_id", item_data, json_int(rec, "item_id"));

    // A record holds three awards, each a pair of source and id. For n = 2 the names are
    // "award2_from" and "award2_id".
    for (const auto& [key, rec] : award_progress_data.data().items()) {
        for (int n = 1; n <= 3; ++n) {
            const std::string from = "award" + std::to_string(n) + "_from";
            const std::string id = "award" + std::to_string(n) + "_id";
            const int64_t src = json_int(rec, from);
            // Source 1 points into item.json and source 2 into tianfu_list.json. The level rewards
            // below code the same card table as 3, so the two sets of numbers must not be mixed
            // up.
            if (src == 1) need(award_progress_data, key, id.c_str(), item_data, json_int(rec, id));
            if (src == 2)
                need(award_progress_data, key, id.c_str(), tianfu_list_data, json_int(rec, id));
        }
    }

    // reward_special is an id whose table depends on reward_special_excel: 1 for items, 3 for
    // tianfu_list.json. With any other value the id is not looked up.
    for (const auto& [key, rec] : guanqia_yishijie_data.data().items()) {
        const int64_t excel = json_int(rec, "reward_special_excel");
        const int64_t id = json_int(rec, "reward_special");
        if (excel == 1) need(guanqia_yishijie_data, key, "reward_special", item_data, id);
        if (excel == 3) need(guanqia_yishijie_data, key, "reward_special", tianfu_list_data, id);
    }

    // Goes through need_list, so each entry of item_group must be an item that exists, 0 included.
    for (const auto& [key, rec] : suit_data.data().items())
        need_list(suit_data, key, rec, "item_group", item_data);

    for (const auto& [key, rec] : dialog_group_data.data().items()) {
        const int64_t first = std::stoll(key);
        // The lines of a dialog have consecutive keys starting at the record's own. Record "100"
        // with group3_count 3 needs 101 and 102; a count of 0 or 1 needs no further line. The loop
        // stops at the first missing line, so a count that is far too large costs one message.
        for (int64_t i = 1; i < json_int(rec, "group3_count"); ++i) {
            if (dialog_group_data.has(first + i)) continue;
            out.push_back("table: dialog.json: record \"" + key + "\": field \"group3_count\" is " +
                          std::to_string(json_int(rec, "group3_count")) + ", but line " +
                          std::to_string(first + i) + " is missing");
            break;
        }
    }

    // Lines "1" to "10" are expected by number, so ten records under other keys would not do. An
    // empty table is skipped, which saves ten lines that say the same thing.
    if (dead_list_data.size() > 0)
        for (int i = 1; i <= 10; ++i)
            if (!dead_list_data.has(i))
                out.push_back("table: dead_list.json: no line \"" + std::to_string(i) + "\"");
    return out;
}

// The counterpart of check_references() for one save record: it looks up the ids the record holds
// in the tables. Fields that are absent or of an unexpected shape are passed over, so it can run
// on an incomplete record. It returns lines and logs nothing, and its answers mean something only
// after load_tables() has run.
std::vector<std::string> JsonShuju::check_record_references(const Json& record) const {
    std::vector<std::string> out;
    auto need = [&](const std::string& field, const Table& to, int64_t id) {
        if (!to.has(id))
            out.push_back("save record: field \"" + field + "\" names " + std::to_string(id) +
                          ", which " + to.file() + " lacks");
    };
    // For fields stored as an object whose keys are the ids; the values are not looked at.
    auto keys_in = [&](const char* field, const Table& to) {
        auto it = record.find(field);
        if (it == record.end() || !it->is_object()) return;
        for (const auto& [key, v] : it->items()) {
            if (!to.has(key))
                out.push_back("save record: field \"" + std::string(field) + "\" has key \"" + key +
                              "\", which " + to.file() + " lacks");
        }
    };
    // For fields stored as a plain array of ids. Entries that are not numbers are skipped, since
    // get<int64_t>() could not convert them.
    auto ids_in = [&](const char* field, const Table& to) {
        auto it = record.find(field);
        if (it == record.end() || !it->is_array()) return;
        for (const auto& v : *it)
            if (v.is_number()) need(field, to, v.get<int64_t>());
    };
    // now_suit has no exemption for 0, unlike the two equip_shuling fields below, where 0 means
    // that the slot is empty.
    if (auto it = record.find("now_suit"); it != record.end() && it->is_number())
        need("now_suit", suit_data, it->get<int64_t>());
    for (const char* f : {"equip_shuling1", "equip_shuling2"})
        if (auto it = record.find(f);
            it != record.end() && it->is_number() && it->get<int64_t>() != 0)
            need(f, shuling_data, it->get<int64_t>());
    keys_in("own_tianfu", tianfu_list_data);
    keys_in("save_item_dictionary", item_data);
    keys_in("cbt_group", cbt_group_data);
    keys_in("archive_shop_ownlist", archiveshop_data);
    ids_in("own_shuling", shuling_data);
    ids_in("worldmap_luochaid", luocha_screen_id_data);
    ids_in("complete_id", archive_data);
    // The running quests lie one level deeper, under quest_state.quest_doing, so the helpers for
    // top-level fields don't reach them. The keys there are quest ids.
    if (auto it = record.find("quest_state"); it != record.end() && it->is_object())
        if (auto d = it->find("quest_doing"); d != it->end() && d->is_object())
            for (const auto& [key, v] : d->items())
                if (!quest_data.has(key))
                    out.push_back("save record: quest_state.quest_doing has quest \"" + key +
                                  "\", which quest.json lacks");
    return out;
}

// Walks the level rows until both card and level match, and returns null if no row does. The
// pointer refers to the row inside tianfu_data, so it must not be kept across a reload of the
// tables. The cost grows with the table, which matters if it is called often.
const Json* JsonShuju::tianfu_level(int card_id, int level) const {
    for (const auto& [key, rec] : tianfu_data.data().items())
        if (json_int(rec, "fatherid") == card_id && json_int(rec, "nowlv") == level) return &rec;
    return nullptr;
}

// ---- the save record -------------------------------------------------------

std::string JsonShuju::level_path(int guanqia_id) {
    return level_path_prefix + std::to_string(guanqia_id);
}

bool JsonShuju::level_exists(int guanqia_id) const {
    // If level_exists_ is set, its answer is final; the scene registry and the map files are not
    // asked.
    if (level_exists_) return level_exists_(guanqia_id);
    return default_level_exists(tree(), *files_, guanqia_id);
}

// Reads and checks the save in four steps: text, JSON, fields, level. The first step that fails
// ends the work with an error that names the fault. save_data and loaded_save_file_ stay as they
// are, so callers can use this just to test the file.
engine::Result<Json> JsonShuju::read_save_file() const {
    const std::string tail = "; treated as no save";
    auto text = files_->read_text(engine::Files::Root::User, save_file);
    if (!text) return engine::fail("save: " + text.error() + tail);
    auto parsed = engine::parse_json(*text, save_file);
    if (!parsed) return engine::fail("save: " + parsed.error() + tail);
    auto problems = check_save_record(*parsed);
    if (!problems.empty()) {
        // The line quotes the first problem and counts the rest: with three problems it ends in
        // "(and 2 more)" before the tail.
        std::string line = "save: " + std::string(save_file) + ": " + problems.front().message;
        if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more)";
        return engine::fail(line + tail);
    }
    int64_t level = 0;
    // Indexes straight into the field with no shape test of its own, so it must stay behind the
    // check_save_record() step above.
    json_whole_number((*parsed)["saveload_zuobiao"][0], &level);
    if (!level_exists(static_cast<int>(level)))
        return engine::fail("save: " + std::string(save_file) +
                            ": field \"saveload_zuobiao.0\": level " + std::to_string(level) +
                            " does not exist" + tail);
    return parsed;
}

// Gives a record in any case, with no error for the caller to handle. If the default file can't be
// loaded or isn't an object, the whole built-in record is returned; if single fields are wrong,
// those are replaced and the others kept.
Json JsonShuju::read_default_record() const {
    const Json builtin = builtin_default_record();
    auto parsed = engine::load_json(*files_, engine::Files::Root::Data, default_record_file);
    if (!parsed) {
        engine::log_error("save: " + parsed.error() + "; starting from the built-in new game");
        return builtin;
    }
    Json record = std::move(*parsed);
    if (!record.is_object()) {
        engine::log_error(std::string("save: ") + default_record_file +
                          ": expected an object of fields; starting from the built-in new game");
        return builtin;
    }
    // A field can have several problems. Each is logged, but insert().second is true only for the
    // first, so the built-in value is copied once.
    std::set<std::string> mended;
    for (const RecordProblem& p : check_save_record(record)) {
        engine::log_error(std::string("save: ") + default_record_file + ": " + p.message +
                          "; using the built-in new-game value");
        if (mended.insert(p.field).second && builtin.contains(p.field))
            record[p.field] = builtin[p.field];
    }
    return record;
}

// Works on the record in memory, not on the file, and tests the shape again before using it. The
// result is empty if the field is malformed, if the level is 0, or if the level doesn't exist. A
// place of [12, 340.5, 96] gives the path of level 12 and the position (340.5, 96).
std::optional<JsonShuju::LevelStart> JsonShuju::saved_level_start() const {
    const Json* place = save_data.get("saveload_zuobiao");
    int64_t level = 0;
    if (!place || !place->is_array() || place->size() != 3 ||
        !json_whole_number((*place)[0], &level) || !(*place)[1].is_number() ||
        !(*place)[2].is_number())
        return std::nullopt;
    if (level == 0 || !level_exists(static_cast<int>(level))) return std::nullopt;
    return LevelStart{level_path(static_cast<int>(level)),
                      {(*place)[1].get<double>(), (*place)[2].get<double>()}};
}

// A missing file is an ordinary "no" and is not logged. If there is one, it is read and checked in
// full, so a true answer means the file passed the same checks that loading applies. The record
// that was read is thrown away.
bool JsonShuju::save_file_usable() const {
    if (!files_->exists(engine::Files::Root::User, save_file)) return false;
    auto r = read_save_file();
    // The error text is also the key of log_once, so the same fault found by _load_from_json()
    // does not produce a second line.
    if (!r) engine::log_once(engine::LogLevel::Warning, r.error(), r.error());
    return r.ok();
}

// Removes the file alone. save_data keeps its content, so a later on_savedata() would write the
// old progress back unless a load has replaced the record first.
engine::Status JsonShuju::delete_save_file() const {
    auto st = files_->remove_user_file(save_file);
    if (!st) engine::log_error("save: " + st.error());
    return st;
}

// Replaces save_data at once but leaves the players of that data for the next idle frame. Until
// then PlayerShuju still holds its former values, so code that runs right after this call should
// read save_data instead.
void JsonShuju::_load_from_json() {
    // Cleared first because this can run more than once; a true left from an earlier load would
    // otherwise keep the default record from being read when the file is gone.
    loaded_save_file_ = false;
    Json record;
    if (files_->exists(engine::Files::Root::User, save_file)) {
        auto r = read_save_file();
        if (r) {
            record = std::move(*r);
            loaded_save_file_ = true;
        } else {
            // Once per fault: the title's check and a re-read after death name it again.
            engine::log_once(engine::LogLevel::Warning, r.error(), r.error());
        }
    }
    // Covers both a missing file and one that failed its checks. loaded_save_file_ stays false in
    // both cases, which marks the record as a new game.
    if (!loaded_save_file_) record = read_default_record();
    save_data = SaveRecord::from_json(std::move(record));
    // A newer load supersedes a hand-out still waiting for its frame.
    hand_out_.cancel();
    // hand_out_ keeps the handle of the waiting task so that the next load can cancel it. Without
    // the cancel, two quick loads would run the hand-out twice.
    hand_out_ = tasks.start(hand_out_later(), "JsonShuju hand-out");
}

// Uses this after the wait, so the node must still exist when the task resumes.
engine::Task<void> JsonShuju::hand_out_later() {
    co_await engine::next_idle_frame();
    hand_out_save_data();
}

// Copies the record into PlayerShuju first and lets the interface, the archive and the quests
// follow. Outside a tree it returns without a word; without PlayerShuju it logs an error and the
// other nodes are not touched either. It reads save_data at the moment it runs, not as it was when
// the task was started.
void JsonShuju::hand_out_save_data() {
    engine::SceneTree* t = tree();
    if (!t) return;
    auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps) {
        engine::log_error("save: no PlayerShuju to hand the save record to");
        return;
    }
    const SaveRecord& r = save_data;
    // Reads a whole number and narrows it to int; the fallback is what a record without the field
    // ends up with.
    auto num = [&](const char* f, int fallback) {
        return static_cast<int>(r.get_int(f, fallback));
    };

    // Here the fallback is the player's present value, so a record without these fields leaves the
    // maximum, atk and def unchanged. Most fields further down fall back to a constant.
    const int maxhp = num("maxhp", ps->max_hp());
    const int maxmp = num("maxmp", ps->max_mp());
    ps->set_max_hp(maxhp);
    // hp and mp are filled from the maximum, not from saved current values, so each load starts
    // with full bars. The maximum is set first so that the new limit is in force when the current
    // value arrives.
    ps->set_hp(maxhp);
    ps->set_max_mp(maxmp);
    ps->set_mp(maxmp);
    ps->set_atk(num("atk", ps->atk()));
    ps->set_def(num("def", ps->def()));
    // Containers come through share() on save_data itself, not through the read-only r. The second
    // argument gives the empty form that suits the field: an object for keyed data, an array for
    // lists.
    ps->own_tianfu = save_data.share("own_tianfu", Json::object());
    ps->own_shuling = save_data.share("own_shuling", Json::array());
    ps->set_equip_shuling1(num("equip_shuling1", 0));
    ps->equip_shuling2 = num("equip_shuling2", 0);
    ps->set_now_suit(num("now_suit", 1));
    ps->tf_beici = r.get_real("tf_beici", 1.0);
    ps->tf_killexp = r.get_real("tf_killexp", 1.0);
    ps->skill1_value_1 = r.get_real("tf_skill1_value", 0.8);
    ps->tf_skill1_mp_int = num("tf_skill1_mp_int", 0);

    // From 1 each time: a reload after death must not keep an unsaved card's bonus.
    ps->tf_item_buff = 1.0;
    // Needs own_tianfu, which is assigned further up. An entry is an array that starts with card
    // id and level, such as [7, 2]; an entry of another form is skipped.
    for (const auto& [key, card] : ps->own_tianfu->items()) {
        int64_t card_id = 0, level = 0;
        if (!card.is_array() || card.size() < 2 || !json_whole_number(card[0], &card_id) ||
            !json_whole_number(card[1], &level))
            continue;
        const Json* lv = tianfu_level(static_cast<int>(card_id), static_cast<int>(level));
        // A level row with skill_type 6 sets the factor. With a skill_value of 1.5 the buff
        // becomes 1.5. The value is assigned, not multiplied, so if several cards qualify, the
        // last one in iteration order counts. A card without a matching row changes nothing.
        if (lv && json_int(*lv, "skill_type") == 6)
            ps->tf_item_buff = json_real(*lv, "skill_value", 1.0);
    }

    ps->set_screen_atkbuff_onoff(r.get_bool("screen_atkbuff_onoff", false));
    ps->screen_mp_wuxian = r.get_bool("screen_mp_wuxian", false);
    ps->screen_luocha_id = num("screen_luocha_id", 0);
    ps->player_lv = num("player_lv", 1);
    ps->player_exp = num("player_exp", 0);
    ps->save_item_dictionary = save_data.share("save_item_dictionary", Json::object());
    ps->archive_shop_ownlist = save_data.share("archive_shop_ownlist", Json::object());
    ps->set_money_tianfu(num("money_tianfu", 0));
    ps->set_archive_cp(num("archive_cp", 0));
    ps->juqing_savegroup = save_data.share("juqing_savegroup", Json::array());
    ps->cbt_group = save_data.share("cbt_group", Json::object());
    ps->main_jindu = num("playershuju_main_juqing", 0);
    ps->quest_zhuid = num("quest_zhuid", 0);
    ps->set_jiesuo_skill_1(r.get_bool("jiesuo_skill_1", false));
    ps->set_jiesuo_skill_2(r.get_bool("jiesuo_skill_2", false));
    ps->set_jiesuo_skill_3(r.get_bool("jiesuo_skill_3", false));
    ps->set_jiesuo_smallmap(r.get_bool("jiesuo_smallmap", false));
    ps->jiesuo_book = r.get_bool("jiesuo_book", false);
    ps->set_jiesuo_tree(r.get_bool("jiesuo_tree", false));
    ps->jiesuo_suit = r.get_bool("jiesuo_suit", false);
    ps->jiesuo_jiyi = r.get_bool("jiesuo_jiyi", false);
    ps->jiesuo_screen = r.get_bool("jiesuo_screen", false);
    ps->jiesuo_fly = r.get_bool("jiesuo_fly", false);
    ps->complete_yishijie = save_data.share("complete_yishijie", Json::object());
    ps->set_jiesuo_worldmap(r.get_bool("jiesuo_worldmap", false));
    ps->worldmap_info = save_data.share("worldmap_info", Json::object());
    ps->worldmap_lianxian = save_data.share("worldmap_lianxian", Json::array());
    ps->worldmap_tansuo100 = save_data.share("worldmap_tansuo100", Json::array());
    ps->worldmap_luochaid = save_data.share("worldmap_luochaid", Json::array());

    // Without a MainUi the switch is skipped quietly. If the node is there but refuses the
    // property, that is logged once and the hand-out goes on.
    if (engine::Node* ui = main_ui(*t)) {
        if (!ui->set_property("onoff_smallmap",
                              engine::Value(r.get_bool("jiesuo_mainui_smallmap", false))))
            engine::log_once(
                engine::LogLevel::Warning, "save:onoff_smallmap",
                "save: MainUi does not take \"onoff_smallmap\"; minimap switch unchanged");
    }

    // The archive and the quests load after the player's fields have been assigned, so whatever
    // they read from PlayerShuju is from the new record. Keep them at the end. Either node may be
    // absent, and its step is then left out.
    if (auto* archive = t->singleton_as<ArchiveShuju>("ArchiveShuju")) {
        archive->load_archive();
        archive->_choose_shuju();
    }
    ps->set_jiesuo_archive(r.get_bool("jiesuo_archive", false));
    if (auto* quest = t->singleton_as<Quest>("Quest")) quest->load_from_json();
}

// Writes save_data as it stands and collects nothing from PlayerShuju, so a plain number changed
// on the player has to be put into save_data before this call to be saved. A failed write is
// logged and also returned, and the record in memory stays unchanged for another try.
engine::Status JsonShuju::on_savedata() {
    auto st = files_->write_user_text(save_file, save_data.to_line());
    if (!st) engine::log_error("save: " + st.error());
    return st;
}

}  // namespace game
