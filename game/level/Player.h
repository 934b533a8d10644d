// Player: the player character, the one body that walks a level. It stands on a
// cell centre, steps one cell per held direction, bumps objects to use them,
// and every step fires the world tick. Reached by everyone as `player` of the
// running level (also the first member of node group "player").
// Started by: the level map (kind "Player" in the object layer jiguan_sort).
// Writes: PlayerShuju's step members (next_zuobiao, save_zuobiao, step_value,
// movie, hp for a booked blow or a tree spirit's power, mp), worldmap_tansuo100
// and map_100 of ArchiveShuju when a level is fully explored, `jiguan_redblue` of
// the level record when a colour switch is thrown, and in level 8 the solved mark
// of treasure map 2 (cbt_group) and `baoxiang` of the level record.
//
// What a caller must know:
// - `state` is read by anyone; outside the player it changes only through the
//   named setters (hold_still when something takes control, let_go when it
//   gives it back) or play_hold.
// - The state handler runs at the fixed rate (physics_process). Only DAIJI reads
//   input, and only while `caozuo` of PlayerShuju is true.
// - A step is: move() -> tween of `speed` seconds -> _on_step_finished(), which
//   runs the end-of-step checks (end_of_step()). `step_finished` fires after them.
// - Objects the ray meets are told apart by their `type` and, where one code is
//   shared by several kinds, by their kind name (a plate is never an NPC).
// - Kinds built later are reached by method / property name (Node::call,
//   set_property); when absent nothing happens (logged once).
//
// The class is defined in several files, one seam each: Player.cpp (nodes,
// links, state handler, queries), player_step.cpp (the step, its end, falls),
// player_dispatch.cpp (bumps), player_poses.cpp (poses, bars, toasts, notices),
// register_player.cpp, and the player's side of a hit exchange with the bow shot
// in game/combat/hit_exchange.cpp, next to the counters it moves.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/ray_cast.h"
#include "engine/render/canvas_layer.h"
#include "engine/scene/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/level/item_toast.h"
#include "game/level/player_poses.h"
#include "game/level/step_refused.h"

namespace engine {
class TileMap;
}

namespace game {

class App;
class Guanqia_1;
class PlayerShuju;

// ---- collision layers shared by the level's scenes ---------------------------
// The ray meets only `bumped`; walk-on objects detect `body`; objects waiting to
// be revealed detect the detectors' layers (their area_entered).
namespace player_layers {
inline constexpr uint32_t body = 1u << 0;             // the player's kinematic body
inline constexpr uint32_t bumped = 1u << 1;           // doors, monsters, switches, stones...
inline constexpr uint32_t jiance_jiguan = 1u << 2;    // mechanism detector (band ahead)
inline constexpr uint32_t jiance_xiushiwu = 1u << 3;  // decoration detector
}  // namespace player_layers

// ---- step geometry -----------------------------------------------------------
// Per direction (LEFT 0, RIGHT 1, UP 2, DOWN 3): map step, pixel step (tile_width
// 85, tile_high 42.5), sight vector of a step and at level start. Anything else
// (-1, no facing) gives zeros.
struct StepGeometry {
    engine::Cell map_step;
    engine::Vec2 pixel_step;
    engine::Cell sight;        // (columns each side, signed rows ahead)
    engine::Cell sight_start;  // the same for the first reveal
};
StepGeometry step_geometry(int direction);
inline engine::Cell map_step(int d) {
    return step_geometry(d).map_step;
}
inline engine::Vec2 pixel_step(int d) {
    return step_geometry(d).pixel_step;
}
inline engine::Cell sight_vector(int d) {
    return step_geometry(d).sight;
}
inline engine::Cell sight_vector_start(int d) {
    return step_geometry(d).sight_start;
}
// UP <-> DOWN, LEFT <-> RIGHT; -1 stays -1.
int opposite_direction(int d);

// The cells a sight window visits, in order: rows along the facing's map axis
// (from `first_row`), columns across it. A step uses first_row 0 on the cell
// being left; the first reveal uses -1 on the player's cell. Facing -1 gives
// only `p`.
std::vector<engine::Cell> sight_window(engine::Cell p, int direction, engine::Cell sight,
                                       int first_row);

// The mechanism detector's four corners about the player's centre for a facing
// (jiance_x 1 step across, jiance_y 2.5 steps ahead). Facing -1: empty.
std::vector<engine::Vec2> jiance_jiguan_polygon(int direction);
// The decoration detector's corners: the same band, 3.5 steps ahead.
std::vector<engine::Vec2> jiance_xiushiwu_polygon(int direction);

// Main-layer ids that refuse a step; special-layer ids of a raised colour floor.
bool main_id_blocks(int main_id);
bool teshu_id_raised(int teshu_id);

// ---- the player --------------------------------------------------------------
class Player : public engine::KinematicBody2D {
public:
    enum Direction : int { NONE = -1, LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    enum State : int {
        DAIJI = 0,           // idle; the only state that reads input
        MOVE = 1,            // walking one cell
        MOVIE = 2,           // locked by a cutscene, overlay, mechanism, sweep, slide, fall, door
        ATTACK = 3,          // attacking the next cell
        SHOUJI = 4,          // waiting for the answers of a hit exchange
        WAITING = 5,         // a monster's warning is pending
        SHOUJI_FOE = 6,      // being hit
        SKILL_GONGJIAN = 7,  // bow skill
        SKILL_DUROU = 8,     // declared, never entered
        SKILL_HUDIE = 9,     // declared, never entered
        DEAD_WAIT = 10,      // out of time-rewind steps
    };

