// kinds_reference_notes: what the designers' list of kinds says beside the values:
// how each kind gets into a level, what it is, and one line per value a designer
// sets, naming the table or layer it must agree with.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

enum class KindOrigin {
    Placed,    // an object of the map names it
    CellCode,  // the level builds it from a layer's cell codes
    Game,      // the game makes it while playing; a map never names it
};

struct KindNote {
    const char* kind;
    KindOrigin origin;
    const char* what;  // one line; for a cell-code kind, which layer and code
    std::vector<std::pair<const char*, const char*>> values;  // value, what it does
};

// Every kind the reference describes, in no particular order. A kind missing
// here is listed as placed, with no description.
const std::vector<KindNote>& kind_notes();
const KindNote* find_kind_note(const std::string& kind);

}  // namespace game
