// Seeded mutations of outside input for the fuzz tests: byte edits that break
// the syntax, and, for JSON, edits of the parsed document that keep it valid but
// put values where the readers do not expect them (extremes, wrong kinds, huge
// or missing containers). One seed gives one mutant, so a failure replays.
#pragma once

#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Json = nlohmann::ordered_json;

inline const std::vector<std::string>& tokens() {
    static const std::vector<std::string> t = {
        "1e300",
        "-1e300",
        "-2147483648",
        "2147483647",
        "4294967296",
        "-0",
        "0.5",
        "NaN",
        "\"",
        "{",
        "}",
        "[",
        "]",
        ",",
        ":",
        "null",
        "true",
        "\\u0000",
        "\xEF\xBB\xBF",
        "\xFF",
        "中",
        "\n",
        "(",
        ")",
        "[b]",
        "[/b]",
        "[color=#",
        "[url=",
        "wait",
        "tap",
        "press",
    };
    return t;
}

// Breaks the text: flips, cuts, repeats or inserts.
inline std::string mutate_bytes(const std::string& text, std::mt19937& rng) {
    std::string s = text;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t n = s.size();
        const std::size_t at = n ? rng() % n : 0;
        switch (rng() % 5) {
            case 0:
                if (n) s[at] = static_cast<char>(rng() % 256);
                break;
            case 1:
                s.erase(at, 1 + rng() % 16);
                break;
            case 2:
                if (n) s.insert(at, s.substr(at, 1 + rng() % 32));
                break;
            case 3:
                s.insert(at, tokens()[rng() % tokens().size()]);
                break;
            case 4:
                s.resize(at);  // a cut file, as a full disk leaves it
                break;
        }
    }
    return s;
}

namespace detail {

inline void collect(Json& j, std::vector<Json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
        for (auto& v : j) collect(v, out);
}

inline Json odd_value(std::mt19937& rng) {
    switch (rng() % 12) {
        case 0:
            return 1e300;
        case 1:
            return -1e300;
        case 2:
            return std::numeric_limits<int64_t>::min();
        case 3:
            return std::numeric_limits<uint64_t>::max();
        case 4:
            return -1;
        case 5:
            return 0;
        case 6:
            return "x";
        case 7:
            return nullptr;
        case 8:
            return Json::array();
        case 9:
            return Json::object();
        case 10:
            return true;
        default:
            return 2147483648.0;
    }
}

}  // namespace detail

// Keeps it JSON: changes one to three values, drops keys or grows a container.
inline Json mutate_json(Json doc, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
        std::vector<Json*> nodes;
        detail::collect(doc, nodes);
        Json* n = nodes[rng() % nodes.size()];
        switch (rng() % 4) {
            case 0:
            case 1:
                if (n != &doc) *n = detail::odd_value(rng);
                break;
            case 2:
                if (n->is_object() && !n->empty()) {
                    auto it = n->begin();
                    std::advance(it, static_cast<long>(rng() % n->size()));
                    n->erase(it.key());
                } else if (n->is_array() && !n->empty()) {
                    n->erase(n->begin() + static_cast<long>(rng() % n->size()));
                }
                break;
            case 3:
                if (n->is_array() && !n->empty()) {
                    const Json first = n->front();
                    for (int i = 0; i < 64; ++i) n->push_back(first);
                } else if (n->is_object()) {
                    for (int i = 0; i < 64; ++i)
                        (*n)["k" + std::to_string(i)] = detail::odd_value(rng);
                }
                break;
        }
    }
    return doc;
}

// Half the mutants break the syntax, half keep it.
inline std::string mutate(const std::string& text, bool is_json, std::mt19937& rng) {
    if (is_json && rng() % 2 == 0) {
        try {
            return mutate_json(Json::parse(text), rng).dump();
        } catch (const Json::exception&) {
        }
    }
    return mutate_bytes(text, rng);
}

}  // namespace fuzz
