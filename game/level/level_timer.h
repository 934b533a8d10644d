// LevelTimer: a timer node of a level scene (the control timer `timer_move`).
// Counts the tree's scaled game time in its process callback, so headless runs
// and window runs expire on the same frame.
//
// What a caller must know:
// - start() (re)starts it with wait_time_s (or the given length); a one-shot timer
//   stops after `timeout` fires, a repeating one starts over.
// - `timeout` fires from the process callback; freeing the timer stops it.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace game {

class LevelTimer : public engine::Node {
public:
    // Also callable by name: "start", "stop" (the scene change starts timer_move so).
    explicit LevelTimer(std::string name = "Timer");
    std::string kind() const override { return "LevelTimer"; }

    double wait_time_s = 1.0;
    bool one_shot = true;

    void start(double seconds = -1.0);
    void stop();
    bool is_stopped() const { return !running_; }
    double time_left_s() const { return running_ ? left_s_ : 0.0; }

    engine::Signal<> timeout;

    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    bool running_ = false;
    double left_s_ = 0.0;
};

}  // namespace game
