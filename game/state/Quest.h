// Quest: the side quests accepted and the counting of their goals (monsters
// killed, items gathered, levels reached); main quests only through
// _choose_zhuxian. Singleton "Quest" for the whole run.
// Started by: install_state_singletons. Writes: quest_state of save_data after
// every change (never the file), the quest card scenes/UI/xiaogongneng/UI_quest_small.
//
// What a caller must know:
// - To add a quest, set `id` and `mubiao_count` (from quest_data) first, then
//   call add_to_questdoing().
// - Goals are keyed by serial numbers that only grow ("1", "2", ...), so a key is
//   never reused, even after its goal is gone.
// - A quest whose goals are all met leaves quest_doing for quest_complete and
//   quest_complete_int; handing it in (hand_in) moves it on to quest_done.
// - The quest record lives in save_data: quest_state is the very container this
//   singleton counts in, so its changes are in the record at once.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "game/state/save_record.h"

namespace game {

class Quest : public engine::Node {
public:
    Quest();
    std::string kind() const override { return "Quest"; }

    int id = 0;            // the quest to add
    int mubiao_count = 1;  // its number of goals

    // The quest record (the nine fields of quest_state).
    Json& quest_doing() { return (*state_)["quest_doing"]; }
    Json& quest_complete() { return (*state_)["quest_complete"]; }
    Json& quest_complete_int() { return (*state_)["quest_complete_int"]; }
    Json& quest_done() { return (*state_)["quest_done"]; }
    Json& type_kill() { return (*state_)["type_kill"]; }
    Json& type_item() { return (*state_)["type_item"]; }
    // Quest id text -> the level to reach; a list of levels when the quest has
    // more than one level goal.
    Json& type_guanqia() { return (*state_)["type_guanqia"]; }
    int total_kill = 0;  // serial counter of kill goals ever created
    int total_item = 0;  // serial counter of item goals ever created

    void add_to_questdoing();
    void update_type_kill(int monster_id);
    void update_type_item(const std::string& item_id, int count);
    void update_type_guanqia(int guanqia_id);
    // Main-quest card: records the main quest in progress and shows its card.
    void _choose_zhuxian(int fromid, bool complete, int award_teshu_story);
    // The quest NPC's hand-in: complete -> done.
    void hand_in(int quest_id);
    void save_quest_state();
    void load_from_json();

    Json dump_state() const;

private:
    void check_complete(const std::string& key);
    SharedJson state_;
};

}  // namespace game
