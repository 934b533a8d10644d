// Animation and AnimationPlayer: named keyframe animations of node properties and
// method calls, played forwards or backwards. Animations are built in code:
//
//     auto fade = std::make_shared<Animation>(0.3);
//     fade->add_value_track("Panel:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
//     player->add_animation("fade_out", fade);
//     player->play("fade_out");            // fades out
//     player->play_backwards("fade_out");  // fades back in
//
// What a caller must know:
// - Track paths are "node_path:property" ("Panel:modulate:a"; ":modulate:a" or
//   ".:modulate:a" for the root node itself), resolved from `root_node` (a path
//   from the player, its parent by default) each time an animation starts.
//   A missing node or property is logged once and that track is skipped.
// - Linear value tracks set the interpolated value every frame. Discrete value
//   tracks set a key's value when playback passes the key, in either direction:
//   played backwards, a discrete track holds the later key's value until playback
//   reaches the earlier key. Method keys call Node::call once each time playback
//   passes them, also in either direction. Keys passed in one frame run in the
//   order playback passes them (reversed when playing backwards).
// - play() of the animation already assigned continues from where it is (with the
//   new speed and direction), so playing backwards mid-way turns around in place;
//   it starts over when the animation had ended in the direction asked for, or
//   after stop(). Keys at the very start are passed when playback starts over.
// - A non-looping animation stops at its end (the end, or 0 when backwards) and
//   emits `animation_finished` with its name after its last keys ran; a looping one
//   never finishes. stop() emits nothing.
// - Time is the tree's scaled delta times the play speed and `speed_scale`.
// - An unknown name is logged once and reported finished at the next frame, so a
//   task that plays and waits is never stuck.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/value.h"

namespace engine {

class Animation {
public:
    enum class Interpolation { Linear, Discrete };

    struct ValueKey {
        double time_s;
        Value value;
    };
    class ValueTrack {
    public:
        std::string path;  // "node_path:property"
        Interpolation interpolation = Interpolation::Linear;
        std::vector<ValueKey> keys;  // sorted by time
        // Keys may be added in any order; equal times keep the order they came in.
        ValueTrack& add_key(double time_s, Value value);
    };

    struct MethodKey {
        double time_s;
        std::string method;
        Array args;
    };
    class MethodTrack {
    public:
        std::string node_path;
        std::vector<MethodKey> keys;  // sorted by time
        MethodTrack& add_key(double time_s, std::string method, Array args = {});
    };

    explicit Animation(double length_s = 1.0, bool loop = false)
        : length_s(length_s < 0.0 ? 0.0 : length_s), loop(loop) {}

    double length_s;
    bool loop;

    // References stay valid while more tracks are added.
    ValueTrack& add_value_track(std::string path,
                                Interpolation interpolation = Interpolation::Linear);
    MethodTrack& add_method_track(std::string node_path);
    const std::deque<ValueTrack>& value_tracks() const { return value_tracks_; }
    const std::deque<MethodTrack>& method_tracks() const { return method_tracks_; }

    // State of a value track at `time_s` (what a seek shows): linear tracks
    // interpolate, discrete ones take the last key at or before the time.
    static Value value_at(const ValueTrack& track, double time_s);

private:
    std::deque<ValueTrack> value_tracks_;
    std::deque<MethodTrack> method_tracks_;
};

class AnimationPlayer : public Node {
public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer");
    std::string kind() const override { return "AnimationPlayer"; }

    std::string root_node = "..";  // tracks are relative to this node
    double speed_scale = 1.0;
    std::string autoplay;  // played when the player becomes ready

    // The library. Animations are shared resources; one may serve several players.
    void add_animation(const std::string& name, std::shared_ptr<Animation> animation);
    // Adds a new empty animation and returns it for building.
    Animation& add_animation(const std::string& name, double length_s, bool loop = false);
    void remove_animation(const std::string& name);
    bool has_animation(std::string_view name) const;
    std::shared_ptr<Animation> animation(std::string_view name) const;
    std::vector<std::string> animation_names() const;

    // An empty name plays the assigned animation again. A negative speed plays
    // backwards; from_end starts a fresh playback at the end.
    void play(const std::string& name = {}, double speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name = {}) { play(name, -1.0, true); }
    // Stops without emitting anything. With reset the next play starts over;
    // without, it resumes here.
    void stop(bool reset = true);
    // Jumps to a time; with update the values of that time are applied at once.
    // Method keys are not called by a seek.
    void seek(double time_s, bool update = false);

    // The assigned animation: the one playing or last played (kept after it
    // ends, empty before any play).
    const std::string& current_animation() const { return current_; }
    bool is_playing() const { return playing_; }
    bool is_playing(std::string_view name) const { return playing_ && current_ == name; }
    double position_s() const { return position_s_; }
    double current_length_s() const;

    // Emitted by play() when a playback starts over (not when it continues).
    Signal<std::string> animation_started;
    Signal<std::string> animation_finished;

    // Plays and resumes when that animation has finished (or could not play). If
    // another animation replaces it, this keeps waiting for that name's next finish.
    Task<void> play_and_wait(std::string name, double speed = 1.0, bool from_end = false);

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(PropertyList& list) override;

private:
    struct Resolved {
        NodeRef<Node> node;
        std::string property;  // value tracks only
        bool missing = false;
    };
    void resolve_targets();
    Node* value_target(std::size_t track, std::string* property);
    Node* method_target(std::size_t track);
    // Runs discrete keys and method keys passed going from `from` to `to`.
    void pass_keys(double from, double to, bool include_from);
    void apply_linear(double time_s);
    void apply_state_at(double time_s);
    void set_value(std::size_t track, const Value& v);
    std::string label() const;

    std::map<std::string, std::shared_ptr<Animation>, std::less<>> library_;
    std::string current_;
    std::shared_ptr<Animation> anim_;
    std::vector<Resolved> value_targets_;
    std::vector<Resolved> method_targets_;
    double position_s_ = 0.0;
    double speed_ = 1.0;
    bool playing_ = false;
    bool include_start_ = false;  // keys at the start position are still to pass
    uint64_t generation_ = 0;     // bumped by play, stop and seek: a key may call them
    std::vector<std::string> unknown_finished_;  // reported at the next frame
};

}  // namespace engine
