/*
 * Runs a boar boss that fights on a diamond grid with two attacks, a charge along one of four
 * lanes and a cast that drops stones around the player, plus the props both put on the floor. A
 * lane that sees the player fixes the facing and raises a warning flag; the charge then goes cell
 * by cell until a boss stone, the player or a non-floor cell ends it. Breaking a stone stuns the
 * boss and can open the next stone phase. The cast must choose cells, place markers and drop
 * stones in that order, because the later steps read the list the first one fills. Flags on the
 * player link both attacks to its own turn.
 */
#include "game/monsters/boss/Boss_yezhu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/Tile_Shiye.h"
#include "game/level/play_hold.h"
#include "game/level/shaker.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Cell;
using engine::Value;
using engine::Vec2;

namespace {

// Half the width and half the height of a cell's diamond, which spans 170 by 85 pixels. One step
// RIGHT shifts a point by (85, 42.5), one step UP by (85, -42.5).
constexpr double w = 85.0;  // tile_width
constexpr double h = 42.5;  // tile_high
// Cell (0, 0) doubles as "not placed", so laying_candidates() skips a stone cell that the map sets
// to (0, 0).
const Vec2 no_cell{0, 0};   // an unset placed cell

void shake_camera(engine::SceneTree* t, int length, double range, double freq) {
    Player* p = t ? level_player(*t) : nullptr;
    if (auto* s = p ? dynamic_cast<shaker*>(p->camera_shaker) : nullptr)
        s->shake_screen(length, range, freq);
}

// Placed cells come as floating-point pairs. Rounding turns 2.9999 into 3, where a plain cast
// would give 2.
Cell as_cell(Vec2 v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

// Draws one of `pool` (each equally likely) and takes it out.
Cell draw_from(engine::SceneTree& t, std::vector<Cell>& pool) {
    // The pool must not be empty: with size 0 the range would be 0 to -1 and the index would miss
    // the vector. Callers test for this or cap their number of draws first.
    const auto i = static_cast<std::size_t>(t.rng().range_int(0, int64_t(pool.size()) - 1));
    const Cell c = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return c;
}

// Corners run top, right, bottom, left around the centre `at`. The sizes are half extents, so
// diamond(60, 30) is 120 wide and 60 high.
std::vector<Vec2> diamond(double half_w, double half_h, Vec2 at = {}) {
    return {
        {at.x, at.y - half_h}, {at.x + half_w, at.y}, {at.x, at.y + half_h}, {at.x - half_w, at.y}};
}

// The boss stones still standing (a broken one leaves with its "xiaoshi").
std::vector<Boss_yz_stone*> standing_stones(engine::SceneTree& t) {
    std::vector<Boss_yz_stone*> out;
    for (engine::Node* n : t.get_nodes_in_group("yezhu_stone"))
        if (auto* s = dynamic_cast<Boss_yz_stone*>(n); s && !s->is_queued_for_deletion())
            out.push_back(s);
    return out;
}

}  // namespace

// Deals one hit and returns true if the player lived through it. Type 1 takes a share of maximum
// health and ignores defence: 200 health at 0.25 loses 50. Other types subtract defence from atk:
// 30 against 12 loses 18, while 12 against 30 loses 0 but still sets off the hurt reaction. False
// can also mean that the player or its state was not found, so it does not prove a death.
bool boss_hits_player(engine::SceneTree& tree, int atk, int demage_type, double demage_progress) {
    auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
    Player* p = level_player(tree);
    if (!ps || !p) return false;
    // the suit's share of defence does not count against the boar
    const int damage = demage_type == 1
                           ? static_cast<int>(std::floor(ps->max_hp() * demage_progress))
                           : std::max(0, static_cast<int>(std::floor(double(atk) - ps->def())));
    p->lose_hp = damage;
    ps->set_hp(ps->hp() - damage);
    if (ps->hp() <= 0) return false;  // death takes over
    p->hit_by_foe();
    p->_shouji();
    return true;
}

// ---- the boss ------------------------------------------------------------------

Boss_yezhu::Boss_yezhu() {
    set_name(kind_name);
    // first() looks the boss up by this group name, so the spelling has to stay the same in both
    // places.
    add_to_group("boos_yezhu");
    sprite_bones->add_animation("gongjiqian", 0.6);
    sprite_bones->add_animation("qianchong", 0.4);
    sprite_bones->add_animation("shifa", 1.0);
    build_boss_nodes();
    // These registrations make the steps reachable by name through call(). The two that take a
    // direction fall back to the current facing when called without an argument.
    add_method("_shifa_chongfeng", [this](const engine::Array& a) {
        _shifa_chongfeng(a.empty() ? fangxiang : int(a[0].as_int()));
    });
    add_method("move_fangxiang", [this](const engine::Array&) { move_fangxiang(); });
    add_method("set_jiance_false", [this](const engine::Array&) { set_jiance_false(); });
    add_method("set_jiance_true", [this](const engine::Array&) { set_jiance_true(); });
    add_method("_ui_shifa_daojishi", [this](const engine::Array&) { _ui_shifa_daojishi(); });
    add_method("_shifa_luoshi_anim", [this](const engine::Array& a) {
        _shifa_luoshi_anim(a.empty() ? fangxiang : int(a[0].as_int()));
    });
    add_method("_choose_zuobiao", [this](const engine::Array&) { _choose_zuobiao(); });
    add_method("_create_yujing", [this](const engine::Array&) { _create_yujing(); });
    add_method("_create_luoshi", [this](const engine::Array&) { _create_luoshi(); });
}

void Boss_yezhu::build_boss_nodes() {
    // Lanes are made in Direction order, so lanes[d] is the lane of direction d and layout_lanes()
    // can index by it. They get no shape yet, because their length is a placed value.
    for (int d = LEFT; d <= DOWN; ++d) {
        auto* lane = add_new_child<engine::Area2D>("jiance_" + std::to_string(d));
        // On no layer and not monitorable, a lane detects the player but cannot itself be found by
        // rays or other areas.
        lane->collision_layer = 0;
        lane->collision_mask = player_layers::body;  // the player's body, nothing else
        lane->set_monitorable(false);
        lane->body_entered.connect(life(),
                                   [this, d](engine::Node2D* b) { _on_lane_body_entered(d, b); });
        lane->body_exited.connect(life(), [this](engine::Node2D* b) { _on_lane_body_exited(b); });
        lanes.push_back(lane);
    }
    raycast_one = add_new_child<engine::RayCast2D>("raycast_one");
    raycast_one->enabled = false;  // cast on demand, one cell ahead
    raycast_one->collide_with_areas = true;
    raycast_one->collide_with_bodies = false;
    // Boss_yz_stone puts itself on this layer, which is how the ray ahead picks out boss stones
    // and passes over the other areas.
    raycast_one->collision_mask = boss_layers::yezhu_stone;

    // over the skeleton, so it hides and drops in with the boss
    obj_time_shifa = sprite_bones->add_new_child<engine::Node2D>("obj_time_shifa");
    obj_time_shifa->position = {-33, -145};
    // The pips sit at 0, 22, 44 and 66 under an anchor at -33, so the row runs from -33 to 33 and
    // is centred on the boss.
    for (int i = 0; i < 4; ++i) {
        auto* pip = obj_time_shifa->add_new_child<engine::Polygon2D>("pip_" + std::to_string(i));
        pip->polygon = diamond(8, 8, {i * 22.0, 0});
        pip->color = engine::Color{1.0f, 0.75f, 0.2f, 1};
        shifa_pips.push_back(pip);
    }
    audio_chongfeng = add_new_child<engine::AudioPlayer>("audio_chongfeng");
    audio_chongfeng->stream = "audio/monster/boss_chongfeng.mp3";
    audio_shifa = add_new_child<engine::AudioPlayer>("audio_shifa");
    audio_shifa->stream = "audio/monster/boss_shifa.mp3";
    audio_stone = add_new_child<engine::AudioPlayer>("audio_stone");
    audio_stone->stream = "audio/monster/boss_stone.mp3";

    obj_run = add_new_child<engine::Polygon2D>("obj_run");
    obj_run->polygon = diamond(34, 10, {0, 8});
    obj_run->color = engine::Color{0.75f, 0.65f, 0.5f, 0.6f};
    eff_shifa = add_new_child<engine::Polygon2D>("eff_shifa");
    eff_shifa->polygon = diamond(60, 30);
    eff_shifa->color = engine::Color{0.6f, 0.3f, 0.9f, 0.35f};
    eff_shifa->set_visible(false);
    auto* burst = add_new_child<engine::Polygon2D>("eff_shifa_end_sprite");
    burst->polygon = diamond(80, 40);
    burst->color = engine::Color{0.9f, 0.8f, 1.0f, 0.5f};
    burst->set_visible(false);
    eff_shifa_end = add_new_child<engine::AnimationPlayer>("eff_shifa_end");
    // The track finds the burst by its node name, so renaming that node would break it. The value
    // switches without blending: shown at 0 s, hidden at 0.4 s.
    eff_shifa_end->add_animation("play", 0.4)
        .add_value_track("eff_shifa_end_sprite:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true)
        .add_key(0.4, false);
}

void Boss_yezhu::bind_properties(engine::PropertyList& list) {
    Monster::bind_properties(list);
    list.add("shiye_id", &shiye_id);
    list.add("zuobiao1", &zuobiao1);
    list.add("zuobiao2", &zuobiao2);
    list.add("zuobiao3", &zuobiao3);
    list.add("zuobiao4", &zuobiao4);
    list.add("zuobiao5", &zuobiao5);
    list.add("zuobiao6", &zuobiao6);
    list.add("jieduan1_zuobiao1", &jieduan1_zuobiao1);
    list.add("jieduan1_zuobiao2", &jieduan1_zuobiao2);
    list.add("jieduan2_zuobiao1", &jieduan2_zuobiao1);
    list.add("jieduan2_zuobiao2", &jieduan2_zuobiao2);
    list.add("fanwei", &fanwei_cells);
    list.add("skill_cf_yujing", &skill_cf_yujing);
    list.add("chongfeng_speed", &chongfeng_speed);
    list.add("move_end", &move_end);
    list.add("last_stone_zuobiao", &last_stone_zuobiao);
    list.add("jieduan", &jieduan);
    list.add("shifa_time", &shifa_time);
    list.add("luoshi_shuliang", &luoshi_shuliang);
    list.add("_ready_choose_zuobiao", &_ready_choose_zuobiao);
    list.add("_ready_luoshi", &_ready_luoshi);
    list.add("drop_timer_s", &drop_timer_s);
    // placed before the start-up it is only stored: a map value never casts
    list.add(
        "shifa_daojishi", [this] { return Value(shifa_daojishi_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            if (is_ready())
                set_shifa_daojishi(static_cast<int>(v.as_int()));
            else
                shifa_daojishi_ = static_cast<int>(v.as_int());
            return true;
        });
}

Boss_yezhu* Boss_yezhu::first(engine::SceneTree& tree) {
    return dynamic_cast<Boss_yezhu*>(tree.first_node_in_group("boos_yezhu"));
}

// Without a running level this returns a default Cell, which looks to the caller like any other
// cell.
Cell Boss_yezhu::boss_cell() const {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    return level ? level->cell_of(level->level_position(*this)) : Cell{};
}

// The lanes are shaped here and not in the constructor, where fanwei_cells would still hold its
// default instead of the map's value.
void Boss_yezhu::ready() {
    Monster::ready();
    layout_lanes();
    _ui_shifa_daojishi();
    hide_run_dust();
}

// ---- lanes -----------------------------------------------------------------------

void Boss_yezhu::layout_lanes() {
    if (fanwei_cells < 1) {
        engine::log_once(engine::LogLevel::Warning, "boss:fanwei:" + path(),
                         "boss: " + path() + ": field \"fanwei\": " + std::to_string(fanwei_cells) +
                             " is no lane length; uses 10");
        fanwei_cells = 10;
    }
    // With 10 cells the RIGHT lane is the strip (85, 0), (935, 425), (850, 467.5), (0, 42.5): ten
    // cells long, one wide, starting at the lower right edge of the boss's diamond.
    const double n = fanwei_cells;
    // from the edge the boss's cell shares with the first cell to the far edge of
    // the last: the boss's own cell is in no lane
    const std::vector<Vec2> corners[4] = {
        {{-n * w, -(n + 1) * h}, {0, -h}, {-w, 0}, {-(n + 1) * w, -n * h}},  // LEFT
        {{w, 0}, {(n + 1) * w, n * h}, {n * w, (n + 1) * h}, {0, h}},        // RIGHT
        {{n * w, -(n + 1) * h}, {(n + 1) * w, -n * h}, {w, 0}, {0, -h}},     // UP
        {{-w, 0}, {0, h}, {-n * w, (n + 1) * h}, {-(n + 1) * w, n * h}},     // DOWN
    };
    // A shape is added on each call without removing an earlier one, so this may run once per
    // boss.
    for (int d = LEFT; d <= DOWN; ++d) {
        engine::Area2D* lane = lanes[static_cast<std::size_t>(d)];
        lane->add_new_child<engine::CollisionShape2D>("shape",
                                                      engine::ConvexPolygonShape{corners[d]});
    }
}

// Being seen does not move the boss yet. It stores the direction and raises boss_next_attack on
// the player, which stop_charge() reads to decide on another charge. The call is ignored unless
// the boss is idle with no warning standing, so code that reopens the lanes must restore DAIJI and
// clear skill_cf_yujing first.
void Boss_yezhu::_on_lane_body_entered(int direction, engine::Node2D* body) {
    Player* p = dynamic_cast<Player*>(body);
    // the first lane entered wins while its warning stands
    if (!p || skill_cf_yujing || state != DAIJI) return;
    skill_cf_yujing = true;
    fangxiang = direction;
    p->boss_next_attack = true;
    anima_daiji(fangxiang);
}

// Once the state has moved on from DAIJI, for example to CHONGFENG, leaving the lane cancels
// nothing.
void Boss_yezhu::_on_lane_body_exited(engine::Node2D* body) {
    Player* p = dynamic_cast<Player*>(body);
    // a readied charge stays aimed where the player was seen
    if (!p || state != DAIJI) return;
    p->boss_next_attack = false;
    skill_cf_yujing = false;
}

// Used while the cast runs, so that it is not mixed with a new charge warning. bump_player(),
// stop_charge() and _create_luoshi() open the lanes again.
void Boss_yezhu::set_jiance_false() {
    for (auto* lane : lanes) lane->set_monitoring(false);
}

void Boss_yezhu::set_jiance_true() {
    for (auto* lane : lanes) lane->set_monitoring(true);
}

// ---- looks -------------------------------------------------------------------------

void Boss_yezhu::_shifa_chongfeng(int chaoxiang) {
    obj_time_shifa->set_visible(false);
    face(chaoxiang);
    // The test keeps a repeated call from restarting a wind-up that is already playing.
    if (!sprite_bones->is_playing("gongjiqian")) sprite_bones->play("gongjiqian", true, 0.8);
}

void Boss_yezhu::face(int d) {
    // the idle pose has set the side's figure; LEFT and DOWN are mirrored
    sprite_bones->flip_h = d == LEFT || d == DOWN;
}

// LEFT and UP both lead up the screen, hence the back view for them. The dust is mirrored for LEFT
// and RIGHT, unlike the skeleton in face(), which is mirrored for LEFT and DOWN.
void Boss_yezhu::show_run_dust(int d) {
    run_anim = (d == LEFT || d == UP) ? "run_back" : "run";
    obj_run->scale = {(d == LEFT || d == RIGHT) ? -1.0 : 1.0, 1.0};
    obj_run->set_visible(true);
}

void Boss_yezhu::hide_run_dust() {
    run_anim.clear();
    obj_run->set_visible(false);
}

void Boss_yezhu::shake(int length, double range, double freq) {
    shake_camera(tree(), length, range, freq);
}

void Boss_yezhu::lock_player_with_warning() {
    if (Player* p = player()) {
        p->daiji_animation(p->fangxiang);
        p->hold_still();
        p->anim_player->play("bq_weixian");  // its end gives the player one action
    }
}

// ---- the charge ----------------------------------------------------------------------

void Boss_yezhu::move_fangxiang() {
    // Runs as a task, because the charge waits for a tween on each cell and spans many frames.
    charge_task_ = tasks.start(charge(), "Boss_yezhu.charge");
}

// Each pass looks one cell ahead and moves only if nothing stops it; the helper that takes over
// also finishes the charge. Stones and the player can stand on floor cells, so the tile code alone
// would let the boss run through them, and both tests must come before the move.
engine::Task<void> Boss_yezhu::charge() {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (!level || !level->tilemap) co_return;
    while (true) {
        face(fangxiang);
        if (!sprite_bones->is_playing("qianchong")) sprite_bones->play("qianchong", true, 2.0);
        show_run_dust(fangxiang);
        raycast_one->target_position = pixel_step(fangxiang);
        // The ray is disabled and the boss has moved since the last pass, so without a forced
        // update get_collider() would answer for an old position.
        raycast_one->force_raycast_update();
        if (auto* stone = dynamic_cast<Boss_yz_stone*>(raycast_one->get_collider())) {
            co_await break_stone(*stone);
            co_return;
        }
        const Cell ahead = boss_cell() + map_step(fangxiang);
        Player* p = player();
        if (p && p->cell() == ahead) {
            co_await bump_player();
            co_return;
        }
        // Revealed and hidden floor both carry the boss, so it can charge over cells the player
        // has not uncovered. Any other code ends the run.
        const int code = level->tilemap->get_cell(ahead);
        if (code != floor_revealed && code != floor_hidden) {
            co_await stop_charge();
            co_return;
        }
        charge_tween_ = engine::create_tween(this);
        // chongfeng_speed is the duration of one cell's tween, so a larger value makes the boss
        // slower: at 0.1, three free cells take 0.3 s.
        charge_tween_->tween_property("position", Value(level->cell_centre(ahead)), chongfeng_speed)
            .set_trans(engine::Trans::Linear);
        shake(4, 20, 0.005);
        co_await engine::wait_tween(charge_tween_);
    }
}

// The boss lunges half way to the player and snaps back. With the player one step RIGHT, at an
// offset of (85, 42.5), it gets as far as (42.5, 21.25). The snap matters because boss_cell() and
// the next charge work from the boss's position.
engine::Task<void> Boss_yezhu::bump_player() {
    const Vec2 back = position;  // the game's end_position
    move_end = true;
    if (Player* p = player()) {
        const Vec2 toward = (p->position - position) * 0.5;
        charge_tween_ = engine::create_tween(this);
        charge_tween_->tween_property("position", Value(back + toward), 0.08)
            .set_trans(engine::Trans::Linear);
    }
    shake(12, 70, 0.02);
    if (charge_tween_) co_await engine::wait_tween(charge_tween_);
    position = back;
    move_end = false;
    // State and warning flag are reset before the lanes open, or the lane handler would ignore a
    // player standing in one. The damage comes last, so the hurt reaction meets a boss that is
    // idle again.
    state = DAIJI;
    hide_run_dust();
    obj_time_shifa->set_visible(true);
    skill_cf_yujing = false;
    set_jiance_true();
    if (Player* p = player()) p->boss_next_attack = false;
    if (tree()) boss_hits_player(*tree(), atk, demage_type, demage_progress);
}

// Ends a charge that ran out of floor. Outside a cutscene it either readies the next charge at
// once or gives the player its freedom back.
engine::Task<void> Boss_yezhu::stop_charge() {
    state = DAIJI;
    hide_run_dust();
    skill_cf_yujing = false;
    obj_time_shifa->set_visible(true);
    if (engine::Node* movie = tree() ? tree()->first_node_in_group("movie_story") : nullptr) {
        // a cutscene's charge: its next step follows, the lanes stay as they were
        auto jindu = movie->get_property("jindu");
        // A missing jindu counts as 0 and becomes 1; a value of 3 becomes 4.
        movie->set_property("jindu", Value((jindu ? jindu->as_int() : 0) + 1));
        co_return;
    }
    if (Player* p = player()) p->boss_next_attack = false;
    set_jiance_true();
    co_await engine::wait_seconds(0.1);  // the lanes report the player meanwhile
    // Looked up again after the wait, since a pointer taken before it could be stale by now.
    Player* p = player();
    if (!p) co_return;
    if (p->boss_next_attack) {
        // The lane that saw the player during the wait has rewritten fangxiang, so the new charge
        // aims down that lane and not along the old path.
        state = yezhu_state::CHONGFENG;
        _shifa_chongfeng(fangxiang);
        lock_player_with_warning();
    } else {
        p->let_go();
    }
}

// The stone frees itself when "xiaoshi" ends after 0.3 s. Its position is therefore read before
// the 0.4 s wait, and `stone` must not be touched after it.
engine::Task<void> Boss_yezhu::break_stone(Boss_yz_stone& stone) {
    audio_stone->play();
    shake(12, 70, 0.02);
    sprite_bones->play("yun", true, 1.0);
    hide_run_dust();
    stone.animation->play("xiaoshi");
    if (Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr)
        last_stone_zuobiao = level->level_position(stone);
    skill = 4;  // no backstab bonus, no turning while stunned
    state = yezhu_state::YUN;
    skill_cf_yujing = false;
    obj_xuanyuntime->set_visible(true);
    // The label starts one below the stored time: a yun_time of 3 shows "2".
    obj_xuanyuntime->text = std::to_string(yun_time() - 1);
    co_await engine::wait_seconds(0.4);  // the broken stone is gone by then
    co_await lay_stones();
}

// Phases 1 and 2 each have their own pair of placed cells. Later phases share six cells and leave
// out those that are taken. Unset cells are dropped in all phases, so the result can hold fewer
// than two cells or none.
std::vector<Cell> Boss_yezhu::laying_candidates() const {
    std::vector<Cell> out;
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (!level) return out;
    auto add_set = [&](Vec2 v) {
        if (v != no_cell) out.push_back(as_cell(v));
    };
    if (jieduan == 1) {
        add_set(jieduan1_zuobiao1);
        add_set(jieduan1_zuobiao2);
    } else if (jieduan == 2) {
        add_set(jieduan2_zuobiao1);
        add_set(jieduan2_zuobiao2);
    } else {
        // last_stone_zuobiao is a position in the level and must be converted, whereas the zuobiao
        // fields already hold cell coordinates.
        const Cell broken = level->cell_of(last_stone_zuobiao);
        const Player* p = player();
        const Cell player_cell = p ? p->cell() : Cell{};
        const Cell own = boss_cell();
        for (Vec2 v : {zuobiao1, zuobiao2, zuobiao3, zuobiao4, zuobiao5, zuobiao6}) {
            if (v == no_cell) continue;
            const Cell c = as_cell(v);
            // With six cells set, one where the last stone broke and one under the player, four
            // stay in the pool. The player's cell counts only if there is a player, as the default
            // cell could otherwise rule out a real one.
            if (c == broken || (p && c == player_cell) || c == own) continue;
            out.push_back(c);
        }
    }
    return out;
}

// A phase advances only when the last boss stone is gone. While one still stands, the player is
// let go and jieduan stays as it is, so with two stones laid the first break changes nothing and
// the second opens the next phase.
engine::Task<void> Boss_yezhu::lay_stones() {
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    if (!t || !level) co_return;
    if (!standing_stones(*t).empty()) {
        if (Player* p = player()) {
            p->boss_next_attack = false;
            p->let_go();
        }
        co_return;
    }
    ++jieduan;
    std::vector<Cell> pool = laying_candidates();
    if (pool.size() < 2)
        engine::log_once(engine::LogLevel::Warning, "boss:laying:" + std::to_string(jieduan),
                         "boss: " + path() + ": phase " + std::to_string(jieduan) + " has " +
                             std::to_string(pool.size()) +
                             " free stone cells (zuobiao*/jieduan*_zuobiao*); lays what there is");
    // Each draw removes its cell, so the two stones land apart as long as the placed cells differ.
    // With one free cell one stone is laid, with none the loop does not run.
    for (int i = 0; i < 2 && !pool.empty(); ++i) {
        const Cell c = draw_from(*t, pool);
        auto made = instance_scene(*t, stone_scene);
        auto* stone = dynamic_cast<engine::Node2D*>(made.get());
        if (!stone || !level->jiguan_sort) continue;
        // Must be set before add_child(), because the stone's ready() reads it to decide whether
        // it starts out revealed.
        stone->set_property("start_chushi", Value(1));
        stone->position = level->cell_centre(c);
        level->jiguan_sort->add_child(std::move(made));
    }
    // Longer than the stone's 0.2 s drop, so the stones have landed before the player may act.
    co_await engine::wait_seconds(0.5);
    if (Player* p = player()) {
        p->boss_next_attack = false;
        p->let_go();
    }
}

// ---- the falling-stone cast -----------------------------------------------------------

void Boss_yezhu::set_shifa_daojishi(int v) {
    // At zero or below the cast begins: the lanes close, the count goes back to 4 and
    // _ready_choose_zuobiao asks for the cells to be picked. The display is refreshed after the
    // reset, so it shows an empty charge and not a full one.
    shifa_daojishi_ = v;
    if (shifa_daojishi_ <= 0) {
        state = yezhu_state::SHIFA;
        obj_time_shifa->set_visible(false);
        set_jiance_false();
        shifa_daojishi_ = 4;
        _shifa_luoshi_anim(fangxiang);
        _ready_choose_zuobiao = true;
    }
    _ui_shifa_daojishi();
}

void Boss_yezhu::_ui_shifa_daojishi() {
    // The energy shown is what has been counted off from 4: a count of 3 lights one pip, 1 lights
    // three, and the reset to 4 lights none.
    const int k = 4 - shifa_daojishi_;
    if (engine::Node* bar = tree() ? tree()->first_node_in_group("UI_boss_state") : nullptr)
        bar->call("_nengliang_change", {Value(k)});
    for (std::size_t i = 0; i < shifa_pips.size(); ++i)
        shifa_pips[i]->set_visible(static_cast<int>(i) < k);
}

void Boss_yezhu::_shifa_luoshi_anim(int chaoxiang) {
    audio_shifa->play();
    obj_time_shifa->set_visible(false);
    eff_shifa->set_visible(true);
    face(chaoxiang);
    if (!sprite_bones->is_playing("shifa")) sprite_bones->play("shifa", true, 1.0);
}

// Picks the cells the stones will fall on and leaves them in zuobiao_array for the markers and the
// drop. If the player or the zone is not found the list is left as it was, so the later steps add
// nothing new for this cast.
void Boss_yezhu::_choose_zuobiao() {
    engine::SceneTree* t = tree();
    Player* p = player();
    if (!t || !p) return;
    std::vector<engine::Node*> zones = t->get_nodes_in_group(Tile_Shiye::group);
    // shiye_id counts from 1; 0 names the last zone
    const int index = shiye_id - 1;
    engine::TileMap* region = nullptr;
    if (!zones.empty()) {
        // With four zones, shiye_id 1 takes index 0 and 4 takes index 3, while 5 is out of range
        // and gives the warning below. Negative ids take the last zone just as 0 does.
        const auto i = index < 0 ? zones.size() - 1 : static_cast<std::size_t>(index);
        if (i < zones.size()) region = dynamic_cast<engine::TileMap*>(zones[i]);
    }
    if (!region) {
        engine::log_once(engine::LogLevel::Warning, "boss:shiye_id:" + std::to_string(shiye_id),
                         "boss: " + path() + ": field \"shiye_id\": " + std::to_string(shiye_id) +
                             " names no sight zone of the level (" + std::to_string(zones.size()) +
                             "); no stones fall");
        return;
    }
    // The pool is the block of three by three cells around the player, its own cell included. It
    // is narrowed to revealed floor of the boss's sight zone, without the boss's cell and the
    // cells of standing stones.
    const Cell pc = p->cell(), own = boss_cell();
    std::vector<Cell> pool;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Cell c = pc + Cell{i - 1, j - 1};
            if (region->get_cell(c) == floor_revealed && c != own) pool.push_back(c);
        }
    if (Guanqia_1* level = Guanqia_1::running(*t)) {
        for (Boss_yz_stone* s : standing_stones(*t)) {
            const Cell sc = level->cell_of(level->level_position(*s));
            std::erase(pool, sc);
        }
    }
    // Never more draws than cells: 12 wanted with 7 free gives 7, and a negative luoshi_shuliang
    // gives 0. This cap is also what keeps draw_from() off an empty pool.
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(0, luoshi_shuliang)), pool.size());
    for (std::size_t k = 0; k < n; ++k) zuobiao_array.push_back(draw_from(*t, pool));
}

