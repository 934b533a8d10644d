/*
 * Runs one sweep as a single coroutine started from ready(): camera to the start, flight, arrival,
 * camera to its end place, hand-over. During the flight a tween moves the point while process()
 * pins the camera to it and reveals the cells around it, so run() switches process() on and off
 * around that stage. The level, the player and the region layer are looked up afresh at each use
 * and may be null. The point frees itself in end_sweep().
 */
#include "game/level/Shiye_script.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/scene/camera.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/Tile_Shiye.h"
#include "game/objects/object_model.h"

namespace game {

namespace {

using engine::Cell;
using engine::Vec2;

constexpr int kRevealed = 3;

// Main codes whose floor the sweep marks revealed on the main layer; a floating
// stone, a poison pool and ice keep theirs.
bool marks_main_layer(int code) {
    // 13 is not in the set, nor is any code outside 11 to 17; those cells are still handed to the
    // builders.
    return code == 11 || code == 12 || (code >= 14 && code <= 17);
}

}  // namespace

Shiye_script::Shiye_script()
    : Node2D("Shiye_Path"),
      jiance_layer(player_layers::jiance_jiguan | player_layers::jiance_xiushiwu) {
    // The detector exists from construction but its shape stays disabled until run() starts the
    // flight, so it cannot be detected at the start cell while the camera is still on its way.
    detector = add_new_child<engine::Area2D>("jiance");
    detector->collision_layer = jiance_layer;
    detector->collision_mask = 0;
    detector->set_monitoring(false);  // the revealed objects watch it
    detector_shape = detector->add_new_child<engine::CollisionShape2D>("shape");
    detector_shape->set_disabled(true);
}

void Shiye_script::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("shiye", &shiye);
    list.add("fangxiang", &fangxiang);
    list.add("id", &id);
    list.add("start_position", &start_position);
    list.add("end_position", &end_position);
    list.add("time", &time);
    list.add("story_id", &story_id);
    list.add("chushi_tansuo", &chushi_tansuo);
    list.add("camera_end_story", &camera_end_story);
    list.add("camera_end_position", &camera_end_position);
    list.add("camera_end_move_speed", &camera_end_move_speed);
}

Player* Shiye_script::player() const {
    Guanqia_1* lv = level();
    return lv ? lv->player.get() : nullptr;
}

Guanqia_1* Shiye_script::level() const {
    return tree() ? Guanqia_1::running(*tree()) : nullptr;
}

Tile_Shiye* Shiye_script::region() const {
    if (!tree()) return nullptr;
    return dynamic_cast<Tile_Shiye*>(
        find_shiye_member(*tree(), Tile_Shiye::group, id, "sweep of zone " + std::to_string(id)));
}

void Shiye_script::ready() {
    // process() would pull the camera onto the point at once and spoil the approach, so it stays
    // off until the flight.
    set_process(false);
    // The flight tween is given only an end value and starts from wherever the point stands.
    position = start_position;
    tasks.start(run(), "Shiye_script.run");
}

engine::Task<void> Shiye_script::move_camera(Vec2 to_global, double duration_s) {
    Player* p = player();
    if (!p || !p->camera) co_return;
    const Vec2 from = p->camera->global_position();
    // The player may be freed while the coroutine waits, so both the tween step and the code after
    // the wait go through the reference, not through `p`.
    engine::NodeRef<Player> ref(p);
    tween_ = engine::create_tween(this);
    // `t` runs from 0 to 1 over the duration: from (0, 0) to (200, 100), t = 0.25 puts the camera
    // at (50, 25).
    tween_->tween_method(
        [ref, from, to_global](double t) {
            if (Player* pl = ref.get(); pl && pl->camera)
                pl->camera->set_global_position(from + (to_global - from) * t);
        },
        0.0, 1.0, duration_s);
    co_await engine::wait_tween(tween_);
    if (Player* pl = ref.get(); pl && pl->camera) pl->camera->set_global_position(to_global);
}

