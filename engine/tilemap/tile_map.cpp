#include "engine/tilemap/tile_map.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/render/canvas.h"

namespace engine {

namespace {

// floor(n / d) for d > 0, corrected so that values exactly on a cell border
// land on the same side however the division rounds.
double floor_div(double n, double d) {
    double q = std::floor(n / d);
    if (q * d > n) {
        q -= 1.0;
    } else if ((q + 1.0) * d <= n) {
        q += 1.0;
    }
    return q;
}

int to_cell_coord(double q) {
    if (std::isnan(q)) return 0;
    return static_cast<int>(
        std::clamp(q, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Distinct, stable colours for neighbouring ids: hues a golden angle apart.
Color id_colour(int id) {
    const double h = std::fmod(static_cast<double>(id) * 0.618033988749895, 1.0) * 6.0;
    const double s = 0.55, v = 0.85;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const auto p = static_cast<float>(v * (1 - s)), q = static_cast<float>(v * (1 - s * f)),
               t = static_cast<float>(v * (1 - s * (1 - f))), w = static_cast<float>(v);
    switch (i) {
        case 0:
            return {w, t, p, 1};
        case 1:
            return {q, w, p, 1};
        case 2:
            return {p, w, t, 1};
        case 3:
            return {p, q, w, 1};
        case 4:
            return {t, p, w, 1};
        default:
            return {w, p, q, 1};
    }
}

}  // namespace

TileMap::TileMap(std::string name) : Node2D(std::move(name)) {}

void TileMap::set_cell(Cell c, int id) {
    set_cell(c, id, false);
}

// ---- CellIds -------------------------------------------------------------------

std::size_t CellIds::home(uint64_t key) const {
    // splitmix64's finaliser: neighbouring cells land far apart.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebULL;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & (slots_.size() - 1);
}

const int* CellIds::find(uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.full) return nullptr;
        if (s.key == key) return &s.id;
    }
}

std::pair<int*, bool> CellIds::try_emplace(uint64_t key, int id) {
    // Kept at most three quarters full, so a probe always ends on an empty slot.
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.full && s.key == key) return {&s.id, false};
        if (!s.full) {
            s = Slot{key, id, true};
            ++size_;
            return {&s.id, true};
        }
    }
}

bool CellIds::erase(uint64_t key) {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key);
    for (;; i = (i + 1) & mask) {
        if (!slots_[i].full) return false;
        if (slots_[i].key == key) break;
    }
    // Later slots of the run move back into the hole when their home allows,
    // so a probe never stops early at it (no markers left behind).
    for (std::size_t j = i;;) {
        slots_[i].full = false;
        for (;;) {
            j = (j + 1) & mask;
            if (!slots_[j].full) {
                --size_;
                return true;
            }
            const std::size_t h = home(slots_[j].key);
            const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (!stays) break;
        }
        slots_[i] = slots_[j];
        i = j;
    }
}

void CellIds::clear() {
    slots_.clear();
    size_ = 0;
}

void CellIds::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    size_ = 0;
    for (const Slot& s : old)
        if (s.full) try_emplace(s.key, s.id);
}

void TileMap::set_cell(Cell c, int id, bool flip_h) {
    if (flip_h && id >= 0)
        flipped_h_.insert(key(c));
    else
        flipped_h_.erase(key(c));
    if (id < 0) {
        if (cells_.erase(key(c))) {
            orders_valid_ = false;
            added_.clear();
        }
        return;
    }
    auto [slot, inserted] = cells_.try_emplace(key(c), id);
    if (!inserted) {
        *slot = id;  // same cell set: the orders still hold
        return;
    }
    if (!orders_valid_) return;  // rebuilt whole at the next read
    if (added_.size() < sorted_.size() / 8 + 32) {
        added_.push_back(c);
    } else {
        orders_valid_ = false;
        added_.clear();
    }
}

int TileMap::get_cell(Cell c) const {
    const int* id = cells_.find(key(c));
    return id ? *id : empty;
}

namespace {

// Both are total orders on distinct cells, so a merge gives what a sort would.
bool by_rows(Cell a, Cell b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}
bool by_diagonals(Cell a, Cell b) {
    const int64_t da = int64_t{a.x} + a.y, db = int64_t{b.x} + b.y;
    return da != db ? da < db : a.x < b.x;
}

void merge_in(std::vector<Cell>& into, std::vector<Cell>& added, bool (*less)(Cell, Cell)) {
    std::sort(added.begin(), added.end(), less);
    if (added.size() <= 16) {
        // A few cells: each slid into place, with no scratch buffer of the whole list.
        for (Cell c : added) into.insert(std::upper_bound(into.begin(), into.end(), c, less), c);
        return;
    }
    const auto mid = static_cast<std::ptrdiff_t>(into.size());
    into.insert(into.end(), added.begin(), added.end());
    std::inplace_merge(into.begin(), into.begin() + mid, into.end(), less);
}

}  // namespace