// Puts a warning marker on each chosen cell. Clearing the request flag first marks the selection
// as used, even if no level is running.
void Boss_yezhu::_create_yujing() {
    _ready_choose_zuobiao = false;
    fanji = false;  // no counter-attack while the markers stand
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    if (!level || !level->jiguan_sort) return;
    for (Cell c : zuobiao_array) {
        auto made = instance_scene(*t, yujing_scene);
        auto* marker = dynamic_cast<engine::Node2D*>(made.get());
        if (!marker) continue;
        // Set before add_child(), since the marker writes its number to the label once, in
        // ready().
        marker->set_property("_shuzi", Value(shifa_time));
        marker->position = level->map_position(c);  // the top corner, not the centre
        // Kept so that _create_luoshi() can tell this cast's markers from others in the same
        // group.
        old_shifa_zuobiao.push_back(marker->position);
        level->jiguan_sort->add_child(std::move(made));
    }
}

// Swaps the markers for falling stones and ends the cast. The state reset and the reopening of the
// lanes sit outside the level test, so the boss leaves the cast even when no stone can be made.
void Boss_yezhu::_create_luoshi() {
    _ready_luoshi = false;
    eff_shifa->set_visible(false);
    eff_shifa_end->play("play");
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    if (t) {
        // Exact comparison works here because the stored positions were copied from the markers
        // themselves and this code does not move them.
        for (engine::Node* n : t->get_nodes_in_group("yujing_boss_yezhu")) {
            auto* marker = dynamic_cast<engine::Node2D*>(n);
            if (marker && std::find(old_shifa_zuobiao.begin(), old_shifa_zuobiao.end(),
                                    marker->position) != old_shifa_zuobiao.end())
                marker->queue_free();
        }
    }
    old_shifa_zuobiao.clear();
    if (level && level->jiguan_sort) {
        bool first_stone = true;
        for (Cell c : zuobiao_array) {
            auto made = instance_scene(*t, luoshi_scene);
            auto* stone = dynamic_cast<engine::Node2D*>(made.get());
            if (!stone) continue;
            stone->position = level->cell_centre(c);
            stone->set_property("xiaoguo", Value(first_stone));  // one sound, one shake
            first_stone = false;
            level->jiguan_sort->add_child(std::move(made));
        }
    }
    // _choose_zuobiao() appends, so cells left here would be hit again by the next cast.
    zuobiao_array.clear();
    tasks.start(drop_timer(), "Boss_yezhu.drop_timer");
    fanji = true;  // from the first drop on it answers normal hits
    state = DAIJI;
    obj_time_shifa->set_visible(true);
    set_jiance_true();
}

