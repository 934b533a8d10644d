/*
 * Writes a Value as one string and reads such a string back. Writing is a recursive walk in which
 * append_text adds each piece to a single buffer. Reading is recursive descent: the Parser's
 * methods share one cursor, pos_, and one error text. A method that fails returns false, its
 * callers stop at once and pass the false up, and run turns the recorded error into a Failure.
 */
#include "engine/io/text_form.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Shortest text that reads back to the same number, without the real mark.
template <class F>
std::string number_text(F v) {
    // NaN is settled before to_chars, whose text for it may carry a sign or differ between
    // standard libraries.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return "0";  // also -0: a position's key must not depend on the sign of zero
    const F a = std::fabs(v);
    const auto format =
        a >= F(1e-5) && a < F(1e16) ? std::chars_format::fixed : std::chars_format::scientific;
    // The longest text is 24 characters, so r.ec need not be looked at: a sign, 17 digits, and
    // either "0." with four zeros or a point with an exponent such as e-308.
    char buf[64];
    // The shortest text depends on F. A float 0.1f gives 0.1, but widened to double first it would
    // give 0.10000000149011612.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format);
    return std::string(buf, r.ptr);
}

void append_hex4(std::string& out, unsigned v) {
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xf];
}

void append_string(std::string& out, const std::string& s) {
    out += '"';
    for (char ch : s) {
        // Where char is signed, the UTF-8 byte 0xc3 is -61. Compared without the cast it would be
        // below 0x20 and be escaped as a control byte.
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    append_hex4(out, u);
                } else {
                    // Bytes from 0x80 up are copied as they are, so multi-byte characters stay
                    // whole; their validity is not checked.
                    out += ch;
                }
        }
    }
    out += '"';
}

void append_text(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Nil:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.as_bool() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(v.as_int());
            break;
        case Value::Kind::Real:
            out += real_to_text(v.as_real());
            break;
        case Value::Kind::String:
            append_string(out, v.as_string());
            break;
        case Value::Kind::Vec2:
            out += vec2_to_text(v.as_vec2());
            break;
        case Value::Kind::Color: {
            const Color c = v.as_color();
            out += "Color(" + number_text(c.r) + ", " + number_text(c.g) + ", " + number_text(c.b) +
                   ", " + number_text(c.a) + ")";
            break;
        }
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Value& item : v.array()) {
                if (!first) out += ", ";
                first = false;
                append_text(out, item);
            }
            out += ']';
            break;
        }
        case Value::Kind::Dict: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.dict()) {
                if (!first) out += ", ";
                first = false;
                // Keys take the same path as items, so the string key "1" keeps its quotes and
                // stays distinct from the integer key 1.
                append_text(out, key);
                out += ": ";
                append_text(out, item);
            }
            out += '}';
            break;
        }
    }
}

// Picks the length by size of the code point, then spreads its bits six to a byte after the lead
// byte. 0x20ac takes three bytes: e2, 82, ac. The caller must have ruled out surrogate halves,
// since they are not tested here.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// Digits count as word characters, so "inf2" is read as one unknown word and not as inf followed
// by 2.
bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || is_digit(c);
}

// Reads one text, once. The methods for a single kind of value start with pos_ on its first
// character and on success leave it just past the last one. The parser keeps only a view, so the
// text must stay alive while it runs.
class Parser {
public:
    explicit Parser(std::string_view text) : t_(text) {}

    Result<Value> run() {
        Value v;
        if (!value(v, 0)) return fail(error_);
        skip_ws();
        // Only whitespace may follow the value: "1 2" fails with offset 2.
        if (pos_ != t_.size()) {
            error(pos_, "unexpected text after the value");
            return fail(error_);
        }
        return v;
    }

private:
    std::string_view t_;
    std::size_t pos_ = 0;
    std::string error_;

    bool at_end() const { return pos_ >= t_.size(); }
    // The '\0' given at the end matches no token, so most tests need no separate end check. A real
    // zero byte in the text looks the same, which is why loops that must know the difference ask
    // at_end.
    char peek() const { return at_end() ? '\0' : t_[pos_]; }

    // Returns false so that a caller can write "return error(...)". Only the first error is kept;
    // it comes from the innermost method, nearest the fault.
    bool error(std::size_t at, const std::string& what) {
        if (error_.empty()) error_ = "offset " + std::to_string(at) + ": " + what;
        return false;
    }
    std::string got() const {
        if (at_end()) return "the end of the text";
        const char c = t_[pos_];
        if (static_cast<unsigned char>(c) < 0x20) return "a control character";
        return "'" + std::string(1, c) + "'";
    }

