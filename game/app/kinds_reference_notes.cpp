/*
 * Holds the hand-written half of the kinds reference: for each kind, how it gets into a level,
 * what it is, and what the values a designer sets mean. kinds_reference() looks up one note per
 * registered kind by exact name and joins it with the defaults it reads from a live node. The
 * table is constant and shared by both functions at the end, which hand out references into it
 * rather than copies. Only the text lives here; changing it alters the reference and not how a
 * kind behaves.
 */
#include "game/app/kinds_reference_notes.h"

namespace game {

namespace {

using K = KindOrigin;

// Values most grid objects share; each kind's list repeats only those a
// designer sets on it.
const std::pair<const char*, const char*> kChushi{
    "chushi",
    "reveal state at the start: leave 0 (hidden until the player's sight reaches it); "
    "the level record sets it on later visits"};

// Monsters: stats come from the table by `id`; the map sets only these.
std::vector<std::pair<const char*, const char*>> monster_values() {
    // Five notes call this: Monster, the pangolin, the unicorn, the wildcat and the boar boss.
    // Each gets its own vector of six pairs, the shared reveal state last, so one edit here
    // changes five sections of the reference. The archer statue has a separate list, so a change
    // to the facing numbers must be made there too. The pairs hold plain pointers to string
    // literals, which last for the whole run; a pointer into a temporary string would dangle.
    return {{"id",
             "key of `data/json_data/monster.json`: name, health, attack, defence, level, "
             "skill and reward all come from that record (the stat values of this kind are "
             "overwritten by it)"},
            {"fangxiang", "facing: 0 LEFT, 1 RIGHT, 2 UP, 3 DOWN"},
            {"story", "story id (`story_id_scenes.json`) started when it really dies; 0 none"},
            {"dead_real", "true: it fakes death and revives instead of dying"},
            {"specail_group",
             "story group: 1 is revealed or removed by the story NPCs; 0 for an "
             "ordinary monster"},
            kChushi};
}

// Each entry gives the kind, its origin, its description and its values, in that order. The
// generator adds the full stop after a description, so none ends with one; value texts get none
// added. Adjacent literals are joined with nothing between them, so a split text needs its own
// space at the break. Values are printed for placed kinds only, in the order given here. A value's
// meaning belongs to its kind: fangxiang 0 is LEFT for a monster, as drawn for jiguan_baoxiang,
// and mirrored for door_jiguan.
const std::vector<KindNote> kNotes = {
    // ---- the level and the player
    {"Guanqia_1",
     K::Placed,
     "the level itself: the map property `kind` (not an object); its values are the map "
     "properties, explained in `levels.md` under Map properties",
     {}},
    {"Player",
     K::Placed,
     "the player: exactly one, in `jiguan_sort`, on the cell where a new visit starts; the map "
     "property `start_fangxiang` sets its facing",
     {}},

    // ---- floors, built from cell codes
    {"ground_chushi", K::CellCode, "first-reveal floor: code 10 on `tilemap`", {}},
    {"Normal_ground", K::CellCode, "normal floor: code 11 or 12 on `tilemap`", {}},
    {"Ground_move", K::CellCode, "floating stone: code 13 on `tilemap`", {}},
    {"Ground_oneway", K::CellCode, "one-way current: codes 14 to 17 on `tilemap`", {}},
    {"Ground_duchi", K::CellCode, "poison pool: code 18 on `tilemap`", {}},
    {"Ground_ice", K::CellCode, "ice: code 19 on `tilemap`", {}},
    {"Ground_Redblue",
     K::CellCode,
     "colour floor: codes 0 to 15 on `tilemap_teshu` (the layer's `id` goes to every piece)",
     {}},
    {"Ground_caita_time", K::Game, "the floor a timed plate lays", {}},
    {"smallmap_fushi", K::Game, "a floating stone's minimap marker", {}},

    // ---- doors
    {"Door_white",
     K::Placed,
     "key door: placed, or painted as code 15 (14 mirrored) on `tile_jiguan`, which builds a "
     "white one; the player bumps it holding a key of its colour",
     {{"color_state",
       "key colour, and the `save_item_dictionary` key it takes: 1 white, 2 red, 3 gold, 5 and 6 "
       "the other world's white and red; keys are `item.json` items 1 to 8. Must be set: 0, the "
       "default, is a door no key opens (the level says so when it loads)"},
      {"chaoxiang", "0 as drawn, 1 mirrored"},
      {"story_id", "story (`story_id_scenes.json`) started once it has opened; 0 none"},
      {"timer_s", "gold door only: seconds its opening lasts"},
      kChushi}},
    {"Door_white_tree",
     K::Placed,
     "the tree world's key door: as `Door_white`, colours 1 and 2",
     {{"color_state", "key colour: 1 white, 2 red; 0, the default, is a door no key opens"},
      {"chaoxiang", "0 as drawn, 1 mirrored"},
      {"story_id", "story (`story_id_scenes.json`) started once it has opened; 0 none"},
      kChushi}},
    {"door_jiguan",
     K::Placed,
     "lever door: opened by the `jiguan_doorkey` of the same `id`",
     {{"id",
       "pairs it with its switch; unique among the level's lever doors (the save keeps it "
       "open under the level id and this id)"},
      {"fangxiang", "0 picture mirrored, 2 as drawn"},
      kChushi}},
    {"jiguan_doorkey",
     K::Placed,
     "door key switch: bumped, opens its lever door",
     {{"id", "the `id` of the `door_jiguan` it opens"}, kChushi}},

    // ---- pick-ups, chests, save stone
    {"screen_item",
     K::Placed,
     "pick-up: walked onto, it gives its item",
     {{"id",
       "key of `data/json_data/item.json`: 1 to 8 keys, 101 talent currency, 102 to 106 "
       "stat rises, 107 and 108 recovery; without a record it gives nothing"},
      {"story_id", "story (`story_id_scenes.json`) started at the end of the step that takes it"},
      {"_fliph", "mirrors its picture"},
      {"daojishi_chuxian", "it exists only in time-rewind mode"},
      kChushi}},
    {"jiguan_baoxiang",
     K::Placed,
     "chest: bumped once, gives one reward",
     {{"from_list",
       "reward table, must be set: 1 `item.json` (an item of type 13, a region "
       "collectible, or 14, a suit piece), 2 `tianfu_list.json` (a talent card), 4 "
       "`cangbaotu.json` (a treasure map); 0, the default, gives nothing"},
      {"award_item_id", "the reward's key in that table"},
      {"fangxiang", "0 as drawn, 1 mirrored"},
      {"specal_chuxian", "hidden and not bumpable until a story shows it"},
      {"groups", "add `jinzhi_baoxiang` when a chest gate counts it"},
      kChushi}},
    {"jiguan_save",
     K::Placed,
     "save stone: bumped, heals and offers to save (a choice 存档 / 离开 once travel is "
     "unlocked, else the save dialog at once)",
     {{"dialog_a", "first line of its choice dialogue, a key of `dialog.json`; keep 8004"},
      {"gongneng_id", "function menu of that dialogue; keep 4"},
      {"carried_road", "true: being carried onto it (a current, ice) uses it too"},
      kChushi}},

    // ---- switches and plates
    {"Jiguan_redblue",
     K::Placed,
     "colour switch red / blue: bumped, sinks the raised floors of `tilemap_teshu` and raises "
     "the sunk ones",
     {{"id", "its key in the level record; unique among the level's switches"},
      {"map_id", "1: the level start re-applies its colour; 0: it keeps what the record says"},
      {"red_blue", "starting colour: 0 red, 1 blue"},
      kChushi}},
    {"Jiguan_yellowgreen",
     K::Placed,
     "colour switch yellow / green: as `Jiguan_redblue`",
     {{"id", "its key in the level record; unique among the level's switches"},
      {"map_id", "1: the level start re-applies its colour"},
      {"red_blue", "starting colour: 10 yellow, 11 green"},
      kChushi}},
    {"jiguan_caita",
     K::Placed,
     "pressure plate: stepping on it lays the floor of its cells",
     {{"screen_id", "the code its cells carry on `tilemap_caita`"}, kChushi}},
    {"jiguan_caita_time",
     K::Placed,
     "timed plate: its floor stands for a number of steps",
     {{"screen_id", "the code its cells carry on `tilemap_caita`"},
      {"max_step", "steps the floor stands"},
      kChushi}},

    // ---- teleports and altars
    {"chuansong",
     K::Placed,
     "teleport point: walked onto, leads to another level",
     {{"screen_id", "destination level id (`scenes/guanqia/Guanqia_<id>`)"},
      {"change_zuobiao", "arrival in the destination's pixels; (0, 0) its own start"},
      {"fangxiang", "facing on arrival; -1 the destination's `start_fangxiang`"},
      {"miniicon_index", "overlay icon on `minimap_diejia`; -1 none"},
      {"worldmap_info", "true: the passage draws a line on the world map"},
      {"lianxian_id", "the world map's line"},
      {"screen_red_id", "the world map's marker of this level"},
      {"next_screen_red_id", "the world map's marker of the destination"},
      {"luochashu", "rakshasa tree id, a key of `luocha_id.json`; 0 an ordinary point"},
      {"story_id", "story (`story_id_scenes.json`) played before the change; 0 none"},
      {"main_jindu", "... only at this story progress"},
      {"next_yishijie", "entrance of an other-world stage"},
      {"special_chuansong", "exit of an other-world stage"},
      {"delete_screenid", "one-way: the way back disappears"},
      kChushi}},
    {"chuansong_jitan",
     K::Placed,
     "teleport altar: bumped, offers an other-world stage",
     {{"screen_id", "the stage's level id, a key of `guanqia_yishijie.json`"},
      {"change_zuobiao", "arrival in the stage, in its pixels"},
      kChushi}},
    {"skill_jitan", K::Placed, "tree-spirit altar: bumped, opens the tree spirits", {kChushi}},
    {"yindao_heitu",
     K::Placed,
     "tutorial stele: bumped, plays its story",
     {{"story_id", "story (`story_id_scenes.json`) it plays"}, kChushi}},

    // ---- gates, stories, sight
    {"movie_obj",
     K::Placed,
     "story trigger: walking onto it plays its story once",
     {{"story_id", "story (`story_id_scenes.json`)"},
      {"timemodle_story", "it exists only in time-rewind mode"}}},
    {"jinzhi_juqing",
     K::Placed,
     "story gate: turns the player back until its condition holds",
     {{"jinzhi_type",
       "1 progress gate, 2 chest gate (counts the chests of group "
       "`jinzhi_baoxiang`)"},
      {"main_jindu", "progress gate: story progress from which it lets the player by"},
      {"fangxiang", "direction it pushes the player back: 0 LEFT, 1 RIGHT, 2 UP, 3 DOWN"},
      {"dialog_id", "first line of its refusal, a key of `dialog.json`; 0 none"}}},
    {"jinzhi_cao",
     K::Placed,
     "tall grass: blocks its cell until the rewind rescue clears it",
     {{"texture", "picture under the data folder; empty: the drawn `look`"},
      {"look", "drawn look without a picture: \"grass\""}}},
    {"Shiye_Jiance",
     K::Placed,
     "sight zone: walking into it flies the camera over its region",
     {{"id", "its number, from 1; the `Tile_Shiye` of that `id` is its region"},
      {"size", "cells covered along x and y from its own cell, `\"(x, y)\"`"}}},
    {"Tile_Shiye",
     K::Placed,
     "a sight zone's region, at the level origin",
     {{"id", "the `Shiye_Jiance` it belongs to"},
      {"tiles", "tile layer holding the region's hidden main codes (never drawn)"},
      {"tiles_jiguan", "tile layer holding its mechanism codes; empty none"},
      {"chushi", "the flight's start cell"},
      {"end", "the flight's end cell"},
      {"shiye", "band `(a, b)` revealed around the camera"},
      {"fangxiang", "\"UP\", \"DOWN\", \"LEFT\" or \"RIGHT\""},
      {"time", "seconds of the flight"},
      {"story_id", "story started at the end; 0 the level title and control timer"}}},
    {"Shiye_script", K::Game, "a sweep's flight", {}},
    {"tansuo_xiuxiqu", K::Game, "a sweep's flight over a rest area", {}},

    // ---- decorations
    {"xiushi_normal",
     K::Placed,
     "decoration: drops into place as the player comes near",
     {{"texture", "picture under the data folder; empty: the drawn `look`"},
      {"look", "\"bush\", \"flowers\", \"rocks\", \"grass\" or \"stakes\""}}},
    {"zs_dikuai",
     K::Placed,
     "decoration on an empty cell beside the floor: as `xiushi_normal`",
     {{"texture", "picture under the data folder; empty: the drawn `look`"},
      {"look", "\"bush\", \"flowers\", \"rocks\", \"grass\" or \"stakes\""}}},
    {"Xiushi_SL_Fushi", K::Placed, "tinted decoration", {{"tint", "colour `#AARRGGBB`"}}},
    {"Xiushi_SL_Fushi_dragon", K::Placed, "tinted decoration", {{"tint", "colour `#AARRGGBB`"}}},
    {"fushi_snd", K::Placed, "a floating stone's sound marker", {}},

    // ---- monsters
    {"Monster", K::Placed, "monster: fought by bumping it", monster_values()},
    {"FOE_chuanshanjia", K::Placed, "pangolin: a monster (see `Monster`)", monster_values()},
    {"FOE_dujiaoshou", K::Placed, "unicorn: a monster (see `Monster`)", monster_values()},
    {"FOE_limao", K::Placed, "wildcat: a monster (see `Monster`)", monster_values()},
    {"Boss_yezhu", K::Placed, "the boar boss: a monster (see `Monster`)", monster_values()},
    {"FOE_gongjian",
     K::Placed,
     "archer statue: shoots along its facing",
     {{"fangxiang", "facing: 0 LEFT, 1 RIGHT, 2 UP, 3 DOWN"}, {"fanwei", "reach in cells"}}},
    {"Boss_yz_stone", K::Placed, "a boss-fight stone", {kChushi}},

    // ---- NPCs
    {"npc",
     K::Placed,
     "quest NPC: bumped, talks and gives or takes its quest",
     {{"id", "key of `data/json_data/npc.json`"},
      {"dialog_id", "first line, a key of `dialog.json`"},
      {"quest_id", "key of `quest.json`; 0 none"},
      {"youling", "a ghost: shows its true look when first spoken to"},
      kChushi}},
    {"npc_guoshi",
     K::Placed,
     "function NPC: bumped, opens its menu",
     {{"dialog_a", "first line, a key of `dialog.json`"}, {"gongneng_id", "its function menu"}}},
    {"npc_yeyu",
     K::Placed,
     "function NPC: as `npc_guoshi`",
     {{"dialog_a", "first line, a key of `dialog.json`"}, {"gongneng_id", "its function menu"}}},
    {"npc_huazhi_daojishi",
     K::Placed,
     "function NPC: as `npc_guoshi`",
     {{"dialog_a", "first line, a key of `dialog.json`"}, {"gongneng_id", "its function menu"}}},
    // ---- more mechanisms
    {"Stone", K::Placed, "a stone that blocks its cell", {kChushi}},
    {"jiguan_ctlmonster",
     K::Placed,
     "snake altar: bumped, turns every monster of the level a quarter clockwise",
     {{"camera_position", "where the camera flies, in level pixels"},
      {"move_speed", "seconds of that flight"},
      kChushi}},
    {"jiguan_oneway",
     K::Placed,
     "water-spirit orb: bumped, reverses every one-way current",
     {kChushi}},
    {"jiguan_skill_gong",
     K::Placed,
     "bow-skill target: an arrow breaks it and it lays its floor like a pressure plate",
     {{"screen_id", "the code its cells carry on `tilemap_caita`"},
      {"qidong", "armed: shown when the player's sight reaches it"},
      kChushi}},
    {"jiguan_onoff_FOE_gong",
     K::Placed,
     "bow-skill target that switches the archer statues",
     {{"screen_id", "the code its cells carry on `tilemap_caita`"}, kChushi}},
    {"jiguan_skill_gong_fantan",
     K::Placed,
     "arrow reflector: sends a bow arrow back",
     {{"fangxiang", "its direction: 0 LEFT, 1 RIGHT, 2 UP, 3 DOWN"}, kChushi}},
    {"jiguan_FOE_cuihui",
     K::Placed,
     "statue breaker: an arrow destroys every archer statue",
     {kChushi}},
    {"time_pingzhang",
     K::Placed,
     "time barrier: blocks its cell only in time-rewind mode",
     {kChushi}},
    {"time_shuteng", K::Placed, "vines: block their cell outside time-rewind mode", {kChushi}},
    {"buff_monster_valueup",
     K::Placed,
     "monster buff field: once a story switches it on, monsters entering it get `buff_value`",
     {{"buff_value", "share added to a monster's attack and defence"}}},

    // ---- story actors: placed where their story wants them (see campaign.md)
    {"npc_smalllaoshu", K::Placed, "the mouse: talked to once, then leaves", {kChushi}},
    {"path_jingling1", K::Placed, "the path elf: walks its path; two arrows catch it", {}},
    {"npc_jingling1", K::Placed, "story actor of the elf chase", {}},
    {"npc_jingling1snd", K::Placed, "story actor of the elf chase", {}},
    {"npc_jingling1_huoqu", K::Placed, "story actor of the elf chase", {}},
    {"npc_alis_first", K::Placed, "story actor (Alis)", {}},
    {"npc_alis_snd", K::Placed, "story actor (Alis)", {}},
    {"npc_heitu", K::Placed, "story actor (the black rabbit); join the group its story names", {}},
    {"npc_huazhi_beikun", K::Placed, "story actor (Huazhi)", {}},
    {"npc_huazhi_end", K::Placed, "story actor (Huazhi)", {}},
    {"npc_ordlieren_one", K::Placed, "story actor (the old hunter)", {}},
    {"npc_she_attack", K::Placed, "story actor (the snake)", {}},
    {"npc_start_youling", K::Placed, "story actor (the ghost of the prologue)", {}},
    {"npc_xiaobailang",
     K::Placed,
     "story actor (the white wolf); join group `npc_xiaobailang`",
     {}},
    {"npc_xiaobai_2", K::Placed, "story actor (the white wolf)", {}},
    {"npc_xiaobai_3", K::Placed, "story actor (the white wolf)", {}},

    // ---- made while playing
    {"Anima_attack_normal", K::Game, "an attack's picture", {}},
    {"Attack_area", K::Game, "an attack's damage area", {}},
    {"boss_yezhu_luoshi", K::Game, "a falling stone of the boar boss", {}},
    {"yujing_boss_yezhu", K::Game, "the boar boss's warning tile", {}},
    {"skill_gongjian_jian", K::Game, "the bow skill's arrow", {}},
    {"fantan_gongjian_jian", K::Game, "a reflected arrow", {}},
    {"monster_skill_guangqiu", K::Game, "an archer statue's light ball", {}},
    {"jingling1_area", K::Game, "the path elf's hit area", {}},
    {"dialog_next", K::Game, "the dialogue's next-line sound", {}},
    {"shuibowen", K::Game, "a water ripple effect", {}},
    {"player_bones", K::Game, "a figure's skeletal picture", {}},
    {"player_frames", K::Game, "a figure's frame picture", {}},
    {"player_bq", K::Game, "the player's speech mark", {}},
    {"linshi_alis", K::Game, "a test puppet of Alis; takes part in no game flow", {}},
};

}  // namespace

// Gives the whole table, in the order it is written above. That order groups the notes for whoever
// edits them; the reference does not follow it, because its rows and sections take the order of
// the registry's kinds. Moving an entry therefore leaves the generated text the same, while
// reordering the values inside a placed entry changes it.
const std::vector<KindNote>& kind_notes() {
    // Returned by reference, with no copy made. The table is built during static initialisation
    // and never changed afterwards, so references and pointers into it stay good until the
    // program's globals are destroyed. The initialiser of a global in another source file must not
    // call in here, since the table may not be built yet.
    return kNotes;
}

// Finds the note for one kind, or null when there is none. The pointer leads into the shared
// table: the caller must not delete it, and may keep it while the program runs. A note is found
// only if its kind is asked for, so an entry whose name matches no registered kind has no effect
// on the reference and gives no message. When a kind is renamed where it is registered, rename its
// entry here as well.
const KindNote* find_kind_note(const std::string& kind) {
    // Compares whole names, with case: "Ground_ice" finds its note, "ground_ice" does not. There
    // is no falling back to a related kind either. "FOE_limao" does not borrow the note of
    // "Monster", and "Door_white_tree" does not inherit the values of "Door_white", which is why
    // such entries repeat their lists. The first match wins, so a second entry with the same name
    // would not be reached. A plain scan is enough here, as the generator asks once for each kind
    // it lists.
    for (const KindNote& n : kNotes)
        if (kind == n.kind) return &n;
    // Null is an ordinary answer, and callers must test for it before reading a field.
    // kinds_reference() takes it to mean a placed kind without a description: the table row says
    // "placed", and no section text follows. For a kind that appears only while playing, that
    // would tell a map maker to place it, so such a kind needs an entry with K::Game even if its
    // value list stays empty.
    return nullptr;
}

}  // namespace game
