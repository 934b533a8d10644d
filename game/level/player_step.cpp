// player_step: one step of the player and what ends it. A directional try
// casts the ray (a hit goes to the bump dispatch), the step tweens one cell,
// fires the world tick and reveals the sight window; its end runs the checks in
// order (exploration, time-rewind budget, the void and falls, a sight sweep, a
// pending story, a booked blow, hits and warnings, the boar) and fires
// step_finished. Also the step geometry every caller shares.
// Started by: the state handler (DAIJI) and the mechanisms that push the player.
// Writes: the player's state and position; PlayerShuju's step members
// (next_zuobiao, save_zuobiao, step_value, movie, story_sort); worldmap_tansuo100
// and map_100 of ArchiveShuju; in level 8 the solved mark of treasure map 2 and
// `baoxiang` of the level record.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/ysort.h"
#include "engine/scene/position_tween.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/player_parts.h"
#include "game/monsters/Monster.h"
#include "game/objects/object_model.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Cell;
using engine::Node;
using engine::Value;
using engine::Vec2;
using namespace player_parts;

// ---- geometry ----------------------------------------------------------------

StepGeometry step_geometry(int d) {
    // tile_width 85 and tile_high 42.5 of PlayerShuju
    switch (d) {
        case Player::RIGHT:
            return {{1, 0}, {85, 42.5}, {1, 3}, {1, 2}};
        case Player::LEFT:
            return {{-1, 0}, {-85, -42.5}, {1, -3}, {1, -2}};
        case Player::UP:
            return {{0, -1}, {85, -42.5}, {1, -3}, {1, -2}};
        case Player::DOWN:
            return {{0, 1}, {-85, 42.5}, {1, 3}, {1, 2}};
        default:
            return {};
    }
}

int opposite_direction(int d) {
    switch (d) {
        case Player::UP:
            return Player::DOWN;
        case Player::DOWN:
            return Player::UP;
        case Player::LEFT:
            return Player::RIGHT;
        case Player::RIGHT:
            return Player::LEFT;
        default:
            return d;
    }
}

std::vector<Cell> sight_window(Cell p, int d, Cell sight, int first_row) {
    if (d < Player::LEFT || d > Player::DOWN) return {p};
    const int s = sight.y < 0 ? -1 : 1;
    const int rows = std::abs(sight.y);
    const bool vertical = d == Player::UP || d == Player::DOWN;
    std::vector<Cell> out;
    for (int j = first_row; j <= rows; ++j)
        for (int k = -sight.x; k <= sight.x; ++k)
            out.push_back(vertical ? Cell{p.x + k, p.y + s * j} : Cell{p.x + s * j, p.y + k});
    return out;
}

namespace {

// A band across the facing: from the centres of the two side neighbours, `ahead`
// steps along the facing. Corner order: side a, a ahead, b ahead, side b.
std::vector<Vec2> band_polygon(int d, double across, double ahead) {
    int side_a = 0, side_b = 0;
    switch (d) {
        case Player::DOWN:
            side_a = Player::LEFT, side_b = Player::RIGHT;
            break;
        case Player::RIGHT:
            side_a = Player::UP, side_b = Player::DOWN;
            break;
        case Player::UP:
            side_a = Player::RIGHT, side_b = Player::LEFT;
            break;
        case Player::LEFT:
            side_a = Player::UP, side_b = Player::DOWN;
            break;
        default:
            return {};
    }
    Vec2 a = pixel_step(side_a) * across, b = pixel_step(side_b) * across;
    Vec2 f = pixel_step(d) * ahead;
    return {a, a + f, b + f, b};
}

// The decoration detector reaches one row further than the mechanism detector:
// decorations stand tall and should be up before the player is next to them.
constexpr double kXiushiwuAhead = 3.5;
constexpr double kJianceX = 1.0;
constexpr double kJianceY = 2.5;

}  // namespace

std::vector<Vec2> jiance_jiguan_polygon(int d) {
    return band_polygon(d, kJianceX, kJianceY);
}

std::vector<Vec2> jiance_xiushiwu_polygon(int d) {
    return band_polygon(d, kJianceX, kXiushiwuAhead);
}

bool main_id_blocks(int main_id) {
    return main_id == -1 || main_id == 2;
}
bool teshu_id_raised(int id) {
    return id == 1 || id == 3 || id == 9 || id == 11;
}

