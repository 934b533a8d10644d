/*
 * Moves an elf back and forth along a path, one step per value given to set_nextpath, and holds it
 * still while the player faces up. Its body shows during a step and its face while it rests. The
 * first contact with its area lays the floor of plate `screen_id`; the end of the first hit's
 * animation makes it angry and sends it to mid-path, and the end of the second starts a story.
 * taopao, called by name, then lets it fly off, drops an item, moves the story on and frees the
 * elf. `next_path_` holds the place on the round trip, `chushi` the contact and `jindu` the hits.
 */
#include "game/objects/npc/path_jingling1.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/text_form.h"
#include "engine/render/ysort.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/objects/npc/npc_common.h"
#include "game/objects/object_model.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

constexpr int kRevealedFloor = 3;  // main-layer code of a laid floor
constexpr int kEmptyCell = -1;
constexpr int kPlateFloors[] = {15, 12};  // what the elf leads to, laid once it is gone

engine::Shape elf_shape() {
    // A diamond 152 wide and 76 high around the elf's place on the path.
    return engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}};
}

// The timed floor pieces of plate `plate`: chushi 1 rises, 2 sinks.
void show_pieces(engine::SceneTree& t, int plate, int chushi) {
    // `chushi` is set before choose_state, which gets no argument and so must find the new value
    // on the piece.
    t.call_group(Ground_caita_time::group, [plate, chushi](engine::Node& n) {
        auto id = n.get_property("id");
        if (!id || id->as_int() != plate) return;
        n.set_property("chushi", engine::Value(chushi));
        n.call("choose_state");
    });
}

}  // namespace

// ---- jingling1_area

jingling1_area::jingling1_area() : Area2D("jingling1_area") {
    // The ray and the arrow meet it; it watches for the mechanism detector.
    collision_layer = player_layers::bumped;
    // The mask decides what sets off area_entered, and with it the first contact.
    collision_mask = player_layers::jiance_jiguan;
    add_new_child<engine::CollisionShape2D>("CollisionShape2D", elf_shape());
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The track points to the parent, the path follower, so the red flash tints body and face
    // together. The second clip looks the same; its name tells the elf which hit has ended.
    add_fade(*animation, "diaoxue", "..:modulate", 0.5, {1, 0.4f, 0.4f, 1}, {1, 1, 1, 1});
    add_fade(*animation, "diaoxue2", "..:modulate", 0.5, {1, 0.4f, 0.4f, 1}, {1, 1, 1, 1});
}

void jingling1_area::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("type", &type);
    list.add("chushi", &chushi);
    list.add("shoushang", &shoushang);
}

// ---- path_jingling1

path_jingling1::path_jingling1() : Node2D("path_jingling1") {
    add_to_group(group);
    // The order of nesting matters: body, face and area hang under the follower, so moving its
    // unit_offset carries them along together.
    path = add_new_child<engine::Path2D>("path");
    follow = path->add_new_child<engine::PathFollow2D>("follow");
    look = follow->add_new_child<engine::SkeletonPlayer>("look");
    look->figure = "path_jingling";
    look->scale = {0.7, 0.7};
    look->add_animation("xingzou", 0.6);
    look->add_animation("daiji", 1.6);
    face = follow->add_new_child<engine::Sprite>("face");
    face->texture = "sprite/drogon/npc/jingling1/guilian.png";
    area = follow->add_new_child<jingling1_area>();
    anim = add_new_child<engine::AnimationPlayer>("animation");
    add_fade(*anim, "guilian", "path/follow/face:modulate", 0.6, {1, 1, 1, 0.6f}, {1, 1, 1, 1});
    add_fade(*anim, "angry1", "path/follow/look:modulate", 0.8, {1, 0.3f, 0.3f, 1}, {1, 1, 1, 1});
    // Both animation players report to one handler, which tells the clips apart by name.
    anim->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    area->animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    area->area_entered.connect(life(), [this](engine::Area2D*) { _on_area_entered(); });
    add_method("set_nextpath", [this](const engine::Array& a) {
        if (!a.empty()) set_nextpath(a[0].as_real());
    });
    add_method("choose_move", [this](const engine::Array&) { choose_move(); });
    add_method("dikuai_teshu", [this](const engine::Array& a) {
        if (!a.empty()) dikuai_teshu(static_cast<int>(a[0].as_int()));
    });
    add_method("dikuai_xiaoshi", [this](const engine::Array&) { dikuai_xiaoshi(); });
    add_method("taopao", [this](const engine::Array&) { taopao(); });
}

