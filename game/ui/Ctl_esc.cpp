/*
 * Runs a hold as one coroutine: a wait, a tween of the bar, then the signal. start() goes through
 * stop() first, so a new hold replaces the old one, and letting go early leaves `filled` unsent.
 * With the default times it comes 3.5 s after start().
 */
#include "game/ui/Ctl_esc.h"

#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

Ctl_esc::Ctl_esc() : Control("Ctl_esc") {
    size = {220, 56};
    mouse_filter = engine::MouseFilter::Ignore;
    hint = look::label(this, "hint", "长按跳过", {{0, 0}, {220, 30}}, 20, engine::HAlign::Right);
    bar = look::bar(this, "bar", {{40, 36}, {180, 10}});
    bar->set_visible(false);
}

void Ctl_esc::start() {
    stop();
    run_ = tasks_.start(hold(), "hold to skip");
}

void Ctl_esc::stop() {
    tasks_.cancel_all();
    // The tween is an object of its own, so it is killed as well as the task that awaits it.
    if (tween_) tween_->kill();
    tween_.reset();
    bar->value = 0;
    bar->set_visible(false);
}

engine::Task<void> Ctl_esc::hold() {
    co_await engine::wait_seconds(wait_time_s);
    bar->value = 0;
    bar->set_visible(true);
    tween_ = engine::create_tween(bar);
    tween_->tween_property("value", 100.0, fill_time_s);
    co_await tween_->finished;
    tween_.reset();
    filled.emit();
}

}  // namespace game
