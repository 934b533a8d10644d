// jiguan_oneway: water-spirit orb (type 11). Bumped, it reverses every one-way
// current of the level and switches on two bonuses for the player: no attack
// bonus from skill-3 monsters (screen_atkbuff_onoff) and a free bow skill
// (screen_mp_wuxian).
// Started by: the level map (group "obj_shuilingzhu"). Writes: `jiguan_shui` of
// the running level (orb id text -> trun_off), the currents' directions, the
// main layer's hidden current codes, the minimap and reference arrows, and the
// two bonus flags of PlayerShuju.
//
// What a caller must know:
// - Every assignment of `trun_off` from outside (the player's dispatch, the
//   level restore, the orb's cutscene) reverses the currents once, whatever the
//   value; before the orb is in the tree it only stores the value.
// - With `donghua_start` set first the reversal runs without "guochang" and
//   leaves the player's state alone; otherwise the end of "guochang" gives the
//   player control back (state 0).
// - The bonuses are switched on by every reversal and never off by the orb.
#pragma once

#include <string>

#include "engine/anim/skeleton_player.h"
#include "game/objects/object_model.h"

namespace game {

class jiguan_oneway : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_oneway";
    static constexpr const char* group = "obj_shuilingzhu";

    jiguan_oneway();
    std::string kind() const override { return kind_name; }

    int id = 0;  // its decimal text is the key in jiguan_shui
    bool donghua_start = false;

    bool trun_off() const { return trun_off_; }
    // The setter: stores, then reverses the currents (in the tree).
    void set_trun_off(bool v);

    // Steps of the reversal.
    void minimap_change();
    void _buff_for_player();

    engine::SkeletonPlayer* picture = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    // 0 hides the picture; 1 shows it and plays "chuxian".
    void show_chushi() override;
    void reveal() override;

private:
    void turn_currents();
    void turn_hidden_currents();
    void record();
    void _on_animation_finished(const std::string& name);
    bool trun_off_ = false;
};

}  // namespace game