// Decides what follows a drop that missed. A lane warning raised since the lanes reopened turns
// into a charge; otherwise the player is let go and the boss idles. Stones can still hurt until
// their 0.6 s animation ends, so a shorter drop_timer_s would decide too early.
engine::Task<void> Boss_yezhu::drop_timer() {
    co_await engine::wait_seconds(drop_timer_s);
    Player* p = player();
    // a stone that hit the player leaves the rest to the end of its hurt
    if (!p || !p->luoshi_jizhong) co_return;
    if (skill_cf_yujing) {
        p->boss_next_attack = true;
        state = yezhu_state::CHONGFENG;
        _shifa_chongfeng(fangxiang);
        lock_player_with_warning();
    } else {
        p->let_go();
        state = DAIJI;
    }
}

// ---- boss stone ---------------------------------------------------------------------

Boss_yz_stone::Boss_yz_stone() : GridObject("Boss_yz_stone") {
    type = kind_code::stone;
    // The second layer is the one the boss's ray looks for; without it a charge would not notice
    // the stone.
    collision_layer = player_layers::bumped | boss_layers::yezhu_stone;
    reveal_record = RevealRecord::ZsZhoubian;
    // standing_stones() counts the members of this group to tell whether a phase is over.
    add_to_group("yezhu_stone");
    add_to_group("zs_zhoubian");
    sprite = add_new_child<engine::Polygon2D>("sprite");
    sprite->polygon = {{-40, 0}, {-30, -45}, {0, -62}, {32, -48}, {42, -4}, {0, 14}};
    sprite->color = engine::Color{0.48f, 0.45f, 0.42f, 1};
    animation = add_new_child<engine::AnimationPlayer>("animation");
    anim_player = animation;
    // short enough that a broken last stone is gone when the boss lays anew
    animation->add_animation("xiaoshi", 0.3)
        .add_value_track("sprite:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(0.3, 0.0);
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "xiaoshi") queue_free();
    });
}

