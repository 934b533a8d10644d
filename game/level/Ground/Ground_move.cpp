/*
 * Carries the player across gaps on a stone that moves one cell at a time, and finds beforehand
 * the lanes that would lead nowhere. Stepping on only sets flags; process waits for that step to
 * end, takes a snapshot of the map's bounds and starts the first one_move. The end of a tween
 * calls _on_move_finished, which chains the next one_move while state is 1 and otherwise closes
 * the ride by recording the new place, releasing the player and aligning the marker. The lane
 * check and the ride share ride_end and fushi_stops_before, so a change to either affects both.
 */
#include "game/level/Ground/Ground_move.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/smallmap_fushi.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Cell;
using engine::Value;
using engine::Vec2;

namespace {

constexpr int kEmpty = -1;
// This code and the next mark a stone's own cell, so neither counts by itself as ground to board
// from.
constexpr int kFushiOrigin = 2;
constexpr int kFushiHidden = 13;

// The table follows direction codes 0 to 3, so 2 gives UP; other codes give "none" instead of
// reading past the table.
const char* direction_name(int d) {
    static const char* const names[] = {"LEFT", "RIGHT", "UP", "DOWN"};
    return d >= 0 && d <= 3 ? names[d] : "none";
}

// The rectangle of a layer's used cells; a ride never leaves it.
struct UsedArea {
    // Both corners belong to the area and mean nothing while empty is true. Gaps within the
    // rectangle count as inside.
    Cell lo, hi;
    bool empty = true;
    bool contains(Cell c) const {
        return !empty && c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y;
    }
};

// Grows the area passed in, so a second layer can extend the first. Cells (2, 3) and (5, 1) give
// lo (2, 1) and hi (5, 3).
UsedArea used_area(const engine::TileMap& map, UsedArea a = {}) {
    for (const Cell& c : map.get_used_cells()) {
        if (a.empty) {
            // The first cell sets both corners; otherwise the default corners would be drawn into
            // the rectangle.
            a.lo = a.hi = c;
            a.empty = false;
        }
        a.lo = {std::min(a.lo.x, c.x), std::min(a.lo.y, c.y)};
        a.hi = {std::max(a.hi.x, c.x), std::max(a.hi.y, c.y)};
    }
    return a;
}

// The cell a ride from `from` in d stops on (the last before floor), or none when
// the used area ends first; *edge is then the last cell inside it.
std::optional<Cell> ride_end(const UsedArea& area, Cell from, int d,
                             const std::function<bool(Cell)>& is_floor, Cell* edge) {
    // The bounds are tested before the floor, so floor outside the area does not end a ride. With
    // a step of (1, 0), a start at (2, 0) and floor at (5, 0), c advances to (4, 0) and is
    // returned; floor right ahead returns the start itself. The loop ends because each pass nears
    // a finite edge, which needs a step that is not zero.
    Cell c = from;
    while (true) {
        const Cell ahead = c + map_step(d);
        if (!area.contains(ahead)) break;
        if (is_floor(ahead)) return c;
        c = ahead;
    }
    if (edge) *edge = c;
    return std::nullopt;
}

std::string lane_message(const std::string& label, Cell origin, Cell at, int d, Cell edge) {
    std::string where = "floating stone at cell " + cell_text(origin);
    if (at != origin) where += ", standing at " + cell_text(at) + " after a ride,";
    return "level: " + label + ": " + where + " ridden " + direction_name(d) + " (boarded from " +
           cell_text(at - map_step(d)) +
           ") meets no floor (main code 3 or 11) before the edge of the map at " + cell_text(edge) +
           "; the stone will not carry the player that way";
}

}  // namespace

bool fushi_stops_before(int main_code) {
    // Wider than the set-down test in one_move, which accepts 3 and 11 alone. 13 is left out
    // because it marks a hidden stone: 12 and 14 stop a ride, 13 does not.
    return main_code == 3 || main_code == 11 || main_code == 12 ||
           (main_code >= 14 && main_code <= 19);
}

