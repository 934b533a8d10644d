// smallmap_fushi: a floating stone's marker on the minimap (scene
// scenes/smallmap/smallmap_fushi). It only stands where its stone is, in level
// pixels; the minimap draws it. In node group "mini_fushi", where a stone finds
// the marker standing at its own position.
// Started by: Ground_move, under `minimap_jiguan` of the level driver. Writes:
// nothing.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace game {

class smallmap_fushi : public engine::Node2D {
public:
    static constexpr const char* kind_name = "smallmap_fushi";
    static constexpr const char* scene_path = "scenes/smallmap/smallmap_fushi";
    static constexpr const char* group = "mini_fushi";

    smallmap_fushi();
    std::string kind() const override { return kind_name; }
};

}  // namespace game