    static constexpr const char* kind_name = "Player";
    static constexpr const char* ui_tishi_scene = "scenes/UI/UI_tishi";
    static constexpr const char* ui_dead_scene = "scenes/UI/xiaogongneng/UI_dead";
    static constexpr const char* sound_scene = "audio/UI/dialog_next";  // one-shot sound
    static constexpr const char* popup_scene = "scenes/UI/Player_ui_tishi";
    static constexpr const char* heal_scene = "scenes/effect/eff_hp_huifu";
    static constexpr const char* skill1_start_sound = "audio/attack_system/skill_1_start.mp3";
    static constexpr const char* item_toast_scene = game::item_toast_scene;
    static constexpr int item_lingqi = 100001;  // the talent currency, as a toast

    Player();
    ~Player() override;
    std::string kind() const override { return kind_name; }

    // ---- data (names as the game uses them)
    int state = DAIJI;
    int fangxiang = UP;
    double speed = 0.4;  // seconds per step
    int shiye_id = 0;    // sight zone whose sweep is pending
    bool ismoving = false;
    bool isdaiji = false;        // the next step is a slide (current, ice)
    bool move_to_fushi = false;  // this step boards a floating stone
    int lose_hp = 0;
    bool story_move = false;  // a cutscene walks the player: MOVIE shows the walk pose
    int cbt_zhuiya = 0;       // falls counted towards level 8's hidden chest
    bool dead_state = false;
    bool skill1_panduan = false;
    bool skill1_anim_end = false;
    bool skill1_shouji = false;
    bool boss_next_attack = false;
    bool luoshi_jizhong = false;
    std::string dragon_zheng;     // front skeleton of the worn suit
    std::string dragon_bei;       // back skeleton
    double switch_timer_s = 0.5;  // colour-switch timer
    double delay_timer_s = 0.5;   // delay after a bow shot while wildcats are about

