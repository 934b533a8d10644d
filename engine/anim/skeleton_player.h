// SkeletonPlayer: stands in for a skeletal-animation player. There is no bone
// data: it keeps time for named animations (idle, walk, attack, hurt, death) and
// a figure name, and the presentation layer draws the figure from the current
// animation and its phase.
//
// What a caller must know:
// - add_animation() declares a name and its length; play(name, loop, speed) runs
//   it on the tree's scaled delta times `speed`.
// - A non-looping animation stops at its length (phase 1, so the last pose holds)
//   and emits `animation_completed` with its name; a looping one emits
//   `animation_looped` at each wrap and never completes. stop() emits nothing.
// - current_animation() stays set after completion; check is_playing(name) for
//   "unless it is already playing".
// - An unknown name is logged once and completes at the next frame, so a task
//   that plays and waits is never stuck.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class SkeletonPlayer : public Node2D {
public:
    explicit SkeletonPlayer(std::string name = "SkeletonPlayer");
    std::string kind() const override { return "SkeletonPlayer"; }

    std::string figure;  // which figure the presentation layer draws; named by the game
    // An emote the figure shows over its pose ("jingtan", "kaixin"...), and the
    // time since it was set; empty for none.
    std::string emote;
    double emote_elapsed_s = 0.0;
    void show_emote(const std::string& name) {
        emote = name;
        emote_elapsed_s = 0.0;
    }
    bool flip_h = false;
    double speed = 1.0;  // set by play(); may be changed while playing

    void add_animation(const std::string& name, double length_s);
    void clear_animations() { lengths_.clear(); }
    bool has_animation(std::string_view name) const {
        return lengths_.find(name) != lengths_.end();
    }
    double animation_length_s(std::string_view name) const;  // 0 when unknown

    // Starts `name` from its beginning, also when it is already playing.
    void play(const std::string& name, bool loop = false, double speed = 1.0);
    // Freezes on the current pose; current_animation() stays.
    void stop();

    const std::string& current_animation() const { return current_; }
    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const { return playing_ && current_ == name; }
    bool is_looping() const { return loop_; }
    // Animation time since play() (speed applied), across loops.
    double elapsed_s() const { return elapsed_s_; }
    // Share of the current loop in [0, 1]; 1 once a non-looping animation completed.
    double phase() const;
    int loops_done() const { return loops_done_; }

    Signal<std::string> animation_completed;
    Signal<std::string> animation_looped;

    void process(double delta_s) override;
    // Draws nothing itself: the presentation layer draws the figure.
    void draw(Canvas& /*canvas*/) const override {}
    void bind_properties(PropertyList& list) override;

private:
    std::string label() const;

    std::map<std::string, double, std::less<>> lengths_;
    std::string current_;
    double length_s_ = 0.0;
    double elapsed_s_ = 0.0;
    double loop_time_s_ = 0.0;  // time within the current loop
    int loops_done_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool completed_ = false;
    uint64_t generation_ = 0;  // bumped by play and stop: a handler may call them
    std::vector<std::string> unknown_completed_;  // reported at the next frame
};

}  // namespace engine
