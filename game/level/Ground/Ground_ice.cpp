#include "game/level/Ground/Ground_ice.h"

#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

Ground_ice::Ground_ice() : GroundPiece<engine::Area2D>("Ground_ice") {
    collision_layer = 0;
    collision_mask = player_layers::body;
    add_cell_shape(*this);
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

void Ground_ice::ready() {
    set_physics_process(false);
    rise(rise_range);
}

void Ground_ice::_on_body_entered(engine::Node2D* body) {
    take_over_player(*this, body);
}

void Ground_ice::physics_process(double /*delta_s*/) {
    Player* p = player_after_step(*this);
    if (!p) return;
    PlayerShuju* ps = player_shuju(*this);
    fangxiang = p->fangxiang;
    ps->movie = false;
    // as if the direction were pressed: a bump, a slide, or idle before a wall.
    // A try is made from the idle state only; some bumps leave the state as it is.
    p->let_go();
    p->_teshu_before_move(fangxiang);
    p->isdaiji = false;
    set_physics_process(false);
}

void Ground_ice::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add(
        "type", [] { return engine::Value(type); }, [](const engine::Value&) { return false; });
    list.add("fangxiang", &fangxiang);
}

void Ground_ice::draw(engine::Canvas& canvas) const {
    draw_piece_picture(canvas, {}, engine::art::Tile::Ice);
}

}  // namespace game