void Boss_yz_stone::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("start_chushi", &start_chushi);
}

void Boss_yz_stone::ready() {
    // Written straight to chushi_ and ahead of the base start-up, so that start-up already finds
    // the stone revealed.
    if (start_chushi == 1) chushi_ = 1;  // laid by the boss: shown at once
    GridObject::ready();
}

// A hidden stone is just made invisible. A revealed one starts 120 pixels above its place and
// drops there in 0.2 s; only the picture moves, so the node keeps its cell throughout.
void Boss_yz_stone::show_chushi() {
    if (chushi_ == 0) {
        sprite->set_visible(false);
        return;
    }
    sprite->set_visible(true);
    sprite->position = {0, -120};
    drop_ = engine::create_tween(this);
    drop_->tween_property(sprite, "position", Value(Vec2{0, 0}), 0.2)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::In);
}

// ---- warning marker -------------------------------------------------------------------

yujing_boss_yezhu::yujing_boss_yezhu() : Node2D("yujing_boss_yezhu") {
    add_to_group("yujing_boss_yezhu");
    sprite = add_new_child<engine::Polygon2D>("sprite");
    // Drawn 79 by 39.5 in half extents, it reaches from 3 to 82 below the corner and leaves a thin
    // gap to the cell's edge.
    sprite->polygon = diamond(w - 6, h - 3, {0, h});  // the cell below its top corner
    sprite->color = engine::Color{0.9f, 0.2f, 0.15f, 0.45f};
    obj_number = add_new_child<engine::Label>("obj_number");
    obj_number->position = {-20, h - 16};
    obj_number->size = {40, 32};
    obj_number->align = engine::HAlign::Center;
    obj_number->style.size_px = 26;
}

