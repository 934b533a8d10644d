// Boss_yezhu: the boar boss (monster 12). A monster that watches four straight
// lanes of ten cells, readies a charge at the player it saw in one, charges along
// it until it bumps the player, leaves the arena floor or breaks a boss stone
// (which stuns it and, once no stone is left, lays two new ones), and every
// fourth tick it spends revealed and idle casts falling stones around the player.
// Started by: the level map (kind "Boss_yezhu" in jiguan_sort). Writes: hp and
// the hurt state of the player (charge damage), the player's boss_next_attack,
// state and luoshi_jizhong; the energy pips of the boss bar. The rest (health,
// death, rewards, array_monster) is the monster base's.
//
// What a caller must know:
// - The world tick, the player's step end and the end of the player's hurt
//   animation drive it by name: state, fangxiang, skill_cf_yujing,
//   shifa_daojishi (assigning it runs its setter), shifa_time, _ready_luoshi,
//   _ready_choose_zuobiao, _shifa_chongfeng, move_fangxiang, set_jiance_false /
//   set_jiance_true, _choose_zuobiao, _create_yujing, _create_luoshi.
// - move_fangxiang starts the whole charge: it runs on, one cell per 0.08 s,
//   until it stops by itself; freeing the boss ends it.
// - Nothing of the fight is saved: a new visit starts at phase 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/physics/ray_cast.h"
#include "engine/render/sprite.h"
#include "game/monsters/Monster.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class App;
class Boss_yz_stone;

// Boss stones carry this layer besides `bumped`: the boss's ray sees them alone.
namespace boss_layers {
inline constexpr uint32_t yezhu_stone = 1u << 10;
}

class Boss_yezhu : public Monster {
public:
    static constexpr const char* kind_name = "Boss_yezhu";
    static constexpr const char* stone_scene = "Boss_yz_stone";
    static constexpr const char* yujing_scene = "scenes/effect/yujing_boss_yezhu";
    static constexpr const char* luoshi_scene = "scenes/attack_system/boss_yezhu_luoshi";
    // only a code of the arena floor carries a charge on
    static constexpr int floor_revealed = 3;
    static constexpr int floor_hidden = 11;

    Boss_yezhu();
    std::string kind() const override { return kind_name; }

    // ---- placed values
    int shiye_id = 0;  // sight zone bounding the falling stones
    engine::Vec2 zuobiao1, zuobiao2, zuobiao3, zuobiao4, zuobiao5, zuobiao6;
    engine::Vec2 jieduan1_zuobiao1, jieduan1_zuobiao2;
    engine::Vec2 jieduan2_zuobiao1, jieduan2_zuobiao2;

    // ---- lanes and charge
    int fanwei_cells = 10;  // `fanwei` of the game (the base's `fanwei` is a node)
    bool skill_cf_yujing = false;
    double chongfeng_speed = 0.08;
    bool move_end = false;
    engine::Vec2 last_stone_zuobiao;
    int jieduan = 0;

    // ---- falling-stone cast
    int shifa_daojishi() const { return shifa_daojishi_; }
    void set_shifa_daojishi(int v);
    int shifa_time = 1;
    int luoshi_shuliang = 5;
    std::vector<engine::Cell> zuobiao_array;
    std::vector<engine::Vec2> old_shifa_zuobiao;
    bool _ready_choose_zuobiao = false;
    bool _ready_luoshi = false;
    double drop_timer_s = 1.0;  // the falling stones have landed well before

    // ---- nodes
    std::vector<engine::Area2D*> lanes;  // LEFT, RIGHT, UP, DOWN
    engine::RayCast2D* raycast_one = nullptr;
    engine::Node2D* obj_time_shifa = nullptr;  // four pips
    std::vector<engine::Node2D*> shifa_pips;
    engine::AudioPlayer* audio_chongfeng = nullptr;
    engine::AudioPlayer* audio_shifa = nullptr;
    engine::AudioPlayer* audio_stone = nullptr;
    engine::Polygon2D* obj_run = nullptr;  // run dust; run_anim says which way
    std::string run_anim;                  // "run", "run_back" or "" when hidden
    engine::Polygon2D* eff_shifa = nullptr;
    engine::AnimationPlayer* eff_shifa_end = nullptr;  // "play", once at the drop

