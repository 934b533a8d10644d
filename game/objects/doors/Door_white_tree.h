// Door_white_tree: key door of the tree world, white or red (type 1). Behaves as
// Door_white (see there), without extras; its opening ends with its keyframe
// animation "kaiqi".
// Started by: the level map (placed, group "door_key"). Writes: as Door_white.
#pragma once

#include "game/objects/doors/Door_white.h"

namespace game {

class Door_white_tree : public Door_white {
public:
    static constexpr const char* kind_name = "Door_white_tree";
    Door_white_tree() : Door_white(kind_name) {}
    std::string kind() const override { return kind_name; }

protected:
    bool known_colour(int c) const override { return c == 1 || c == 2; }
    std::string colour_choices() const override { return "1 (white key) or 2 (red)"; }
    const char* skeleton_data(int look) const override;
    engine::Task<void> play_opening() override;
};

}  // namespace game
