// jinzhi_juqing: story gate. Stands on a walkable cell; while its condition is
// unmet it stops the player with a dialogue and pushes it back one cell. The
// condition is a story progress (jinzhi_type 1) or the opening of every chest of
// node group "jinzhi_baoxiang" (jinzhi_type 2).
// Started by: the level map. Writes: `movie` of PlayerShuju; the player's facing
// and position (the push back).
//
// What a caller must know:
// - Its area meets only the player's body, never the one-cell ray.
// - The dialogue box (scenes/UI/UI_duihua) is its child; closing, the box raises
//   the gate's `jindu` to 2, and set_jindu(2) pushes the player back toward
//   `fangxiang` without a walkability test, gives control back and rests at 1.
// - The push back waits until the player has locked itself at the end of its
//   step, so a box that closes early never moves a walking player.
// - Without the dialogue box (scene or dialogue id missing, logged) the gate
//   still refuses: it pushes back as soon as the player has locked.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "engine/physics/area.h"

namespace game {

class jinzhi_juqing : public engine::Area2D {
public:
    static constexpr const char* kind_name = "jinzhi_juqing";
    static constexpr const char* ui_duihua = "scenes/UI/UI_duihua";

    jinzhi_juqing();
    std::string kind() const override { return kind_name; }

    // ---- configured values
    int jinzhi_type = 1;  // 1 progress gate, 2 chest gate
    int main_jindu = 0;   // progress from which a progress gate lets the player by
    int fangxiang = 0;    // direction of the push back
    int dialog_id = 0;    // first line of the refusal dialogue

    int jindu() const { return jindu_; }
    void set_jindu(int v);

    // Whether the gate holds the player back now.
    bool refuses() const;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    void _on_body_entered(engine::Node2D* body);

private:
    bool open_dialogue();
    engine::Task<void> push_back();
    bool has_dialogue_ = true;  // dialog_id names a line
    bool refusing_ = false;     // from the refusal to the push back
    int jindu_ = 1;
};

}  // namespace game
