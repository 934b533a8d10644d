// time_pingzhang: time barrier (type 52). Blocks its cell only in time-rewind
// mode; an unseen barrier blocks there too, hidden. Removed when a rewind is
// restarted (mode 2), back at the next start of the level.
// Started by: the level map. Writes: nothing; its reveal is not recorded, so it
// is unrevealed again at every start of the level.
#pragma once

#include "game/objects/gates/time_object.h"

namespace game {

class time_pingzhang : public time_object {
public:
    static constexpr const char* kind_name = "time_pingzhang";
    time_pingzhang();
    std::string kind() const override { return kind_name; }

    //            mode 0            mode 1                      mode 2
    // chushi 0   hidden, passable  hidden, blocks              frees itself
    // chushi 1   hidden, passable  shown, "chuxian", blocks    frees itself
    void change_state() override;

protected:
    engine::Color ink() const override { return {0.55f, 0.75f, 1.0f, 0.6f}; }
};

}  // namespace game
