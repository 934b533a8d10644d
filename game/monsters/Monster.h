// Monster: every monster on a level's grid (type 4). Takes its stats from
// monster_data by its table id, stays hidden until the player's mechanism
// detector reaches it, stands on one cell facing one way, takes the player's
// hits, strikes back, can be stunned, guard, fake death and revive, and pays
// its rewards when it dies. The boar boss, the pangolin, the unicorn and the
// wildcat extend it.
// Started by: the level map (kind "Monster" in jiguan_sort). Writes: the level's
// array_monster (1 on reveal, 2 on a kept death), the exchange counters,
// money_tianfu, atk_buff and nuqi_value of PlayerShuju, the kill and currency
// counters of ArchiveShuju and the kill goals of Quest.
//
// What a caller must know:
// - Members with a setter (hp, chushi, yun_time, step, allbuff) run it when
//   assigned by name (set_property) or through set_x(); the monster's own
//   assignments store them plainly.
// - A kind calls Monster::ready() first: the base start-up runs before its own.
// - Only a Monster (or a kind derived from it) is ever hit by the player's melee
//   area; anything else on the ray's layer is not a monster, whatever its type.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/objects/object_model.h"

namespace engine {
class SceneTree;
class SceneRegistry;
}  // namespace engine

namespace game {

class App;
class Player;
class PlayerShuju;

class Monster : public GridObject {
public:
    enum State : int {
        DAIJI = 0,
        SHOUJI = 1,
        ATTACK = 2,
        DEAD = 3,
        DEAD_FALSE = 4,
        XUANYUN = 5,
        FANGYU = 6,
        MOVE = 7,
    };
    enum Direction : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    // kinds of the last hit (shouji_type)
    enum HitKind : int { HIT_MELEE = 0, HIT_ARROW = 1, HIT_LIGHT_BALL = 11 };

    static constexpr const char* kind_name = "Monster";
    static constexpr const char* attack_area_scene = "scenes/attack_system/Attack_area";
    static constexpr const char* yujing_scene = "scenes/effect/yujing_gongjianshou";
    static constexpr const char* buff_scene = "scenes/effect/buff_nengliup";
    static constexpr const char* heal_scene = "scenes/effect/eff_hp_huifu";

    Monster();
    std::string kind() const override { return kind_name; }

    // ---- placed values (map properties)
    int id = 0;  // key of its record in monster_data
    int fangxiang = LEFT;
    int story = 0;           // story started by a real death; 0 none
    bool dead_real = false;  // fakes death instead of dying
    int specail_group = 0;   // story group (story NPCs reveal or remove group 1)

    // ---- from monster_data (start-up)
    int max_hp = 1;
    int atk = 0;
    int def = 0;
    int lv = 1;
    int demage_type = 0;
    double demage_progress = 0.0;
    int skill = 0;
    double attack_speed = 0.5;
    int yun_type = 0;
    int gongjian_fantan = 0;
    bool fanji = false;
    int save_in_json = 0;
    int start_weizhi = 1;

    // ---- state of an exchange
    int state = DAIJI;
    int shouji_type = HIT_MELEE;
    int shouji_fangxiang = LEFT;
    int lose_hp = 0;
    bool start_atack = false;
    bool shoot = false;
    bool lianji = false;
    bool fanji_attack = false;
    bool player_skill1_fanji = false;
    // Where the warning tile that set lianji lies, from the monster: its strikes
    // land there while lianji holds, however far down the range that is.
    std::optional<engine::Vec2> warned_at;
    bool skill_huifu = false;
    bool wudi_normal = false;
    int now_atk = 0;
    int now_def = 0;
    bool first_award = true;
    bool player_xiangjiao = false;
    int step_old = 0;
    int hp_bijiao = 0;
    double old_hp = 0.0;  // last value of the health bar (health times 10)
    engine::Vec2 start_position{0, -100};

    // ---- members with setters
    int hp() const { return hp_; }
    void set_hp(int v);
    int yun_time() const { return yun_time_; }
    void set_yun_time(int v);
    int step() const { return step_; }
    void set_step(int v);
    double allbuff() const { return allbuff_; }
    void set_allbuff(double v);

