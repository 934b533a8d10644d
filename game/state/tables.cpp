#include "game/state/tables.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace game {

namespace {

Json zero_of(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return 0;
        case FieldKind::Number:
            return 0;
        case FieldKind::Text:
            return "";
        case FieldKind::IntList:
            return Json::array();
    }
    return nullptr;
}

const char* kind_text(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Number:
            return "a number";
        case FieldKind::Text:
            return "a text";
        case FieldKind::IntList:
            return "a list of integers";
    }
    return "?";
}

bool fits(const Json& j, FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return json_whole_number(j);
        case FieldKind::Number:
            return j.is_number();
        case FieldKind::Text:
            return j.is_string();
        case FieldKind::IntList:
            if (!j.is_array()) return false;
            for (const auto& v : j)
                if (!json_whole_number(v)) return false;
            return true;
    }
    return false;
}

// "12", "-3": the decimal text of a whole number, as lookups build keys.
bool is_id_text(std::string_view key) {
    std::size_t i = key.size() > 1 && key[0] == '-' ? 1 : 0;
    if (i == key.size() || key.size() > 11) return false;
    if (key[i] == '0' && key.size() > i + 1) return false;
    for (; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    return true;
}

}  // namespace

Table::Table(std::string file, std::vector<TableField> fields)
    : file_(std::move(file)), fields_(std::move(fields)) {
    for (const TableField& f : fields_) zero_record_[f.name] = zero_of(f.kind);
}

std::vector<std::string> Table::load(const engine::Files& files) {
    auto parsed = engine::load_json(files, engine::Files::Root::Data, "json_data/" + file_);
    if (!parsed) {
        data_ = Json::object();
        std::string line = "table: " + parsed.error() + "; the table is empty";
        engine::log_error(line);
        return {line};
    }
    return check_and_keep(std::move(*parsed));
}

std::vector<std::string> Table::load_text(std::string_view text) {
    auto parsed = engine::parse_json(text, file_);
    if (!parsed) {
        data_ = Json::object();
        std::string line = "table: " + parsed.error() + "; the table is empty";
        engine::log_error(line);
        return {line};
    }
    return check_and_keep(std::move(*parsed));
}

std::vector<std::string> Table::check_and_keep(Json parsed) {
    std::vector<std::string> problems;
    auto note = [&](std::string line) {
        engine::log_error(line);
        problems.push_back(std::move(line));
    };
    data_ = Json::object();
    if (!parsed.is_object()) {
        note("table: " + file_ + ": expected an object of records, got " + json_excerpt(parsed) +
             "; the table is empty");
        return problems;
    }
    for (auto& [key, rec] : parsed.items()) {
        if (!is_id_text(key)) {
            note("table: " + file_ + ": key \"" + key + "\" is not an id; record skipped");
            continue;
        }
        if (!rec.is_object()) {
            note("table: " + file_ + ": record \"" + key + "\": expected an object, got " +
                 json_excerpt(rec) + "; record skipped");
            continue;
        }
        Json kept = rec;
        for (const TableField& f : fields_) {
            auto it = kept.find(f.name);
            if (it == kept.end()) {
                note("table: " + file_ + ": record \"" + key + "\": field \"" + f.name +
                     "\" missing; using " + json_excerpt(zero_of(f.kind)));
                kept[f.name] = zero_of(f.kind);
            } else if (!fits(*it, f.kind)) {
                note("table: " + file_ + ": record \"" + key + "\": field \"" + f.name +
                     "\": expected " + kind_text(f.kind) + ", got " + json_excerpt(*it) +
                     "; using " + json_excerpt(zero_of(f.kind)));
                *it = zero_of(f.kind);
            } else if (f.kind == FieldKind::Int && it->is_number_float()) {
                int64_t v = 0;
                json_whole_number(*it, &v);
                *it = v;  // 3.0 written by an editor reads as 3
            }
        }
        if (auto it = kept.find("id"); it != kept.end() && json_whole_number(*it)) {
            int64_t id = 0;
            json_whole_number(*it, &id);
            if (std::to_string(id) != key)
                note("table: " + file_ + ": record \"" + key + "\": field \"id\" is " +
                     std::to_string(id) + ", not its key; the key is used");
        }
        data_[key] = std::move(kept);
    }
    return problems;
}

bool Table::has(std::string_view key) const {
    return data_.contains(std::string(key));
}

const Json& Table::record(std::string_view key) const {
    auto it = data_.find(std::string(key));
    if (it != data_.end()) return *it;
    const std::string k(key);
    engine::log_once(engine::LogLevel::Error, "table:" + file_ + ":" + k,
                     "table: " + file_ + ": no record \"" + k + "\"; using zero values");
    return zero_record_;
}

int64_t Table::get_int(int64_t id, std::string_view field, int64_t fallback) const {
    return json_int(record(id), field, fallback);
}

double Table::get_real(int64_t id, std::string_view field, double fallback) const {
    return json_real(record(id), field, fallback);
}

std::string Table::get_text(int64_t id, std::string_view field, const std::string& fallback) const {
    return json_text(record(id), field, fallback);
}

int64_t json_int(const Json& record, std::string_view field, int64_t fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(std::string(field));
    int64_t v = 0;
    if (it != record.end() && json_whole_number(*it, &v)) return v;
    if (it != record.end() && it->is_number()) return static_cast<int64_t>(it->get<double>());
    return fallback;
}

double json_real(const Json& record, std::string_view field, double fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(std::string(field));
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string json_text(const Json& record, std::string_view field, const std::string& fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(std::string(field));
    return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace game
