// jiguan_caita_time: timed plate. Walked onto, never bumped; once the player's
// step onto it has ended it pans the camera to its timed floor pieces (group
// "caita_time_dikuai", `id` = screen_id) and raises them. The world tick lowers
// `step` while the floor is up; at 0 the floor goes away and the plate can be
// pressed again with the full count.
// Started by: the level map. Writes: `movie` and `daojishi_caita` of PlayerShuju,
// the main layer and the minimap of its cells, the level's zx_dikuai_array (its
// reveal). Nothing of its pressed state is saved.
//
// What a caller must know:
// - `chushi` is a plain member: set from outside it only stores the value.
// - `step` has a setter: its label shows it, and at 0 or less the plate closes
//   (step back to max_step, kaiqi false, chongzhi, detection on).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/ui/label.h"
#include "game/objects/switches/plate_base.h"

namespace game {

class jiguan_caita_time : public plate_base {
public:
    static constexpr const char* kind_name = "jiguan_caita_time";
    static constexpr const char* group = "jiguan_caita_time";
    static constexpr int minimapicon_index = 11;
    static constexpr int minimap_floor = 7;  // minimap tile of its cells while up
    static constexpr double pan_s = 0.5;

    jiguan_caita_time();
    std::string kind() const override { return kind_name; }

    bool kaiqi = false;  // its floor is up
    int max_step = 1;    // the configured count, taken at start-up
    int step() const { return step_; }
    void set_step(int v);                 // the setter (world tick)
    engine::Label* label_node = nullptr;  // "label": the remaining count

    void chongzhi();
    void set_chushi(int v) { chushi_ = v; }  // plain: no display (hides the model's)

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;  // _chushi_choose
    void walk_on() override;
    void player_locked(Player& player) override;

private:
    void raise_pieces();
    int step_ = 1;
    std::shared_ptr<engine::Tween> pan_;
};

}  // namespace game
