// Art kit: procedural pictures for everything the game has no picture for, in
// one soft palette: isometric tiles, figures and icons, drawn onto a Canvas.
//
// What a caller must know:
// - Tiles are 170x85 diamonds; `center` is the centre of the floor-level
//   diamond (the cell centre). Raised tiles stand above it, sunk ones below.
// - Figures stand with their feet at `feet` and are about 90 px tall (the boar
//   larger). Their state says the pose, the time into it and the facing: idle
//   and walk loop, attack, hurt and death play once (death stays faded).
// - Names ("floor", "raised_blue", "player", "door_red", "key_yellow", ...)
//   map to the enums for map properties and the skeletal stand-in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Node2D;
}  // namespace engine

namespace engine::art {

inline constexpr double kTileWidth = 170.0;
inline constexpr double kTileHeight = 85.0;

enum class Tile {
    Floor,
    RaisedBlue,
    RaisedRed,
    RaisedYellow,
    RaisedGreen,
    SunkBlue,
    SunkRed,
    SunkYellow,
    SunkGreen,
    Water,
    Ice,
    Poison,
    Stone,
    Hole,
    Count
};

enum class Figure {
    Player,
    Pangolin,
    Unicorn,
    ArcherStatue,
    Wildcat,
    Boar,
    Npc,
    DoorWhite,
    DoorRed,
    DoorYellow,
    Chest,
    Lever,
    Plate,
    SaveStone,
    Altar,
    Teleport,
    Count
};

enum class Icon { KeyWhite, KeyRed, KeyYellow, Coin, Heart, Mana, Count };

enum class Facing { Left, Right, Up, Down };
enum class Pose { Idle, Walk, Attack, Hurt, Death };

struct FigureState {
    Pose pose = Pose::Idle;
    double time_s = 0.0;  // since the pose started
    Facing facing = Facing::Down;
    bool on = false;  // door open, chest open, lever pulled, plate pressed, stone lit
    int variant = 0;  // NPC colours
};

// Seconds of one loop (idle, walk) or of the whole one-shot pose.
double pose_duration(Pose pose);

void draw_tile(Canvas& canvas, Tile tile, Vec2 center, double time_s = 0.0);
void draw_figure(Canvas& canvas, Figure figure, Vec2 feet, const FigureState& state = {});
void draw_icon(Canvas& canvas, Icon icon, Vec2 center, double size_px = 32.0);

std::string_view tile_name(Tile tile);
std::string_view figure_name(Figure figure);
std::string_view icon_name(Icon icon);
std::optional<Tile> tile_from_name(std::string_view name);
std::optional<Figure> figure_from_name(std::string_view name);
std::optional<Icon> icon_from_name(std::string_view name);
std::optional<Facing> facing_from_name(std::string_view name);
// "idle", "walk_left", "attack", "hurt", "death" and the like; a facing suffix
// ("_left", "_up", ...) also sets *facing when given. Unknown names are idle.
Pose pose_from_animation(std::string_view animation, Facing* facing = nullptr);

// Draws a node that describes a figure through its properties: "figure" (a
// figure name), the current animation ("current_animation" or "animation"), the
// time into it ("elapsed_s", "elapsed" or "position"), "facing" (a name) or
// "flip_h", "on" and "variant". FigureSprite is drawn this way.
void draw_figure_node(const Node2D& node, Canvas& canvas);

// The skeletal-animation stand-in (SkeletonPlayer): its figure, its current
// animation (one run of it plays the whole pose), flip_h for a left facing.
void draw_skeleton(const Node2D& node, Canvas& canvas);
// Registers draw_skeleton for kind "SkeletonPlayer"; the Renderer does it.
void register_art_kit_drawers();

}  // namespace engine::art