    // ---- nodes (children, built by the constructor)
    engine::AnimationPlayer* anim_player =
        nullptr;  // shouji, diaoluoxuanya, chuxian, bq_*, xiaoshi
    engine::Camera2D* camera = nullptr;
    engine::Node* camera_shaker = nullptr;  // the camera's shaker (shake_screen by name)
    engine::RayCast2D* raycast_one = nullptr;
    engine::Area2D* area_xiushiwu = nullptr;  // decoration detector, one shape per facing
    std::array<engine::CollisionShape2D*, 4> xiushiwu_shapes{};
    engine::Area2D* area_jiguan = nullptr;  // mechanism detector
    engine::CollisionShape2D* jiguan_shape = nullptr;
    engine::CollisionShape2D* body_shape = nullptr;
    engine::Node2D* body = nullptr;  // holds the pose nodes; the fall moves it
    player_bones* bones_sprite = nullptr;
    player_frames* anim_2 = nullptr;     // attack frame-sprite
    player_frames* anim_move = nullptr;  // walk frame-sprite
    player_bq* bq = nullptr;             // emote bubble
    engine::Node2D* jiaodi_sprite = nullptr;
    engine::Node2D* ctl_item_tishi = nullptr;  // toast column
    engine::Node2D* nuqi_progress = nullptr;   // rage pips, shown by the rage setter
    std::array<engine::Node2D*, 3> nuqi_pips{};
    engine::Label* obj_number = nullptr;                 // damage or recovery number over the head
    engine::AnimationPlayer* obj_number_anim = nullptr;  // "diaoxue", "huifu"
    engine::ProgressBar* hp_bar = nullptr;               // health over the head
    engine::Label* hp_bar_text = nullptr;
    engine::ProgressBar* mp_bar = nullptr;  // mana over the head
    engine::Label* mp_bar_text = nullptr;
    engine::AnimatedSprite* anim_level_up = nullptr;  // the handbook level-up effect
    engine::CanvasLayer* ctl_move_anjian = nullptr;   // direction controls (ctl_move_anjian.h)
    engine::AudioPlayer* audio_shouji = nullptr;
    engine::AudioPlayer* audio_move = nullptr;  // walk sound
    step_refused* bump = nullptr;               // knock and bump of a refused step

    // Fires at the end of every step, after its checks.
    engine::Signal<> step_finished;

    // ---- operations (interface of the game)
    void daiji_animation(int direction);
    void move_anim(int direction);
    void attack_story(int direction);
    // One step; `test` applies the walkability test. False when refused.
    bool move(engine::Cell map_step, engine::Vec2 pixel_step, engine::Cell sight, int direction,
              bool test);
    // Use of the object the ray met.
    void area_panduan(engine::RayCast2D& ray, int direction);
    // The same for an object already found (ray helpers, tests).
    void area_panduan_object(engine::Node& object, engine::CollisionShape2D* shape, int direction);
    // One directional try: ray, then dispatch or a tested step.
    void _teshu_before_move(int direction);
    // Forced step without the walkability test.
    void move_also(int direction);
    void start_jiance_dikuai();
    void jiance_xiushiwu(int direction);
    void jiance_jiguan(int direction);
    // One notice at a time (a second one is dropped); a shown notice plays
    // audio/UI/tishi_anxia.mp3 at -15 dB. Also callable by name: "ui_tishi".
    void ui_tishi(int code);
    void _choose_suit_sprite(int suit_id);

    // The bow cast, once the skill button has taken the mana and set state 7:
    // plays the cast under the player, which lays the arrow. The state handler
    // resolves the shot once the arrow is done (skill1_panduan) and the cast has
    // ended (skill1_anim_end false), in either order.
    void skill_anima_gongjian(int direction);
    // The last stage of the resolution: the monsters' answers and the next state.
    void _skill_gongjian_panduan();

    // ---- feedback on the body
    void _shouji();  // hurt reaction (flash, sound, hurt pose)
    // Health dropped: "-" lose_hp and the health bar slid from hp_bijiao in 0.3 s.
    void shouji_anima();
    // Health or mana changed upward (mana also downward): bar slid in 0.2 s.
    void huifu_hpbar();
    void huifu_mpbar();
    void _ui_nuqi_progress(int value);  // 1, 2 or 3 pips; other values change nothing
    // A toast in the column: at once when the column is empty, else 0.2 s later.
    void ui_item_tishi(int item_id, int count);
    void _level_up();
    // A tree spirit's power (shuling_data skill_type 1: health or mana back).
    void _choose_shuling_shuju(int spirit_id);
    void ui_tishi_chuxian(const std::string& texture_path, const std::string& text);
    void _create_audio();

