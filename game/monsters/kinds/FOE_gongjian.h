// FOE_gongjian: the archer statue (type 1001). A fixed, invulnerable shooter:
// once revealed and armed it turns a quarter clockwise after each action of the
// player, and shoots a light ball down the lane it faces when the player is in
// its warning tiles, or waits in the zone over the lane it will face next.
// Disabled (chushi 3) it stays as scenery. Not a kind of the monster base.
// Started by: the level map (kind "FOE_gongjian"). Told by: the player, plates
// and cutscenes (`action`), its warning tiles and the player (`shoot`,
// `lianji`), the level's restore (`fangxiang`, then `chushi`). Writes: the
// level's FOE_monster entry, waring and shouji_cishu of PlayerShuju, the
// player's state when it fires on a waiting player.
#pragma once

#include <array>
#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/physics/area.h"
#include "game/objects/object_model.h"

namespace game {

class FOE_gongjian : public GridObject {
public:
    static constexpr const char* kind_name = "FOE_gongjian";
    static constexpr const char* group = "FOE_body";
    static constexpr const char* light_ball_scene = "scenes/animation/monster_skill_guangqiu";
    static constexpr int story_progress_disable = 14;  // rewind mode: armed again below it
    enum Direction : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    FOE_gongjian();
    std::string kind() const override { return kind_name; }

    // ---- placed values
    int fangxiang = 0;  // its facing (Direction)
    int fanwei = 3;     // lane length in cells

    // ---- members with setters
    bool action() const { return false; }  // falls back at once
    void set_action(bool v);
    bool shoot() const { return shoot_; }
    void set_shoot(bool v);
    bool lianji = false;
    bool juqing_FOE_shixiao = false;

    // ---- parts
    engine::SkeletonPlayer* bones = nullptr;           // daiji, gongji, huangongjian
    engine::SkeletonPlayer* drogon_baoshi = nullptr;   // the gem, on the back views
    engine::Node2D* back_picture = nullptr;            // the back-view picture
    engine::AnimationPlayer* animation = nullptr;      // chuxian, normal, attack_*, ...
    std::array<engine::AnimatedSprite*, 4> effects{};  // the shot's charge, per facing
    engine::Node2D* fanwei_node = nullptr;             // holds the warning tiles
    engine::Area2D* next_lane = nullptr;               // the zone over the next lane

    void attack();
    void _effect_chongzhi();
    // Bones, gem, back picture, end_position, tiles and the next-lane zone for
    // the facing.
    void layout();
    int warning_tiles() const;

    void bind_properties(engine::PropertyList& list) override;
    void physics_process(double delta_s) override;

protected:
    void show_chushi() override;
    void reveal() override;

private:
    void arm(bool play_normal);
    void disable();
    void make_tiles();
    void free_lane_parts();
    void start_shot();
    void record(int chushi);
    void _on_animation_finished(const std::string& name);
    void _on_bones_completed(const std::string& name);
    void _on_gem_completed(const std::string& name);
    void _on_effect_finished();

    bool shoot_ = false;
    bool player_in_lane_ = false;  // counted in waring
};

}  // namespace game