void path_jingling1::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("gezi", &gezi);
    list.add("loop", &loop);
    list.add("path_cells", &path_cells);
    list.add("chazhi", &chazhi);
    // An assignment by name runs set_nextpath, so it makes the elf take a step and does not just
    // store a number.
    list.add(
        "next_path", [this] { return engine::Value(next_path_); },
        [this](const engine::Value& v) {
            if (!v.is_number()) return false;
            set_nextpath(v.as_real());
            return true;
        });
    list.add("chushi", &chushi);
    list.add("jindu", &jindu);
    list.add("screen_id", &screen_id);
    list.add("main_jindu", &main_jindu);
    list.add("type", &type);
    list.add("item_position", &item_position);
}

void path_jingling1::build_path() {
    engine::SceneTree& t = *tree();
    const std::string where = object_label(t, *this);
    std::vector<engine::Vec2> corners;
    if (!path_cells.empty()) {
        auto parsed = engine::parse_text(path_cells);
        if (parsed && parsed->is_array()) {
            for (const engine::Value& c : parsed->array()) {
                // One entry that is not a cell discards the whole list, so the elf never walks
                // half a path.
                if (!c.is_vec2()) {
                    corners.clear();
                    break;
                }
                const engine::Vec2 d = c.as_vec2();
                // Turns a cell offset into pixels on the isometric grid: cell (2, 1) becomes (85,
                // 127.5).
                corners.push_back({85.0 * (d.x - d.y), 42.5 * (d.x + d.y)});
            }
        }
        if (corners.size() < 2)
            engine::log_once(engine::LogLevel::Warning, "elf:path:" + where,
                             "elf: " + where + ": property \"path_cells\": \"" + path_cells +
                                 "\" is not a list of two or more cells; it walks along x");
    }
    if (corners.size() < 2) {
        // The fallback runs `gezi` - 1 cells along x: 5 cells end at (340, 170). Below 1 the max
        // keeps both corners at (0, 0). An empty `path_cells` comes here without a warning.
        corners = {{0, 0}, {85.0 * std::max(gezi - 1, 0), 42.5 * std::max(gezi - 1, 0)}};
    }
    path->set_points(corners);
    if (gezi < 2) {
        engine::log_once(engine::LogLevel::Warning, "elf:gezi:" + where,
                         "elf: " + where + ": property \"gezi\": " + std::to_string(gezi) +
                             " is below 2; it stands still");
        chazhi = 0.0;
    } else {
        // The share of the path that one step covers: 5 cells have 4 steps between them, so 0.25.
        // The branch above keeps 1 from dividing by zero.
        chazhi = 1.0 / (gezi - 1);
    }
    follow->loop = loop;
    // Places the elf without a tween; a value above 1 is on the way back, so 1.25 stands at 0.75.
    follow->set_unit_offset(next_path_ > 1.0 ? 2.0 - next_path_ : next_path_);
}

void path_jingling1::ready() {
    build_path();
    // At rest the body is hidden; move_to shows it for the length of a step.
    look->set_visible(false);
    face->set_visible(chushi == 1);
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    // Once the story has reached `main_jindu` the elf is not met again, and the floors are put
    // straight into their final state.
    if (ps && ps->main_jindu >= main_jindu) {
        set_visible(false);
        tasks.start(gone_at_start(), "path_jingling1 gone");
        return;
    }
    set_visible(true);
}

