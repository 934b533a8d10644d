// kind_codes: the `type` code each kind of grid object carries, and the boar's own
// monster states. The player's bump dispatch, the arrow, the world tick and the
// boss read them; every kind sets its code from here, so a code has one name.
// Writes nothing.
#pragma once

namespace game {

namespace kind_code {
inline constexpr int Door_white = 1;  // key door
inline constexpr int stone = 2;       // blocks the way, nothing more (stones, grass)
inline constexpr int screen_item = 3;
inline constexpr int Monster = 4;
inline constexpr int colour_switch = 5;
inline constexpr int jiguan_doorkey = 6;
inline constexpr int Ground_move = 8;  // floating stone
inline constexpr int chuansong = 9;
inline constexpr int Ground_oneway = 10;
inline constexpr int jiguan_oneway = 11;  // water-spirit orb
inline constexpr int npc = 12;            // quest NPC; the pressure plates share the code
inline constexpr int plate = 12;
inline constexpr int jiguan_ctlmonster = 13;  // snake altar
inline constexpr int jiguan_skill_gong = 14;
inline constexpr int jiguan_FOE_cuihui = 15;
inline constexpr int jingling = 16;  // path elf and tree spirit
inline constexpr int Ground_duchi = 17;
inline constexpr int chuansong_jitan = 18;
inline constexpr int yindao_heitu = 19;
inline constexpr int jiguan_skill_gong_fantan = 20;
inline constexpr int jiguan_save = 21;
inline constexpr int jiguan_baoxiang = 22;
inline constexpr int npc_gongneng = 23;
inline constexpr int skill_jitan = 24;
inline constexpr int Ground_ice = 25;
inline constexpr int time_shuteng = 51;
inline constexpr int time_pingzhang = 52;
inline constexpr int npc_smalllaoshu = 101;  // small story NPC; stops an arrow
inline constexpr int FOE_gongjian = 1001;
inline constexpr int story_npc_mortal = 10001;  // a story NPC that a monster can kill
}  // namespace kind_code

// The boar's states beside the monster base's (Monster::State).
namespace yezhu_state {
inline constexpr int CHONGFENG = 101;  // charging along a lane
inline constexpr int YUN = 102;        // stunned by a broken stone; yun_time counts down
inline constexpr int SHIFA = 103;      // casting falling stones; shifa_time counts down
}  // namespace yezhu_state

}  // namespace game
