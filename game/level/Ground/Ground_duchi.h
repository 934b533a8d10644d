// Ground_duchi: the poison pool (type 17). Walked onto: the player's body entering
// it during a step (or a slide) books one hit of the exchange; once the step's end
// has put the player in state 4 the pool lands it, taking a share of the maximum
// health, and its timer ends the exchange's part it owes.
// Started by: the level driver (main code 18, and the restore of dikuai_duchi).
// Writes: shouji_cishu, shouji_normal and hp of PlayerShuju; the player's lose_hp.
//
// What a caller must know:
// - One hit per entry: standing on the pool does nothing more. A player already
//   idle when the overlap starts (placed there by the level) books none.
// - A hit that takes the last health starts no timer: death takes over.
// - It carries the members the exchange reads from monster-like objects (lianji,
//   hp, start_atack, skill) but is in no monster group: a pool is never attacked
//   and never books hits for attacks made while standing on it.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "game/level/Ground/ground_piece.h"
#include "game/state/kind_codes.h"

namespace game {

class Ground_duchi : public GroundPiece<engine::Area2D> {
public:
    static constexpr const char* kind_name = "Ground_duchi";
    static constexpr const char* scene_path = "scenes/Ground/Ground_duchi";
    static constexpr int type = kind_code::Ground_duchi;
    static constexpr RiseRange rise_range{0.1, 0.3};

    Ground_duchi();
    std::string kind() const override { return kind_name; }

    double demage = 0.1;  // share of the player's maximum health one hit takes
    int state = 0;        // 0 waiting, 2 hitting
    bool shoot = false;   // a hit is pending
    bool lianji = false;
    int hp = 1;
    bool start_atack = true;
    int skill = 0;
    double timer_s = 0.5;  // the pool's one-shot timer

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void _on_body_entered(engine::Node2D* body);
    void _on_body_exited(engine::Node2D* body);
    void _on_Timer_timeout();
    // Lands the pending hit on the player.
    void hit();
    // Timers started by hits that have not yet run out.
    int timers_running() const { return timers_running_; }

private:
    int timers_running_ = 0;
};

}  // namespace game