engine::Task<void> path_jingling1::gone_at_start() {
    // The level's floors are built by then.
    co_await engine::next_idle_frame();
    for (int plate : kPlateFloors) dikuai_teshu(plate);
    dikuai_xiaoshi();
    queue_free();
}

void path_jingling1::_on_area_entered() {
    // Later contacts change nothing; a restored `chushi` of 1 also skips the laying.
    if (chushi != 0) return;
    chushi = 1;
    face->set_visible(true);
    dikuai_teshu(screen_id);
}

bool path_jingling1::player_faces_up() {
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    // Without a level or a player the answer is no, and the elf keeps walking.
    return level && level->player && level->player->fangxiang == Player::UP;
}

void path_jingling1::stop_face() {
    // The timer goes first, or a pending face_later would show the face again in the middle of a
    // step.
    face_timer_.cancel();
    face->set_visible(false);
}

void path_jingling1::set_nextpath(double value) {
    next_path_ = value;
    stop_face();
    if (player_faces_up()) {
        // Watched, it holds still and takes its step back.
        look->set_visible(false);
        // Undoes the step in the value: with a step of 0.25, a given 0.75 is stored as 0.5, so the
        // held tick makes no progress.
        next_path_ -= chazhi;
        return;
    }
    double target = next_path_;
    // The round trip runs from 0 to 2. With 2.25 it starts anew at 0.25; with 1.25 the target is
    // 0.75 while `next_path_` stays 1.25 to keep the direction. Exactly 2 gives target 0, the
    // start of the path.
    if (next_path_ > 2.0) {
        next_path_ -= 2.0;
        target = next_path_;
    } else if (next_path_ > 1.0) {
        target = 2.0 - next_path_;  // walking back
    }
    move_to(target);
}

void path_jingling1::move_to(double share) {
    look->set_visible(true);
    // Two tweens on unit_offset would pull against each other, so the running one ends first.
    if (move_) move_->kill();
    move_ = engine::create_tween(follow);
    move_->tween_property("unit_offset", engine::Value(share), move_s)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::In);
    choose_move();
    // The task gets its own tween to wait for, so it can tell later whether `move_` has been
    // replaced.
    tasks.start(after_move(move_), "path_jingling1 move");
}

void path_jingling1::choose_move() {
    // Started again at every step, the walk would jump to its first frame.
    if (!look->is_playing("xingzou")) look->play("xingzou", true);
}

engine::Task<void> path_jingling1::after_move(std::shared_ptr<engine::Tween> tween) {
    co_await engine::wait_tween(tween);
    if (tween != move_) co_return;  // a later move took over
    move_.reset();
    if (!look->is_playing("daiji")) look->play("daiji", true);
    look->set_visible(false);
    // The handle is kept so that stop_face can cancel the wait. A player who faces up gets no
    // face.
    if (!player_faces_up()) face_timer_ = tasks.start(face_later(), "path_jingling1 face");
}

engine::Task<void> path_jingling1::face_later() {
    co_await engine::wait_seconds(face_s);
    face->set_visible(true);
    anim->play("guilian");
}

void path_jingling1::dikuai_teshu(int dikuai_id) {
    engine::SceneTree& t = *tree();
    // Comes before the level check, so the timed pieces rise even when there is no tile map to
    // change.
    show_pieces(t, dikuai_id, 1);
    Guanqia_1* level = Guanqia_1::running(t);
    if (!level || !level->tilemap_caita) return;
    // tilemap_caita says which cells belong to a plate and is not changed here, so dikuai_xiaoshi
    // can find the same cells later.
    for (const engine::Cell& c : level->tilemap_caita->get_used_cells_by_id(dikuai_id)) {
        // The minimap cell is copied from the reference map, while the main layer gets the same
        // floor code in each cell.
        if (level->minimap && level->minimap_canzhao)
            level->minimap->set_cell(c, level->minimap_canzhao->get_cell(c));
        if (level->tilemap) level->tilemap->set_cell(c, kRevealedFloor);
    }
}

