/*
 * Holds a JSON data table as records keyed by id, checked against a declared field list so that
 * play can read values without testing them. A load runs read, then keep, which hands the parsed
 * value to check_and_keep; load_text joins at that last step. There, bad records are skipped and
 * bad fields become zero values, with a line logged and returned for each. Kept records stay in
 * file order in data_, and index_ maps a key to its position there. The typed getters go through
 * record, which answers an unknown id with zero_record_.
 */
#include "game/state/tables.h"

#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace game {

namespace {

// These values pass fits for their own kind, so a repaired field is as valid as a loaded one.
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

// Table numbers go into sums and products of play (damage, prices, experience):
// held to what those can take without overflowing an int.
constexpr double kTableBound = 1'000'000'000;

// The limits are spelled out in these texts, so a change to kTableBound has to be made here as
// well.
const char* kind_text(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "an integer from -1000000000 to 1000000000";
        case FieldKind::Number:
            return "a number from -1000000000 to 1000000000";
        case FieldKind::Text:
            return "a text";
        case FieldKind::IntList:
            return "a list of integers from -1000000000 to 1000000000";
    }
    return "?";
}

// Tighter than json_whole_number alone: 2000000000 fits an int but is beyond kTableBound, so it is
// refused.
bool bounded_int(const Json& j) {
    int64_t v = 0;
    return json_whole_number(j, &v) && std::fabs(static_cast<double>(v)) <= kTableBound;
}

bool fits(const Json& j, FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return bounded_int(j);
        case FieldKind::Number:
            return j.is_number() && std::isfinite(j.get<double>()) &&
                   std::fabs(j.get<double>()) <= kTableBound;
        case FieldKind::Text:
            return j.is_string();
        case FieldKind::IntList:
            // One bad entry fails the whole list, and the caller then replaces it: [1, 2, "x"]
            // becomes []. An empty list passes.
            if (!j.is_array()) return false;
            for (const auto& v : j)
                if (!bounded_int(v)) return false;
            return true;
    }
    return false;
}

// "12", "-3": the decimal text of a whole number, as lookups build keys.
bool is_id_text(std::string_view key) {
    // The minus is skipped only when something follows it; a lone "-" leaves i at 0 and fails the
    // digit test below.
    std::size_t i = key.size() > 1 && key[0] == '-' ? 1 : 0;
    if (i == key.size() || key.size() > 11) return false;
    // Lookups by number build "7", not "07", so a record under "07" could not be reached by its
    // id.
    if (key[i] == '0' && key.size() > i + 1) return false;
    for (; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
    return true;
}

}  // namespace

Table::Table(std::string file, std::vector<TableField> fields)
    : file_(std::move(file)), fields_(std::move(fields)) {
    // Since zero_record_ has every declared field, a getter asked for an unknown id returns the
    // zero value, not the caller's fallback: with an Int field "price", get_int(99, "price", 5)
    // gives 0 when there is no record 99.
    for (const TableField& f : fields_) zero_record_[f.name] = zero_of(f.kind);
}

std::vector<std::string> Table::load(const engine::Files& files) {
    return keep(read(files));
}

// Changes nothing in the table, so reading and parsing stay separate from storing the result,
// which keep does.
engine::Result<Json> Table::read(const engine::Files& files) const {
    return engine::load_json(files, engine::Files::Root::Data, "json_data/" + file_);
}

std::vector<std::string> Table::keep(engine::Result<Json> parsed) {
    if (!parsed) {
        data_ = Json::object();
        std::string line = "table: " + parsed.error() + "; the table is empty";
        engine::log_error(line);
        return {line};
    }
    return check_and_keep(std::move(*parsed));
}