void yujing_boss_yezhu::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("_shuzi", &_shuzi);
}

void yujing_boss_yezhu::ready() {
    // The label is filled once, so changing _shuzi after this has no effect on the number shown.
    obj_number->text = std::to_string(_shuzi);
}

// ---- falling stone --------------------------------------------------------------------

boss_yezhu_luoshi::boss_yezhu_luoshi() : Area2D("boss_yezhu_luoshi") {
    collision_layer = 0;
    collision_mask = player_layers::body;
    set_monitorable(false);
    set_monitoring(false);  // it lands before it hurts
    // With half extents of 70 by 35 the hurting area stays inside a cell's 85 by 42.5 and does not
    // reach into the neighbours.
    add_new_child<engine::CollisionShape2D>("shape", engine::ConvexPolygonShape{diamond(70, 35)});
    sprite = add_new_child<engine::Polygon2D>("sprite");
    sprite->polygon = {{-30, 0}, {-22, -34}, {0, -46}, {24, -36}, {32, -4}, {0, 10}};
    sprite->color = engine::Color{0.42f, 0.38f, 0.35f, 1};
    audio = add_new_child<engine::AudioPlayer>("audio");
    audio->stream = "audio/monster/boss_luoshi.mp3";
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The picture falls from 300 pixels up, lands at shake_at_s and fades out between 0.4 and 0.6
    // s. The end of the animation frees the stone, which also ends its power to hurt.
    auto& fall = animation->add_animation("luoshi", 0.6);
    fall.add_value_track("sprite:position")
        .add_key(0.0, Vec2{0, -300})
        .add_key(shake_at_s, Vec2{0, 0});
    fall.add_value_track("sprite:modulate:a").add_key(0.4, 1.0).add_key(0.6, 0.0);
    animation->animation_finished.connect(life(), [this](const std::string&) { queue_free(); });
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

void boss_yezhu_luoshi::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("atk", &atk);
    list.add("xiaoguo", &xiaoguo);
}

