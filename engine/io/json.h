// JSON bridge: the data tables and the save file are JSON. Object key order is
// kept everywhere (ordered_json), so a saved file lists its fields in the order
// the game created them.
//
// What a caller must know:
// - parse errors name the file, the line and the column; nothing throws.
// - JSON integers become Int and JSON reals Real; a file that wrote 2.0 reads
//   back as Real 2.0, not Int 2.
// - Values without a JSON form are written as their text form: a vector
//   becomes the string "(1, 2)", a colour "Color(...)", a non-string dictionary
//   key its text form. Infinite reals become null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/io/files.h"
#include "engine/io/result.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper files are refused rather than walked.
inline constexpr int max_json_depth = 256;

// Error text: "<file_name>: line L, column C: <what>".
Result<Json> parse_json(std::string_view text, std::string_view file_name);
// read_text + parse_json, the error naming the file as given.
Result<Json> load_json(const Files& files, Files::Root root, std::string_view path);

Value json_to_value(const Json& j);
Json value_to_json(const Value& v);

// One line, keys in order; bytes that are not UTF-8 are replaced, never thrown on.
std::string dump_json_line(const Json& j);

}  // namespace engine
