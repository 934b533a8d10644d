#include "engine/io/json.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/io/text_form.h"

namespace engine {

namespace {

// nlohmann says "[json.exception.parse_error.101] parse error at line 2, column 3: ...";
// keep the part from "line".
std::string parse_error_text(const char* what) {
    const std::string s = what;
    for (const char* marker : {"parse error at ", "parse error: "}) {
        const auto at = s.find(marker);
        if (at != std::string::npos) return s.substr(at + std::char_traits<char>::length(marker));
    }
    return s;
}

// Builds the document straight from the parser's events. The library's own
// builder looks every new key up in the ordered object it is filling, which is
// quadratic in the keys of one object (a save with 100,000 item keys stalled for
// most of a minute), and its object storage copies every member whole each time
// it grows (its keys are const, so they cannot move). Here an open object
// gathers its members in a list of its own, finds a repeated key by a scan while
// it is small and through a hash once it is large, and is moved into place, in
// one allocation, when it closes; so a parse grows with the input. A repeated
// key keeps its first place and its last value, as the library does.
class LinearBuilder {
public:
    explicit LinearBuilder(std::string name) : name_(std::move(name)) {}

    Json take() { return std::move(root_); }
    const std::string& error() const { return error_; }

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool v) { return place(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return place(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(Json(v)); }
    bool string(Json::string_t& v) { return place(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return place(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = name_ + ": " + parse_error_text(e.what());
        return false;
    }

private:
    // Past this many members a repeated key is found through a hash.
    static constexpr std::size_t kScanLimit = 16;

    struct Open {
        Json* node;
        // Objects only: the members so far, and their keys' places once there
        // are many.
        std::vector<std::pair<std::string, Json>> members;
        std::unordered_map<std::string, std::size_t> keys;
    };

    // The member slot for key_ in an open object: a fresh one, or the first
    // one of a repeated key.
    static Json* member_slot(Open& top, std::string&& key) {
        auto& m = top.members;
        if (m.size() < kScanLimit) {
            for (auto& [k, v] : m)
                if (k == key) return &v;
        } else {
            if (top.keys.empty())
                for (std::size_t i = 0; i < m.size(); ++i) top.keys.emplace(m[i].first, i);
            auto [it, fresh] = top.keys.try_emplace(key, m.size());
            if (!fresh) return &m[it->second].second;
        }
        m.emplace_back(std::move(key), Json());
        return &m.back().second;
    }

    // Where the next value goes. A parent's storage never grows while a child
    // is open, so the pointers on the stack stay valid.
    Json* place_slot(Json&& v) {
        Json* slot = nullptr;
        if (stack_.empty()) {
            slot = &root_;
        } else if (Open& top = stack_.back(); top.node->is_array()) {
            auto& a = top.node->get_ref<Json::array_t&>();
            a.push_back(std::move(v));
            return &a.back();
        } else {
            slot = member_slot(top, std::move(key_));
        }
        *slot = std::move(v);
        return slot;
    }
    bool place(Json&& v) {
        place_slot(std::move(v));
        return true;
    }
    bool open(Json&& container) {
        // depth counts the containers already open around this one
        if (stack_.size() >= static_cast<std::size_t>(max_json_depth)) {
            error_ = name_ + ": nesting deeper than " + std::to_string(max_json_depth) + " levels";
            return false;
        }
        Json* slot = place_slot(std::move(container));
        stack_.push_back({slot, {}, {}});
        return true;
    }
    bool close() {
        Open& top = stack_.back();
        if (top.node->is_object()) {
            auto& o = top.node->get_ref<Json::object_t&>();
            o.reserve(top.members.size());
            for (auto& [k, v] : top.members) o.emplace_back(std::move(k), std::move(v));
        }
        stack_.pop_back();
        return true;
    }

    std::string name_;
    Json root_;
    std::vector<Open> stack_;
    std::string key_;
    std::string error_;
};

}  // namespace

Result<Json> parse_json(std::string_view text, std::string_view file_name) {
    LinearBuilder builder{std::string(file_name)};
    try {
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
            if (builder.error().empty()) return fail(std::string(file_name) + ": not JSON");
            return fail(builder.error());
        }
        return builder.take();
    } catch (const Json::exception& e) {
        return fail(std::string(file_name) + ": " + e.what());
    }
}

Result<Json> load_json(const Files& files, Files::Root root, std::string_view path) {
    auto text = files.read_text(root, path);
    if (!text) return fail(text.error());
    return parse_json(*text, path);
}

Value json_to_value(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: {
            const auto u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Value(static_cast<int64_t>(u));
            return Value(static_cast<double>(u));
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Array a;
            a.reserve(j.size());
            for (const auto& item : j) a.push_back(json_to_value(item));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Dict d;
            for (const auto& [key, item] : j.items()) d.set(Value(key), json_to_value(item));
            return Value(std::move(d));
        }
        default:
            return Value();  // null, and kinds a parsed file cannot hold
    }
}

Json value_to_json(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Nil:
            return nullptr;
        case Value::Kind::Bool:
            return v.as_bool();
        case Value::Kind::Int:
            return v.as_int();
        case Value::Kind::Real:
            return v.as_real();
        case Value::Kind::String:
            return v.as_string();
        case Value::Kind::Vec2:
        case Value::Kind::Color:
            return to_text(v);
        case Value::Kind::Array: {
            Json a = Json::array();
            for (const Value& item : v.array()) a.push_back(value_to_json(item));
            return a;
        }
        case Value::Kind::Dict: {
            Json o = Json::object();
            for (const auto& [key, item] : v.dict())
                o[key.is_string() ? key.as_string() : to_text(key)] = value_to_json(item);
            return o;
        }
    }
    return nullptr;
}

std::string dump_json_line(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
