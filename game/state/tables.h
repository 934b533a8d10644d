// tables: the eighteen data tables of json_data/, as JsonShuju holds them.
// Read once at start-up by JsonShuju; read-only afterwards.
//
// What a caller must know:
// - A table is one JSON object keyed by the decimal text of an id; key order is
//   the file's, and walks (achievement chains, levels, shop, return points) go in it.
// - load() checks the file: a missing or broken file gives an empty table; a
//   record without a field the game reads gets that field's zero value; each
//   fault is logged once, naming the file, the key and the field.
// - record() of an absent id logs once (table and key) and returns a record of
//   zero values, so callers read fields without guarding every lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/files.h"
#include "game/state/save_record.h"

namespace game {

// What a field holds: a whole number, any number, a text, a list of whole numbers.
enum class FieldKind { Int, Number, Text, IntList };

struct TableField {
    const char* name;
    FieldKind kind;
};

class Table {
public:
    Table(std::string file, std::vector<TableField> fields);

    const std::string& file() const { return file_; }
    const std::vector<TableField>& fields() const { return fields_; }

    // Reads json_data/<file> from the data root. Returns the problems found (also
    // logged); the table holds whatever could be kept.
    std::vector<std::string> load(const engine::Files& files);
    // load() in two halves: read() touches nothing of the table, so several
    // tables can be read side by side; keep() checks and logs, in the caller's order.
    engine::Result<Json> read(const engine::Files& files) const;
    std::vector<std::string> keep(engine::Result<Json> parsed);
    // Same checks on text already read (tests, tools).
    std::vector<std::string> load_text(std::string_view text);

    const Json& data() const { return data_; }
    std::size_t size() const { return data_.size(); }
    bool has(int64_t id) const { return has(std::to_string(id)); }
    bool has(std::string_view key) const;

    const Json& record(int64_t id) const { return record(std::to_string(id)); }
    const Json& record(std::string_view key) const;

    // Field reads on a record of this table (the record's own value when present
    // and of the right kind, else the fallback).
    int64_t get_int(int64_t id, std::string_view field, int64_t fallback = 0) const;
    double get_real(int64_t id, std::string_view field, double fallback = 0.0) const;
    std::string get_text(int64_t id, std::string_view field,
                         const std::string& fallback = {}) const;

private:
    std::vector<std::string> check_and_keep(Json parsed);

    std::string file_;
    std::vector<TableField> fields_;
    Json data_ = Json::object();
    std::unordered_map<std::string, std::size_t> index_;  // key -> place in data_
    Json zero_record_ = Json::object();
};

// Reads of one field of any record; absent or mistyped gives the fallback.
int64_t json_int(const Json& record, std::string_view field, int64_t fallback = 0);
double json_real(const Json& record, std::string_view field, double fallback = 0.0);
std::string json_text(const Json& record, std::string_view field, const std::string& fallback = {});

}  // namespace game
