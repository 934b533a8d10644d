// The node tree as JSON for state dumps: name, kind, position, visible, groups,
// children. Used by the headless runner and bug-report tools.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/node.h"

namespace engine {

nlohmann::ordered_json dump_tree(const Node& node);

}  // namespace engine
