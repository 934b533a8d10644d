// ArchiveShuju: the nine achievement counters, their thresholds from
// archive_data, the announce flags and the six badge counters of the
// achievements page. Singleton "ArchiveShuju" for the whole run.
// Started by: install_state_singletons. Writes: its fields of save_data
// (save_archive), the toast scenes/UI/Tishi_archive, the HUD badge icon_tishi.
//
// What a caller must know:
// - Counters are assigned through their setters (set_kill_monster_total(v) and
//   so on, or set_counter(kind, v)); the setter stores and announces: the first
//   time a counter reaches its threshold while its flag is armed, the flag is
//   spent, a badge counter rises and, with achievements unlocked, the badge and
//   one toast show. Assignments inside ArchiveShuju (the load) announce nothing.
// - A threshold of 0 means no entry of that kind has been chosen yet; the
//   thresholds are chosen by _choose_shuju at every load and after each claim.
#pragma once

#include <array>
#include <string>

#include "engine/core/node.h"
#include "game/state/save_record.h"

namespace game {

class ArchiveShuju : public engine::Node {
public:
    static constexpr int kinds = 9;
    static constexpr int finished_chain =
        99999999;  // threshold once a chain's last entry is claimed

    ArchiveShuju();
    std::string kind() const override { return "ArchiveShuju"; }

    // Counters of kinds 1 to 9.
    int kill_monster_total() const { return counters_[0]; }
    void set_kill_monster_total(int v) { set_counter(1, v); }
    int tianfu_value_total() const { return counters_[1]; }
    void set_tianfu_value_total(int v) { set_counter(2, v); }
    int cp_xiaohao_total() const { return counters_[2]; }
    void set_cp_xiaohao_total(int v) { set_counter(3, v); }
    int beici_total() const { return counters_[3]; }
    void set_beici_total(int v) { set_counter(4, v); }
    int map_100() const { return counters_[4]; }
    void set_map_100(int v) { set_counter(5, v); }
    int side_quest_total() const { return counters_[5]; }
    void set_side_quest_total(int v) { set_counter(6, v); }
    int baoxiang_open() const { return counters_[6]; }
    void set_baoxiang_open(int v) { set_counter(7, v); }
    int player_lv() const {
        return counters_[7];
    }  // the handbook level, assigned after each level-up
    void set_player_lv(int v) { set_counter(8, v); }
    int kapai_count() const { return counters_[8]; }
    void set_kapai_count(int v) { set_counter(9, v); }

    int counter(int kind) const;
    void set_counter(int kind, int value);

    // Thresholds (0 until chosen).
    int need_monster_total = 0;
    int need_tf_total = 0;
    int need_cp_xiaohao = 0;
    int need_beici_total = 0;
    int need_map_value = 0;
    int need_side_total = 0;
    int need_baoxiang_open = 0;
    int need_player_lv = 0;
    int need_kapai_count = 0;
    int& threshold(int kind);
    int threshold(int kind) const;

    // Announce flags: true while the kind may still be announced.
    bool type_1_tishi = true;
    bool type_2_tishi = true;
    bool type_3_tishi = true;
    bool type_4_tishi = true;
    bool type_5_tishi = true;
    bool type_6_tishi = true;
    bool type_7_tishi = true;
    bool type_8_tishi = true;
    bool type_9_tishi = true;
    bool& flag(int kind);
    bool flag(int kind) const;

    SharedJson complete_archive;    // shared; tab id text -> slot id text -> {now_id, end}
    SharedJson complete_id;         // shared; ids of claimed entries
    std::array<int, 6> ui_tishi{};  // badge counters, one per tab of the achievements page

    // Announcement of one kind; returns the new announce flag.
    bool choose_tishi(int need_value, int now_value, bool type, int tishi_type,
                      const std::string& text);
    // Shows the HUD badge when any badge counter is above 0, else hides it.
    void _btn_choose_tishi();
    void _choose_shuju();
    void save_archive();
    void load_archive();

    // The toast text of a kind ("成就达成：击杀怪物" ...).
    static const char* tishi_text(int kind);

    Json dump_state() const;

private:
    std::array<int, kinds> counters_{0, 0, 0, 0, 0, 0, 0, 0, 1};
};

}  // namespace game
