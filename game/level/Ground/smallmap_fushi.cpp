/*
 * Puts the marker in its node group when it is built.
 */
#include "game/level/Ground/smallmap_fushi.h"

namespace game {

smallmap_fushi::smallmap_fushi() : Node2D("smallmap_fushi") {
    add_to_group(group);
}

}  // namespace game
