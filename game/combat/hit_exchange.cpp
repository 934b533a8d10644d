/*
 * Runs the player's half of a fight turn and keeps the two counters that decide when the turn is
 * over. A bump leads through attack_monster and state_attack, a shot through skill_anima_gongjian
 * and state_skill_gongjian; both start the world tick, book what is coming back and then usually
 * wait in SHOUJI. state_shouji or hurt_finished gives play back once both counters are down. Blows
 * must be booked before the state changes to SHOUJI, or the wait would find nothing owed and end
 * at once.
 */
#include "game/combat/hit_exchange.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Player.h"
#include "game/level/player_parts.h"
#include "game/monsters/Monster.h"
#include "game/objects/object_model.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Node;
using engine::Value;
using engine::Vec2;
using namespace player_parts;

// ---- the counters ---------------------------------------------------------------

void hit_exchange::blow_owed(PlayerShuju& ps) {
    ps.set_shouji_normal(ps.shouji_normal() + 1);
}

// Nothing clamps the counter, so each call must answer one blow_owed. An extra call would leave
// -1, and the next owed blow would bring it to 0 and read as already over.
void hit_exchange::blow_settled(PlayerShuju& ps) {
    ps.set_shouji_normal(ps.shouji_normal() - 1);
}

void hit_exchange::hit_announced(PlayerShuju& ps) {
    ps.set_shouji_cishu(ps.shouji_cishu() + 1);
}

void hit_exchange::announced_hit_spent(PlayerShuju& ps) {
    ps.set_shouji_cishu(ps.shouji_cishu() - 1);
}

bool hit_exchange::over(const PlayerShuju& ps) {
    return ps.shouji_normal() <= 0 && ps.shouji_cishu() <= 0;
}

// With a null ps the statues still shoot, but no hit is counted. The hit is counted before "shoot"
// is set, so the counter is already up when the statue reacts. The chushi test is separate: a
// statue can turn without being armed.
void hit_exchange::statues_answer(engine::SceneTree& tree, PlayerShuju* ps) {
    tree.call_group("FOE_body", [ps](Node& n) {
        if (prop_bool(n, "lianji")) {
            if (ps) hit_announced(*ps);
            n.set_property("shoot", true);
        }
        if (prop_int(n, "chushi") == 2) n.set_property("action", true);
    });
}

// ---- the player's side -------------------------------------------------------------

namespace {

// Monster kinds: only they are attacked. A kind derived from Monster counts too,
// so a kind added later needs no change here; a floor area or anything else that
// only carries monster-like members (or joins "monster") never does.
bool is_monster(Node& n) {
    static const char* const kinds[] = {"Monster", "Boss_yezhu", "FOE_chuanshanjia",
                                        "FOE_dujiaoshou", "FOE_limao"};
    for (const char* k : kinds)
        if (n.kind() == k) return true;
    return dynamic_cast<Monster*>(&n) != nullptr;
}

}  // namespace

// A node that is no monster puts the player back to idle. A monster in a state not listed below
// leaves the player's state and facing as they were.
void Player::attack_monster(Node& obj, int d) {
    if (!is_monster(obj)) {
        state = DAIJI;
        return;
    }
    const int st = prop_int(obj, "state");
    if (st == Monster::DAIJI || st == Monster::XUANYUN || st == Monster::FANGYU ||
        st == yezhu_state::CHONGFENG || st == yezhu_state::YUN || st == yezhu_state::SHIFA) {
        fangxiang = d;
        daiji_animation(d);
        // state_attack waits for frame 7 of this sprite, so the count has to begin at 0.
        anim_2->set_frame(0);
        state = ATTACK;
    }
}

// State and counter change before hp does, so if the loss kills the player, nothing here
// overwrites the state or lowers a counter after death has dealt with them.
void Player::booked_blow_lands() {
    PlayerShuju* ps = shuju();
    state = SHOUJI_FOE;
    hit_exchange::blow_settled(*ps);
    ps->set_hp(ps->hp() - lose_hp);
    show_hurt(false);
}