// Searches outward from each stone's origin: where one ride ends, the next may begin, in any
// direction the player can board from. The special and plate layers may be null, and the layers
// are only read.
std::vector<std::string> check_fushi_lanes(const engine::TileMap& tilemap,
                                           const engine::TileMap* tilemap_teshu,
                                           const engine::TileMap* tilemap_caita,
                                           const std::string& label) {
    // plates lay floor where the main layer has none yet
    const UsedArea area =
        tilemap_caita ? used_area(*tilemap_caita, used_area(tilemap)) : used_area(tilemap);
    // The null test must come first, as a level may have no plate layer.
    auto plate = [&](Cell c) { return tilemap_caita && tilemap_caita->get_cell(c) != kEmpty; };
    auto is_floor = [&](Cell c) { return fushi_stops_before(tilemap.get_cell(c)) || plate(c); };
    // where a player may stand to bump the stone: any floor, a colour floor (a
    // switch may raise it) or a plate's floor
    auto boardable = [&](Cell c) {
        const int m = tilemap.get_cell(c);
        if (m != kEmpty && m != kFushiOrigin && m != kFushiHidden) return true;
        return (tilemap_teshu && tilemap_teshu->get_cell(c) != kEmpty) || plate(c);
    };

    std::vector<std::string> out;
    // Stones still hidden and stones already in place are both checked, the hidden ones first,
    // which also sets the order of the messages.
    std::vector<Cell> origins = tilemap.get_used_cells_by_id(kFushiHidden);
    for (const Cell& c : tilemap.get_used_cells_by_id(kFushiOrigin)) origins.push_back(c);
    for (const Cell& origin : origins) {
        // every place this stone can be left at, and every way it can be ridden from there
        std::set<Cell> seen{origin};
        // Cells still to be tried. A cell enters only when seen has not held it, so each resting
        // place is expanded once and the search ends even where lanes form a loop.
        std::vector<Cell> todo{origin};
        while (!todo.empty()) {
            const Cell at = todo.back();
            todo.pop_back();
            for (int d = Player::LEFT; d <= Player::DOWN; ++d) {
                // The ride goes the way the player faces, so boarding happens from the cell
                // behind. A stone at (4, 2) with a step of (1, 0) needs standing room at (3, 2).
                if (!boardable(at - map_step(d))) continue;
                Cell edge = at;
                const std::optional<Cell> rest = ride_end(area, at, d, is_floor, &edge);
                if (!rest) {
                    out.push_back(lane_message(label, origin, at, d, edge));
                } else if (seen.insert(*rest).second) {
                    // With floor right ahead the stone rests where it is, which seen already
                    // holds, so nothing is added.
                    todo.push_back(*rest);
                }
            }
        }
    }
    return out;
}

// A level without a main layer gives an empty list, the same answer as a level whose lanes are all
// good.
std::vector<std::string> check_fushi_lanes(const Guanqia_1& level) {
    if (!level.tilemap) return {};
    return check_fushi_lanes(*level.tilemap, level.tilemap_teshu, level.tilemap_caita,
                             "Guanqia_" + std::to_string(level.id));
}

// ---- the stone ---------------------------------------------------------------------

