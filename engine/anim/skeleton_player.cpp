/*
 * Runs the clock of a figure's named animations from registered lengths. play() resets the
 * counters, process() advances them by the frame time times `speed`, and phase() turns them into a
 * progress from 0 to 1. A single run ends at its length and emits animation_completed, while a
 * looping one emits animation_looped per wrap. Both play() and stop() bump generation_, which
 * tells process() that a receiver changed the playback.
 */
#include "engine/anim/skeleton_player.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kEps = 1e-9;  // animation times are sums of 1/60 s steps
}  // namespace

SkeletonPlayer::SkeletonPlayer(std::string name) : Node2D(std::move(name)) {
    set_process(true);
}

std::string SkeletonPlayer::label() const {
    return is_inside_tree() ? path() : name();
}

// play() copies the length, so registering a name again does not alter a run in progress.
void SkeletonPlayer::add_animation(const std::string& name, double length_s) {
    lengths_[name] = std::max(0.0, length_s);
}

double SkeletonPlayer::animation_length_s(std::string_view name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? 0.0 : it->second;
}

// Restarts from 0 even when the same animation is already playing.
void SkeletonPlayer::play(const std::string& name, bool loop, double new_speed) {
    ++generation_;
    current_ = name;
    loop_ = loop;
    speed = new_speed;
    elapsed_s_ = 0.0;
    loop_time_s_ = 0.0;
    loops_done_ = 0;
    completed_ = false;
    auto it = lengths_.find(name);
    if (it == lengths_.end()) {
        log_once(LogLevel::Warning, "skeleton:" + figure + ":" + name,
                 "skeleton \"" + label() + "\" (figure \"" + figure + "\"): no animation \"" +
                     name + "\"; completes at once");
        playing_ = false;
        length_s_ = 0.0;
        // Left to process(), so a caller can connect or wait after play() returns.
        unknown_completed_.push_back(name);
        return;
    }
    length_s_ = it->second;
    playing_ = true;
}

void SkeletonPlayer::stop() {
    ++generation_;
    playing_ = false;
}

double SkeletonPlayer::phase() const {
    // Needed for an animation of length 0, which would otherwise report 0 after completing.
    if (completed_) return 1.0;
    if (length_s_ <= 0.0) return 0.0;
    return std::clamp(loop_time_s_ / length_s_, 0.0, 1.0);
}

void SkeletonPlayer::process(double delta_s) {
    if (!emote.empty()) emote_elapsed_s += delta_s;
    if (!unknown_completed_.empty()) {
        auto names = std::move(unknown_completed_);
        unknown_completed_.clear();
        for (const auto& n : names) animation_completed.emit(n);
    }
    if (!playing_) return;
    const double d = delta_s * speed;
    // Zero or negative speed holds the pose time; playback does not run backwards.
    if (d <= 0.0) return;
    elapsed_s_ += d;
    loop_time_s_ += d;
    if (!loop_) {
        if (loop_time_s_ + kEps < length_s_) return;
        // Drops the overshoot: 0.51 s into a 0.5 s animation becomes 0.5.
        loop_time_s_ = length_s_;
        elapsed_s_ = length_s_;
        playing_ = false;
        completed_ = true;
        const std::string done = current_;  // a receiver may play another
        animation_completed.emit(done);
        return;
    }
    if (length_s_ <= 0.0) return;  // a looping animation of no length just holds
    const uint64_t gen = generation_;
    // One long frame may wrap several times: 1.0 s in a 0.4 s loop emits twice and leaves 0.2. The
    // max() removes the tiny negative rest that the kEps tolerance allows.
    while (loop_time_s_ + kEps >= length_s_) {
        loop_time_s_ = std::max(0.0, loop_time_s_ - length_s_);
        ++loops_done_;
        const std::string looped = current_;
        animation_looped.emit(looped);
        if (generation_ != gen) return;
    }
}

void SkeletonPlayer::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("figure", &figure);
    list.add("flip_h", &flip_h);
    list.add("speed", &speed);
    list.add(
        "current_animation", [this] { return Value(current_); },
        [](const Value&) { return false; });
    list.add(
        "playing", [this] { return Value(playing_); }, [](const Value&) { return false; });
}

}  // namespace engine
