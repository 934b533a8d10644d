// PlayerShuju: everything about the player that outlives a scene: stats and
// their derived values, currencies, possessions, unlocks, story progress, the
// time-rewind budget, the other-world snapshot and the values handed from one
// scene to the next. Singleton "PlayerShuju" for the whole run, never recreated.
// Started by: install_state_singletons. Writes: the player fields of `save_data`
// (shuju_save); the file only through save_game, which has JsonShuju write it.
//
// What a caller must know:
// - Members with a setter are read as x() and assigned with set_x(v); the setter
//   stores the value and then does what the member's change means (recompute
//   real_atk, look up the suit, tick the world). PlayerShuju's own operations
//   store them plainly, without the setter. Every other member is a plain value.
// - Containers marked "shared" are the save record's own containers after a load
//   (see save_record.h): a change through them is in `save_data` at once.
// - Until the first load has handed out the save record (one idle frame after
//   start-up) the members hold the defaults below.
// - The state knows nothing above it: what a change means to the level, the
//   player or the HUD goes out through the signals below, raised inside the
//   setter at the point of its order where that part belongs.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/io/result.h"
#include "game/state/save_record.h"

namespace game {

class PlayerShuju : public engine::Node {
public:
    enum Direction { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    // Level and pixel position of the last save, saved as [level id, x, y].
    struct SavedPlace {
        int guanqia_id = 0;
        engine::Vec2 position;
        bool operator==(const SavedPlace&) const = default;
    };

    static constexpr const char* ui_dead_scene = "scenes/UI/xiaogongneng/UI_dead";

    PlayerShuju();
    std::string kind() const override { return "PlayerShuju"; }
    void ready() override;

    // ---- grid geometry
    int tile_width = 85;  // half a cell's width: one step along a map axis moves 85 px across
    double tile_high =
        42.5;  // half a cell's height; objects stand this far below the cell's position

    // ---- hand-over between scenes and input gates
    engine::Vec2
        start_zuobiao;  // where the next level places the player; (0, 0) leaves it to the level
    std::string start_zuobiao_from;  // who handed it in, for the level's message when it is off
    int fangxiang = -1;              // facing for the next level start; -1 the level's own
    int fangxiang_biaoshijie = -1;
    int chuansong_once = 0;
    int jitan_jinru = 0;
    int screen_luocha_id = 0;   // saved
    bool caozuo = true;         // the player may act
    bool caozuo_ui_tab = true;  // input gate of the total menu's pages

    // ---- stats (setters) and derived values
    int max_hp() const { return max_hp_; }
    void set_max_hp(int v);
    int hp() const { return hp_; }
    void set_hp(int v);
    int hp_bijiao = 0;
    bool hp_tishi = true;
    int max_mp() const { return max_mp_; }
    void set_max_mp(int v);
    int mp() const { return mp_; }
    void set_mp(int v);
    int mp_bijiao = 200;
    bool mp_tishi = true;
    int atk() const { return atk_; }
    void set_atk(int v);
    int def() const { return def_; }
    void set_def(int v);
    double atk_buff() const { return atk_buff_; }
    void set_atk_buff(double v);
    int real_atk = 0;  // see _real_atk
    int real_def = 0;
    int player_lv = 1;   // saved
    int player_exp = 0;  // saved

    // ---- suit and rage
    int now_suit() const { return now_suit_; }
    void set_now_suit(int v);
    int suit_atk = 0;
    int suit_def = 0;
    int suit_sskill1 = 0;  // 1: rage
    int nuqi_value() const { return nuqi_value_; }
    void set_nuqi_value(int v);
    double nuqi_add_atk = 1.0;  // 1.5 while rage is full

    // ---- currencies and possessions
    int money_tianfu() const { return money_tianfu_; }
    void set_money_tianfu(int v);
    int archive_cp() const { return archive_cp_; }
    void set_archive_cp(int v);
    SharedJson save_item_dictionary;  // shared; item id text -> count, "1".."8" from the start
    SharedJson archive_shop_ownlist;  // shared; shop entry id text -> number bought
    SharedJson cbt_group;             // shared; map id text -> [map id, solved]
    SharedJson own_tianfu;            // shared; card id text -> [card id, level]
    SharedJson own_shuling;           // shared; list of tree-spirit ids
    int equip_shuling1() const { return equip_shuling1_; }
    void set_equip_shuling1(int v);
    int equip_shuling2 = 0;        // saved; the slot is locked
    int equip_shuling1_cishu = 0;  // uses left of the slot-1 spirit

