// time_shuteng: vines (type 51). Block their cell outside time-rewind mode,
// seen or not (their collision is never switched). Switching the mode on makes
// revealed vines wither and unseen ones vanish; they come back only with the
// next start of the level.
// Started by: the level map. Writes: its position into the running level's
// zs_zhoubian_array on reveal; the restore shows it again through group
// "zs_zhoubian".
#pragma once

#include "game/objects/gates/time_object.h"

namespace game {

class time_shuteng : public time_object {
public:
    static constexpr const char* kind_name = "time_shuteng";
    time_shuteng();
    std::string kind() const override { return kind_name; }

    //            mode 0               mode 1                          mode 2
    // chushi 0   hidden               frees itself                    frees itself
    // chushi 1   shown, "chuxian"     "xiaoshi", freed when it ends   frees itself
    void change_state() override;

protected:
    engine::Color ink() const override { return {0.25f, 0.6f, 0.2f, 1.0f}; }

private:
    void _on_animation_finished(const std::string& name);
    bool withering_ = false;
};

}  // namespace game
