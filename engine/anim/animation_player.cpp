/*
 * Builds keyframe tracks and plays them onto node properties and method calls. play() assigns an
 * animation from the library, picks the start position and resolves each track path to a node;
 * process() then moves the position by the scaled frame time. For each stretch of time covered,
 * pass_keys() runs the discrete and method keys in it, and apply_linear() then writes the
 * interpolated values for the position reached. Keys and signal receivers may call back into the
 * player, so play(), stop() and seek() bump generation_, and code that runs keys compares it
 * afterwards and gives up once the playback has changed.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Positions are sums of 1/60 s frames; keys within this of a position count as
// reached, on both sides, so a key is never passed twice nor skipped.
constexpr double kEps = 1e-9;

// Inserts after keys of equal time: with keys at 0, 0.5 and 0.5, another 0.5 goes to index 3. The
// binary search needs `keys` to be sorted already, so code that fills the vector directly must
// keep it in order.
template <class Key>
void insert_sorted(std::vector<Key>& keys, Key key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time_s,
                               [](double t, const Key& k) { return t < k.time_s; });
    keys.insert(at, std::move(key));
}

}  // namespace

// ---- Animation -------------------------------------------------------------

Animation::ValueTrack& Animation::ValueTrack::add_key(double time_s, Value value) {
    insert_sorted(keys, ValueKey{time_s, std::move(value)});
    return *this;
}

Animation::MethodTrack& Animation::MethodTrack::add_key(double time_s, std::string method,
                                                        Array args) {
    insert_sorted(keys, MethodKey{time_s, std::move(method), std::move(args)});
    return *this;
}

Animation::ValueTrack& Animation::add_value_track(std::string path, Interpolation interpolation) {
    // A deque does not move its elements on emplace_back, which keeps earlier returned references
    // usable. A track added during playback changes the track count, and value_target() resolves
    // the targets again when it sees that.
    ValueTrack& t = value_tracks_.emplace_back();
    t.path = std::move(path);
    t.interpolation = interpolation;
    return t;
}

Animation::MethodTrack& Animation::add_method_track(std::string node_path) {
    MethodTrack& t = method_tracks_.emplace_back();
    t.node_path = std::move(node_path);
    return t;
}

// Finds the two keys around the time and blends them. With keys at 0.2 and 0.6, time 0.3 gives t =
// 0.1 / 0.4 = 0.25. A track without keys gives an empty Value, so callers skip such tracks.
Value Animation::value_at(const ValueTrack& track, double time_s) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    // Last key at or before the time.
    auto after = std::upper_bound(keys.begin(), keys.end(), time_s + kEps,
                                  [](double t, const ValueKey& k) { return t < k.time_s; });
    // Before the first key its value holds, so a track needs no key at 0.
    if (after == keys.begin()) return keys.front().value;
    const ValueKey& a = *(after - 1);
    if (track.interpolation == Interpolation::Discrete || after == keys.end()) return a.value;
    const ValueKey& b = *after;
    double span = b.time_s - a.time_s;
    // The search accepts a key up to kEps later than time_s, which would make the quotient
    // slightly negative without the clamp.
    double t = span > 0.0 ? std::clamp((time_s - a.time_s) / span, 0.0, 1.0) : 1.0;
    Value v;
    if (interpolate_value(a.value, b.value, t, v)) return v;
    return a.value;  // kinds that do not interpolate hold until the next key
}

// ---- AnimationPlayer -------------------------------------------------------

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {
    set_process(true);
}

void AnimationPlayer::add_animation(const std::string& name, std::shared_ptr<Animation> animation) {
    if (!animation) return;
    // Replacing a name does not disturb a playback in progress: anim_ still holds the old
    // animation, and the next play() of that name sees a different object and starts over.
    library_[name] = std::move(animation);
}

Animation& AnimationPlayer::add_animation(const std::string& name, double length_s, bool loop) {
    auto a = std::make_shared<Animation>(length_s, loop);
    // The library owns the object, so the returned reference is good only while the library or
    // another holder keeps the animation.
    Animation& ref = *a;
    library_[name] = std::move(a);
    return ref;
}

void AnimationPlayer::remove_animation(const std::string& name) {
    auto it = library_.find(name);
    if (it == library_.end()) return;
    // A resetting stop() drops anim_ but keeps current_, so a later play() with an empty name
    // looks for the removed name and reports it as missing.
    if (it->second == anim_) stop();
    library_.erase(it);
}

bool AnimationPlayer::has_animation(std::string_view name) const {
    return library_.find(name) != library_.end();
}

std::shared_ptr<Animation> AnimationPlayer::animation(std::string_view name) const {
    auto it = library_.find(name);
    return it == library_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationPlayer::animation_names() const {
    std::vector<std::string> out;
    for (const auto& [name, a] : library_) out.push_back(name);
    return out;
}

double AnimationPlayer::current_length_s() const {
    return anim_ ? anim_->length_s : 0.0;
}

std::string AnimationPlayer::label() const {
    return is_inside_tree() ? path() : name();
}

// Either starts over or continues. At 0.4 of a 1 s animation, play(name, -1) keeps 0.4 and only
// turns round; at 1.0, a forward play goes back to 0. from_end matters only when the animation is
// newly assigned.
void AnimationPlayer::play(const std::string& name, double speed, bool from_end) {
    const std::string want = name.empty() ? current_ : name;
    auto it = library_.find(want);
    if (it == library_.end()) {
        log_once(LogLevel::Warning, "anim-missing:" + label() + ":" + want,
                 "animation player \"" + label() + "\": no animation \"" + want +
                     "\"; reported finished at once");
        // Queued instead of emitted here, because play_and_wait() calls play() before it starts to
        // await the signal. The playback already running, if there is one, goes on untouched.
        unknown_finished_.push_back(want);
        return;
    }
    // Bumped even when the playback merely continues, so that a process() step whose key called
    // play() does not carry on with its old speed and position.
    ++generation_;
    const double len = it->second->length_s;
    const bool backwards = speed < 0.0;
    bool restart = false;
    // Comparing the object as well as the name catches an animation replaced under the same name,
    // and a resetting stop(), which leaves anim_ null.
    if (want != current_ || it->second != anim_) {
        current_ = want;
        anim_ = it->second;
        position_s_ = from_end ? len : 0.0;
        restart = true;
    } else if (backwards && position_s_ <= kEps) {
        // Nothing is left to play backwards from the start, so playback begins at the end even
        // without from_end.
        position_s_ = len;
        restart = true;
    } else if (!backwards && position_s_ >= len - kEps) {
        position_s_ = 0.0;
        restart = true;
    }
    speed_ = speed;
    playing_ = true;
    // Done on a continued playback too, so nodes added or replaced since the last play are picked
    // up.
    resolve_targets();
    // The signal goes out last, when position, speed and targets are all set, so that nothing here
    // overwrites what a handler does to the player.
    if (restart) {
        include_start_ = true;
        const std::string started = current_;  // a handler may play another
        animation_started.emit(started);
    }
}

// Without reset, anim_ and position_s_ stay, so play() of the same name takes the continuing path.
// current_ is kept either way, which lets play() with an empty name find it again.
void AnimationPlayer::stop(bool reset) {
    ++generation_;
    playing_ = false;
    if (reset) {
        position_s_ = 0.0;
        anim_ = nullptr;  // the next play starts over
    }
}

void AnimationPlayer::seek(double time_s, bool update) {
    // There is nothing to seek in before the first play or after a resetting stop().
    if (!anim_) return;
    ++generation_;
    position_s_ = std::clamp(time_s, 0.0, anim_->length_s);
    // Keys exactly at the new position count as not yet passed: after a seek to 0.5, a method key
    // at 0.5 runs in the next step that moves forwards or backwards.
    include_start_ = true;
    if (update) {
        if (value_targets_.size() != anim_->value_tracks().size()) resolve_targets();
        apply_state_at(position_s_);
    }
}

Task<void> AnimationPlayer::play_and_wait(std::string name, double speed, bool from_end) {
    // The signal carries the real name, so an empty one has to be replaced before the comparison
    // below could match.
    if (name.empty()) name = current_;
    play(name, speed, from_end);
    // Finishes of other animations are ignored. As stop() emits nothing, a stopped animation
    // leaves this waiting until the same name finishes later.
    for (;;) {
        std::string done = co_await animation_finished;
        if (done == name) co_return;
    }
}

void AnimationPlayer::ready() {
    if (!autoplay.empty()) play(autoplay);
}

void AnimationPlayer::process(double delta_s) {
    if (!unknown_finished_.empty()) {
        // Moved out before emitting: a receiver that plays another unknown name then adds to the
        // emptied member, for the next frame, and not to the list being walked.
        auto names = std::move(unknown_finished_);
        unknown_finished_.clear();
        for (const auto& n : names) animation_finished.emit(n);
    }
    if (!playing_ || !anim_) return;
    // The sign of the product decides the direction: 0.02 s at speed -1 and scale 0.5 gives a step
    // of -0.01.
    const double step = delta_s * speed_ * speed_scale;
    // Returning before include_start_ is consumed keeps the start keys pending while time stands
    // still.
    if (step == 0.0) return;
    auto anim = anim_;  // a key may swap the animation; keep this one alive
    const double len = anim->length_s;
    const uint64_t gen = generation_;
    double pos = position_s_;
    bool include = std::exchange(include_start_, false);

    // A looping animation without length is handled here as well, since a wrap of length 0 would
    // use up none of the step.
    if (!anim->loop || len <= 0.0) {
        double to = pos + step;
        bool ended = false;
        if (step > 0.0 && to >= len - kEps) {
            to = len;
            ended = true;
        } else if (step < 0.0 && to <= kEps) {
            to = 0.0;
            ended = true;
        }
        // Stored before the keys run, so a key that seeks is not overwritten afterwards. The
        // position never leaves the range: at 0.29 of 0.3, a step of 0.02 lands on 0.3, not 0.31.
        position_s_ = to;
        pass_keys(pos, to, include);
        if (generation_ != gen) return;  // a key started, stopped or sought
        apply_linear(to);
        if (ended) {
            // Cleared before the signal, so a receiver's play() is not switched off again.
            playing_ = false;
            // A copy: a receiver may play another animation, and the later
            // receivers must still hear which one ended.
            const std::string ended_name = current_;
            animation_finished.emit(ended_name);
        }
        return;
    }

    // Looping: walk up to each wrap, then on from the other end.
    double remaining = std::abs(step);
    // At 0.9 of a 1 s loop, a step of 0.25 passes the keys from 0.9 to 1, then those from 0 to
    // 0.15. The cap bounds the work of one frame when the loop is tiny compared with the step;
    // time left over after it is dropped.
    for (int wraps = 0; wraps < 1000; ++wraps) {
        if (step > 0.0) {
            double to = pos + remaining;
            if (to < len - kEps) {
                pass_keys(pos, to, include);
                pos = to;
                break;
            }
            pass_keys(pos, len, include);
            remaining = to - len;
            pos = 0.0;
        } else {
            double to = pos - remaining;
            if (to > kEps) {
                pass_keys(pos, to, include);
                pos = to;
                break;
            }
            pass_keys(pos, 0.0, include);
            remaining = -to;
            pos = len;
        }
        if (generation_ != gen) return;
        include = true;  // the far end's keys are passed on the way round
        // The step ended right on the wrap. The keys at the new end are left to the next frame
        // through include_start_, so they run once and not in both frames.
        if (remaining <= kEps) {
            include_start_ = true;
            break;
        }
    }
    // Also covers the keys passed just before a break; without it, a position set by a key's
    // play() or seek() would be lost.
    if (generation_ != gen) return;
    position_s_ = pos;
    apply_linear(pos);
}

void AnimationPlayer::pass_keys(double from, double to, bool include_from) {
    const bool forward = to >= from;
    // The start is normally excluded and the end included: a step from 0.2 to 0.4 takes a key at
    // 0.4 but not one at 0.2, and the next step from 0.4 leaves it out. include_from adds the
    // start for a fresh playback, a seek or a wrap.
    auto passed = [&](double t) {
        if (forward) return (include_from ? t >= from - kEps : t > from + kEps) && t <= to + kEps;
        return (include_from ? t <= from + kEps : t < from - kEps) && t >= to - kEps;
    };
    struct Event {
        double time_s;
        bool method;
        std::size_t track;
        std::size_t key;
    };
    std::vector<Event> events;
    const auto& vtracks = anim_->value_tracks();
    for (std::size_t i = 0; i < vtracks.size(); ++i) {
        if (vtracks[i].interpolation != Animation::Interpolation::Discrete) continue;
        for (std::size_t k = 0; k < vtracks[i].keys.size(); ++k)
            if (passed(vtracks[i].keys[k].time_s))
                events.push_back({vtracks[i].keys[k].time_s, false, i, k});
    }
    const auto& mtracks = anim_->method_tracks();
    for (std::size_t i = 0; i < mtracks.size(); ++i)
        for (std::size_t k = 0; k < mtracks[i].keys.size(); ++k)
            if (passed(mtracks[i].keys[k].time_s))
                events.push_back({mtracks[i].keys[k].time_s, true, i, k});
    if (events.empty()) return;
    // Stable, so at equal times value keys run before method keys, in both directions: a method
    // called at 0.5 finds the discrete values of 0.5 already set.
    std::stable_sort(events.begin(), events.end(), [forward](const Event& a, const Event& b) {
        return forward ? a.time_s < b.time_s : a.time_s > b.time_s;
    });

    // Holds the animation while its keys run, as a key that calls stop() clears anim_.
    auto anim = anim_;
    const uint64_t gen = generation_;
    for (const Event& e : events) {
        if (generation_ != gen) return;  // the previous key changed the playback
        if (!e.method) {
            set_value(e.track, anim->value_tracks()[e.track].keys[e.key].value);
            continue;
        }
        const auto& key = anim->method_tracks()[e.track].keys[e.key];
        Node* target = method_target(e.track);
        // Silent, because a node that could not be found was logged when the targets were
        // resolved, and a node freed since simply drops out.
        if (!target) continue;
        Array args = key.args;  // the call may change the animation
        if (!target->call(key.method, args))
            log_once(LogLevel::Warning,
                     "anim-method:" + label() + ":" + current_ + ":" + key.method,
                     "animation player \"" + label() + "\": animation \"" + current_ +
                         "\": node \"" + anim->method_tracks()[e.track].node_path +
                         "\" has no method \"" + key.method + "\"; key skipped");
    }
}

void AnimationPlayer::apply_linear(double time_s) {
    const auto& vtracks = anim_->value_tracks();
    for (std::size_t i = 0; i < vtracks.size(); ++i) {
        if (vtracks[i].interpolation != Animation::Interpolation::Linear || vtracks[i].keys.empty())
            continue;
        set_value(i, Animation::value_at(vtracks[i], time_s));
    }
}

// Unlike apply_linear(), writes discrete tracks too: a seek jumps over their keys, so pass_keys()
// would not set them.
void AnimationPlayer::apply_state_at(double time_s) {
    const auto& vtracks = anim_->value_tracks();
    for (std::size_t i = 0; i < vtracks.size(); ++i)
        if (!vtracks[i].keys.empty()) set_value(i, Animation::value_at(vtracks[i], time_s));
}

void AnimationPlayer::set_value(std::size_t track, const Value& v) {
    std::string property;
    Node* n = value_target(track, &property);
    if (!n) return;
    if (!n->set_property(property, v))
        log_once(LogLevel::Warning,
                 "anim-set:" + label() + ":" + current_ + ":" + std::to_string(track),
                 "animation player \"" + label() + "\": animation \"" + current_ + "\": track \"" +
                     anim_->value_tracks()[track].path + "\" refused a " +
                     Value::kind_name(v.kind()) + "; left as it is");
}

// Targets are cached by track index and refreshed here only when the number of tracks differs. A
// changed path on an existing track therefore takes effect when the targets are next resolved, for
// instance by play().
Node* AnimationPlayer::value_target(std::size_t track, std::string* property) {
    if (!anim_) return nullptr;
    if (value_targets_.size() != anim_->value_tracks().size()) resolve_targets();
    const Resolved& r = value_targets_[track];
    if (r.missing) return nullptr;
    *property = r.property;
    return r.node.get();  // null once that node is freed
}

Node* AnimationPlayer::method_target(std::size_t track) {
    if (!anim_) return nullptr;
    if (method_targets_.size() != anim_->method_tracks().size()) resolve_targets();
    const Resolved& r = method_targets_[track];
    return r.missing ? nullptr : r.node.get();
}

void AnimationPlayer::resolve_targets() {
    value_targets_.assign(anim_ ? anim_->value_tracks().size() : 0, Resolved{});
    method_targets_.assign(anim_ ? anim_->method_tracks().size() : 0, Resolved{});
    if (!anim_) return;
    const std::string where =
        "animation player \"" + label() + "\": animation \"" + current_ + "\": ";
    Node* root = get_node(root_node);
    if (!root) {
        log_once(LogLevel::Warning, "anim-root:" + label() + ":" + root_node,
                 "animation player \"" + label() + "\": root node \"" + root_node +
                     "\" not found; its animations change nothing");
        // Marking the tracks as missing leaves the clock alone, so the animation still runs its
        // time and finishes, and waiting tasks resume.
        for (auto& r : value_targets_) r.missing = true;
        for (auto& r : method_targets_) r.missing = true;
        return;
    }
    auto find = [&](std::string_view node_path) -> Node* {
        if (node_path.empty() || node_path == ".") return root;
        return root->get_node(node_path);
    };
    const auto& vtracks = anim_->value_tracks();
    for (std::size_t i = 0; i < vtracks.size(); ++i) {
        Resolved& r = value_targets_[i];
        const std::string& path = vtracks[i].path;
        // Only the first colon splits: "Panel:modulate:a" gives node "Panel" and property
        // "modulate:a".
        std::size_t colon = path.find(':');
        if (colon == std::string::npos) {
            log_once(LogLevel::Warning, "anim-track:" + label() + ":" + current_ + ":" + path,
                     where + "track \"" + path +
                         "\" names no property (want \"node:property\"); track skipped");
            r.missing = true;
            continue;
        }
        Node* n = find(std::string_view(path).substr(0, colon));
        r.property = path.substr(colon + 1);
        if (!n) {
            log_once(LogLevel::Warning, "anim-node:" + label() + ":" + current_ + ":" + path,
                     where + "track \"" + path + "\": no node \"" + path.substr(0, colon) +
                         "\"; track skipped");
            r.missing = true;
        } else if (!n->get_property(r.property)) {
            log_once(LogLevel::Warning, "anim-prop:" + label() + ":" + current_ + ":" + path,
                     where + "track \"" + path + "\": node has no property \"" + r.property +
                         "\"; track skipped");
            r.missing = true;
        } else {
            r.node = NodeRef<Node>(n);
        }
    }
    const auto& mtracks = anim_->method_tracks();
    for (std::size_t i = 0; i < mtracks.size(); ++i) {
        Resolved& r = method_targets_[i];
        Node* n = find(mtracks[i].node_path);
        if (!n) {
            log_once(
                LogLevel::Warning,
                "anim-mnode:" + label() + ":" + current_ + ":" + mtracks[i].node_path,
                where + "method track: no node \"" + mtracks[i].node_path + "\"; track skipped");
            r.missing = true;
        } else {
            r.node = NodeRef<Node>(n);
        }
    }
}

void AnimationPlayer::bind_properties(PropertyList& list) {
    Node::bind_properties(list);
    list.add("speed_scale", &speed_scale);
    list.add("root_node", &root_node);
    list.add("autoplay", &autoplay);
    // Writing this property starts playback. A non-string is refused, while an unknown name is
    // accepted and handled by play().
    list.add(
        "current_animation", [this] { return Value(current_); },
        [this](const Value& v) {
            if (!v.is_string()) return false;
            play(v.as_string());
            return true;
        });
    list.add(
        "playing", [this] { return Value(playing_); }, [](const Value&) { return false; });
}

}  // namespace engine
