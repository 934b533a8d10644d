// jiguan_save: the save point, a stone the player bumps to be healed and to save.
// Refills health, mana and the uses of the slot-1 tree spirit, shows the heal
// effect and, half a second later, offers saving: the save dialog while travel is
// locked, the choice dialogue with function menu 4 once `jiesuo_fly` is set.
// Started by: the level map (placed grid kind); the player's dispatch calls
// _on_Timer_timeout on a bump. Writes: its reveal into the level's
// zs_zhoubian_array; the save itself through save_here (the save dialog's yes).
//
// What a caller must know:
// - It keeps the look its scene gives it until the restore or the reveal sets
//   its state: there is no start-up display.
// - With `carried_road` the stone also reacts to the player's body entering it
//   (carried onto it): it sets the stop flag and runs the heal sequence once the
//   player has locked itself at the end of the step.
// - The save dialog and the dialogue box are opened by scene path. While the save
//   dialog is not there the stone saves at once through save_here and logs that
//   it did; a failed write is logged as a failure, never as success. Without the
//   dialogue box the save dialog's road is taken.
// - On the carried road the stop flag is cleared when control comes back: by the
//   save dialog, or when the choice dialogue box goes.
#pragma once

#include <string>

#include "engine/anim/skeleton_player.h"
#include "engine/core/task.h"
#include "engine/io/result.h"
#include "game/objects/object_model.h"

namespace game {

class jiguan_save : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_save";
    static constexpr const char* save_game_scene = "storygroup/screens/add_from_other/save_game";
    static constexpr const char* ui_duihua_scene = "scenes/UI/UI_duihua";

    jiguan_save();
    std::string kind() const override { return kind_name; }

    int dialog_a = 8004;        // first line of the choice dialogue
    int gongneng_id = 4;        // function menu of the choice dialogue
    bool carried_road = false;  // the body entering the stone uses it too
    double timer_s = 0.5;       // the one-shot timer of the carried road
    double huifu_s = 0.5;       // length of "huifu", the pause before the save dialog

    engine::SkeletonPlayer* look = nullptr;

    // The heal sequence (bump and timer expiry).
    void _on_Timer_timeout();
    void _choose_xuanxiang();

    // The save of the save dialog's yes: the level's save_dikuai, then where the
    // player stands, the player state and the file. The status says what failed.
    static engine::Status save_here(engine::SceneTree& tree);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;

private:
    engine::Task<void> heal_sequence();
    engine::Task<void> carried();
    void open_save_game();
    void _on_body_entered(engine::Node2D* body);

    bool started_ = false;
    bool busy_ = false;       // a heal sequence is running
    bool movie_set_ = false;  // the carried road set the stop flag
};

}  // namespace game
