// npc_smalllaoshu: the mouse, a small story NPC (type 101). Talked to once: its
// talk counts one item 110 toward item goals, then it leaves the level for good.
// Started by: the level map (grid kind "npc_smalllaoshu"). Writes: its position
// text in the running level's door_key_group (1 revealed, 2 gone).
//
// What a caller must know:
// - Group "door_key", so the level's restore gives it `chushi` by its position.
// - duihua() (the player's dispatch, player already locked) opens dialogue 4066
//   as its child; the box raises `jindu` to 2 when it closes, which starts
//   "xiaoshi"; at its end play comes back, the item is counted and it frees itself.
// - Without a dialogue box scene it leaves at once (logged once).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "game/objects/npc/npc_common.h"

namespace game {

class npc_smalllaoshu : public NpcBase {
public:
    static constexpr const char* kind_name = "npc_smalllaoshu";
    static constexpr int dialog = 4066;
    static constexpr const char* item_counted = "110";
    npc_smalllaoshu();
    std::string kind() const override { return kind_name; }

    // 2 (the closed box's raise) starts its leaving, once.
    void set_jindu(int v) override;
    void duihua();

    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "xiaoshi"

protected:
    void appear() override;
    void reveal() override;

private:
    void record(int v);
    void _on_animation_finished(const std::string& name);

    bool leaving_ = false;
};

}  // namespace game
