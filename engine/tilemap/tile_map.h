// TileMap: one layer of integer cell ids on an isometric diamond grid.
//
// Layout (default cell 170 x 85 px, half sizes 85 and 42.5):
//   map_to_world(x, y) = (85 * (x - y), 42.5 * (x + y)) is the cell's top corner;
//   cell_centre(c) = map_to_world(c) + (0, 42.5) is where an object stands.
//   One step along a map axis moves half a cell across and half a cell down.
// world_to_map() returns the diamond that contains a point. A diamond owns its top
// corner and its two upper edges; its lower edges and the other corners belong to
// the neighbours, so every point has exactly one cell. Coordinates that are
// multiples of 0.5 px are converted exactly.
//
// What a caller must know:
// - Cells hold ids >= 0; -1 (empty) marks a cell unused, and set_cell with -1
//   erases it. get_cell of an unused cell is -1.
// - get_used_cells() and get_used_cells_by_id() list cells sorted by y, then x,
//   so walks over a layer are the same on every run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/node.h"

namespace engine {

// Cell key -> tile id in one block (open addressing, linear probing): a layer
// of tens of thousands of cells costs no heap node per cell. Iteration order is
// the table's own; callers sort.
class CellIds {
public:
    const int* find(uint64_t key) const;
    // The id slot of `key`, and whether it was made now (then set to `id`).
    std::pair<int*, bool> try_emplace(uint64_t key, int id);
    bool erase(uint64_t key);
    void clear();
    std::size_t size() const { return size_; }
    template <class F>
    void for_each_key(F&& f) const {
        for (const Slot& s : slots_)
            if (s.full) f(s.key);
    }

private:
    struct Slot {
        uint64_t key = 0;
        int id = 0;
        bool full = false;
    };
    std::size_t home(uint64_t key) const;
    void grow();
    std::vector<Slot> slots_;  // a power of two long, or empty
    std::size_t size_ = 0;
};

class TileMap : public Node2D {
public:
    static constexpr int empty = -1;

    explicit TileMap(std::string name = "TileMap");
    std::string kind() const override { return "TileMap"; }

    // Full diamond width and height in pixels. Changing it keeps the cells.
    void set_cell_size(Vec2 size_px) { cell_size_px_ = size_px; }
    Vec2 cell_size() const { return cell_size_px_; }

    // Setting a cell (or erasing it) drops its mirroring; set_cell with flip_h
    // true draws it mirrored left to right.
    void set_cell(Cell c, int id);
    void set_cell(Cell c, int id, bool flip_h);
    void set_cell(int x, int y, int id) { set_cell(Cell{x, y}, id); }
    int get_cell(Cell c) const;
    bool is_cell_flipped_h(Cell c) const;
    int get_cell(int x, int y) const { return get_cell(Cell{x, y}); }
    std::vector<Cell> get_used_cells() const;
    // The same list without a copy; valid until the layer next changes.
    const std::vector<Cell>& used_cells() const;
    std::vector<Cell> get_used_cells_by_id(int id) const;
    std::size_t used_cell_count() const { return cells_.size(); }
    void clear();

    // Map positions are in this layer's own coordinates (before its transform).
    Vec2 map_to_world(Cell c) const;
    Cell world_to_map(Vec2 p) const;
    Vec2 cell_centre(Cell c) const;

    // Layer properties as the level map set them.
    Dict& custom_properties() { return custom_properties_; }
    const Dict& custom_properties() const { return custom_properties_; }

    // Optional picture per id for drawing; ids without one draw as a flat diamond.
    void set_tile_picture(int id, std::string path);
    // Null when the id has no picture.
    const std::string* tile_picture(int id) const;
    // Tint of the whole layer on top of the node's modulate.
    Color layer_modulate;

    // Default look, back to front: each used cell as its id's picture standing on
    // the diamond's bottom corner, else as a diamond in a colour picked from its
    // id. Cells off the canvas's visible rectangle are skipped.
    void draw(Canvas& canvas) const override;

    void bind_properties(PropertyList& list) override;

private:
    static uint64_t key(Cell c) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
               static_cast<uint32_t>(c.y);
    }

    Vec2 cell_size_px_{170.0, 85.0};
    CellIds cells_;
    std::unordered_set<uint64_t> flipped_h_;
    void refresh_orders() const;

    // Used cells by y then x, and in drawing order (back to front: x + y, then x).
    // Cells added since the last read wait in added_ and are merged in at the
    // next read (a step reveals a few cells of a layer of thousands); an erase,
    // or more added cells than a merge is worth, rebuilds both at the next read.
    mutable std::vector<Cell> sorted_;
    mutable std::vector<Cell> draw_order_;
    mutable std::vector<Cell> added_;
    mutable bool orders_valid_ = true;
    Dict custom_properties_;
    std::map<int, std::string> pictures_;
};

}  // namespace engine
