// Text form of values: how any Value is written as one string and read back
// unchanged. Level records keep lists of cells and positions in it, and key
// objects by the text of their pixel position, so the writer must give one text
// per value.
//
// Canonical text:
//   nil      null
//   bool     true, false
//   int      decimal: 42, -7
//   real     shortest text that reads back to the same double, always marked as a
//            real so it never reads back as an int: 127.5, 340.0, -42.5, 0.1,
//            1e+21, inf, -inf. Plain decimals for magnitudes in [1e-5, 1e16),
//            exponent form outside. -0.0 prints as 0.0.
//   string   "..." as UTF-8, escaping \" \\ \n \t \r and other control bytes as
//            \uXXXX; the parser also takes \/ \b \f and \uXXXX surrogate pairs.
//   vector   (x, y) with each coordinate printed like a real but without the
//            real mark: (127.5, 340), (0, -42.5). A position's key text is this.
//   colour   Color(r, g, b, a), components as float shortest text: Color(1, 0.5, 0, 1)
//   array    [a, b, c]
//   dict     {k: v, k2: v2} in insertion order; keys are any value: {"a": 1, (1, 2): [3]}
// Separators are ", " and ": ". NaN has no text form: the writer prints nan,
// which the parser refuses.
//
// The parser only builds data. It takes any whitespace between tokens and
// refuses everything else with the byte offset of the fault: missing items
// ("(1, )", "[1 2]"), trailing text, duplicate dictionary keys, numbers out of
// range, and nesting deeper than max_text_depth.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/io/result.h"

namespace engine {

inline constexpr int max_text_depth = 64;

std::string to_text(const Value& v);

// Error text: "offset N: what was expected".
Result<Value> parse_text(std::string_view text);

// The number part of the text form, for callers that build keys by hand.
std::string real_to_text(double v);  // 340.0
std::string vec2_to_text(Vec2 v);    // (127.5, 340)

}  // namespace engine