// While blows are still pending, the state is left alone and just the pose returns to idle.
// Otherwise the turn ends here, with the same step cost as in state_shouji.
void Player::hurt_finished() {
    PlayerShuju* ps = shuju();
    if (ps && hit_exchange::over(*ps)) {
        // Steps are spent in time-rewind mode, but the test below runs in every mode. With
        // step_value 1 the cost brings it to 0 and the death screen opens.
        if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
        if (ps->step_value() <= 0) {
            state = MOVIE;
            open_dead_screen();
        } else if (boss_next_attack) {
            // Set by the group call, which must have run through by the time it is read below. It
            // stays false when no boar has its charge warning set or the boar is already charging;
            // the player then simply goes idle.
            bool acted = false;
            tree()->call_group("boos_yezhu", [this, &acted](Node& boss) {
                if (!prop_bool(boss, "skill_cf_yujing") ||
                    prop_int(boss, "state") == yezhu_state::CHONGFENG)
                    return;
                // its wind-up then starts from the first pose
                if (auto* m = dynamic_cast<Monster*>(&boss)) m->sprite_bones->stop();
                boss.set_property("state", yezhu_state::CHONGFENG);
                call_on(&boss, "_shifa_chongfeng", {Value(prop_int(boss, "fangxiang"))});
                acted = true;
            });
            if (acted) {
                daiji_animation(fangxiang);
                state = MOVIE;
                anim_player->play("bq_weixian");
            } else {
                state = DAIJI;
            }
        } else {
            state = DAIJI;
        }
    }
    anim_2->set_visible(false);
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bones_sprite->play("daiji", true);
}

// Returns early until frame 7 of the swing; the part below then runs once per attack, because it
// ends by leaving ATTACK.
void Player::state_attack() {
    attack_pose(fangxiang);
    if (anim_2->frame() < 7) return;
    // the blow: the melee animation lays the damage area on the next cell
    static const char* const names[] = {"attack_left", "attack_right", "attack_up", "attack_down"};
    if (auto swing = instance_scene(*tree(), "scenes/animation/Anima_attack_normal")) {
        // names follows the order LEFT, RIGHT, UP, DOWN, and the facing is its index. Any other
        // facing keeps the scene's own animation.
        if (fangxiang >= LEFT && fangxiang <= DOWN)
            swing->set_property("animation", Value(names[fangxiang]));
        add_child(std::move(swing));
    }
    PlayerShuju* ps = shuju();
    if (ps) ps->set_step_onoff(true);
    tree()->call_group("FOE_move", [](Node& n) {
        if (prop_int(n, "chushi") == 1) n.set_property("step_from_attack", true);
    });
    hit_exchange::statues_answer(*tree(), ps);
    if (ps) hit_exchange::blow_owed(*ps);  // the answer to this attack
    state = SHOUJI;
}

// Does nothing while a blow or an announced hit is open: with one blow owed and no hit announced,
// the player keeps waiting.
void Player::state_shouji() {
    PlayerShuju* ps = shuju();
    if (!ps || !hit_exchange::over(*ps)) return;
    if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    if (ps->step_value() <= 0) {
        state = MOVIE;
        open_dead_screen();
    } else {
        state = DAIJI;
    }
    anim_2->stop();
}

// ---- the bow shot -----------------------------------------------------------------