Ground_move::Ground_move() : GroundPiece<engine::Area2D>("Ground_move") {
    weiyi = {0.0, 85.0};  // twice tile_high below
    // bumped to board it; it sees the player's body step on
    collision_layer = player_layers::bumped;
    collision_mask = player_layers::body;
    add_cell_shape(*this);
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

void Ground_move::ready() {
    set_process(true);
    // Recording and the marker both read the stone's position, so they wait for the rise to bring
    // it to its final place.
    rise(rise_range, [this] { _on_rise_finished(); });
}

void Ground_move::_on_rise_finished() {
    record_position();
    place_marker();
}

Vec2 Ground_move::level_position() const {
    const Guanqia_1* level = running_level(*this);
    return level ? level->to_local(global_position()) : position;
}

Cell Ground_move::cell() const {
    const Guanqia_1* level = running_level(*this);
    // The piece's origin is not the centre of its cell, so the point is moved there before it is
    // mapped to a cell.
    const Vec2 centre = level_position() + Vec2{0, kPieceCentreY};
    return level ? level->cell_of(centre) : engine::TileMap().world_to_map(centre);
}

void Ground_move::record_position() {
    Guanqia_1* level = running_level(*this);
    if (!level) return;
    engine::Dict& stones = level->fushi_dictionary;
    // Runs only until the stone has a key; later calls overwrite the same entry, so a ride updates
    // the record instead of adding one. With fushi_0 and fushi_1 taken, the key becomes fushi_2.
    for (int n = 0; key_.empty(); ++n) {
        const std::string k = "fushi_" + std::to_string(n);
        if (!stones.contains(Value(k))) key_ = k;
    }
    stones.set(Value(key_), Value(position));
}

void Ground_move::place_marker() {
    Guanqia_1* level = running_level(*this);
    if (!level || !level->minimap_jiguan || !tree()) return;
    auto marker = tree()->registry().instance(marker_scene);  // a missing scene is logged there
    auto* m = dynamic_cast<engine::Node2D*>(marker.get());
    if (!m) return;
    // find_marker looks for exactly this value, so both must use level_position().
    m->position = level_position();
    marker_ = engine::NodeRef<engine::Node2D>(m);
    level->minimap_jiguan->add_child(std::move(marker));
}

// Matches by exact equality, which works because a finished ride writes level_position() into the
// marker. Without a match the earlier reference is kept.
void Ground_move::find_marker() {
    if (!tree()) return;
    const Vec2 here = level_position();
    for (engine::Node* n : tree()->get_nodes_in_group(smallmap_fushi::group)) {
        auto* m = dynamic_cast<engine::Node2D*>(n);
        if (m && m->position == here) {
            marker_ = engine::NodeRef<engine::Node2D>(m);
            return;
        }
    }
}

void Ground_move::_on_body_entered(engine::Node2D* body) {
    auto* p = dynamic_cast<Player*>(body);
    PlayerShuju* ps = player_shuju(*this);
    if (!p || !ps) return;
    ps->movie = true;
    move = true;
    // Taken at entry, so the ride goes on in the direction of the boarding step.
    fangxiang = p->fangxiang;
}

void Ground_move::process(double /*delta_s*/) {
    Player* p = running_player(*this);
    if (!p) return;
    if (state == 0) {
        // the boarding step has ended and locked the player
        if (move && p->state == Player::MOVIE && !p->ismoving) {
            find_marker();
            // Cleared for each ride: a lane that fails on the first cell then ends in place, and a
            // later ride may turn back again.
            moved_ = false;
            turned_ = false;
            if (const Guanqia_1* level = running_level(*this); level && level->tilemap) {
                const UsedArea area = used_area(*level->tilemap);
                used_lo_ = area.lo;
                used_hi_ = area.hi;
                used_empty_ = area.empty;
            }
            // Must follow the snapshot above, since one_move tests the lane against it. With floor
            // right ahead this sets the player down at once, without any carrying.
            one_move(fangxiang);
        }
    } else if (state == 1) {
        hold_player();
    }
}

void Ground_move::hold_player() {
    Player* p = running_player(*this);
    const PlayerShuju* ps = player_shuju(*this);
    if (p) p->set_global_position(global_position() + Vec2{0, ps ? ps->tile_high : kPieceCentreY});
    if (engine::Node2D* m = marker_.get()) m->position = level_position();
}

// Makes one of three moves: set the player down on floor ahead, carry on by one cell, or, with no
// floor left in the lane, turn back or stop. Does nothing without a running level, its main layer
// or the player.
void Ground_move::one_move(int d) {
    Guanqia_1* level = running_level(*this);
    Player* p = running_player(*this);
    PlayerShuju* ps = player_shuju(*this);
    if (!level || !level->tilemap || !p || !ps) return;
    const Cell c = cell();
    const Cell ahead = c + map_step(d);
    const int code = level->tilemap->get_cell(ahead);
    if (code == 3 || code == 11) {
        // set down: the player crosses onto the floor; not a step of its own
        state = 0;
        // state must leave 1 before the tween starts, or hold_player would pull the player back
        // onto the stone each frame; it also tells _on_move_finished that this was a set-down.
        // Clearing move keeps process from starting another ride.
        move = false;
        ps->movie = false;
        // The target below is relative to the player's position, so the player is first put
        // exactly on the stone's centre.
        p->set_global_position(global_position() + Vec2{0, ps->tile_high});
        p->ismoving = true;  // floors at the landing cell wait for it
        move_tween_ = engine::create_tween(this);
        move_tween_->tween_property(p, "position", Value(p->position + pixel_step(d)), p->speed)
            .set_trans(engine::Trans::Linear)
            .set_ease(engine::Ease::InOut);
        move_tween_->finished.connect(life(), [this] { _on_move_finished(); });
    } else {
        // The bounds are those from the ride's start, but the cells are read live, so floor that
        // vanishes is noticed at the next cell.
        UsedArea area;
        area.lo = used_lo_;
        area.hi = used_hi_;
        area.empty = used_empty_;
        auto is_floor = [level](Cell x) { return fushi_stops_before(level->tilemap->get_cell(x)); };
        Cell edge = c;
        if (!ride_end(area, c, d, is_floor, &edge)) {
            const std::string where = cell_text(c);
            engine::log_once(
                engine::LogLevel::Error, "ground:fushi:" + where + direction_name(d),
                "level: Guanqia_" + std::to_string(level->id) + ": floating stone at cell " +
                    where + ": no floor ahead " + std::string(direction_name(d)) +
                    " before the edge of the map at " + cell_text(edge) +
                    (moved_ && !turned_ ? "; it turns back" : "; it stays where it is"));
            if (moved_ && !turned_) {
                // the floor ahead went away mid-ride (a timed plate): back the way it came
                turned_ = true;
                // turned_ is set before the call below, so the recursion goes one level deep at
                // most: if the way back has no floor either, the inner call ends the ride in
                // place.
                fangxiang = opposite_direction(d);
                one_move(fangxiang);
            } else {
                end_ride_in_place();
            }
            // Skips the reveal below; a move back has already done its own.
            return;
        }
        state = 1;
        moved_ = true;
        // the player rides along in the same update, never a frame behind
        const Vec2 from = position, to = position + pixel_step(d);
        move_tween_ = engine::create_tween(this);
        move_tween_
            ->tween_method(
                [this, from, to](double t) {
                    // Computed from the fixed start rather than added up, so t = 1 lands on the
                    // target without accumulated steps.
                    position = from + (to - from) * t;
                    hold_player();
                },
                0.0, 1.0, p->speed)
            .set_trans(engine::Trans::Linear)
            .set_ease(engine::Ease::InOut);
        move_tween_->finished.connect(life(), [this] { _on_move_finished(); });
    }
    // c is the cell before the move, so the window starts behind the stone's new place.
    reveal_around(c, d);
}

void Ground_move::reveal_around(Cell c, int d) {
    Guanqia_1* level = running_level(*this);
    if (!level || !level->tilemap) return;
    // The sign comes from the sight vector's y for all four directions, LEFT and RIGHT included.
    const int s = sight_vector(d).y < 0 ? -1 : 1;
    const bool along_y = d == Player::UP || d == Player::DOWN;
    // the special layer is left to the player's own sight
    for (int j = 0; j <= 3; ++j)
        for (int k = 0; k <= 2; ++k) {
            // Covers four cells along the ride, starting at c, and three across. From (5, 5) along
            // y with s = -1 that is x 4 to 6 and y 5 down to 2.
            const Cell x =
                along_y ? Cell{c.x - 1 + k, c.y + s * j} : Cell{c.x + s * j, c.y - 1 + k};
            level->create_dikuai(*level->tilemap, x);
            if (level->tile_jiguan) level->create_jiguan(*level->tile_jiguan, x);
        }
}

void Ground_move::_on_move_finished() {
    move_tween_.reset();
    // Uses the member rather than the direction of the finished move, so a ride that turned back
    // keeps going back.
    if (state == 1) {
        one_move(fangxiang);
        return;
    }
    if (Player* p = running_player(*this)) {
        p->ismoving = false;
        // the landing is floor: a fall from here must not send the player back
        // across the lane, where the stone no longer waits
        p->stood_safely();
    }
    record_position();
    give_player_back();
    if (engine::Node2D* m = marker_.get()) m->position = level_position();
}

// Closes a ride without a set-down. ismoving is left alone because only the set-down raises it.
void Ground_move::end_ride_in_place() {
    state = 0;
    move = false;
    if (PlayerShuju* ps = player_shuju(*this)) ps->movie = false;
    record_position();
    give_player_back();
    if (engine::Node2D* m = marker_.get()) m->position = level_position();
}

void Ground_move::give_player_back() {
    Player* p = running_player(*this);
    const PlayerShuju* ps = player_shuju(*this);
    if (!p || !ps) return;
    // With a count of 1 the player idles and waits for the hit to be settled; with 0 control
    // returns at once.
    if (ps->shouji_cishu() > 0) {
        p->daiji_animation(fangxiang);
        p->wait_for_answers();  // a hit is pending
    } else {
        p->let_go();
    }
}

void Ground_move::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    // The setter refuses every value, so type can be read by name but not changed.
    list.add(
        "type", [] { return Value(type); }, [](const Value&) { return false; });
    list.add("state", &state);
    list.add("fangxiang", &fangxiang);
    list.add("move", &move);
}

void Ground_move::draw(engine::Canvas& canvas) const {
    draw_piece_picture(canvas, {}, engine::art::Tile::Stone, tree() ? tree()->game_time_s() : 0.0);
}

}  // namespace game
