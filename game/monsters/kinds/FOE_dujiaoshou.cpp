/*
 * Turns one action of the player into one patrol decision. Writing step_from_move or
 * step_from_attack runs decide, which compares the player's cell with the two cells ahead and
 * picks a strike, a stride or both. A stride goes through start_move, move_timer and the base's
 * move to _on_move_finished, which walks on, rests or attacks. The members shoot, step_from_move_
 * and next_fangxiang carry a decision made in mid-stride to that point.
 */
#include "game/monsters/kinds/FOE_dujiaoshou.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/monsters/kinds/beasts_common.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {

// Rounds instead of truncating, so a coordinate held as 2.9999 names cell 3, not 2.
engine::Cell as_cell(engine::Vec2 v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}
engine::Vec2 as_vec(engine::Cell c) {
    return {double(c.x), double(c.y)};
}

}  // namespace

FOE_dujiaoshou::FOE_dujiaoshou() {
    add_to_group(group);
    sprite_bones->add_animation("zoulu", 0.6);
    add_method("_create_audio", [this](const engine::Array&) { _create_audio(); });
}

void FOE_dujiaoshou::bind_properties(engine::PropertyList& list) {
    Monster::bind_properties(list);
    list.add("move_type", &move_type);
    add_map_point(list, "zuobiao1", &zuobiao1);
    add_map_point(list, "zuobiao2", &zuobiao2);
    list.add("move_timer_s", &move_timer_s);
    list.add("attack_timer_s", &attack_timer_s);
    list.add("move_zuobiao_mubiao", &move_zuobiao_mubiao);
    list.add("next_fangxiang", &next_fangxiang);
    list.add("gezi_attack", &gezi_attack);
    list.add("gezi_yujing", &gezi_yujing);
    list.add("zhuanxiang", &zhuanxiang);
    // Bound through the setter, because writing the property is what triggers a decision; a plain
    // member binding would just store the flag.
    list.add(
        "step_from_move", [this] { return engine::Value(step_from_move_); },
        [this](const engine::Value& v) {
            if (!v.is_bool() && !v.is_number()) return false;
            set_step_from_move(v.as_bool());
            return true;
        });
    list.add(
        "step_from_attack", [this] { return engine::Value(step_from_attack_); },
        [this](const engine::Value& v) {
            if (!v.is_bool() && !v.is_number()) return false;
            set_step_from_attack(v.as_bool());
            return true;
        });
}

// ---- helpers ----------------------------------------------------------------------

engine::Cell FOE_dujiaoshou::choose_zuobiao(engine::Cell c, int d) {
    return c + map_step(d);
}

int FOE_dujiaoshou::_choose_new_fangxiang(int d) const {
    return move_type == 1 ? opposite_direction(d) : d;
}

bool FOE_dujiaoshou::is_turn_tile(engine::Cell c) const {
    return c == as_cell(zuobiao1) || c == as_cell(zuobiao2);
}

engine::Cell FOE_dujiaoshou::own_cell() const {
    Guanqia_1* lv = tree() ? Guanqia_1::running(*tree()) : nullptr;
    return lv ? lv->cell_of(lv->level_position(*this)) : engine::Cell{};
}

void FOE_dujiaoshou::set_main_code(engine::Cell c, int code) {
    Guanqia_1* lv = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (lv && lv->tilemap) lv->tilemap->set_cell(c, code);
}

double FOE_dujiaoshou::step_time() const {
    const Player* p = player();
    return p ? p->speed : 0.4;
}

void FOE_dujiaoshou::_create_audio() {
    if (tree()) play_once(*tree(), sound, -10);
}

void FOE_dujiaoshou::move_anim(int d) {
    sprite_bones->flip_h = d == LEFT || d == DOWN;
    // The cycle is not restarted while it runs, so two cells walked in a row show one unbroken
    // walk.
    if (!sprite_bones->is_playing("zoulu")) sprite_bones->play("zoulu", true, walk_speed);
}

// ---- the decision ---------------------------------------------------------------------

void FOE_dujiaoshou::set_step_from_move(bool v) {
    step_from_move_ = v;
    if (!v) return;
    const PlayerShuju* ps = shuju();
    if (ps && (state == DAIJI || state == ATTACK || state == MOVE))
        decide(as_cell(ps->next_zuobiao), true);
    // hit, stunned or down: it sits this step out and the flag stays
}

void FOE_dujiaoshou::set_step_from_attack(bool v) {
    step_from_attack_ = v;
    if (!v) return;
    // Falls back at once; the decision uses the cell the player stands on, not next_zuobiao.
    step_from_attack_ = false;
    Guanqia_1* lv = tree() ? Guanqia_1::running(*tree()) : nullptr;
    const Player* p = player();
    if (lv && p && (state == DAIJI || state == ATTACK || state == MOVE))
        decide(lv->cell_of(lv->level_position(*p)), false);
}

