/*
 * Finds level records inside the save data and converts between cells, engine Values and Json.
 * guanqia_state gives the shared container of records, keyed by level id as text, and the other
 * lookups go through it. LevelField ties one named field of a record to a level: after bind, json
 * looks the field up on each call and append and erase work on what it returns; unbound, that is
 * local_. A field that can no longer be found stays unbound until the next bind.
 */
#include "game/level/level_record.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/io/text_form.h"
#include "game/state/JsonShuju.h"

namespace game {

std::shared_ptr<Json> guanqia_state(engine::SceneTree& tree) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    if (!js) {
        engine::log_once(engine::LogLevel::Warning, "level_record:no_JsonShuju",
                         "level: JsonShuju is not running; level records are kept nowhere");
        return nullptr;
    }
    return js->save_data.share("guanqia_state", Json::object());
}

// The pointer leads into the save data itself, so writes through it change the record; do not keep
// it across a change to the records.
Json* find_level_record(engine::SceneTree& tree, int level_id) {
    auto gs = guanqia_state(tree);
    if (!gs) return nullptr;
    auto it = gs->find(id_text(level_id));
    if (it == gs->end() || !it->is_object()) return nullptr;
    // The container outlives this call: guanqia_state is held by save_data.
    return &*it;
}

// True also for an entry that is not an object, for which find_level_record gives nullptr.
bool has_level_record(engine::SceneTree& tree, int level_id) {
    auto gs = guanqia_state(tree);
    return gs && gs->contains(id_text(level_id));
}

std::string position_text(engine::Vec2 p) {
    return engine::vec2_to_text(p);
}

std::string cell_text(engine::Cell c) {
    return engine::vec2_to_text({static_cast<double>(c.x), static_cast<double>(c.y)});
}

std::string id_text(int64_t id) {
    return std::to_string(id);
}

engine::Value cell_value(engine::Cell c) {
    return engine::Value(engine::Vec2{static_cast<double>(c.x), static_cast<double>(c.y)});
}

// Accepts a Vec2 or a list of two numbers, the form value_to_json gives a Vec2. On false, *out is
// left as it was.
bool value_to_cell(const engine::Value& v, engine::Cell* out) {
    double x = 0, y = 0;
    if (v.is_vec2()) {
        x = v.as_vec2().x;
        y = v.as_vec2().y;
    } else if (v.is_array() && v.array().size() == 2 && v.array()[0].is_number() &&
               v.array()[1].is_number()) {
        x = v.array()[0].as_real();
        y = v.array()[1].as_real();
    } else {
        return false;
    }
    // Whole numbers only: (3, 4) passes, (3.5, 4) does not. NaN fails the floor test because it is
    // unequal to itself, infinity fails the limit, and 1e9 fits a 32-bit int, so the casts below
    // stay in range.
    if (std::floor(x) != x || std::floor(y) != y || std::fabs(x) > 1e9 || std::fabs(y) > 1e9)
        return false;
    *out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

engine::Value json_to_value(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return engine::Value(j.get<bool>());
        case Json::value_t::number_integer:
            return engine::Value(j.get<int64_t>());
        // The Json parser stores non-negative whole numbers as unsigned, so a 5 read from text
        // comes this way and a -5 the other.
        case Json::value_t::number_unsigned:
            return engine::Value(static_cast<int64_t>(j.get<uint64_t>()));
        case Json::value_t::number_float:
            return engine::Value(j.get<double>());
        case Json::value_t::string:
            return engine::Value(j.get<std::string>());
        case Json::value_t::array: {
            engine::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(json_to_value(e));
            return engine::Value(std::move(a));
        }
        case Json::value_t::object: {
            engine::Dict d;
            for (auto it = j.begin(); it != j.end(); ++it)
                d.set(engine::Value(it.key()), json_to_value(*it));
            return engine::Value(std::move(d));
        }
        default:
            return engine::Value();
    }
}

