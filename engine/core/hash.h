// A 64-bit key folded from plain values: the look keys of drawing caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

// Folds raw bytes into h eight at a time. Each step is one-to-one in h for a
// given word and in the word for a given h, so two inputs of the same length
// that differ in one word never give the same key.
inline void mix(uint64_t& h, const void* data, std::size_t n) {
    constexpr uint64_t kOdd = 0x9e3779b97f4a7c15ull;
    auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * kOdd;
        h ^= h >> 29;
    }
    if (n > 0) {
        uint64_t w = uint64_t(n) << 56;
        std::memcpy(&w, p, n);
        h = (h ^ w) * kOdd;
        h ^= h >> 29;
    }
}

constexpr uint64_t kKeySeed = 0xcbf29ce484222325ull;

// KeyOf{}.add(icon).add(center).add(size).value
struct KeyOf {
    uint64_t value = kKeySeed;
    template <class T>
    requires std::is_trivially_copyable_v<T> KeyOf& add(const T& v) {
        mix(value, &v, sizeof v);
        return *this;
    }
    KeyOf& add(std::string_view s) {
        const std::size_t n = s.size();
        mix(value, &n, sizeof n);  // "ab"+"c" and "a"+"bc" differ
        mix(value, s.data(), n);
        return *this;
    }
};

}  // namespace engine