void TileMap::refresh_orders() const {
    if (orders_valid_) {
        if (added_.empty()) return;
        merge_in(sorted_, added_, by_rows);
        merge_in(draw_order_, added_, by_diagonals);
        added_.clear();
        return;
    }
    sorted_.clear();
    sorted_.reserve(cells_.size());
    cells_.for_each_key([this](uint64_t k) {
        sorted_.push_back(Cell{static_cast<int>(static_cast<uint32_t>(k >> 32)),
                               static_cast<int>(static_cast<uint32_t>(k))});
    });
    std::sort(sorted_.begin(), sorted_.end(), by_rows);
    draw_order_ = sorted_;
    std::sort(draw_order_.begin(), draw_order_.end(), by_diagonals);
    orders_valid_ = true;
}

bool TileMap::is_cell_flipped_h(Cell c) const {
    return flipped_h_.count(key(c)) > 0;
}

std::vector<Cell> TileMap::get_used_cells() const {
    refresh_orders();
    return sorted_;
}

const std::vector<Cell>& TileMap::used_cells() const {
    refresh_orders();
    return sorted_;
}

std::vector<Cell> TileMap::get_used_cells_by_id(int id) const {
    refresh_orders();
    std::vector<Cell> out;
    for (Cell c : sorted_)
        if (get_cell(c) == id) out.push_back(c);
    return out;
}

void TileMap::clear() {
    cells_.clear();
    flipped_h_.clear();
    sorted_.clear();
    draw_order_.clear();
    added_.clear();
    orders_valid_ = true;
}

Vec2 TileMap::map_to_world(Cell c) const {
    const double hw = cell_size_px_.x / 2, hh = cell_size_px_.y / 2;
    // int64 so that x - y cannot overflow at the ends of the int range
    return {hw * static_cast<double>(int64_t{c.x} - c.y),
            hh * static_cast<double>(int64_t{c.x} + c.y)};
}

Cell TileMap::world_to_map(Vec2 p) const {
    // In units of half cells, a = x - y and b = x + y (fractions inside a cell),
    // so x = (a + b) / 2 and y = (b - a) / 2. Kept as one division each so that
    // half-pixel positions on borders are exact.
    const double hw = cell_size_px_.x / 2, hh = cell_size_px_.y / 2;
    const double d = 2 * hw * hh;
    const double nx = p.y * hw + p.x * hh;
    const double ny = p.y * hw - p.x * hh;
    return {to_cell_coord(floor_div(nx, d)), to_cell_coord(floor_div(ny, d))};
}

Vec2 TileMap::cell_centre(Cell c) const {
    return map_to_world(c) + Vec2{0, cell_size_px_.y / 2};
}

void TileMap::set_tile_picture(int id, std::string path) {
    if (path.empty()) {
        pictures_.erase(id);
    } else {
        pictures_[id] = std::move(path);
    }
}

const std::string* TileMap::tile_picture(int id) const {
    auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second;
}

void TileMap::draw(Canvas& canvas) const {
    refresh_orders();
    const double hw = cell_size_px_.x / 2, hh = cell_size_px_.y / 2;
    // Levels are far larger than the screen: skip cells whose drawing is off it.
    const Rect2 view = canvas.visible_rect();
    std::map<int, Vec2> picture_sizes;  // one size lookup per id and frame
    std::vector<Vec2> diamond(4);
    for (Cell c : draw_order_) {
        const int id = get_cell(c);
        const Vec2 top = map_to_world(c);
        if (const std::string* picture = tile_picture(id)) {
            auto [it, inserted] = picture_sizes.try_emplace(id);
            if (inserted) it->second = canvas.image_size(*picture);
            const Vec2 size = it->second;
            // Pictures stand on the diamond's bottom corner, centred across it.
            const Vec2 bottom = top + Vec2{0, 2 * hh};
            const Rect2 dst{bottom.x - size.x / 2, bottom.y - size.y, size.x, size.y};
            if (view.intersects(dst))
                canvas.draw_image(*picture, Rect2{}, dst, layer_modulate, is_cell_flipped_h(c));
            continue;
        }
        if (!view.intersects(Rect2{top.x - hw, top.y, 2 * hw, 2 * hh})) continue;
        diamond[0] = top;
        diamond[1] = top + Vec2{hw, hh};
        diamond[2] = top + Vec2{0, 2 * hh};
        diamond[3] = top + Vec2{-hw, hh};
        canvas.draw_polygon(diamond, id_colour(id) * layer_modulate);
    }
}

void TileMap::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("cell_size", &cell_size_px_);
    list.add("layer_modulate", &layer_modulate);
}

}  // namespace engine