void boss_yezhu_luoshi::ready() {
    animation->play("luoshi");
    set_physics_process(true);
    tasks.start(arm(), "boss_yezhu_luoshi.arm");
}

// Monitoring starts 0.1 s into the fall. The sound plays for the stone that carries xiaoguo, so
// several stones falling together are heard once.
engine::Task<void> boss_yezhu_luoshi::arm() {
    co_await engine::wait_seconds(0.1);
    set_monitoring(true);
    if (xiaoguo) audio->play();
}

void boss_yezhu_luoshi::physics_process(double /*delta_s*/) {
    // Frames rarely hit shake_at_s exactly, so the first frame at or past it counts and shaken_
    // blocks the later ones.
    if (!xiaoguo || shaken_ || animation->position_s() < shake_at_s) return;
    shaken_ = true;
    shake_camera(tree(), 4, 50, 0.02);
}

// The damage uses the stone's own atk against the player's defence, not the boss's atk. hit_ is
// set before the damage, so a player who leaves and enters again is not hurt twice by one stone.
void boss_yezhu_luoshi::_on_body_entered(engine::Node2D* body) {
    Player* p = dynamic_cast<Player*>(body);
    if (hit_ || !p || !tree()) return;
    hit_ = true;  // one stone, one hurt
    if (!boss_hits_player(*tree(), atk, 0, 0.0)) return;
    if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju")) ps->movie = false;
    // False means that a stone has hit, and drop_timer() then leaves the player to its hurt
    // reaction. After a deadly hit the early return keeps the flag unchanged.
    p->luoshi_jizhong = false;
}

// ---- registration -----------------------------------------------------------------------

void register_boss_kinds(engine::SceneRegistry& registry) {
    // The three props are registered twice: as kinds by name, and under the scene paths that the
    // boss passes to instance_scene(). The boss itself is registered as a kind only.
    registry.register_kind(Boss_yezhu::kind_name, [] { return std::make_unique<Boss_yezhu>(); });
    registry.register_kind(Boss_yz_stone::kind_name,
                           [] { return std::make_unique<Boss_yz_stone>(); });
    registry.register_scene(Boss_yezhu::stone_scene,
                            [] { return std::make_unique<Boss_yz_stone>(); });
    registry.register_kind(yujing_boss_yezhu::kind_name,
                           [] { return std::make_unique<yujing_boss_yezhu>(); });
    registry.register_scene(Boss_yezhu::yujing_scene,
                            [] { return std::make_unique<yujing_boss_yezhu>(); });
    registry.register_kind(boss_yezhu_luoshi::kind_name,
                           [] { return std::make_unique<boss_yezhu_luoshi>(); });
    registry.register_scene(Boss_yezhu::luoshi_scene,
                            [] { return std::make_unique<boss_yezhu_luoshi>(); });
}

}  // namespace game
