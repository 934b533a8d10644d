/*
 * Carries out what the floor kinds share: placing or raising a piece, finding its picture, and
 * reaching the level, the player and PlayerShuju. start_rise turns an area piece's watching off
 * before it moves and on again once it stands. take_over_player and player_after_step work as a
 * pair: the first sets the stop flag and starts the floor's fixed-rate processing, the second is
 * asked from there until the player stands still.
 */
#include "game/level/Ground/ground_piece.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/shape.h"
#include "engine/render/canvas.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/position_tween.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Value;
using engine::Vec2;

// A piece a map placed by hand stands on the top corner of its cell, as built
// pieces do; a designer may drop it anywhere inside the diamond.
Vec2 snap_to_cell_corner(engine::Node2D& piece) {
    Guanqia_1* level = running_level(piece);
    if (!level || !level->tilemap) return piece.position;
    const Vec2 here = level->to_local(piece.global_position());
    // The cell is found in level coordinates and the corner set through global ones, so a parent
    // with its own offset does not shift the piece.
    piece.set_global_position(level->to_global(level->map_position(level->cell_of(here))));
    return piece.position;
}

std::shared_ptr<engine::Tween> start_rise(engine::Node2D& piece, int chushi, Vec2& end_position,
                                          bool end_given, Vec2 weiyi, RiseRange range,
                                          engine::Area2D* area, std::function<void()> in_place) {
    if (!end_given) end_position = snap_to_cell_corner(piece);
    // Each value other than 1 counts as placed at once.
    if (chushi != 1) {
        piece.position = end_position;
        if (area) area->set_monitoring(true);
        if (in_place) in_place();
        return nullptr;
    }
    // the player must not meet a piece that is still coming up
    if (area) area->set_monitoring(false);
    // With the default weiyi of (0, 80) the rise begins 80 pixels under the end position.
    piece.position = end_position + weiyi;
    // rise times change when pieces start watching: the rules stream keeps replays exact
    const double duration_s =
        piece.tree() ? piece.tree()->rng().range_real(range.min_s, range.max_s) : range.min_s;
    auto tween = engine::create_tween(piece);
    engine::tween_position(*tween, piece, end_position, duration_s).set_ease(engine::Ease::In);
    // area is the piece itself, so tying the connection to the piece's life covers that pointer as
    // well.
    tween->finished.connect(piece.life(), [area, in_place = std::move(in_place)] {
        if (area) area->set_monitoring(true);
        if (in_place) in_place();
    });
    return tween;
}

engine::CollisionShape2D* add_cell_shape(engine::Area2D& area) {
    // The corners reach 72 and 36 pixels from the centre, against 85 and 42.5 for the theme slab.
    auto* shape = area.add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -36}, {72, 0}, {0, 36}, {-72, 0}}});
    shape->position = {0, kPieceCentreY};
    return shape;
}

std::string picture_of_art_set(int meishu, const std::string& forest,
                               const std::string& tree_world) {
    if (meishu == 2) return tree_world;
    if (meishu != 1)
        engine::log_once(engine::LogLevel::Warning, "ground:meishu:" + std::to_string(meishu),
                         "level: property \"meishu\": art set " + std::to_string(meishu) +
                             " is neither 1 nor 2; floors use the forest's pictures");
    return forest;
}

bool picture_exists(const std::string& path) {
    if (path.empty()) return false;
    static std::unordered_map<std::string, bool> known;
    static uint64_t generation = 0;
    auto& store = engine::ImageStore::shared();
    // A new store generation drops the remembered answers, those for missing pictures included, so
    // each path is asked again.
    if (generation != store.generation()) {
        known.clear();
        generation = store.generation();
    }
    auto it = known.find(path);
    if (it == known.end()) it = known.emplace(path, store.exists(path)).first;
    return it->second;
}

void draw_piece_picture(engine::Canvas& canvas, const std::string& texture,
                        engine::art::Tile fallback, double time_s) {
    if (picture_exists(texture)) {
        const Vec2 size = canvas.image_size(texture);
        // Half the width to the left centres the picture on the origin; its top edge lies on it.
        canvas.draw_image(texture, {}, {{-size.x / 2, 0}, size});
        return;
    }
    engine::art::draw_tile(canvas, fallback, {0, kPieceCentreY}, time_s);
}

Guanqia_1* running_level(const engine::Node& from) {
    // the level that holds the piece, else the running one (the marker lives on
    // the minimap's canvas layer, the player's pieces anywhere)
    for (engine::Node* n = from.parent(); n; n = n->parent())
        if (auto* level = dynamic_cast<Guanqia_1*>(n)) return level;
    return from.tree() ? Guanqia_1::running(*from.tree()) : nullptr;
}

Player* running_player(const engine::Node& from) {
    Guanqia_1* level = running_level(from);
    return level ? level->player.get() : nullptr;
}

PlayerShuju* player_shuju(const engine::Node& from) {
    return from.tree() ? from.tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

bool take_over_player(engine::Node& floor, engine::Node2D* body) {
    auto* p = dynamic_cast<Player*>(body);
    PlayerShuju* ps = player_shuju(floor);
    // Both must exist before anything is written, so a missing PlayerShuju also gives false.
    if (!p || !ps) return false;
    ps->movie = true;
    p->isdaiji = true;
    floor.set_physics_process(true);
    return true;
}

Player* player_after_step(engine::Node& floor) {
    Player* p = running_player(floor);
    PlayerShuju* ps = player_shuju(floor);
    if (!p || !ps) {
        // Without a player or PlayerShuju there is nothing to wait for, so the polling ends. The
        // null returned for a player still moving leaves processing on, and the floor can ask
        // again on the next tick.
        floor.set_physics_process(false);
        return nullptr;
    }
    if (!ps->movie || p->ismoving) return nullptr;
    return p;
}

}  // namespace game