// Not fully reversible: Vec2 and Color become plain lists, which json_to_value brings back as
// Arrays.
Json value_to_json(const engine::Value& v) {
    using K = engine::Value::Kind;
    switch (v.kind()) {
        case K::Nil:
            return nullptr;
        case K::Bool:
            return v.as_bool();
        case K::Int:
            return v.as_int();
        case K::Real:
            return v.as_real();
        case K::String:
            return v.as_string();
        case K::Vec2:
            return Json::array({v.as_vec2().x, v.as_vec2().y});
        case K::Color: {
            auto c = v.as_color();
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case K::Array: {
            Json a = Json::array();
            for (const auto& e : v.array()) a.push_back(value_to_json(e));
            return a;
        }
        case K::Dict: {
            Json o = Json::object();
            // Json object keys must be strings, so other keys are written as text; of two keys
            // with the same text the later one wins.
            for (const auto& [k, e] : v.dict())
                o[k.is_string() ? k.as_string() : engine::to_text(k)] = value_to_json(e);
            return o;
        }
    }
    return nullptr;
}

// ---- LevelField

LevelField::LevelField(std::string field, Json empty_form)
    : field_(std::move(field)), local_(std::move(empty_form)) {}

// Unbinds first, so each false return leaves the field on local_. The record must already exist;
// just a missing field is created, as an empty container of local_'s kind, without local_'s
// content.
bool LevelField::bind(engine::SceneTree& tree, int level_id) {
    unbind();
    auto gs = guanqia_state(tree);
    if (!gs) return false;
    auto rec = gs->find(id_text(level_id));
    if (rec == gs->end() || !rec->is_object()) return false;
    auto f = rec->find(field_);
    if (f == rec->end()) {
        (*rec)[field_] = local_.is_array() ? Json::array() : Json::object();
    } else if (f->type() != local_.type() && !(local_.is_object() && f->is_object()) &&
               !(local_.is_array() && f->is_array())) {
        engine::log_once(engine::LogLevel::Warning,
                         "level_record:kind:" + id_text(level_id) + ":" + field_,
                         "level: Guanqia_" + id_text(level_id) + ": record field \"" + field_ +
                             "\": expected " + (local_.is_array() ? "a list" : "a dictionary") +
                             ", got " + f->type_name() + "; this visit keeps its own, empty");
        local_ = local_.is_array() ? Json::array() : Json::object();
        return false;
    }
    tree_ = &tree;
    level_id_ = level_id;
    bound_to_ = gs;
    return true;
}

void LevelField::unbind() {
    tree_ = nullptr;
    bound_to_.reset();
}

bool LevelField::bound() const {
    return tree_ != nullptr;
}

// Searches again on each call because a kept pointer could dangle after the records change.
// Containers are compared by identity, so a re-read save with equal content still counts as
// another one.
Json* LevelField::locate() {
    if (!tree_) return nullptr;
    auto gs = guanqia_state(*tree_);
    auto was = bound_to_.lock();
    Json* found = nullptr;
    // A re-read of the save record replaces guanqia_state: the new one is not ours.
    if (gs && gs == was) {
        auto rec = gs->find(id_text(level_id_));
        if (rec != gs->end() && rec->is_object()) {
            auto f = rec->find(field_);
            if (f != rec->end() && (f->is_object() || f->is_array())) found = &*f;
        }
    }
    if (!found) {
        // The stage's record was erased or the save record read again: from now on
        // the level keeps its own container and writes nothing into the new record.
        engine::log_once(engine::LogLevel::Info,
                         "level_record:detached:" + id_text(level_id_) + ":" + field_,
                         "level: Guanqia_" + id_text(level_id_) + ": record field \"" + field_ +
                             "\" is no longer in the save record; the level keeps its own copy");
        unbind();
    }
    return found;
}

// Fetch the reference again for each use: a later change to the records may leave an old one
// dangling.
Json& LevelField::json() {
    if (Json* j = locate()) return *j;
    return local_;
}

const Json* LevelField::find(const std::string& key) const {
    const Json& j = json();
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool LevelField::erase(const std::string& key) {
    Json& j = json();
    return j.is_object() && j.erase(key) > 0;
}

void LevelField::append(Json value) {
    Json& j = json();
    // push_back throws on an object, so a container of another kind is first replaced by an empty
    // list, which drops its content.
    if (!j.is_array()) j = Json::array();
    j.push_back(std::move(value));
}

}  // namespace game
