// Shared set-up of the beasts tests: the monster fixture's level with the
// monster kinds, the snake altar, the archer statue and the warning tile
// registered, and helpers that place them.
#pragma once

#include <functional>
#include <memory>

#include "game/monsters/kinds/register_beasts.h"
#include "monster_fixture.h"

namespace monster_test {

class BeastsTest : public MonsterLevelTest {
protected:
    void SetUp() override {
        MonsterLevelTest::SetUp();
        game::register_beasts(tree().registry(), nullptr);
    }
    // A node of kind T standing at `at` (level pixels) in the object layer;
    // `setup` runs before it enters the level.
    template <class T>
    T* add_at(Vec2 at, const std::function<void(T&)>& setup = {}) {
        auto n = std::make_unique<T>();
        n->position = at;
        if (setup) setup(*n);
        auto* added = static_cast<T*>(level()->jiguan_sort->add_child(std::move(n)));
        tree().advance_frames(1);
        return added;
    }
    // A revealed monster kind on cell `c`.
    template <class T>
    T* add_kind(Cell c, int id, int facing, const std::function<void(T&)>& setup = {}) {
        return add_at<T>(level()->cell_centre(c), [&](T& m) {
            m.id = id;
            m.fangxiang = facing;
            m.set_chushi(1);
            if (setup) setup(m);
        });
    }
    Cell cell_of(const engine::Node& n) { return level()->cell_of(level()->level_position(n)); }
    // Starts a step in `action` and lets go once the player moves.
    bool start_step(const char* action) {
        press(action);
        const bool started = run_until([&] { return player()->ismoving; }, 1.0);
        release(action);
        return started;
    }
};

}  // namespace monster_test
