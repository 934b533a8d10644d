/*
 * Turns a step onto marked cells into a pending sweep number on the player, and holds the helpers
 * the sweep code shares. A zone builds its diamond-shaped area from `size`; when the player's body
 * enters, it looks up the region layer of its number and writes that number to the player only if
 * one is found. The same lookup later ties the sweep point, its region layer and its zone
 * together. The detector's corners, the reading of map vectors and the registration of the kinds
 * are here too.
 */
#include "game/level/Shiye_Jiance.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/text_form.h"
#include "engine/physics/collision_object.h"
#include "engine/tiled/tiled_loader.h"
#include "game/level/Player.h"
#include "game/level/Shiye_script.h"
#include "game/level/Tile_Shiye.h"

namespace game {

namespace {

using engine::Vec2;

// Corners of `size` cells from the zone's own cell, about its cell centre; a
// pixel inside each edge so a neighbour's centre never touches it.
std::vector<Vec2> zone_polygon(engine::Cell size) {
    // One cell along x moves (85, 42.5) pixels and one along y (-85, 42.5). Size (1, 1) gives (0,
    // -41.5), (83, 0), (0, 41.5) and (-83, 0) after the inset.
    const double w = 85.0, h = 42.5;
    auto corner = [&](double x, double y) { return Vec2{w * (x - y), h * (x + y) - h}; };
    const double sx = std::max(1, size.x), sy = std::max(1, size.y);
    return {corner(0, 0) + Vec2{0, 1}, corner(sx, 0) + Vec2{-2, 0}, corner(sx, sy) + Vec2{0, -1},
            corner(0, sy) + Vec2{2, 0}};
}

}  // namespace

Shiye_Jiance::Shiye_Jiance() : Area2D("Shiye_Jiance") {
    collision_layer = player_layers::jiance_jiguan | player_layers::jiance_xiushiwu;
    collision_mask = player_layers::body;
    set_monitorable(false);
    // Built here with the default size of one cell; ready() builds it again from the `size` the
    // properties have set by then.
    shape = add_new_child<engine::CollisionShape2D>("CollisionShape2D",
                                                    engine::ConvexPolygonShape{zone_polygon(size)});
}

void Shiye_Jiance::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("id", &id);
    list.add(
        "size",
        [this] {
            return engine::Value(Vec2{double(size.x), double(size.y)});
        },
        [this](const engine::Value& v) {
            Vec2 s;
            // A refused value leaves `size` as it was. Fractions are cut off, so (2.7, 1) covers 2
            // by 1 cells.
            if (!value_to_vec2(v, &s) || s.x < 1 || s.y < 1) return false;
            size = {static_cast<int>(s.x), static_cast<int>(s.y)};
            return true;
        });
}

void Shiye_Jiance::ready() {
    add_to_group(group);
    shape->set_shape(engine::ConvexPolygonShape{zone_polygon(size)});
    body_entered.connect(life(),
                         [this](engine::Node2D* body) { _on_Shiye_Jiance_body_entered(body); });
}

void Shiye_Jiance::_on_Shiye_Jiance_body_entered(engine::Node2D* body) {
    auto* p = dynamic_cast<Player*>(body);
    if (!p) return;
    // The player locks itself for the sweep when its step ends: without a region
    // of this zone's number nothing would ever give control back.
    if (!find_shiye_member(*tree(), Tile_Shiye::group, id, "Shiye_Jiance \"" + name() + "\""))
        return;
    p->shiye_id = id;
}

