// Jiguan_yellowgreen: the two-colour switch, 0 yellow and 1 green. Bumped
// (type 5): the player flips 0 and 1 and the switch raises its colour in the
// whole level. Unlike the four-colour switch its reveal sets no icon and records
// nothing; only a bump writes its colour.
// Started by: the level map. Writes: nothing itself; the player writes level
// record "jiguan_redblue" on a bump.
#pragma once

#include <string>

#include "game/objects/switches/colour_switch.h"

namespace game {

class Jiguan_yellowgreen : public colour_switch {
public:
    static constexpr const char* kind_name = "Jiguan_yellowgreen";
    Jiguan_yellowgreen();
    std::string kind() const override { return kind_name; }

protected:
    bool knows_code(int code) const override { return code == 0 || code == 1; }
    const char* codes_text() const override { return "0, 1"; }
    std::string picture_of(int code) const override;
    int colour_of(int code) const override;
    int icon_of(int code) const override;
    bool icon_when_shown() const override { return false; }
};

}  // namespace game
