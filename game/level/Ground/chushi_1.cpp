/*
 * Gives the first-reveal floor the art set's picture and the level's theme, stands it at its end
 * position at once, and draws it as the plain floor is drawn.
 */
#include "game/level/Ground/chushi_1.h"

#include "game/level/Ground/diban_look.h"
#include "game/level/Guanqia_1.h"

namespace game {

ground_chushi::ground_chushi() : GroundPiece<engine::Node2D>("chushi_1") {}

std::string ground_chushi::texture_of_meishu(int meishu) {
    return picture_of_art_set(meishu, "sprite/screens/senlin/ground/ground_senlin_3.png",
                              "sprite/screens/shushijie/ground/ground_normal.png");
}

void ground_chushi::ready() {
    const Guanqia_1* level = running_level(*this);
    texture = texture_of_meishu(level ? level->meishu : 1);
    if (level) diban_ = level->diban_look;
    // the first floor is there when the level opens: no rise
    chushi = 0;
    // With chushi 0, start_rise returns before it draws a time, so the zero range is never used; a
    // piece not given an end_position snaps to its cell's corner there.
    rise({0.0, 0.0});
}

void ground_chushi::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add("texture", &texture);
}

void ground_chushi::draw(engine::Canvas& canvas) const {
    if (!picture_exists(texture) && is_diban_look(diban_)) {
        draw_diban(canvas, diban_, {0, kPieceCentreY});
        return;
    }
    draw_piece_picture(canvas, texture, engine::art::Tile::Floor);
}

}  // namespace game
