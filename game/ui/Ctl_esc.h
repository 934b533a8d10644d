// Ctl_esc: the small hold-to-skip control of the memory screens: a hint, a
// progress bar hidden until it fills, a timer and a fill. When the timer
// (`wait_time_s`) expires the bar fills linearly from 0 to 100 over
// `fill_time_s`; `filled` is emitted when it is full.
// Started by: the screen that holds it, which calls start() when the hold
// begins and stop() when it is let go, and acts on `filled`. Writes nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"

namespace engine {
class Tween;
}

namespace game {

class Ctl_esc : public engine::Control {
public:
    Ctl_esc();
    std::string kind() const override { return "Ctl_esc"; }

    double wait_time_s = 0.5;
    double fill_time_s = 3.0;

    // Starts the timer (again, from an empty bar).
    void start();
    // Lets go: no fill, the bar back to 0 and hidden.
    void stop();
    bool running() const { return run_.running(); }

    engine::Signal<> filled;

    engine::Label* hint = nullptr;
    engine::ProgressBar* bar = nullptr;

private:
    engine::Task<void> hold();
    engine::TaskList tasks_;
    engine::TaskHandle run_;
    std::shared_ptr<engine::Tween> tween_;
};

}  // namespace game
