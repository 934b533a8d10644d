#include "engine/io/json.h"

#include <cstdint>
#include <limits>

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

}  // namespace

Result<Json> parse_json(std::string_view text, std::string_view file_name) {
    const std::string name(file_name);
    bool too_deep = false;
    const Json::parser_callback_t limit = [&too_deep](int depth, Json::parse_event_t event, Json&) {
        // depth counts the containers already open around this one
        if ((event == Json::parse_event_t::array_start ||
             event == Json::parse_event_t::object_start) &&
            depth >= max_json_depth)
            too_deep = true;
        return !too_deep;  // drop everything once too deep: the result is refused anyway
    };
    try {
        Json j = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
        if (too_deep)
            return fail(name + ": nesting deeper than " + std::to_string(max_json_depth) +
                        " levels");
        return j;
    } catch (const Json::parse_error& e) {
        return fail(name + ": " + parse_error_text(e.what()));
    } catch (const Json::exception& e) {
        return fail(name + ": " + e.what());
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
