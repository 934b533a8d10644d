// bind_int: binds an integer member whose assignment from outside (a map, the
// level's restore, the arrow) runs a setter. Numbers and booleans are taken;
// anything else is refused.
#pragma once

#include "engine/core/node.h"

namespace game {

template <class Get, class Set>
void bind_int(engine::PropertyList& list, const char* name, Get get, Set set) {
    list.add(
        name, [get] { return engine::Value(get()); },
        [set](const engine::Value& v) {
            if (!v.is_number() && !v.is_bool()) return false;
            set(static_cast<int>(v.as_int()));
            return true;
        });
}

}  // namespace game
