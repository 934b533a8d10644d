// npc: the quest NPC (type 12). Offers its quest, reminds the player while it is
// in progress, takes it in once its goals are met, then speaks its closing line;
// the talk, the accepting and the hand-in run in the conversation scene
// stroy_duihua (or a special-talk story). A ghost (`youling`) shows its true look
// the first time it is spoken to on each visit.
// Started by: the level map (grid kind "npc"). Writes: its entry {"jindu",
// "chushi"} in the running level's obj_npc_group.
//
// What a caller must know:
// - Group "obj_NPC", keyed by `id` (a key of npc_data). The level's restore sets
//   `jindu`, then `chushi`, by name; both run their setters.
// - Only stages 2 and 4 reach the record (set from outside: the conversation
//   scene); the moves to 1 and 3 made by choose_dialog are found again at the
//   next talk.
// - chushi: 0 hidden, 1 shown (drops in), 2 gone (frees itself), 3 a ghost in its
//   true look (never recorded: the record keeps 1).
// - A special talk whose story is missing is named once and replaced by the plain
//   conversation, so its quest can still be taken.
// - An id missing from npc_data is named once; the NPC then stands as an obstacle
//   that gives control straight back when bumped. A stage outside 0 to 4 (a
//   hand-edited save) is named once and spoken to as stage 0.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "game/objects/npc/npc_common.h"

namespace game {

class npc : public NpcBase {
public:
    static constexpr const char* kind_name = "npc";
    static constexpr const char* conversation_scene = "storygroup/screens/stroy_duihua";
    npc();
    std::string kind() const override { return kind_name; }

    int id = 0;
    bool youling = false;

    // Writes the stage into the NPC's entry of obj_npc_group.
    void set_jindu(int v) override;

    // What the next conversation gets.
    int dialog_id = 0;
    int quest_id = 0;
    bool quest_complete = false;
    int special_talk = 0;
    int dialog_xx = 0;

    engine::SkeletonPlayer* look_true = nullptr;   // a ghost's true look
    engine::AnimationPlayer* animation = nullptr;  // "choose_ziyuan", "xiaoshi"

    void ziyuan_from_json();
    void choose_dialog();
    bool jiequtiaojian();
    void add_dialog_tscn();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;
    void reveal() override { reveal_into_npc_group(id); }

private:
    void _on_animation_finished(const std::string& name);
    const Json* record() const;
};

}  // namespace game