// Here file_ only names the source in messages; the text gets the same checks as a file.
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
    index_.clear();
    if (!parsed.is_object()) {
        note("table: " + file_ + ": expected an object of records, got " + json_excerpt(parsed) +
             "; the table is empty");
        return problems;
    }
    // Reserved: growing the records' storage would copy every record kept so far.
    auto& records = data_.get_ref<Json::object_t&>();
    records.reserve(parsed.size());
    index_.reserve(parsed.size());
    for (auto& [key, rec] : parsed.get_ref<Json::object_t&>()) {
        if (!is_id_text(key)) {
            note("table: " + file_ + ": key \"" + key + "\" is not an id; record skipped");
            continue;
        }
        if (!rec.is_object()) {
            note("table: " + file_ + ": record \"" + key + "\": expected an object, got " +
                 json_excerpt(rec) + "; record skipped");
            continue;
        }
        // Only the value is moved out; the key stays in parsed and is still needed for the
        // messages and the index below.
        Json kept = std::move(rec);
        // As a plain list: the map's own [] looks a key up.
        auto& members = static_cast<Json::object_t::Container&>(kept.get_ref<Json::object_t&>());
        std::size_t next = 0;  // files list fields in our order: look there first
        auto field = [&](const char* name) -> Json* {
            // A miss leaves next alone, so one missing field does not spoil the fast path. With
            // fields a, b, c and a record holding a, c: a matches at 0, b is not found and is
            // appended at 2, and c still matches at 1.
            std::size_t at = next;
            if (at >= members.size() || members[at].first != name) {
                at = 0;
                while (at < members.size() && members[at].first != name) ++at;
                if (at == members.size()) return nullptr;
            }
            next = at + 1;
            return &members[at].second;
        };
        for (const TableField& f : fields_) {
            Json* v = field(f.name);
            if (!v) {
                note("table: " + file_ + ": record \"" + key + "\": field \"" + f.name +
                     "\" missing; using " + json_excerpt(zero_of(f.kind)));
                // Appending can move the members' storage, which would break a pointer from field;
                // none is in use here, as v is null.
                members.emplace_back(f.name, zero_of(f.kind));
            } else if (!fits(*v, f.kind)) {
                note("table: " + file_ + ": record \"" + key + "\": field \"" + f.name +
                     "\": expected " + kind_text(f.kind) + ", got " + json_excerpt(*v) +
                     "; using " + json_excerpt(zero_of(f.kind)));
                *v = zero_of(f.kind);
            } else if (f.kind == FieldKind::Int && v->is_number_float()) {
                // fits has already accepted the value, so this conversion succeeds and n is set.
                int64_t n = 0;
                json_whole_number(*v, &n);
                *v = n;  // 3.0 written by an editor reads as 3
            }
        }
        // Runs after the repairs: if "id" is declared as Int and missing from record "7", it is
        // now 0, and the record gets a second line about the mismatch.
        if (auto it = kept.find("id"); it != kept.end() && json_whole_number(*it)) {
            int64_t id = 0;
            json_whole_number(*it, &id);
            if (std::to_string(id) != key)
                note("table: " + file_ + ": record \"" + key + "\": field \"id\" is " +
                     std::to_string(id) + ", not its key; the key is used");
        }
        // The parser has made the keys unique: append, not look up, so a load
        // grows with the table.
        index_.emplace(key, records.size());
        // The index took the size before this append, which is this record's position. Skipped
        // records take none: with keys "1", "x", "2", the record "2" is at position 1.
        records.emplace_back(key, std::move(kept));
    }
    return problems;
}

// Asks the index only, so testing for an id logs nothing, unlike record.
bool Table::has(std::string_view key) const {
    return index_.count(std::string(key)) != 0;
}

// The reference points into data_ or zero_record_, so it must not be kept across another load.
const Json& Table::record(std::string_view key) const {
    const std::string k(key);
    if (auto it = index_.find(k); it != index_.end())
        return (data_.get_ref<const Json::object_t&>().begin() +
                static_cast<std::ptrdiff_t>(it->second))
            ->second;
    engine::log_once(engine::LogLevel::Error, "table:" + file_ + ":" + k,
                     "table: " + file_ + ": no record \"" + k + "\"; using zero values");
    return zero_record_;
}

// Kept records have every declared field, so the fallback serves fields that are undeclared or of
// a kind that does not convert.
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
    // A real beyond the integers reads as the fallback: converting it is undefined.
    if (it != record.end() && it->is_number_float()) {
        const double d = it->get<double>();
        // The cast drops the fraction towards zero: 2.7 reads as 2 and -2.7 as -2.
        if (std::isfinite(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    }
    return fallback;
}

double json_real(const Json& record, std::string_view field, double fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(std::string(field));
    // Integers count too, so a stored 3 reads as 3.0.
    return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string json_text(const Json& record, std::string_view field, const std::string& fallback) {
    if (!record.is_object()) return fallback;
    auto it = record.find(std::string(field));
    // Numbers are not turned into text: a stored 12 gives the fallback.
    return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace game
