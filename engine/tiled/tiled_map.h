// Tiled level maps (.tmj, the Tiled editor's JSON format): reads one map file into
// checked data. tiled_loader.h turns that data into scene nodes; tools can use the
// data alone.
//
// What a caller must know:
// - Only isometric maps with 170 x 85 px cells are read. Every tile layer shares
//   the one cell grid whose cell (0, 0) has its top corner at the scene origin.
// - A cell holds a code: the tile's id in the "codes" tileset (gid - firstgid).
//   An empty tile is no cell (-1 in a TileMap). Flip flags are dropped.
// - Finite maps hold cells (0..width-1, 0..height-1); infinite maps hold chunks
//   anywhere, so levels can use negative cells as Tiled shows them.
// - Tile data: JSON arrays (Tiled's "CSV" layer format) or uncompressed base64.
//   Compressed data and object templates are refused with a message.
// - Errors name the file and the layer, object or tileset; nothing throws.
//   Problems that leave the map usable come back as warnings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/io/files.h"
#include "engine/io/result.h"

namespace engine {

inline constexpr int tiled_cell_width_px = 170;
inline constexpr int tiled_cell_height_px = 85;
// Name of the tileset whose tile ids are the cell codes.
inline constexpr std::string_view tiled_codes_tileset = "codes";

struct TiledProperty {
    std::string name;
    // Tiled's type: int, float, bool, string, color, file, object or class.
    std::string type;
    // int: Int; float: Real; bool: Bool; string: String; color: Color;
    // file: String, a path under the data root ("" for none);
    // object: Int, the id of the object it names (0 for none);
    // class: Dict of its members.
    Value value;
};
using TiledProperties = std::vector<TiledProperty>;

// The property of that name, or null.
const TiledProperty* find_property(const TiledProperties& properties, std::string_view name);

struct TiledObject {
    int id = 0;
    std::string name;
    // The object's class ("class" in Tiled 1.9, "type" in 1.8 and 1.10+); may be empty.
    std::string kind;
    // As stored: along the map's two axes, in pixels of the cell height (85 per cell).
    Vec2 map_position;
    // map_position in the level's pixel space, not snapped.
    Vec2 position;
    double rotation_deg = 0.0;
    TiledProperties properties;
};

struct TiledLayer {
    enum class Type { Tiles, Objects, Group };
    Type type = Type::Tiles;
    std::string name;
    TiledProperties properties;
    std::vector<std::pair<Cell, int>> cells;  // Tiles: used cells and their codes, file order
    std::vector<TiledObject> objects;         // Objects: file order
    std::vector<TiledLayer> layers;           // Group: bottom to top, as Tiled lists them
};

struct TiledMap {
    std::string path;  // as given to the reader; every message names it
    // Kind of the scene's root: the map's class, else its string property "kind";
    // empty for a plain Node2D.
    std::string kind;
    TiledProperties properties;  // "kind" left out
    std::vector<TiledLayer> layers;
    std::vector<std::string> warnings;
};

// A point stored in a map (along the map axes, 85 px per cell) in level pixels:
// (x - y, (x + y) / 2). A cell's centre (85 (x + 0.5), 85 (y + 0.5)) lands on
// (85 (x - y), 42.5 (x + y + 1)).
Vec2 tiled_to_pixel(Vec2 map_position);

// path is relative to the data root; external tilesets are read relative to it.
Result<TiledMap> read_tiled_map(const Files& files, std::string_view path);
// The same for text already in memory; path names the file and places its tilesets.
Result<TiledMap> parse_tiled_map(const Files& files, std::string_view path, std::string_view text);

}  // namespace engine
