// jiguan_doorkey: door key switch (type 6). Bumped while off, it turns on for
// good, pans the camera to the lever door of the same `id` and opens it; the door
// gives control back. A switch that is on ignores further bumps.
// Started by: the level map (placed; group "zs_zhoubian"). Writes: its reveal
// into the level's zs_zhoubian_array; its on state lives in its door's record.
//
// What a caller must know:
// - Its start-up waits one idle frame and then reads `jiguan_door_key`: the
//   switch of an opened door stands on (icon 16, no glow).
// - `chushi` set from outside runs _chushi_choose and then _texture_choose.
// - `trun_off` set true from outside (the player's bump) starts the sequence
//   once. Without a lever door of its `id` the camera stays and control goes
//   back to the player at once; when its door is open already (a second switch
//   of one door) the camera comes back and control goes back (both logged).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "game/objects/object_model.h"

namespace game {

class door_skeleton;
class door_glow;

class jiguan_doorkey : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_doorkey";

    jiguan_doorkey();
    std::string kind() const override { return kind_name; }

    int id = 0;  // configured: the lever door it opens
    int minimapicon_index = 15;
    int minimapicon_open_index = 16;
    bool trun_off() const { return trun_off_; }
    void set_trun_off(bool v);

    door_skeleton* bones = nullptr;           // "daiji" off, "daijikai" turning on, "changzhu" on
    door_glow* effect = nullptr;              // shown while off
    engine::AnimationPlayer* anim = nullptr;  // "chuxian"

    void _texture_choose();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;  // _chushi_choose, then (set from outside) _texture_choose

private:
    void chushi_display();
    engine::Task<void> start_up();
    engine::Task<void> throw_switch();

    bool trun_off_ = false;
    bool started_ = false;
};

}  // namespace game
