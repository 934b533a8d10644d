// minimap: the level's minimap, drawn small in the top-right corner of the screen
// on its own CanvasLayer: the revealed main and special layers, the overlay icons,
// the floating stones' markers and the player's marker, inside the frame
// `onoff_minimap`. Its animation player holds "xiaoshi" (fade out; played
// backwards it fades in).
// Started by: the level driver, which hands it the layers it draws.
//
// What a caller must know:
// - The minimap layers use the cells of the level's layers: a cell revealed at
//   (x, y) is set at (x, y) of the minimap layers.
// - Markers (the player's, the stones') are placed in level pixels; the view keeps
//   the player's marker in the middle of the frame.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class TileMap;
class AnimationPlayer;
}  // namespace engine

namespace game {

class Minimap : public engine::CanvasLayer {
public:
    static constexpr double kScale = 0.06;  // 170 px cells become about 10 px
    static constexpr double kFrameWidthPx = 240.0;
    static constexpr double kFrameHeightPx = 160.0;
    static constexpr double kMarginPx = 16.0;
    static constexpr double kScreenWidthPx = 1280.0;

    Minimap();
    std::string kind() const override { return "Minimap"; }

    // Builds the frame, the content holder, the empty minimap layers (same grid
    // as `reference`), the stones' holder, the player's marker and "xiaoshi".
    void build(const engine::TileMap& reference);

    engine::Node2D* onoff_minimap = nullptr;  // the frame
    engine::Node2D* content = nullptr;        // everything drawn in level pixels, scaled
    engine::TileMap* minimap = nullptr;
    engine::TileMap* minimap_teshu = nullptr;
    engine::TileMap* minimap_diejia = nullptr;
    engine::Node2D* minimap_jiguan = nullptr;
    engine::Node2D* minimap_player = nullptr;
    engine::AnimationPlayer* minimap_anim = nullptr;

    // Puts the marker at a level position and scrolls the content to keep it in
    // the middle of the frame.
    void follow(engine::Vec2 level_position);
    // Marker tint by art set: 1 white, 2 green.
    void set_marker_colour(int meishu);
};

}  // namespace game