    // ---- talent values
    double tf_beici = 1.0;
    double tf_killexp = 1.0;
    double skill1_value_1 = 0.8;  // saved as tf_skill1_value
    int tf_skill1_mp_int = 0;
    double tf_item_buff = 1.0;  // not saved: a load recomputes it from own_tianfu
    int skill1_mp = 25;
    int skill1_fanwei = 3;

    // ---- stage flags
    bool screen_atkbuff_onoff() const { return screen_atkbuff_onoff_; }
    void set_screen_atkbuff_onoff(bool v);
    bool screen_mp_wuxian = false;

    // ---- story
    int story_id = 0;
    int story_sort = 0;           // the story scenes call it story_ysort
    int main_jindu = 0;           // saved as playershuju_main_juqing
    SharedJson juqing_savegroup;  // shared; one-shot story triggers already run
    int quest_zhuid = 0;
    bool yindao_boss = false;
    bool movie = false;  // stop flag
    int award_tianfu_tishi() const { return award_tianfu_tishi_; }
    void set_award_tianfu_tishi(int v);
    int cbt_tishi() const { return cbt_tishi_; }
    void set_cbt_tishi(int v);
    int dead_dubai_id = 0;
    bool ui_snd_tishi = false;

    // ---- time rewind
    int mode_timehuisu_1() const { return mode_timehuisu_1_; }
    void set_mode_time_1(int v);  // the setter of mode_timehuisu_1, also called by name
    int max_step_value = 100;
    int step_value() const { return step_value_; }
    void set_step_value(int v);
    bool time_low() const { return time_low_; }
    void set_time_low(bool v);
    bool daojishi_caita = false;
    engine::Vec2 save_zuobiao;    // map cell
    engine::Vec2 next_zuobiao;    // map cell
    SavedPlace saveload_zuobiao;  // saved, never copied back at load

    // ---- other world
    int hp_biaoshijie = 0;
    int mp_biaoshijie = 0;
    engine::Vec2 zuobiao_biaoshijie;
    int guanqia_id_biaoshijie = 0;
    SharedJson complete_yishijie;  // shared; stage id text -> 1 cleared, 2 reward claimed

    // ---- unlock flags (saved)
    bool jiesuo_smallmap() const { return jiesuo_smallmap_; }
    void set_jiesuo_smallmap(bool v);
    bool jiesuo_worldmap() const { return jiesuo_worldmap_; }
    void set_jiesuo_worldmap(bool v);
    bool jiesuo_skill_1() const { return jiesuo_skill_1_; }
    void set_jiesuo_skill_1(bool v);
    bool jiesuo_skill_2() const { return jiesuo_skill_2_; }
    void set_jiesuo_skill_2(bool v);
    bool jiesuo_skill_3() const { return jiesuo_skill_3_; }
    void set_jiesuo_skill_3(bool v);
    bool jiesuo_tree() const { return jiesuo_tree_; }
    void set_jiesuo_tree(bool v);
    bool jiesuo_archive() const { return jiesuo_archive_; }
    void set_jiesuo_archive(bool v);
    bool jiesuo_book = false;
    bool jiesuo_jiyi = false;
    bool jiesuo_suit = false;
    bool jiesuo_screen = false;
    bool jiesuo_fly = false;

    // ---- counters of a hit exchange: read here, moved only by hit_exchange
    // (game/combat/hit_exchange.h), which owns the order of an exchange
    int shouji_cishu() const { return shouji_cishu_; }
    int shouji_normal() const { return shouji_normal_; }
    // Death ends any exchange: both counters back to 0 (the death screen and
    // health 0 in an other-world stage).
    void drop_pending_hits();
    int waring() const { return waring_; }
    void set_waring(int v);

