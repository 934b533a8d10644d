/*
 * Counts a wait down by the frame delta: start() loads it and turns processing on, process()
 * spends it, and stop() turns processing off.
 */
#include "game/level/level_timer.h"

namespace game {

LevelTimer::LevelTimer(std::string name) : Node(std::move(name)) {
    add_method("start", [this](const engine::Array& args) {
        start(args.empty() ? -1.0 : args[0].as_real(-1.0));
    });
    add_method("stop", [this](const engine::Array&) { stop(); });
}

void LevelTimer::start(double seconds) {
    if (seconds >= 0.0) wait_time_s = seconds;
    left_s_ = wait_time_s;
    running_ = true;
    set_process(true);
}

void LevelTimer::stop() {
    running_ = false;
    set_process(false);
}

void LevelTimer::process(double delta_s) {
    if (!running_) return;
    left_s_ -= delta_s;
    if (left_s_ > 1e-9) return;
    if (one_shot) {
        // Stopping before the emit lets a handler call start() again without being undone.
        stop();
    } else {
        // Adding keeps the overshoot: a 1.0 s wait ending on -0.02 continues from 0.98.
        left_s_ += wait_time_s;
    }
    timeout.emit();
}

void LevelTimer::bind_properties(engine::PropertyList& list) {
    Node::bind_properties(list);
    list.add("wait_time", &wait_time_s);
    list.add("one_shot", &one_shot);
}

}  // namespace game
