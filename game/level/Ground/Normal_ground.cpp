/*
 * Settles the plain floor's picture and theme when the piece starts, then lets it rise; drawing
 * chooses between the picture and the theme slab each time.
 */
#include "game/level/Ground/Normal_ground.h"

#include "game/level/Ground/diban_look.h"
#include "game/level/Guanqia_1.h"

namespace game {

Normal_ground::Normal_ground() : GroundPiece<engine::Node2D>("Normal_ground") {}

std::string Normal_ground::texture_of_meishu(int meishu) {
    return picture_of_art_set(meishu, "sprite/screens/senlin/ground/ground_senlin_1.png",
                              "sprite/screens/shushijie/ground/ground_normal.png");
}

void Normal_ground::ready() {
    const Guanqia_1* level = running_level(*this);
    if (level) diban_ = level->diban_look;
    // Art set 1 applies when no level is running.
    if (!texture_duqu) texture = texture_of_meishu(level ? level->meishu : 1);
    rise(rise_range);
}

void Normal_ground::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add("texture", &texture);
    list.add("texture_duqu", &texture_duqu);
}

void Normal_ground::draw(engine::Canvas& canvas) const {
    // The theme slab shows only when the picture is missing and the look is known; otherwise
    // draw_piece_picture decides between picture and tile.
    if (!picture_exists(texture) && is_diban_look(diban_)) {
        draw_diban(canvas, diban_, {0, kPieceCentreY});
        return;
    }
    draw_piece_picture(canvas, texture, engine::art::Tile::Floor);
}

}  // namespace game
