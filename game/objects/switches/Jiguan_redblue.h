// Jiguan_redblue: the four-colour switch (red or blue, yellow or green). Bumped
// (type 5): the player flips red and blue, or yellow and green, and the switch
// raises its colour in the whole level.
// Started by: the level map. Writes: level record "jiguan_redblue" (its id ->
// its colour) when revealed; the player writes it on a bump.
#pragma once

#include <string>

#include "game/objects/switches/colour_switch.h"

namespace game {

class Jiguan_redblue : public colour_switch {
public:
    static constexpr const char* kind_name = "Jiguan_redblue";
    Jiguan_redblue();
    std::string kind() const override { return kind_name; }

    // Picture and minimap icon of a colour code; empty and -1 for others.
    static std::string picture(int code);
    static int icon(int code);

protected:
    bool knows_code(int code) const override;
    const char* codes_text() const override { return "0, 1, 10, 11"; }
    std::string picture_of(int code) const override { return picture(code); }
    int colour_of(int code) const override { return knows_code(code) ? code : -1; }
    int icon_of(int code) const override { return icon(code); }
    bool icon_when_shown() const override { return true; }
    void reveal() override;
};

}  // namespace game