    // ---- operations of the game
    void _shifa_chongfeng(int chaoxiang);
    void move_fangxiang();
    void set_jiance_false();
    void set_jiance_true();
    void _ui_shifa_daojishi();
    void _shifa_luoshi_anim(int chaoxiang);
    void _choose_zuobiao();
    void _create_yujing();
    void _create_luoshi();

    // The boss's cell and the first member of "boos_yezhu".
    engine::Cell boss_cell() const;
    static Boss_yezhu* first(engine::SceneTree& tree);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void build_boss_nodes();
    void layout_lanes();
    void _on_lane_body_entered(int direction, engine::Node2D* body);
    void _on_lane_body_exited(engine::Node2D* body);
    void face(int direction);
    void show_run_dust(int direction);
    void hide_run_dust();
    void shake(int length, double range, double freq);
    void lock_player_with_warning();
    engine::Task<void> charge();
    engine::Task<void> bump_player();
    engine::Task<void> stop_charge();
    engine::Task<void> break_stone(Boss_yz_stone& stone);
    engine::Task<void> lay_stones();
    engine::Task<void> drop_timer();
    std::vector<engine::Cell> laying_candidates() const;

    int shifa_daojishi_ = 4;
    std::shared_ptr<engine::Tween> charge_tween_;
    engine::TaskHandle charge_task_;
};

// Boss_yz_stone: a rock of the boar's arena (type 2, blocks its cell). Hidden
// until the player's mechanism detector reaches it, unless laid by the boss
// (start_chushi 1). Broken by the charge: "xiaoshi", then it frees itself.
// Groups "yezhu_stone" and "zs_zhoubian" (the level's restore shows it again).
class Boss_yz_stone : public GridObject {
public:
    static constexpr const char* kind_name = "Boss_yz_stone";
    Boss_yz_stone();
    std::string kind() const override { return kind_name; }

    int start_chushi = 0;
    engine::Polygon2D* sprite = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "xiaoshi"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;

private:
    std::shared_ptr<engine::Tween> drop_;
};

// yujing_boss_yezhu: the number on a cell where a falling stone will land.
// Group "yujing_boss_yezhu"; the world tick rewrites obj_number.
class yujing_boss_yezhu : public engine::Node2D {
public:
    static constexpr const char* kind_name = "yujing_boss_yezhu";
    yujing_boss_yezhu();
    std::string kind() const override { return kind_name; }

    int _shuzi = 0;
    engine::Polygon2D* sprite = nullptr;
    engine::Label* obj_number = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

// boss_yezhu_luoshi: one falling stone. Hurts the player's body once, from 0.1 s
// after it appears; the one with xiaoguo carries the sound and the shake.
class boss_yezhu_luoshi : public engine::Area2D {
public:
    static constexpr const char* kind_name = "boss_yezhu_luoshi";
    static constexpr double shake_at_s = 0.2;  // where the rock meets the ground
    boss_yezhu_luoshi();
    std::string kind() const override { return kind_name; }

    int atk = 9;
    bool xiaoguo = false;
    engine::Polygon2D* sprite = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "luoshi": the fall
    engine::AudioPlayer* audio = nullptr;

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    engine::Task<void> arm();
    void _on_body_entered(engine::Node2D* body);
    bool hit_ = false;
    bool shaken_ = false;
};

// The boss's blows on the player (charge and falling stones): base defence only.
// True when the player lives on (it is then in its hurt state).
bool boss_hits_player(engine::SceneTree& tree, int atk, int demage_type, double demage_progress);

void register_boss_kinds(engine::SceneRegistry& registry);
// The kinds, the boss bar's scene and the grid kinds of the level maps.
void register_boss(App& app);

}  // namespace game