// ---- a directional try and the step ---------------------------------------------

void Player::_teshu_before_move(int d) {
    if (d < LEFT || d > DOWN) return;
    raycast_one->target_position = pixel_step(d);
    raycast_one->force_raycast_update();
    if (raycast_one->is_colliding()) {
        area_panduan(*raycast_one, d);
        return;
    }
    move(map_step(d), pixel_step(d), sight_vector(d), d, true);
}

void Player::move_also(int d) {
    if (d < LEFT || d > DOWN) return;
    fangxiang = d;
    move(map_step(d), pixel_step(d), sight_vector(d), d, false);
}

bool Player::move(Cell step, Vec2 pixels, Cell sight, int d, bool test) {
    const Cell from = cell();
    const Cell target = from + step;
    if (test && !is_walkable(target)) {
        state = DAIJI;
        bump->refuse(*body, d, pixels);
        return false;
    }
    bump->cancel();
    fangxiang = d;
    jiance_xiushiwu(d);
    jiance_jiguan(d);
    PlayerShuju* ps = shuju();
    if (ps && ps->daojishi_caita) ps->save_zuobiao = Vec2(from.x, from.y);

    if (step_tween_) step_tween_->kill();
    step_tween_ = engine::create_tween(this);
    engine::tween_position(*step_tween_, *this, position + pixels, speed);
    step_tween_->finished.connect(life(), [this] { _on_step_finished(); });
    ismoving = true;
    if (!isdaiji) {
        audio_move->play();
        move_anim(d);
        state = MOVE;
    } else {
        state = MOVIE;  // a slide: no walk sound, no walk pose
    }

    if (ps) {
        ps->set_step_onoff(true);  // the world tick
        const Cell next = from + map_step(fangxiang);
        ps->next_zuobiao = Vec2(next.x, next.y);
    }
    if (engine::SceneTree* t = tree()) {
        t->call_group("FOE_move", [](Node& n) {
            if (prop_int(n, "chushi") == 1) n.set_property("step_from_move", true);
        });
        t->call_group("FOE_body", [](Node& n) { n.set_property("lianji", false); });
        t->call_group("monster", [](Node& n) { n.set_property("lianji", false); });
        regenerate_monsters(*t);
    }
    for (Cell c : sight_window(from, d, sight, 0)) reveal_cell(c);
    return true;
}

void Player::reveal_cell(Cell c) {
    auto* lv = level();
    if (!lv) return;
    if (lv->tilemap) lv->create_dikuai(*lv->tilemap, c);
    if (lv->tilemap_teshu) lv->create_dikuai_teshu(*lv->tilemap_teshu, c);
    if (lv->tile_jiguan) lv->create_jiguan(*lv->tile_jiguan, c);
}

void Player::start_jiance_dikuai() {
    const Cell p = cell();
    start_cell_ = p;
    for (Cell c : sight_window(p, fangxiang, sight_vector_start(fangxiang), -1)) reveal_cell(c);
    // at level start the mechanism band covers the cells behind the player
    jiance_jiguan(opposite_direction(fangxiang));
}

void Player::jiance_xiushiwu(int d) {
    for (int i = LEFT; i <= DOWN; ++i)
        xiushiwu_shapes[static_cast<std::size_t>(i)]->set_disabled(i != d);
}

void Player::jiance_jiguan(int d) {
    auto corners = jiance_jiguan_polygon(d);
    if (corners.empty()) {
        jiguan_shape->set_disabled(true);
        return;
    }
    jiguan_shape->set_shape(engine::ConvexPolygonShape{std::move(corners)});
    jiguan_shape->set_disabled(false);
}

// ---- the end of a step --------------------------------------------------------------

void Player::_on_step_finished() {
    step_tween_.reset();
    end_of_step();
    move_to_fushi = false;  // whichever branch was taken
    // A step that gives control straight back ended on firm ground: a later fall
    // comes back here. Floors that move the player lock it instead, so a fall
    // never reappears on a current that pushes it into the same hole.
    if (state == DAIJI) anquan_cell_ = cell();
    step_finished.emit();
}