engine::Node* find_shiye_member(engine::SceneTree& tree, const std::string& group, int id,
                                const std::string& who) {
    const std::vector<engine::Node*> members = tree.get_nodes_in_group(group);
    // The first match wins if two members carry the same number.
    for (engine::Node* n : members) {
        auto v = n->get_property("id");
        if (v && v->as_int() == id) return n;
    }
    // Only an unnumbered member may be taken by its place.
    if (id >= 1 && static_cast<std::size_t>(id) <= members.size()) {
        // Zone 2 takes members[1], but only when that member has no id or an id of 0. If it
        // carries 5, the search fails rather than pair the wrong two.
        engine::Node* n = members[static_cast<std::size_t>(id) - 1];
        auto v = n->get_property("id");
        if (!v || v->as_int() == 0) return n;
    }
    // The key holds group and number, so reveal_band() can ask every frame and still log once; the
    // `who` shown is that of the first caller to miss.
    engine::log_once(engine::LogLevel::Warning, "shiye:member:" + group + std::to_string(id),
                     "level: " + who + ": no member of group \"" + group + "\" for zone " +
                         std::to_string(id) + " (" + std::to_string(members.size()) +
                         " members); that part of the sweep is left out");
    return nullptr;
}

// On false `*out` is untouched, so a caller can pass a live field and keep its old value.
bool value_to_vec2(const engine::Value& v, Vec2* out) {
    if (v.is_vec2()) {
        *out = v.as_vec2();
        return true;
    }
    if (v.is_string()) {
        // The parsed value goes through the same tests again; text that does not parse gives
        // false.
        auto parsed = engine::parse_text(v.as_string());
        return parsed && value_to_vec2(*parsed, out);
    }
    if (v.is_array() && v.array().size() == 2 && v.array()[0].is_number() &&
        v.array()[1].is_number()) {
        *out = {v.array()[0].as_real(), v.array()[1].as_real()};
        return true;
    }
    if (v.is_dict()) {
        const engine::Value* x = v.dict().find(engine::Value("x"));
        const engine::Value* y = v.dict().find(engine::Value("y"));
        if (x && y && x->is_number() && y->is_number()) {
            *out = {x->as_real(), y->as_real()};
            return true;
        }
    }
    return false;
}

std::vector<Vec2> shiye_detector_polygon(const std::string& fangxiang, Vec2 shiye) {
    const double w = 85.0, h = 42.5, a = shiye.x, b = shiye.y;
    // In cell steps the corners lie at -a and a + 1 along x, 0 and b + 1 along y. Band (1, 3)
    // gives (-85, -42.5), (170, 85), (-170, 255) and (-425, 127.5), a block of 3 by 4 cells.
    if (fangxiang == "DOWN")
        return {{-w * a, -h * a},
                {w * (a + 1), h * (a + 1)},
                {w * (a - b), h * (a + 2 + b)},
                {w * (-a - 1 - b), h * (-a + 1 + b)}};
    if (fangxiang == "UP")
        return {{-w * a, -h * a},
                {w * (a + 1), h * (a + 1)},
                {w * (a + 2 + b), h * (a - 1 - b)},
                {w * (-a + 1 + b), h * (-a - 1 - b)}};
    if (fangxiang == "LEFT")
        return {{w * (1 + a), h * (1 - a)},
                {-w * a, h * (a + 2)},
                {-w * (a + 1 + b), h * (a + 1 - b)},
                {w * (a - b), h * (-a - b)}};
    if (fangxiang == "RIGHT")
        return {{w * a, -h * a},
                {-w * (a + 1), h * (a + 1)},
                {w * (-a + b), h * (a + 2 + b)},
                {w * (a + 1 + b), h * (-a + 1 + b)}};
    // Tile_Shiye::check_settings() relies on this empty result to tell an unknown facing.
    return {};
}

void register_shiye_kinds(engine::SceneTree& tree) {
    auto& reg = tree.registry();
    reg.register_kind(Shiye_Jiance::kind_name, [] { return std::make_unique<Shiye_Jiance>(); });
    reg.register_kind(Tile_Shiye::kind_name, [] { return std::make_unique<Tile_Shiye>(); });
    reg.register_kind(Shiye_script::kind_name, [] { return std::make_unique<Shiye_script>(); });
    reg.register_scene(Shiye_script::scene_path, [] { return std::make_unique<Shiye_script>(); });
}

}  // namespace game
