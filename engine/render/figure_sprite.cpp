/*
 * Hands figure and tile nodes to the art kit and binds their fields to property names. The clocks
 * elapsed_s and time_s are advanced in process(), so draw() stays const and only passes on the
 * current state.
 */
#include "engine/render/figure_sprite.h"

#include "engine/core/log.h"
#include "engine/render/art_kit.h"

namespace engine {

void FigureSprite::draw(Canvas& canvas) const {
    art::draw_figure_node(*this, canvas);
}

void FigureSprite::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("figure", &figure);
    list.add("animation", &animation);
    list.add("facing", &facing);
    list.add("elapsed_s", &elapsed_s);
    list.add("speed_scale", &speed_scale);
    list.add("playing", &playing);
    list.add("on", &on);
    list.add("variant", &variant);
}

void TileSprite::draw(Canvas& canvas) const {
    auto t = art::tile_from_name(tile);
    if (!t) {
        // Keyed by the tile name, so an unknown name is reported once rather than on every draw.
        log_once(LogLevel::Warning, "tile-name:" + tile,
                 "art: tile \"" + tile + "\" is not a known tile; drawing a plain floor");
        t = art::Tile::Floor;
    }
    art::draw_tile(canvas, *t, {0, 0}, time_s);
}

void TileSprite::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("tile", &tile);
    list.add("time_s", &time_s);
}

}  // namespace engine
