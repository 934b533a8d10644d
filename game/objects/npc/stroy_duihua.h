// stroy_duihua: the NPC conversation scene. Plays the dialogue the quest NPC chose,
// then, by what the NPC handed over, accepts its quest, hands it in, or just gives
// play back; then frees itself.
// Started by: the quest NPC's add_dialog_tscn (scene "storygroup/screens/stroy_duihua",
// added to the running scene). Writes: Quest (through add_to_questdoing and
// hand_in), the NPC's stage (through its setter, into obj_npc_group).
//
// What a caller must know:
// - Members are set before it is added: dialog_id, quest_id (0 none), npc_id,
//   choose_xuanxiang (0 none), quest_complete, award_teshu_story.
// - Its dialogue box is its child "ui_duihua"; closing raises `jindu` to 2, which
//   runs the outcome. A choice pop-up frees the scene itself, so no outcome follows.
// - Without the dialogue box scene the outcome runs at once (logged once), so
//   quests can still be taken and handed in.
// - The side-quest achievement counter is not raised here: the quest card's claim
//   raises it, once per hand-in.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class SceneTree;
}

namespace game {

// Accepting quest `quest_id` from the NPC `npc_id`: the quest with its goals, the
// quest card (accept mode), the NPC's stage 2. Shared with the special-talk stories.
void npc_accept_quest(engine::SceneTree& tree, int quest_id, int npc_id);
// Handing it in: complete -> done, the quest card (claim mode), and the NPC leaves
// (queue_type 2) or takes stage 4 and gives the player back at once.
void npc_hand_in_quest(engine::SceneTree& tree, int quest_id, int npc_id, int award_teshu_story);

class stroy_duihua : public engine::Node {
public:
    static constexpr const char* scene_path = "storygroup/screens/stroy_duihua";
    static constexpr const char* quest_card_scene = "scenes/UI/xiaogongneng/UI_quest_small";
    stroy_duihua();
    std::string kind() const override { return "stroy_duihua"; }

    int dialog_id = 0;
    int quest_id = 0;
    int npc_id = 0;
    int choose_xuanxiang = 0;
    bool quest_complete = false;
    int award_teshu_story = 0;

    int jindu() const { return jindu_; }
    void set_jindu(int v);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void finish();

    int jindu_ = 1;
    bool finished_ = false;
};

}  // namespace game
