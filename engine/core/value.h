// Value: the dynamic value used for node properties set by name (level map
// properties, animation tracks, tweens) and by the text form of values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Value;
using Array = std::vector<Value>;
// Ordered dictionary with keys of any value kind; insertion order is kept.
class Dict {
public:
    using Entry = std::pair<Value, Value>;

    Value* find(const Value& key);
    const Value* find(const Value& key) const;
    bool contains(const Value& key) const { return find(key) != nullptr; }
    // Inserts at the end when absent, else overwrites in place.
    Value& operator[](const Value& key);
    void set(const Value& key, Value v);
    bool erase(const Value& key);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    bool operator==(const Dict& o) const;

private:
    std::vector<Entry> entries_;
};

class Value {
public:
    enum class Kind { Nil, Bool, Int, Real, String, Vec2, Color, Array, Dict };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(float d) : data_(static_cast<double>(d)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Vec2 v) : data_(v) {}
    Value(Color c) : data_(c) {}
    Value(Array a) : data_(std::make_shared<Array>(std::move(a))) {}
    Value(Dict d) : data_(std::make_shared<Dict>(std::move(d))) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is_nil() const { return kind() == Kind::Nil; }
    bool is_bool() const { return kind() == Kind::Bool; }
    bool is_int() const { return kind() == Kind::Int; }
    bool is_real() const { return kind() == Kind::Real; }
    bool is_number() const { return is_int() || is_real(); }
    bool is_string() const { return kind() == Kind::String; }
    bool is_vec2() const { return kind() == Kind::Vec2; }
    bool is_color() const { return kind() == Kind::Color; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_dict() const { return kind() == Kind::Dict; }

    // Lenient readers: numbers convert between int and real, bools read as 0/1;
    // anything else gives the fallback.
    bool as_bool(bool fallback = false) const;
    int64_t as_int(int64_t fallback = 0) const;
    double as_real(double fallback = 0.0) const;
    std::string as_string(const std::string& fallback = {}) const;
    Vec2 as_vec2(Vec2 fallback = {}) const;
    Color as_color(Color fallback = {}) const;

    // Containers are shared between copies of a Value until written through
    // mutable access, which detaches (copy on write).
    const Array& array() const;
    const Dict& dict() const;
    Array& array_mut();
    Dict& dict_mut();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const char* kind_name(Kind k);

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Color,
                 std::shared_ptr<Array>, std::shared_ptr<Dict>>
        data_;
};

}  // namespace engine