engine::Task<void> Shiye_script::run() {
    // Approach: the camera flies to the start cell.
    auto* parent2d = dynamic_cast<engine::Node2D*>(parent());
    // The camera is placed in global pixels but start_position is in the parent's space, hence the
    // conversion.
    const Vec2 start_global = parent2d ? parent2d->to_global(start_position) : start_position;
    co_await move_camera(start_global, 0.1);

    // Flight: the band is revealed every frame on the way.
    if (!chushi_tansuo) {
        // A first-sight sweep has no zone to copy from and keeps the constructor's layer and a
        // mask of 0.
        detector->collision_layer = jiance_layer;
        detector->collision_mask = jiance_mask;
    }
    detector_shape->set_shape(engine::ConvexPolygonShape{shiye_detector_polygon(fangxiang, shiye)});
    detector_shape->set_disabled(false);
    set_process(true);
    tween_ = engine::create_tween(this);
    tween_->tween_property("position", engine::Value(end_position), time);
    co_await engine::wait_tween(tween_);
    reveal_band();  // the last frame may have stopped short of the end cell
    // Must come before the camera moves away: process() would put it back on the point every
    // frame.
    set_process(false);

    // Arrival.
    if (!chushi_tansuo) record_zone();
    Vec2 camera_end;
    if (camera_end_story) {
        Guanqia_1* lv = level();
        camera_end = lv ? lv->to_global(camera_end_position) : camera_end_position;
    } else if (Player* p = player()) {
        camera_end = p->global_position();
    }
    co_await engine::wait_seconds(0.5);
    // Despite its name camera_end_move_speed is passed as a duration in seconds, so a larger value
    // moves the camera more slowly.
    co_await move_camera(camera_end, camera_end_move_speed);
    end_sweep();
}

void Shiye_script::process(double /*delta_s*/) {
    if (Player* p = player(); p && p->camera) p->camera->set_global_position(global_position());
    reveal_band();
}

void Shiye_script::reveal_band() {
    Guanqia_1* lv = level();
    Tile_Shiye* layer = region();
    // Without a level, region or main layer nothing is revealed, but the flight goes on and still
    // reaches end_sweep().
    if (!lv || !layer || !lv->tilemap) return;
    const Cell p = layer->world_to_map(layer->to_local(global_position()));
    const int a = static_cast<int>(shiye.x);
    const int b = static_cast<int>(shiye.y);
    // The sign of b gives the direction of the rows and its size their number beyond the first.
    // With the point at (5, 5) and UP or DOWN, band (1, 3) covers x 4 to 6 and y 5 to 8; LEFT or
    // RIGHT swaps the axes.
    const int s = b < 0 ? -1 : 1;
    const bool rows_along_y = fangxiang == "UP" || fangxiang == "DOWN";
    for (int j = 0; j <= std::abs(b); ++j) {
        for (int k = 0; k <= 2 * a; ++k) {
            const Cell c =
                rows_along_y ? Cell{p.x - a + k, p.y + s * j} : Cell{p.x + s * j, p.y - a + k};
            // Read before the builders get the cell, so nothing they do to the layer can change
            // the test below.
            const int code = layer->get_cell(c);
            lv->create_jiguan(*layer->tile_jiguan, c);
            lv->create_dikuai(*layer, c);
            if (lv->tilemap_teshu) lv->create_dikuai_teshu(*lv->tilemap_teshu, c);
            if (marks_main_layer(code)) lv->tilemap->set_cell(c, kRevealed);
        }
    }
}

void Shiye_script::record_zone() {
    engine::SceneTree& t = *tree();
    // A zone that is not found does not stop the number from being recorded below.
    if (engine::Node* zone =
            find_shiye_member(t, Shiye_Jiance::group, id, "sweep of zone " + std::to_string(id)))
        zone->set_property("monitoring", engine::Value(false));
    Guanqia_1* lv = level();
    if (!lv) return;
    // Compared as double, so an entry stored as 2 or as 2.0 both count as zone 2.
    for (const auto& e : lv->shiye_id.json())
        if (e.is_number() && e.get<double>() == id) return;  // a zone is listed once
    lv->shiye_id.append(id);
}

void Shiye_script::end_sweep() {
    engine::SceneTree& t = *tree();
    Player* p = player();
    Guanqia_1* lv = level();
    // A story comes first, even in a first-sight sweep, which then skips the title and the control
    // timer.
    if (story_id != 0) {
        // The story gives control back; a missing one gives it back at once.
        GridObject::hand_over_to_story(t, story_id, p);
    } else if (chushi_tansuo) {
        if (lv) {
            lv->_font_chuxian();
            lv->start_timer_move();
        }
    } else if (p) {
        p->let_go();
    }
    // The booking made by the zone is cleared whichever way control goes back.
    if (p) p->shiye_id = 0;
    queue_free();
}

// The caller owns the point until it is added to the tree. Adding it runs ready(), which starts
// the sweep with these values, so later changes to the start cell have no effect.
std::unique_ptr<Shiye_script> make_first_sight_sweep(const Guanqia_1& level, Cell chushi, Cell end,
                                                     Vec2 shiye, const std::string& fangxiang,
                                                     double time_s, int story_id, int id) {
    auto point = std::make_unique<Shiye_script>();
    point->chushi_tansuo = true;
    point->start_position = level.map_position(chushi);
    point->end_position = level.map_position(end);
    point->shiye = shiye;
    point->fangxiang = fangxiang;
    point->time = time_s;
    point->story_id = story_id;
    point->id = id;
    return point;
}

}  // namespace game
