// player_parts: small readers shared by the files that make up the player
// (Player.cpp, player_step.cpp, player_dispatch.cpp, player_poses.cpp and the
// player's side of game/combat/hit_exchange.cpp). Objects are reached by their
// property names, so these tolerate a missing or mistyped member.
// Started by: nobody; included by those files only. Writes: nothing.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace game::player_parts {

inline int prop_int(const engine::Node& n, const char* name, int fallback = 0) {
    auto v = n.get_property(name);
    return v && v->is_number() ? static_cast<int>(v->as_int()) : fallback;
}

inline bool prop_bool(const engine::Node& n, const char* name, bool fallback = false) {
    auto v = n.get_property(name);
    return v && (v->is_bool() || v->is_number()) ? v->as_bool() : fallback;
}

inline bool has_prop(const engine::Node& n, const char* name) {
    return n.get_property(name).has_value();
}

// Logged once per kind and member: the bump (or call) then does nothing.
inline void log_missing(const engine::Node& obj, const std::string& what) {
    engine::log_once(engine::LogLevel::Warning, "player:missing:" + obj.kind() + ":" + what,
                     "player: " + obj.path() + " (kind \"" + obj.kind() + "\", type " +
                         std::to_string(prop_int(obj, "type")) + ") has no \"" + what +
                         "\"; the bump does nothing");
}

}  // namespace game::player_parts