    // ---- other
    int tansuolv = 0;
    // Assigning true runs one world tick; reads false at all times outside it.
    bool step_onoff() const { return step_onoff_; }
    void set_step_onoff(bool v);
    SharedJson worldmap_info;       // shared; level id text -> exit markers used
    SharedJson worldmap_luochaid;   // shared; unlocked return points, [1, 2] at start
    SharedJson worldmap_lianxian;   // shared
    SharedJson worldmap_tansuo100;  // shared

    // ---- signals of the setters, in the order a setter raises them
    // set_hp: the low-health warning is shown, then hp_changed (the value
    // assigned, the last value shown: a hit or a heal display; hp_tishi still
    // says whether a heal is shown), then the clamp, then died when health is 0
    // after it (every time: the level dies once), then hp_shown (health and
    // maximum for the bar; set_max_hp raises it too).
    engine::Signal<int, int> hp_changed;
    engine::Signal<> died;
    engine::Signal<int, int> hp_shown;
    // set_mp: mp_changed before the clamp, as hp_changed; mp_shown after it
    // (set_max_mp raises it too).
    engine::Signal<int, int> mp_changed;
    engine::Signal<int, int> mp_shown;
    // set_nuqi_value with the rage suit: nuqi_changed (the figure's pips), then
    // nuqi_shown (the HUD's), both with the value after the change; nuqi_faded
    // a second after each change.
    engine::Signal<int> nuqi_changed;
    engine::Signal<int> nuqi_shown;
    engine::Signal<> nuqi_faded;
    // set_mode_time_1: after the time objects and the HUD have switched.
    engine::Signal<int> time_mode_changed;
    // set_time_low: true once time is slowed, false once it is back.
    engine::Signal<bool> time_low_changed;

    // ---- operations
    // Copies the saved members into save_data of JsonShuju, then has ArchiveShuju
    // and Quest write theirs. Writes no file.
    void shuju_save();
    // The tail of both save roads, after the level's save_dikuai: records where
    // the player stands, copies the state into the record and writes the file.
    // The failure, if any, is the save dialog's to show.
    engine::Status save_game(int guanqia_id, engine::Vec2 player_position);
    void _real_atk();
    void _reak_def();
    int skill1_mp_zhenshi() const;
    int skill1_fanwei_zhenshi() const { return skill1_fanwei; }
    void _clear_keys_yishijie();
    // Marks the cell under `obj` on the running level's minimap overlay; with
    // `mirrored` the icon is drawn mirrored left to right.
    void _minimap_icon(const engine::Node& obj, int index, bool mirrored = false);

    // Every member, for the headless state dump.
    Json dump_state() const;

private:
    friend class JsonShuju;     // the load stores members and shares containers
    friend class hit_exchange;  // the only code that moves the exchange counters

    // Both log the new value, so a verbose run follows an exchange.
    void set_shouji_cishu(int v);
    void set_shouji_normal(int v);

    int max_hp_ = 0;
    int hp_ = 0;
    int max_mp_ = 200;
    int mp_ = 200;
    int atk_ = 6;
    int def_ = 0;
    double atk_buff_ = 0.0;
    int now_suit_ = 1;
    int nuqi_value_ = 0;
    int money_tianfu_ = 0;
    int archive_cp_ = 0;
    int equip_shuling1_ = 0;
    bool screen_atkbuff_onoff_ = false;
    int award_tianfu_tishi_ = 0;
    int cbt_tishi_ = 0;
    int mode_timehuisu_1_ = 0;
    int step_value_ = 100;
    bool time_low_ = false;
    bool jiesuo_smallmap_ = false;
    bool jiesuo_worldmap_ = false;
    bool jiesuo_skill_1_ = false;
    bool jiesuo_skill_2_ = false;
    bool jiesuo_skill_3_ = false;
    bool jiesuo_tree_ = false;
    bool jiesuo_archive_ = false;
    int shouji_cishu_ = 0;
    int shouji_normal_ = 0;
    int waring_ = 0;
    bool step_onoff_ = false;
};

}  // namespace game