    void skip_ws() {
        while (!at_end() &&
               (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r'))
            ++pos_;
    }
    bool expect(char c) {
        skip_ws();
        if (peek() == c) {
            ++pos_;
            return true;
        }
        return error(pos_, std::string("expected '") + c + "', got " + got());
    }

    // The first character alone decides which method reads the value, so the parser never has to
    // back up.
    bool value(Value& out, int depth) {
        skip_ws();
        const char c = peek();
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        if (c == '(') {
            Vec2 v;
            if (!vector(v)) return false;
            out = Value(v);
            return true;
        }
        if (c == '[' || c == '{') {
            // depth is the number of brackets already open around this value. The outermost list
            // arrives with 0, so 64 nested levels pass and the 65th is refused, which bounds the
            // recursion on the call stack. Dictionary keys count in the same way as items.
            if (depth >= max_text_depth)
                return error(pos_,
                             "nesting deeper than " + std::to_string(max_text_depth) + " levels");
            return c == '[' ? array(out, depth + 1) : dict(out, depth + 1);
        }
        if (c == '-' || is_digit(c)) return number(out);
        if (is_word_char(c)) return word(out);
        return error(pos_, "expected a value, got " + got());
    }

    bool word(Value& out) {
        const std::size_t start = pos_;
        while (!at_end() && is_word_char(t_[pos_])) ++pos_;
        // The whole run of word characters is taken before comparing, so "nullx" is an unknown
        // word and not null with text after it.
        const std::string_view w = t_.substr(start, pos_ - start);
        if (w == "null") {
            out = Value();
        } else if (w == "true" || w == "false") {
            out = Value(w == "true");
        } else if (w == "inf") {
            // Only positive infinity comes this way; "-inf" starts with '-' and is read by number.
            out = Value(HUGE_VAL);
        } else if (w == "Color") {
            Color c;
            if (!colour(c)) return false;
            out = Value(c);
        } else if (w == "nan" || w == "NaN") {
            return error(start, "NaN is not allowed");
        } else {
            return error(start, "unknown word '" + std::string(w) + "'");
        }
        return true;
    }

    // Scans -?digits(.digits)?([eE][+-]?digits)? or -inf; leaves pos_ after it.
    bool scan_number(std::size_t& start, bool& is_real, bool& is_inf) {
        start = pos_;
        is_real = false;
        is_inf = false;
        if (peek() == '-') ++pos_;
        // The character after "inf" is checked so that "-info" is not taken as -inf; it falls
        // through to digits and fails at the 'i'. pos_ never passes the end of the text, so substr
        // cannot throw.
        if (t_.substr(pos_, 3) == "inf" && !(pos_ + 3 < t_.size() && is_word_char(t_[pos_ + 3]))) {
            pos_ += 3;
            is_inf = is_real = true;
            return true;
        }
        // At least one digit is required at each place this is called, so "5." and "1e" are
        // errors. Leading zeros are accepted: "007" is 7.
        auto digits = [&] {
            if (!is_digit(peek())) return error(pos_, "expected a digit, got " + got());
            while (is_digit(peek())) ++pos_;
            return true;
        };
        if (!digits()) return false;
        if (peek() == '.') {
            ++pos_;
            is_real = true;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            is_real = true;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return false;
        }
        return true;
    }

    template <class F>
    bool to_float(std::size_t start, bool is_inf, F& out) {
        // Infinity is built here from the sign alone, so an infinite result further down can only
        // be a number that is too large.
        if (is_inf) {
            out = t_[start] == '-' ? -std::numeric_limits<F>::infinity()
                                   : std::numeric_limits<F>::infinity();
            return true;
        }
        const char* first = t_.data() + start;
        const char* last = t_.data() + pos_;
        // Converts straight to the target type, so a float is rounded once from the decimal text
        // and not a second time from a double.
        const auto r = std::from_chars(first, last, out);
        // A literal such as 1e999 is refused rather than turned into infinity, which has to be
        // written as inf.
        if (r.ec == std::errc::result_out_of_range) return error(start, "number out of range");
        if (r.ec != std::errc() || r.ptr != last) return error(start, "malformed number");
        if (!std::isfinite(out)) return error(start, "number out of range");
        return true;
    }

    bool number(Value& out) {
        std::size_t start;
        bool is_real, is_inf;
        if (!scan_number(start, is_real, is_inf)) return false;
        // A dot, an exponent or inf makes a Real, whatever the value: 2.0 and 2e0 are Reals, 2 is
        // an Int.
        if (is_real) {
            double d = 0.0;
            if (!to_float(start, is_inf, d)) return false;
            out = Value(d);
            return true;
        }
        int64_t i = 0;
        const auto r = std::from_chars(t_.data() + start, t_.data() + pos_, i);
        // Integers beyond 64 bits are an error and do not fall back to a Real: 9223372036854775807
        // is accepted, one more is not.
        if (r.ec != std::errc()) return error(start, "integer out of range");
        out = Value(i);
        return true;
    }

    // Reads a coordinate or colour part. Whether the number was marked as real is ignored, because
    // the writer leaves the mark off here and prints 340, not 340.0.
    template <class F>
    bool component(F& out) {
        skip_ws();
        // The 'i' lets inf through; any other word starting with it is then refused by
        // scan_number.
        if (peek() != '-' && !is_digit(peek()) && peek() != 'i')
            return error(pos_, "expected a number, got " + got());
        std::size_t start;
        bool is_real, is_inf;
        if (!scan_number(start, is_real, is_inf)) return false;
        return to_float(start, is_inf, out);
    }

    bool vector(Vec2& v) {
        ++pos_;  // '('
        // The order of the operands is the grammar: each step moves the cursor, and && stops at
        // the first one that fails.
        return component(v.x) && expect(',') && component(v.y) && expect(')');
    }

    bool colour(Color& c) {
        if (!expect('(')) return false;
        if (!component(c.r) || !expect(',') || !component(c.g) || !expect(',') || !component(c.b))
            return false;
        // The alpha part may be left out: Color(1, 0.5, 0) gets an alpha of 1. The writer always
        // prints all four.
        skip_ws();
        if (peek() == ',') {
            ++pos_;
            if (!component(c.a)) return false;
        } else {
            c.a = 1.0f;
        }
        return expect(')');
    }

    // depth already counts this array's own bracket, so items receive it unchanged.
    bool array(Value& out, int depth) {
        ++pos_;  // '['
        Array items;
        skip_ws();
        // The empty list is handled before the loop, because inside it a value must follow each
        // comma. "[1, ]" therefore fails at the ']'.
        if (peek() == ']') {
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            Value item;
            if (!value(item, depth)) return false;
            items.push_back(std::move(item));
            skip_ws();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') {
                ++pos_;
                break;
            }
            return error(pos_, "expected ',' or ']', got " + got());
        }
        out = Value(std::move(items));
        return true;
    }

    bool dict(Value& out, int depth) {
        ++pos_;  // '{'
        Dict entries;
        skip_ws();
        if (peek() == '}') {
            ++pos_;
            out = Value(std::move(entries));
            return true;
        }
        for (;;) {
            skip_ws();
            // Whitespace is skipped first so that this offset is the key's own. In {"a": 1, "a":
            // 2} the duplicate is reported at offset 9.
            const std::size_t key_at = pos_;
            Value key, item;
            if (!value(key, depth) || !expect(':') || !value(item, depth)) return false;
            // The item is parsed before the key is looked up, so a fault inside a duplicate's item
            // is reported instead of the duplicate.
            if (entries.contains(key)) return error(key_at, "duplicate key " + to_text(key));
            entries.set(key, std::move(item));
            skip_ws();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') {
                ++pos_;
                break;
            }
            return error(pos_, "expected ',' or '}', got " + got());
        }
        out = Value(std::move(entries));
        return true;
    }