void path_jingling1::dikuai_xiaoshi() {
    engine::SceneTree& t = *tree();
    if (Guanqia_1* level = Guanqia_1::running(t); level && level->tilemap_caita) {
        for (const engine::Cell& c : level->tilemap_caita->get_used_cells_by_id(screen_id)) {
            if (level->minimap) level->minimap->set_cell(c, kEmptyCell);
            if (level->tilemap) level->tilemap->set_cell(c, kEmptyCell);
        }
    }
    // Outside the level check as well, as in dikuai_teshu.
    show_pieces(t, screen_id, 2);  // they sink away
}

void path_jingling1::_on_animation_finished(const std::string& name) {
    engine::SceneTree* t = tree();
    if (!t) return;
    // Needs `jindu` 1, which is set from outside; moving on to 2 keeps the anger from being
    // started twice.
    if (name == "diaoxue" && jindu == 1) {
        jindu = 2;
        area->shoushang = true;
        anim->play("angry1");
    } else if (name == "angry1") {
        // The first hit's shot ends with the anger: the player has the turn back.
        if (auto* p = level_player(*t); p && p->state == Player::SKILL_GONGJIAN) p->let_go();
        // Off to the middle of its path; later ticks go on from there.
        next_path_ = 0.5;
        stop_face();
        // Calls move_to directly, so this walk happens even while the player faces up.
        move_to(next_path_);
    } else if (name == "diaoxue2") {
        GridObject::hand_over_to_story(*t, taopao_story, level_player(*t));
    }
}

void path_jingling1::taopao() {
    stop_face();
    look->set_visible(true);
    // Removes any mirroring, so the elf flies off facing the same way whatever side it faced
    // before.
    look->scale.x = std::abs(look->scale.x);
    choose_move();
    fly_ = engine::create_tween(look);
    // The goal is relative to the present place: 40 to the left and 780 down.
    fly_->tween_property("position", engine::Value(look->position + engine::Vec2{-40, 780}), fly_s)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::In);
    // Drop and flight run side by side, each with its own wait.
    tasks.start(drop_later(), "path_jingling1 drop");
    tasks.start(fly(fly_), "path_jingling1 flight");
}

engine::Task<void> path_jingling1::drop_later() {
    co_await engine::wait_seconds(drop_s);
    engine::SceneTree& t = *tree();
    Guanqia_1* level = Guanqia_1::running(t);
    if (level && level->player) {
        level->player->fangxiang = Player::RIGHT;
        level->player->daiji_animation(Player::RIGHT);
        level->player->hold_still();
    }
    auto item = instance_scene(t, item_scene);
    // Without an item or a level nothing is dropped; the flight task still ends the scene.
    if (!item || !level || !level->jiguan_sort) co_return;  // the registry names it
    // `id`, `diaoluo` and the place are set before add_child, so the item enters the level
    // complete.
    item->set_property("id", engine::Value(item_id));
    item->set_property("diaoluo", engine::Value(true));
    if (auto* n2d = dynamic_cast<engine::Node2D*>(item.get())) n2d->position = item_position;
    level->jiguan_sort->add_child(std::move(item));
}

engine::Task<void> path_jingling1::fly(std::shared_ptr<engine::Tween> tween) {
    co_await engine::wait_tween(tween);
    engine::SceneTree& t = *tree();
    if (engine::Node* story = t.first_node_in_group("movie_story")) {
        auto j = story->get_property("jindu");
        // Moves the story on by one, from 3 to 4 for example; a story without a readable `jindu`
        // gets 1.
        story->set_property("jindu", engine::Value((j ? j->as_int() : 0) + 1));
    }
    // Runs with or without a story, so the elf does not stay behind after its flight.
    queue_free();
}

}  // namespace game