void Player::skill_anima_gongjian(int d) {
    engine::SceneTree* t = tree();
    if (!t) return;
    // a new shot starts unresolved: a flag left by an earlier shot's reflected
    // arrow would end this one before its own arrow lands
    skill1_panduan = false;
    GridObject::play_sound(*t, skill1_start_sound, -10);
    struct CastPose {
        const char* name;
        bool mirror;
        Vec2 at;
    };
    // by facing: LEFT, RIGHT, UP, DOWN
    static constexpr CastPose poses[] = {{"attack_up", true, {-12, 32.5}},
                                         {"attack_down", true, {35, 53.5}},
                                         {"attack_up", false, {11.5, 32.5}},
                                         {"attack_down", false, {-35.5, 53.5}}};
    // A facing outside the four falls back to UP. LEFT, for example, is the "attack_up" cast
    // mirrored, at (-12, 32.5).
    const CastPose& pose = poses[d >= LEFT && d <= DOWN ? d : UP];
    auto made = instance_scene(*t, Anim_suit1_skill1::scene_path);
    // cast only borrows from made, so it is set up before made is moved into the player, who then
    // owns it.
    if (auto* cast = dynamic_cast<Anim_suit1_skill1*>(made.get())) {
        cast->set_animation(pose.name);
        cast->flip_h = pose.mirror;
        cast->position = pose.at;
        add_child(std::move(made));
    } else {
        // nothing casts: the shot ends at once so the player is never stuck in 7
        skill1_anim_end = false;
        skill1_panduan = true;
    }
    bones_sprite->set_visible(false);
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
}

void Player::state_skill_gongjian() {
    if (!skill1_panduan || skill1_anim_end) return;  // the arrow and the cast, in either order
    // Cleared at once so that the tick and the step cost are paid once per shot, even when the
    // state stays SKILL_GONGJIAN, as it does during the wildcat wait. Despite its name,
    // skill1_anim_end holds the shot back while it is true.
    skill1_panduan = false;
    PlayerShuju* ps = shuju();
    engine::SceneTree* t = tree();
    if (!ps || !t) {
        state = DAIJI;
        return;
    }
    ps->set_step_onoff(true);  // the shot's world tick
    if (ps->mode_timehuisu_1() == 1) ps->set_step_value(ps->step_value() - 1);
    if (ps->step_value() <= 0) {
        state = MOVIE;
        open_dead_screen();
        return;
    }
    if (footing() == Footing::none && !move_to_fushi) {
        fall();  // the floor went on this tick
        return;
    }
    _skill_gongjian_panduan();
}

// Everything that may strike back is booked first, and the counters are read afterwards to choose
// the next state. One armed statue and two monsters able to follow up give shouji_cishu +1 and
// shouji_normal +2, so the player goes to SHOUJI. The caller has already checked that the records
// and the tree exist.
void Player::_skill_gongjian_panduan() {
    PlayerShuju* ps = shuju();
    engine::SceneTree* t = tree();
    hit_exchange::statues_answer(*t, ps);
    t->call_group("monster", [ps](Node& n) {
        auto* m = as_monster(&n);
        // A monster being hurt or already attacking is passed over, so it is not booked a second
        // time; a dead one cannot strike.
        if (!m || !m->lianji || m->state == Monster::SHOUJI || m->state == Monster::ATTACK ||
            m->hp() <= 0)
            return;
        hit_exchange::blow_owed(*ps);
        m->start_atack = true;
        m->state = Monster::ATTACK;  // a follow-up strike
    });
    regenerate_monsters(*t);
    if (ps->shouji_cishu() > 0 || skill1_shouji || ps->shouji_normal() > 0) {
        daiji_animation(fangxiang);
        state = SHOUJI;
    } else if (ps->waring() > 0) {
        daiji_animation(fangxiang);
        state = WAITING;
    } else if (t->first_node_in_group("FOE_limao")) {
        // wildcats move on the tick: the player waits for them
        delay_timer_.cancel();
        // The earlier timer is cancelled so that it cannot end this shot's wait. The player goes
        // in as a parameter, not a capture: the lambda object is gone after this statement, while
        // a coroutine keeps its parameters.
        delay_timer_ = tasks.start(
            [](Player* self) -> engine::Task<void> {
                co_await engine::wait_seconds(self->delay_timer_s);
                // Something else may have moved the player on during the wait; that newer state is
                // kept.
                if (self->state == SKILL_GONGJIAN) self->state = DAIJI;
            }(this),
            "Player.delay_timer");
    } else {
        state = DAIJI;
    }
}

}  // namespace game