    // ---- nodes
    engine::SkeletonPlayer* sprite_bones = nullptr;  // daiji, gongji, fangyu*, yun
    engine::AnimatedSprite* sprite = nullptr;        // "xuanyun": the stun stars
    engine::Node2D* anima_jiaodi = nullptr;          // foot shadow
    engine::AnimationPlayer* animation = nullptr;    // chuxian, shouji, dead, ...
    // Health, level, attack and defence, on the monster's own cell below its feet.
    static constexpr engine::Vec2 stat_box_size{96, 44};
    engine::Node2D* stat_box = nullptr;
    engine::ProgressBar* obj_hp_progress = nullptr;
    engine::Label* obj_hp_now = nullptr;
    engine::Label* obj_lv = nullptr;
    engine::Label* obj_atk = nullptr;
    engine::Label* obj_def = nullptr;
    engine::Label* obj_setp = nullptr;         // fake-death countdown
    engine::Label* obj_xuanyuntime = nullptr;  // stun countdown
    engine::Label* obj_diaoxue = nullptr;      // hit number
    engine::AnimationPlayer* obj_diaoxue_anim = nullptr;
    engine::Node2D* fanwei = nullptr;  // holds a skill-1 monster's warning tiles

    // ---- operations of the game
    void _choose_ziyuan();
    void chushi_change();
    void anima_daiji(int direction);
    void anima_attack(int direction);
    void create_attack_area();
    void skill_fanwei(int direction);
    // A stun from the arrow or the light ball. A stunned monster cannot answer,
    // so a counter it owed a point-blank shot counts as delivered.
    void stun();
    void move(engine::Cell target, double duration_s);

    // ---- engine hooks
    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override { chushi_change(); }
    void reveal() override;
    // State handler, once per fixed frame.
    virtual void set_state();
    virtual void _on_animation_finished(const std::string& name);
    virtual void _on_sprite_bones_completed(const std::string& name);
    // A grid move (move()) has arrived at its cell.
    virtual void _on_move_finished() {}
    // A fake-dead monster gets up: "fuhuo", blocking again, full stats, idle.
    void revive();

    engine::SceneTree* t() const { return tree(); }
    PlayerShuju* shuju() const;
    Player* player() const;

private:
    void build_nodes();
    void build_animations();
    void skill_type();
    void write_stat_labels();
    void hurt_finished();
    void dead_finished();
    void dead_false_finished();
    void pay_award(int award, bool count_kill);
    // Takes the killing blow off what the exchange owes, by its kind.
    void settle_killing_hit(bool fake);
    void die_now();
    void remove_linked_wildcats();
    engine::Task<void> strike_after(double seconds);
    engine::Task<void> revive_after_count();
    engine::Task<void> show_stun_count();

    int hp_ = 1;
    int yun_time_ = 1;
    int step_ = 0;
    double allbuff_ = 0.0;
    std::shared_ptr<engine::Tween> tween_;       // the appear drop
    std::shared_ptr<engine::Tween> move_tween_;  // grid moves
    std::shared_ptr<engine::Tween> bar_tween_;   // the health bar's slide
    std::string model_path_, model_path_2_;
    // The art-kit figure this monster is drawn as (from its table row).
    std::string look_figure() const;
};

// The monster that `n` is, or that owns `n` (an area under it); null for
// anything else, whatever `type` it carries.
Monster* as_monster(engine::Node* n);

// Regeneration of the skill-5 monsters: armed ones below their maximum heal by
// their record's share; disarmed ones are armed again. Run at each step start,
// each melee hit and each bow shot's resolution.
void regenerate_monsters(engine::SceneTree& tree);

// The `monsters` section of the headless state dump: each live monster's id,
// cell, reveal, state, facing and health.
nlohmann::ordered_json dump_monsters(engine::SceneTree& tree);

// Kind "Monster" as a grid kind of the level maps, the damage area and the
// melee attack animation's scenes, and the `monsters` dump section.
void register_monsters(App& app);
// The same on a bare registry (tests with an in-process tree).
void register_monster_kinds(engine::SceneRegistry& registry);

}  // namespace game
