/*
 * Implements the dynamic value and its dictionary. The readers switch on kind(), which is the
 * index of the active variant member, and return the fallback for kinds they cannot convert. Dict
 * is a plain vector of entries searched from the front with Value equality, so lookups take linear
 * time. Equality in turn descends into arrays and dictionaries, which makes the two types
 * recursive.
 */
#include "engine/core/value.h"

#include <cctype>

namespace engine {

// Takes six or eight hex digits after the '#'. With eight, the first pair becomes the fourth
// component: "#80FF0000" gives {1, 0, 0, 128/255}. With six, the fourth is 1. On failure out is
// left untouched.
bool Color::from_hex(const std::string& text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    std::string hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Checked up front because std::stoi throws on text without digits and would accept a sign or
    // leading space.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto byte = [&](std::size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
    if (hex.size() == 6) {
        out = {byte(0), byte(2), byte(4), 1.0f};
    } else {
        out = {byte(2), byte(4), byte(6), byte(0)};
    }
    return true;
}

// Keys match by kind as well as content, so int 1 and real 1.0 are separate keys. The pointer
// holds only until an entry is added or erased.
Value* Dict::find(const Value& key) {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

const Value* Dict::find(const Value& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

Value& Dict::operator[](const Value& key) {
    if (Value* v = find(key)) return *v;
    // May reallocate, which invalidates references returned earlier.
    entries_.emplace_back(key, Value{});
    return entries_.back().second;
}

void Dict::set(const Value& key, Value v) { (*this)[key] = std::move(v); }

bool Dict::erase(const Value& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// Order counts: the same pairs inserted in a different order compare unequal.
bool Dict::operator==(const Dict& o) const { return entries_ == o.entries_; }

bool Value::as_bool(bool fallback) const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(data_);
        case Kind::Int: return std::get<int64_t>(data_) != 0;
        case Kind::Real: return std::get<double>(data_) != 0.0;
        default: return fallback;
    }
}

int64_t Value::as_int(int64_t fallback) const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
        case Kind::Int: return std::get<int64_t>(data_);
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        case Kind::Real: return static_cast<int64_t>(std::get<double>(data_));
        default: return fallback;
    }
}

double Value::as_real(double fallback) const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Kind::Int: return static_cast<double>(std::get<int64_t>(data_));
        case Kind::Real: return std::get<double>(data_);
        default: return fallback;
    }
}

std::string Value::as_string(const std::string& fallback) const {
    return is_string() ? std::get<std::string>(data_) : fallback;
}

Vec2 Value::as_vec2(Vec2 fallback) const { return is_vec2() ? std::get<Vec2>(data_) : fallback; }

Color Value::as_color(Color fallback) const {
    if (is_color()) return std::get<Color>(data_);
    if (is_string()) {
        Color c;
        if (Color::from_hex(std::get<std::string>(data_), c)) return c;
    }
    return fallback;
}

const Array& Value::array() const {
    static const Array empty;
    return is_array() ? *std::get<std::shared_ptr<Array>>(data_) : empty;
}

const Dict& Value::dict() const {
    static const Dict empty;
    return is_dict() ? *std::get<std::shared_ptr<Dict>>(data_) : empty;
}

// A value of another kind is discarded and replaced by an empty array. Don't keep the reference
// across a copy of this Value: the copy shares the storage, so writing through the old reference
// would change both.
Array& Value::array_mut() {
    if (!is_array()) data_ = std::make_shared<Array>();
    auto& p = std::get<std::shared_ptr<Array>>(data_);
    // Copies one level only; nested containers stay shared until they are written to themselves.
    if (p.use_count() > 1) p = std::make_shared<Array>(*p);
    return *p;
}

Dict& Value::dict_mut() {
    if (!is_dict()) data_ = std::make_shared<Dict>();
    auto& p = std::get<std::shared_ptr<Dict>>(data_);
    if (p.use_count() > 1) p = std::make_shared<Dict>(*p);
    return *p;
}

bool Value::operator==(const Value& o) const {
    if (kind() != o.kind()) return false;
    switch (kind()) {
        // Compared by content, since the variant's own comparison would only compare the shared
        // pointers.
        case Kind::Array: return array() == o.array();
        case Kind::Dict: return dict() == o.dict();
        default: return data_ == o.data_;
    }
}

const char* Value::kind_name(Kind k) {
    switch (k) {
        case Kind::Nil: return "nil";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Real: return "real";
        case Kind::String: return "string";
        case Kind::Vec2: return "vector";
        case Kind::Color: return "colour";
        case Kind::Array: return "array";
        case Kind::Dict: return "dictionary";
    }
    return "?";
}

}  // namespace engine
