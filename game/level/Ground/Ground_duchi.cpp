#include "game/level/Ground/Ground_duchi.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

Ground_duchi::Ground_duchi() : GroundPiece<engine::Area2D>("Ground_duchi") {
    // walked onto: the ray never meets it, the player's body does
    collision_layer = 0;
    collision_mask = player_layers::body;
    add_cell_shape(*this);
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
    body_exited.connect(life(), [this](engine::Node2D* b) { _on_body_exited(b); });
}

void Ground_duchi::ready() {
    set_physics_process(true);
    rise(rise_range);
}

void Ground_duchi::_on_body_entered(engine::Node2D* body) {
    auto* p = dynamic_cast<Player*>(body);
    PlayerShuju* ps = player_shuju(*this);
    // an idle player was put here (level start, restore): no hit is owed
    if (!p || !ps || p->state == Player::DAIJI) return;
    hit_exchange::hit_announced(*ps);
    shoot = true;
    lianji = true;
    set_physics_process(true);
}

void Ground_duchi::_on_body_exited(engine::Node2D* body) {
    if (dynamic_cast<Player*>(body)) set_physics_process(false);
}

void Ground_duchi::physics_process(double /*delta_s*/) {
    Player* p = running_player(*this);
    PlayerShuju* ps = player_shuju(*this);
    if (!p || !ps) return;
    if (state == 0) {
        // the step's end has seen the booked hit and waits for it
        if (shoot && p->state == Player::SHOUJI) state = 2;
    } else if (state == 2) {
        if (shoot) {
            shoot = false;
            hit_exchange::announced_hit_spent(*ps);
            hit_exchange::blow_owed(*ps);
            hit();
        }
        state = 0;
    }
}

void Ground_duchi::hit() {
    Player* p = running_player(*this);
    PlayerShuju* ps = player_shuju(*this);
    if (!p || !ps) return;
    p->lose_hp = static_cast<int>(std::floor(ps->max_hp() * demage));
    ps->set_hp(ps->hp() - p->lose_hp);
    if (ps->hp() <= 0) return;  // death takes over; the exchange is not closed
    // one timer per hit, so each closes the part of the exchange it owes
    ++timers_running_;
    tree()->create_timer(timer_s)->timeout.connect(life(), [this] { _on_Timer_timeout(); });
    p->anim_player->stop();
    p->anim_player->play("shouji");
    p->audio_shouji->play();
    p->anim_2->set_visible(false);
    p->anim_2->stop();
    p->bones_sprite->set_visible(true);
    p->bones_sprite->play("shougongji", false, 1.2);
}

void Ground_duchi::_on_Timer_timeout() {
    --timers_running_;
    if (PlayerShuju* ps = player_shuju(*this)) hit_exchange::blow_settled(*ps);
}

void Ground_duchi::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add(
        "type", [] { return engine::Value(type); }, [](const engine::Value&) { return false; });
    list.add("demage", &demage);
    list.add("state", &state);
    list.add("shoot", &shoot);
    list.add("lianji", &lianji);
    list.add("hp", &hp);
    list.add("start_atack", &start_atack);
    list.add("skill", &skill);
    list.add("timer_s", &timer_s);
}

void Ground_duchi::draw(engine::Canvas& canvas) const {
    draw_piece_picture(canvas, {}, engine::art::Tile::Poison, tree() ? tree()->game_time_s() : 0.0);
}

}  // namespace game