void FOE_dujiaoshou::_choose_attackandyujing() {
    const engine::Cell here = own_cell();
    // Turning comes before the cells ahead are computed, so both lie in the new direction. With
    // zhuanxiang false the facing is kept; otherwise a second decision on the same tile would turn
    // it back.
    if (is_turn_tile(here) && zhuanxiang) fangxiang = _choose_new_fangxiang(fangxiang);
    const engine::Cell f1 = choose_zuobiao(here, fangxiang);
    gezi_attack = as_vec(f1);
    gezi_yujing = as_vec(choose_zuobiao(f1, fangxiang));
}

// Count cells along its facing, its own being 0, with no turn tile near. At rest, a target in 1 is
// struck on the spot; a target in 2 is struck after a stride to 1, which puts the player directly
// in front; other targets just get the stride. In mid-stride to 1 the test uses cells 2 and 3:
// target 2 stops it at 1, target 3 sends it on to 2 before the strike.
void FOE_dujiaoshou::decide(engine::Cell target, bool from_step) {
    if (state != MOVE) {
        if (from_step) {
            state = DAIJI;
            step_from_move_ = false;  // a fresh step: a move ends where it is aimed
        }
        _choose_attackandyujing();
        next_fangxiang = fangxiang;
        const engine::Cell f1 = as_cell(gezi_attack), f2 = as_cell(gezi_yujing);
        if (target == f1) {
            strike_pending(from_step);
            if (is_turn_tile(own_cell())) zhuanxiang = false;  // it turned to face the player
            return;
        }
        if (target == f2) strike_pending(from_step);
        zhuanxiang = true;
        start_move(f1);
        return;
    }
    // still on its way to M: the player is judged against the cells after it
    const engine::Cell m = as_cell(move_zuobiao_mubiao);
    // fangxiang itself is left alone here, as the current stride still walks in the old direction.
    const int after = is_turn_tile(m) ? _choose_new_fangxiang(fangxiang) : fangxiang;
    next_fangxiang = after;
    const engine::Cell n1 = choose_zuobiao(m, after), n2 = choose_zuobiao(n1, after);
    if (target == n2) {
        strike_pending(from_step);
        step_from_move_ = true;
    } else if (target == n1) {
        strike_pending(from_step);
        step_from_move_ = false;
        // It arrives already turned through next_fangxiang, so the next decision on that tile must
        // not reverse it again.
        if (from_step && is_turn_tile(m)) zhuanxiang = false;
    } else {
        set_main_code(n1, -1);
        step_from_move_ = true;
    }
}

void FOE_dujiaoshou::strike_pending(bool from_step) {
    if (PlayerShuju* ps = shuju()) hit_exchange::hit_announced(*ps);
    if (from_step)
        shoot = true;
    else
        tasks.start(attack_timer(), "FOE_dujiaoshou.attack_timer");
}

engine::Task<void> FOE_dujiaoshou::attack_timer() {
    co_await engine::wait_seconds(attack_timer_s);
    shoot = true;
    // During a stride the flag alone is enough: _on_move_finished finds shoot set once the walk
    // ends.
    if (state != MOVE) {
        state = ATTACK;
        start_atack = true;
    }
}

// ---- the move -------------------------------------------------------------------------

void FOE_dujiaoshou::start_move(engine::Cell to) {
    move_zuobiao_mubiao = as_vec(to);
    set_main_code(to, -1);  // reserved: the player's step into it is refused
    state = MOVE;
    tasks.start(move_timer(), "FOE_dujiaoshou.move_timer");
}

engine::Task<void> FOE_dujiaoshou::move_timer() {
    co_await engine::wait_seconds(move_timer_s);
    move_anim(fangxiang);
    // With a step time of 0.4 the stride takes 0.3 s, which after the default wait of 0.1 ends 0.4
    // s after the decision. The floor of 0.05 takes over for step times below 0.15.
    move(as_cell(move_zuobiao_mubiao), std::max(0.05, step_time() - 0.1));
}

void FOE_dujiaoshou::_on_move_finished() {
    const engine::Cell at = as_cell(move_zuobiao_mubiao);
    // Lifts the reservation made by start_move or decide; without this the cell would keep code
    // -1.
    set_main_code(at, 3);
    if (step_from_move_) {
        // one cell more, straight away and at the player's own pace
        step_from_move_ = false;
        if (is_turn_tile(at)) fangxiang = _choose_new_fangxiang(fangxiang);
        move_zuobiao_mubiao = as_vec(choose_zuobiao(at, fangxiang));
        move_anim(fangxiang);
        move(as_cell(move_zuobiao_mubiao), step_time());
        return;
    }
    if (!shoot) {
        state = DAIJI;
        return;
    }
    fangxiang = next_fangxiang;
    const Player* p = player();
    if (p && p->state == Player::MOVE) {
        state = DAIJI;  // the base strikes once the player waits for it
    } else {
        state = ATTACK;
        start_atack = true;
    }
}

}  // namespace game