    // Takes exactly four digits in either case; a fifth stays in the text as an ordinary
    // character.
    bool hex4(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            uint32_t d;
            if (is_digit(c)) {
                d = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                d = static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                d = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return error(pos_, "expected four hex digits after \\u");
            }
            out = out * 16 + d;
            ++pos_;
        }
        return true;
    }

    bool string(std::string& s) {
        // The position of the opening quote is kept, because an unclosed string is noticed only at
        // the end of the text, far from its cause.
        const std::size_t start = pos_++;
        for (;;) {
            if (at_end()) return error(start, "string is not closed");
            const char c = t_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return error(pos_, "control character in a string (write it as \\uXXXX)");
            if (c != '\\') {
                s += c;
                ++pos_;
                continue;
            }
            const std::size_t esc_at = pos_++;
            switch (peek()) {
                case '"':
                    s += '"';
                    break;
                case '\\':
                    s += '\\';
                    break;
                case '/':
                    s += '/';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'u': {
                    ++pos_;
                    uint32_t cp;
                    if (!hex4(cp)) return false;
                    // A low half with no high half before it has no character of its own and no
                    // valid UTF-8 form.
                    if (cp >= 0xdc00 && cp <= 0xdfff)
                        return error(esc_at, "\\u escape is half of a surrogate pair");
                    if (cp >= 0xd800 && cp <= 0xdbff) {
                        uint32_t low;
                        if (t_.substr(pos_, 2) != "\\u")
                            return error(esc_at, "\\u escape is half of a surrogate pair");
                        pos_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xdc00 || low > 0xdfff)
                            return error(esc_at, "\\u escape is half of a surrogate pair");
                        cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                    }
                    append_utf8(s, cp);
                    continue;  // pos_ is already past the escape
                }
                default:
                    return error(esc_at, "unknown escape \\" + std::string(1, peek()));
            }
            // Steps over the single letter of a short escape.
            ++pos_;
        }
    }
};

}  // namespace

std::string real_to_text(double v) {
    std::string s = number_text(v);
    // Text that already holds a point, an exponent or inf is left alone, so 0.1 and 1e+21 stay as
    // they are while 340 becomes 340.0.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";  // 'n': inf and nan
    return s;
}

std::string vec2_to_text(Vec2 v) {
    return "(" + number_text(v.x) + ", " + number_text(v.y) + ")";
}

std::string to_text(const Value& v) {
    std::string out;
    append_text(out, v);
    return out;
}

// The result owns its strings, so the text is needed only during the call.
Result<Value> parse_text(std::string_view text) {
    return Parser(text).run();
}

}  // namespace engine
