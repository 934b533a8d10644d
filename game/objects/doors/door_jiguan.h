// door_jiguan: lever door (type -1: it blocks, bumping it does nothing). Opened
// by its door key switch of the same `id`: it plays "kaimen" for `timer_s`, then
// stands open for good, records itself, brings the camera back to the player and
// gives control back (or lets a waiting cutscene take its next step).
// Started by: the level map (placed; groups "door_jiguan", "zs_zhoubian").
// Writes: `jiguan_door_key` of the save record (level id text -> {id text: 1}),
// its reveal into the level's zs_zhoubian_array.
//
// What a caller must know:
// - Its start-up waits one idle frame and then reads `jiguan_door_key`: a door
//   opened before stands open at once, without overlay icon or collision.
// - `trun_off` set true from outside opens it once; a door that is opening or
//   open ignores it, so nothing is recorded twice.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/render/ysort.h"
#include "game/objects/object_model.h"

namespace game {

class door_skeleton;

class door_jiguan : public GridObject, public engine::YSortOffset {
public:
    static constexpr const char* kind_name = "door_jiguan";

    door_jiguan();
    std::string kind() const override { return kind_name; }

    // ---- configured values
    int id = 0;            // pairs it with its switch
    int fangxiang = 0;     // 0: picture mirrored, icon as drawn; 2: picture as drawn
    double timer_s = 1.0;  // how long "kaimen" shows before the door counts as open

    // ---- members
    int minimapicon_id_close = 14;
    bool trun_off() const { return trun_off_; }
    void set_trun_off(bool v);                 // true from outside: the opening
    bool opening() const { return opening_; }  // from "kaimen" until control is back

    door_skeleton* bones = nullptr;           // "daiji", "kaimen", "kaimenhou"
    engine::AnimationPlayer* anim = nullptr;  // "chuxian"

    void _chushi();
    void _minimap_icon();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    // Open, it sorts just behind the figure standing in its doorway.
    double y_sort_offset() const override { return trun_off_ ? -1.0 : 0.0; }

protected:
    void show_chushi() override;

private:
    engine::Task<void> start_up();
    engine::Task<void> open();
    void stand_open();

    bool trun_off_ = false;
    bool started_ = false;  // the start-up has read the record
    bool opening_ = false;
};

}  // namespace game
