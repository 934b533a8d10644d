/*
 * Holds a region's hidden codes and sweep settings, and launches the sweep. On entering the tree
 * it joins its groups, copies the codes out of the named map layers and replaces bad settings.
 * Setting `start` to true then copies the settings into a new sweep point and adds it as a child,
 * and from there the point runs by itself. The point finds this layer again by `id`, not through
 * its parent.
 */
#include "game/level/Tile_Shiye.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/Shiye_script.h"

namespace game {

namespace {

// The level's tile layer `name` (direct children of the level root).
engine::TileMap* level_layer(engine::Node* level, const std::string& name) {
    if (!level || name.empty()) return nullptr;
    // The first child with the name decides: if it is not a tile layer the result is null, even if
    // a later child of that name is one.
    for (engine::Node* c : level->children())
        if (c->name() == name) return dynamic_cast<engine::TileMap*>(c);
    return nullptr;
}

engine::Node* level_root(engine::Node* from) {
    for (engine::Node* n = from; n; n = n->parent())
        if (dynamic_cast<Guanqia_1*>(n)) return n;
    return nullptr;
}

}  // namespace

Tile_Shiye::Tile_Shiye() {
    set_name("Tile_Shiye");
    set_visible(false);  // codes, not pictures
    tile_jiguan = add_new_child<engine::TileMap>("tile_jiguan");
}

void Tile_Shiye::bind_properties(engine::PropertyList& list) {
    TileMap::bind_properties(list);
    list.add("id", &id);
    // The accessors outlive this helper, so they capture the pointer to the member by value.
    auto cell_prop = [&](const char* name, engine::Cell* c) {
        list.add(
            name,
            [c] {
                return engine::Value(engine::Vec2{double(c->x), double(c->y)});
            },
            [c](const engine::Value& v) {
                engine::Vec2 p;
                // A value that cannot be read leaves the cell unchanged. Others are rounded, not
                // cut: 2.6 becomes 3.
                if (!value_to_vec2(v, &p)) return false;
                *c = {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
                return true;
            });
    };
    auto vec_prop = [&](const char* name, engine::Vec2* out) {
        list.add(
            name, [out] { return engine::Value(*out); },
            [out](const engine::Value& v) { return value_to_vec2(v, out); });
    };
    cell_prop("chushi", &chushi);
    cell_prop("end", &end);
    vec_prop("shiye", &shiye);
    list.add("fangxiang", &fangxiang);
    list.add("time", &time);
    list.add("story_id", &story_id);
    list.add("camera_end_story", &camera_end_story);
    vec_prop("camera_end_position", &camera_end_position);
    list.add("camera_end_move_speed", &camera_end_move_speed);
    list.add("tiles", &tiles);
    list.add("tiles_jiguan", &tiles_jiguan);
    // Works as a trigger rather than a stored flag: it reads false even during a sweep, and
    // writing false does nothing.
    list.add(
        "start", [this] { return engine::Value(start()); },
        [this](const engine::Value& v) {
            set_start(v.as_bool());
            return true;
        });
}

void Tile_Shiye::enter_tree() {
    add_to_group(group);
    tile_jiguan->add_to_group(group_jiguan);
    take_tiles();
    check_settings();
}

void Tile_Shiye::take_tiles() {
    if (taken_) return;
    // Set before the copy, so entering the tree again neither copies twice nor retries a layer
    // that was missing.
    taken_ = true;
    engine::Node* level = level_root(this);
    const std::string who = "Tile_Shiye \"" + name() + "\"";
    auto take = [&](const std::string& layer_name, const char* field, engine::TileMap& into) {
        // An empty name means the region has no such layer and is not reported.
        if (layer_name.empty()) return;
        engine::TileMap* from = level_layer(level, layer_name);
        if (!from) {
            engine::log_once(engine::LogLevel::Error, "shiye:tiles:" + name() + field,
                             "level: " + (level ? level->name() : std::string("?")) + ": " + who +
                                 ": property \"" + field + "\": no tile layer \"" + layer_name +
                                 "\"; the sweep builds nothing from it");
            return;
        }
        // Cells keep their coordinates, so a code at (4, 7) in the map layer lands at (4, 7) here.
        // Only used cells are copied; the source layer keeps its cells and is just hidden.
        for (const engine::Cell& c : from->get_used_cells()) into.set_cell(c, from->get_cell(c));
        from->set_visible(false);
    };
    take(tiles, "tiles", *this);
    take(tiles_jiguan, "tiles_jiguan", *tile_jiguan);
}

void Tile_Shiye::check_settings() {
    const std::string where = "level: Tile_Shiye \"" + name() + "\": ";
    auto bad = [&](const char* field, const std::string& what) {
        engine::log_once(engine::LogLevel::Warning, "shiye:setting:" + name() + field,
                         where + "property \"" + field + "\": " + what);
    };
    // For a known facing the polygon has four corners whatever the band holds, so empty means a
    // bad facing and nothing else.
    if (shiye_detector_polygon(fangxiang, shiye).empty()) {
        bad("fangxiang", "\"" + fangxiang + "\" is not UP, DOWN, LEFT or RIGHT; \"UP\" is used");
        fangxiang = "UP";
    }
    // reveal_band() casts both to int and counts cells with them, so a value like 1.5 would lose
    // its fraction there. b may be negative: (0, -2) passes.
    if (shiye.x < 0 || shiye.y == 0 || std::floor(shiye.x) != shiye.x ||
        std::floor(shiye.y) != shiye.y) {
        bad("shiye", "the band needs whole a >= 0 and b != 0; (1, 3) is used");
        shiye = {1, 3};
    }
    // Written as a negated test so that NaN, which fails every comparison, is caught as well.
    if (!(time >= 0)) {
        bad("time", "a flight needs a time of 0 s or more; 1 s is used");
        time = 1.0;
    }
    if (!(camera_end_move_speed >= 0)) {
        bad("camera_end_move_speed", "needs 0 s or more; 0.8 s is used");
        camera_end_move_speed = 0.8;
    }
}

void Tile_Shiye::set_start(bool on) {
    // Outside the tree there are no groups to search, so the request is dropped, not kept for
    // later.
    if (!on || !is_inside_tree()) return;
    auto point = std::make_unique<Shiye_script>();
    point->shiye = shiye;
    point->fangxiang = fangxiang;
    point->id = id;
    point->time = time;
    point->story_id = story_id;
    point->camera_end_story = camera_end_story;
    point->camera_end_position = camera_end_position;
    point->camera_end_move_speed = camera_end_move_speed;
    // These are pixels in this layer's own space, which is right because the point becomes its
    // child; run() turns them into global ones for the camera.
    point->start_position = map_to_world(chushi);
    point->end_position = map_to_world(end);
    const std::string who = "Tile_Shiye \"" + name() + "\"";
    // Without a matching zone the sweep still runs, with the point's default layer and a mask of
    // 0.
    if (auto* zone = dynamic_cast<engine::Area2D*>(
            find_shiye_member(*tree(), Shiye_Jiance::group, id, who))) {
        point->jiance_layer = zone->collision_layer;
        point->jiance_mask = zone->collision_mask;
    }
    // Last, because ready() starts the sweep and the settings must be in place by then.
    add_child(std::move(point));
}

}  // namespace game
