/*
 * Builds the JSON for a node and recurses through its children in index order; ordered_json keeps
 * the keys in the order they are written here.
 */
#include "engine/core/tree_dump.h"

namespace engine {

nlohmann::ordered_json dump_tree(const Node& node) {
    nlohmann::ordered_json j;
    j["name"] = node.name();
    j["kind"] = node.kind();
    if (auto* n2 = dynamic_cast<const Node2D*>(&node)) {
        j["position"] = {n2->position.x, n2->position.y};
    }
    j["visible"] = node.visible();
    // Left out when empty, as children is.
    if (!node.groups().empty()) j["groups"] = node.groups();
    if (node.child_count() > 0) {
        auto& kids = j["children"] = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < node.child_count(); ++i) kids.push_back(dump_tree(*node.child(i)));
    }
    return j;
}

}  // namespace engine
