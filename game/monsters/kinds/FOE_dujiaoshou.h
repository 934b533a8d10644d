// FOE_dujiaoshou: the unicorn. A monster that patrols one cell for each action
// of the player along a line between its two turn tiles, reserves the cell it is
// entering (the main layer's code -1 until it arrives, then plain floor 3), and
// strikes a player who steps in front of it or two cells ahead of it.
// Started by: the level map (kind "FOE_dujiaoshou"). Told by: the player, which
// sets step_from_move when it starts a step (after next_zuobiao) and
// step_from_attack when its attack strikes. Writes: the main layer's codes of
// the cells it enters, shouji_cishu of PlayerShuju.
#pragma once

#include <string>

#include "game/monsters/Monster.h"

namespace game {

class FOE_dujiaoshou : public Monster {
public:
    static constexpr const char* kind_name = "FOE_dujiaoshou";
    static constexpr const char* group = "FOE_move";
    static constexpr const char* sound = "audio/buff/shandian.mp3";
    static constexpr double walk_speed = 1.7;

    FOE_dujiaoshou();
    std::string kind() const override { return kind_name; }

    // ---- placed values
    int move_type = 1;  // 1: a turn tile reverses it; no other kind turns
    engine::Vec2 zuobiao1, zuobiao2;  // the two turn tiles (map cells)
    double move_timer_s = 0.1;        // from the decision to the first stride
    double attack_timer_s = 0.2;      // from the player's attack to its strike

    // ---- state of the patrol
    engine::Vec2 move_zuobiao_mubiao;  // the cell of the current move
    int next_fangxiang = LEFT;         // the facing after the current move
    engine::Vec2 gezi_attack, gezi_yujing;  // the cell in front and the one beyond
    bool zhuanxiang = true;  // turning on a turn tile is allowed

    bool step_from_move() const { return step_from_move_; }
    void set_step_from_move(bool v);
    bool step_from_attack() const { return step_from_attack_; }
    void set_step_from_attack(bool v);

    static engine::Cell choose_zuobiao(engine::Cell cell, int direction);
    int _choose_new_fangxiang(int direction) const;
    void _choose_attackandyujing();
    void move_anim(int direction);
    void _create_audio();

    void bind_properties(engine::PropertyList& list) override;

protected:
    void _on_move_finished() override;

private:
    // The patrol's answer to the player's step into `target` or attack from it.
    void decide(engine::Cell target, bool from_step);
    void strike_pending(bool from_step);
    void start_move(engine::Cell to);
    bool is_turn_tile(engine::Cell c) const;
    engine::Cell own_cell() const;
    void set_main_code(engine::Cell c, int code);
    double step_time() const;
    engine::Task<void> move_timer();
    engine::Task<void> attack_timer();

    bool step_from_move_ = false;
    bool step_from_attack_ = false;
};

}  // namespace game