void Player::end_of_step() {
    PlayerShuju* ps = shuju();
    auto* lv = level();

    // full exploration, counted at step ends only; ids of 500 and more never count
    if (lv && lv->id < 500 && !lv->tansuo100 && lv->total_gezi > 0 &&
        lv->revealed_cells() >= lv->total_gezi) {
        lv->tansuo100 = true;
        // A level left without save_dikuai (the teleport menu's travel) comes back
        // with its flag clear though the player has it listed: counted once only.
        bool listed = false;
        if (ps && ps->worldmap_tansuo100->is_array())
            for (const auto& e : *ps->worldmap_tansuo100)
                listed = listed || (e.is_number() && e.get<double>() == lv->id);
        if (!listed) {
            if (ps && (ps->worldmap_tansuo100->is_array() || ps->worldmap_tansuo100->is_null()))
                ps->worldmap_tansuo100->push_back(lv->id);
            if (auto* ar = tree()->singleton_as<ArchiveShuju>("ArchiveShuju"))
                ar->set_map_100(ar->map_100() + 1);
        }
    }
    if (ps && ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    ismoving = false;
    if (!ps) {
        state = DAIJI;
        return;
    }

    if (ps->step_value() <= 0) {
        state = DEAD_WAIT;
        open_dead_screen();
        return;
    }
    const Footing under = footing();
    if (under != Footing::floor) {
        if (under == Footing::none && !move_to_fushi) {
            fall();
        } else if (move_to_fushi) {
            move_to_fushi = false;
            state = MOVIE;  // the floating stone carries the player now
        } else {
            end_check_raised_floor();
        }
        return;
    }
    if (shiye_id != 0) {
        const int zone = shiye_id;
        tree()->call_group("Shiye", [zone](Node& n) {
            if (prop_int(n, "id") == zone) n.set_property("start", true);
        });
        state = MOVIE;
        return;
    }
    if (ps->movie) {
        state = MOVIE;
        if (ps->story_id != 0) instance_story();
        return;
    }
    if (ps->shouji_normal() > 0) {
        booked_blow_lands();
        return;
    }
    end_check_encounters();
}

void Player::arm_archer_statues() {
    tree()->call_group("FOE_body", [](Node& n) {
        if (prop_int(n, "chushi") == 2) n.set_property("action", true);
    });
}

bool Player::wait_for_hits(bool pose_on_warning) {
    const PlayerShuju* ps = shuju();
    if (ps->shouji_cishu() > 0 || skill1_shouji) {
        daiji_animation(fangxiang);
        state = SHOUJI;
        return true;
    }
    if (ps->waring() > 0) {
        if (pose_on_warning) daiji_animation(fangxiang);
        state = WAITING;
        return true;
    }
    return false;
}

// On a raised colour floor over an empty cell only hits and warnings are looked
// at; a pending story or sweep waits for a later step end.
void Player::end_check_raised_floor() {
    arm_archer_statues();
    if (!wait_for_hits(false)) state = DAIJI;
}

void Player::end_check_encounters() {
    arm_archer_statues();
    if (wait_for_hits(true)) return;  // the exchange goes on
    if (boss_next_attack)
        boss_charge_checks();
    else if (tree()->first_node_in_group("boos_yezhu"))
        boss_cast_checks();
    else
        state = DAIJI;
}

void Player::boss_charge_checks() {
    bool acted = false;
    tree()->call_group("boos_yezhu", [this, &acted](Node& boss) {
        if (!prop_bool(boss, "skill_cf_yujing")) return;
        const int st = prop_int(boss, "state");
        if (st == 0) {
            daiji_animation(fangxiang);
            state = MOVIE;
            anim_player->play("bq_weixian");
            boss.set_property("state", yezhu_state::CHONGFENG);
            call_on(&boss, "_shifa_chongfeng", {Value(prop_int(boss, "fangxiang"))});
            acted = true;
        } else if (st == yezhu_state::CHONGFENG) {
            daiji_animation(fangxiang);
            state = MOVIE;
            call_on(&boss, "move_fangxiang");
            if (auto* sound = dynamic_cast<engine::AudioPlayer*>(boss.get_node("audio_chongfeng")))
                sound->play();
            call_on(&boss, "set_jiance_false");
            acted = true;
        }
    });
    if (!acted) state = DAIJI;
}

void Player::boss_cast_checks() {
    Node* boss = tree()->first_node_in_group("boos_yezhu");
    const int st = prop_int(*boss, "state");
    if (st == yezhu_state::SHIFA && prop_bool(*boss, "_ready_choose_zuobiao")) {
        call_on(boss, "_choose_zuobiao");
        call_on(boss, "_create_yujing");
        state = DAIJI;
    } else if (st == yezhu_state::SHIFA && prop_bool(*boss, "_ready_luoshi")) {
        call_on(boss, "_create_luoshi");
        state = MOVIE;
        luoshi_jizhong = true;
    } else {
        state = DAIJI;
    }
}

void Player::instance_story() {
    PlayerShuju* ps = shuju();
    Node* parent = this;
    if (ps->story_sort == 1) {
        ps->story_sort = 0;
        auto* lv = level();
        if (lv && lv->jiguan_sort) parent = lv->jiguan_sort;
    }
    const int story = ps->story_id;
    ps->movie = false;
    // hides the HUD, the direction controls and the minimap, then instances the scene
    GridObject::hand_over_to_story(*tree(), story, parent);
}

void Player::open_dead_screen() {
    if (PlayerShuju* ps = shuju()) ps->caozuo = false;
    add_to_running_scene(*tree(), instance_scene(*tree(), ui_dead_scene));
}

// ---- falls -----------------------------------------------------------------------

Player::Footing Player::footing() const {
    const Cell here = cell();
    engine::TileMap* main_layer = layer("tilemap");
    if (!main_layer || main_layer->get_cell(here) != -1) return Footing::floor;
    engine::TileMap* teshu = layer("tilemap_teshu");
    return teshu && teshu_id_raised(teshu->get_cell(here)) ? Footing::raised : Footing::none;
}

void Player::fall() {
    state = MOVIE;
    anim_player->stop();
    anim_player->play("diaoluoxuanya");
}

Cell Player::reappear_cell() const {
    if (anquan_cell_ && is_walkable(*anquan_cell_)) return *anquan_cell_;
    if (start_cell_) return *start_cell_;
    return cell();
}

void Player::stood_safely() {
    anquan_cell_ = cell();
}

void Player::reappear() {
    position = cell_centre(reappear_cell());
    anim_player->play("chuxian");
}

bool Player::count_fall_for_hidden_chest() {
    auto* lv = level();
    PlayerShuju* ps = shuju();
    if (!lv || lv->id != 8 || !ps || !ps->cbt_group->is_object()) return false;
    Json& maps = *ps->cbt_group;
    if (!maps.contains("2")) return false;  // treasure map 2 not owned
    Json& entry = maps["2"];
    if (!entry.is_array() || entry.size() < 2 || !entry[1].is_number() ||
        entry[1].get<double>() != 0)
        return false;  // solved already
    if (++cbt_zhuiya < 3) return false;
    auto* chest = dynamic_cast<engine::Node2D*>(tree()->first_node_in_group("baoxiang_chuxian"));
    if (!chest) {
        engine::log_once(engine::LogLevel::Warning, "player:baoxiang_chuxian",
                         "player: level 8 has no member of \"baoxiang_chuxian\"; the third fall "
                         "shows no chest and the puzzle stays open");
        cbt_zhuiya = 0;
        return false;
    }
    cbt_zhuiya = 0;
    entry[1] = 1;
    tasks.start(reveal_hidden_chest(chest), "Player.hidden_chest");
    return true;
}

engine::Task<void> Player::reveal_hidden_chest(engine::NodeRef<engine::Node2D> chest) {
    camera->set_global_position(chest->global_position());
    co_await engine::wait_seconds(0.5);
    if (engine::Node2D* c = chest.get()) {
        tree()->call_deferred(c, [chest] {
            engine::Node2D* at = chest.get();
            if (!at) return;
            for (Node* n : at->children())
                if (auto* s = dynamic_cast<engine::CollisionShape2D*>(n)) s->set_disabled(false);
            if (auto* area = dynamic_cast<engine::Area2D*>(at)) area->set_monitoring(true);
        });
        c->set_property("chushi", Value(1));
        if (auto* lv = level()) lv->baoxiang.set(lv->node_position_text(*c), 1);
    }
    co_await engine::wait_seconds(1.0);
    camera->position = {0, 0};
    state = DAIJI;
}

}  // namespace game
