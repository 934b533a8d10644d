/*
 * Translates the switch's own codes 0 and 1 into its picture, the level-wide colours 10 and 11,
 * and the minimap icons 23 and 24.
 */
#include "game/objects/switches/Jiguan_yellowgreen.h"

namespace game {

Jiguan_yellowgreen::Jiguan_yellowgreen() : colour_switch("Jiguan_yellowgreen") {}

std::string Jiguan_yellowgreen::picture_of(int code) const {
    return code == 0 ? "sprite/screens/senlin/jiguan/tow_yellow.png"
                     : "sprite/screens/senlin/jiguan/tow_green.png";
}

int Jiguan_yellowgreen::colour_of(int code) const {
    return code == 0 ? 10 : code == 1 ? 11 : -1;
}

int Jiguan_yellowgreen::icon_of(int code) const {
    return code == 0 ? 23 : code == 1 ? 24 : -1;
}

}  // namespace game
