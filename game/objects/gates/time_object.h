// time_object: what the time barrier and the vines share. A grid object that
// the time-rewind mode shows, hides, frees or makes block: members of node group
// "obj_nishijie", whose change_state the mode's setter calls after every change.
// Started by: the level map. Writes: nothing itself (see each kind).
//
// What a caller must know:
// - Both block by being found by the player's one-cell ray (types 51 and 52 have
//   no action in the player's dispatch, so the step is refused).
// - change_state() and choose_ziyuan() are also callable by name.
// - Start-up: choose_ziyuan, then change_state; the model's reveal (chushi 1,
//   the kind's record) runs change_state.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "game/objects/object_model.h"

namespace game {

class time_object : public GridObject {
public:
    static constexpr const char* group = "obj_nishijie";

    explicit time_object(std::string name);

    int fangxiang = 0;  // 0 the sprite as drawn, otherwise mirrored

    // Shows, hides, blocks, frees by reveal state and mode.
    virtual void change_state() = 0;
    // Mirrors the sprite by fangxiang.
    void choose_ziyuan();

    engine::Sprite* sprite = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    // The display routine is change_state: set from outside, chushi shows by mode.
    void show_chushi() override;
    // Freed (at the end of the frame) and quiet until then.
    void go_away();
    bool going() const { return is_queued_for_deletion(); }

    virtual engine::Color ink() const = 0;
};

}  // namespace game
