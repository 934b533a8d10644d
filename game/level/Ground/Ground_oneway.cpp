/*
 * Pushes the player one way when stepped on, whatever direction the player came from. The main
 * code picks the direction, ready picks the matching pictures, and entering hands the player over
 * until physics_process gives the push and switches itself off.
 */
#include "game/level/Ground/Ground_oneway.h"

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Vec2;

Ground_oneway::Ground_oneway() : GroundPiece<engine::Area2D>("Ground_oneway") {
    add_to_group(group);
    collision_layer = 0;
    collision_mask = player_layers::body;
    add_cell_shape(*this);
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
    add_method("choose_fangxiang", [this](const engine::Array& a) {
        // A call without arguments is ignored here, while choose_sprite below falls back to the
        // current direction.
        if (!a.empty()) choose_fangxiang(static_cast<int>(a[0].as_int()));
    });
    add_method("choose_sprite", [this](const engine::Array& a) {
        choose_sprite(a.empty() ? fangxiang : static_cast<int>(a[0].as_int()));
    });
}

// Changes the direction only; once ready has run, the pictures need a choose_sprite call of their
// own.
void Ground_oneway::choose_fangxiang(int code) {
    if (code < 14 || code > 17) {
        engine::log_once(engine::LogLevel::Warning, "ground:oneway:code:" + std::to_string(code),
                         "level: current built from main code " + std::to_string(code) +
                             ", which is not 14 to 17; it keeps direction " +
                             std::to_string(fangxiang));
        return;
    }
    // Maps 14 to 0 and 17 to 3.
    fangxiang = code - 14;
}

std::string Ground_oneway::frames_of(int direction) {
    static const char* const sets[] = {"shui_up", "shui_down", "shui_right", "shui_left"};
    // An empty result makes draw pass an empty picture path.
    if (direction < 0 || direction > 3) return {};
    return std::string("sprite/screens/shushijie/ground/") + sets[direction];
}

void Ground_oneway::choose_sprite(int direction) {
    sprite_frames = frames_of(direction);
}

void Ground_oneway::ready() {
    set_physics_process(false);
    // Reads fangxiang, so the direction has to be chosen before this point to show in the
    // pictures.
    choose_sprite(fangxiang);
    rise(rise_range);
}

void Ground_oneway::_on_body_entered(engine::Node2D* body) { take_over_player(*this, body); }

void Ground_oneway::physics_process(double /*delta_s*/) {
    // wait until the step onto the current has ended and locked the player
    Player* p = player_after_step(*this);
    if (!p) return;
    PlayerShuju* ps = player_shuju(*this);
    p->fangxiang = fangxiang;
    // The player's facing is overwritten first, so facing and push agree.
    p->move_also(fangxiang);
    p->isdaiji = false;
    ps->movie = false;
    // One push per entry: nothing more happens until a body enters again.
    set_physics_process(false);
}

void Ground_oneway::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add(
        "type", [] { return engine::Value(type); }, [](const engine::Value&) { return false; });
    list.add("fangxiang", &fangxiang);
    list.add("sprite_frames", &sprite_frames);
}

void Ground_oneway::draw(engine::Canvas& canvas) const {
    const double t = tree() ? tree()->game_time_s() : 0.0;
    draw_piece_picture(canvas, sprite_frames.empty() ? std::string() : sprite_frames + "/0.png",
                       engine::art::Tile::Water, t);
    // an arrow along the push, so the way is readable without the frame pictures
    const Vec2 step = pixel_step(fangxiang) * 0.28;
    const Vec2 c{0, kPieceCentreY};
    // The step turned by a quarter, used for the width of the arrow head: (28, 0) gives (0, 28).
    const Vec2 side{-step.y, step.x};
    const engine::Color ink{1, 1, 1, 0.8f};
    canvas.draw_polyline({c - step, c + step}, ink, 3.0);
    // The head's tip lies beyond the shaft and its base within it. For a cell step of (100, 0) the
    // shaft runs from -28 to 28 around the centre, the tip is at 42 and the base at 16.8, reaching
    // 16.8 to either side.
    canvas.draw_polygon({c + step * 1.5, c + step * 0.6 + side * 0.6, c + step * 0.6 - side * 0.6},
                        ink);
}

}  // namespace game