    // ---- queries
    // The main-layer cell under the player (its cell centre is where it stands).
    engine::Cell cell() const;
    // A cell's centre in the player's parent space.
    engine::Vec2 cell_centre(engine::Cell c) const;
    bool is_walkable(engine::Cell c) const;
    // What holds the player up where it stands: the main floor (also without a
    // level), a raised colour floor over an empty main cell, or nothing.
    enum class Footing { floor, raised, none };
    Footing footing() const;
    // The cell a fall reappears on (last safe cell, else the level start).
    engine::Cell reappear_cell() const;
    // The player stands on firm ground now without having stepped there (a
    // floating stone has set it down): a later fall comes back here.
    void stood_safely();
    // The `player` section of the headless state dump.
    nlohmann::ordered_json dump_state() const;

    // ---- engine hooks
    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    // ---- the state as others change it (player_hold.cpp); no other file
    // assigns `state`. Play as a whole (action flag, HUD) goes through play_hold.
    void hold_still();            // MOVIE: a cutscene, overlay or mechanism has the player
    void let_go();                // DAIJI: idle again, reading input
    void wait_for_answers();      // SHOUJI: a hit exchange's answers are pending
    void warning_answered();      // WAITING becomes SHOUJI; other states stay
    void hit_by_foe();            // SHOUJI_FOE
    void start_skill_gongjian();  // SKILL_GONGJIAN

private:
    engine::Task<void> start_up();
    void state_daiji();
    void state_attack();
    void state_shouji();
    void state_skill_gongjian();
    void reveal_cell(engine::Cell c);
    void _on_step_finished();
    // The exchange's (hit_exchange.cpp): a bumped monster is attacked when its
    // state allows; a blow booked for the end of the step lands.
    void attack_monster(engine::Node& obj, int direction);
    void booked_blow_lands();
    void end_of_step();
    // An announced hit still owed: SHOUJI; a statue's warning pending: WAITING
    // (the idle pose with `pose_on_warning`). False when neither.
    bool wait_for_hits(bool pose_on_warning);
    void end_check_raised_floor();
    void end_check_encounters();
    void arm_archer_statues();
    void boss_charge_checks();
    void boss_cast_checks();
    void instance_story();
    void open_dead_screen();
    void fall();
    void reappear();
    // Level 8: a third fall with treasure map 2 owned and unsolved shows the
    // hidden chest. True when that has begun (it gives control back itself).
    bool count_fall_for_hidden_chest();
    engine::Task<void> reveal_hidden_chest(engine::NodeRef<engine::Node2D> chest);
    // Plays the number's animation and slides a bar over the head (logged for a
    // verbose run under the display's name `what`).
    void slide_bar(const char* what, const char* number_anim, engine::ProgressBar& bar,
                   engine::Label& text, std::shared_ptr<engine::Tween>& tween, int from, int to,
                   int max, double duration_s);
    void _on_anim_player_finished(const std::string& name);
    void show_hurt(bool with_sound);
    void hurt_finished();
    void attack_pose(int direction);
    void _on_anim_2_finished(const std::string& name);
    void start_switch_timer();
    void play_sound(const std::string& stream, double volume_db);
    void build_nodes();
    void build_animations();
    void call_on(engine::Node* target, const std::string& method, const engine::Array& args = {});

    Guanqia_1* level() const;
    engine::TileMap* layer(const char* name) const;
    PlayerShuju* shuju() const;

    std::shared_ptr<engine::Tween> step_tween_;
    std::shared_ptr<engine::Tween> hp_bar_tween_;
    std::shared_ptr<engine::Tween> mp_bar_tween_;
    engine::TaskHandle switch_timer_;
    engine::TaskHandle delay_timer_;           // after a shot while wildcats are about
    std::optional<engine::Cell> anquan_cell_;  // last cell stood on safely, this visit
    std::optional<engine::Cell> start_cell_;   // where the level started the player
};

// Registers kind "Player" (and its pose kinds) as a grid kind of the level maps,
// and the `player` dump section.
void register_player(App& app);
// The same without an App (tests with an in-process tree).
void register_player_kinds(engine::SceneTree& tree);
// The `player` dump section: the running level's player, or null when none.
nlohmann::ordered_json dump_player(engine::SceneTree& tree);

}  // namespace game
