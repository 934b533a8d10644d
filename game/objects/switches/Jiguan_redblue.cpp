#include "game/objects/switches/Jiguan_redblue.h"

#include "game/level/Guanqia_1.h"
#include "game/level/level_record.h"

namespace game {

Jiguan_redblue::Jiguan_redblue() : colour_switch("Jiguan_redblue") {}

bool Jiguan_redblue::knows_code(int code) const {
    return code == 0 || code == 1 || code == 10 || code == 11;
}

std::string Jiguan_redblue::picture(int code) {
    switch (code) {
        case 0:
            return "sprite/screens/senlin/jiguan/tow_red.png";
        case 1:
            return "sprite/screens/senlin/jiguan/tow_blue.png";
        case 10:
            return "sprite/screens/senlin/jiguan/tow_yellow.png";
        case 11:
            return "sprite/screens/senlin/jiguan/tow_green.png";
        default:
            return {};
    }
}

int Jiguan_redblue::icon(int code) {
    switch (code) {
        case 0:
            return 22;
        case 1:
            return 21;
        case 10:
            return 23;
        case 11:
            return 24;
        default:
            return -1;
    }
}

// Shown with its icon by the setter's display; the colour it has now is what a
// reload gives back, even if it is never bumped.
void Jiguan_redblue::reveal() {
    GridObject::reveal();
    engine::SceneTree* t = tree();
    if (Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr)
        level->jiguan_redblue.set(id_text(id), red_blue_);
}

}  // namespace game
