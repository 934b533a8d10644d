/*
 * Advances tweens once per frame and works out the eased values they set. A runner hooked into
 * each scene tree calls Tween::step, which walks a list of stages; the steps inside one stage run
 * side by side. Tweener::advance handles a step's delay, calls begin once per loop and then update
 * with a progress, and reports unused time, which flows into the next stage within the same frame.
 * Tween::end is the single way out, and the runner drops ended tweens after its pass.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {

namespace {

// Frames are summed from 1/60 s steps; this keeps 30 of them equal to 0.5 s.
constexpr double kEps = 1e-9;

// Gives the ease-in form of each curve only; ease_value builds the other three eases by mirroring
// and halving it.
double ease_in(Trans trans, double t) {
    using std::numbers::pi;
    // Exact ends, also where in-out and out-in join two halves at 0.5.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    switch (trans) {
        case Trans::Linear:
            return t;
        case Trans::Sine:
            return 1.0 - std::cos(t * pi / 2.0);
        case Trans::Quad:
            return t * t;
        case Trans::Cubic:
            return t * t * t;
        case Trans::Quart:
            return t * t * t * t;
        case Trans::Quint:
            return t * t * t * t * t;
        case Trans::Expo:  // rescaled so that it starts at 0 without a jump
            // At t = 0 the power is 2^-10 = 1/1024, which the subtraction cancels; at t = 1
            // numerator and denominator are equal, giving 1.
            return (std::pow(2.0, 10.0 * (t - 1.0)) - 1.0 / 1024.0) / (1.0 - 1.0 / 1024.0);
        case Trans::Circ:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case Trans::Back: {
            constexpr double s = 1.70158;
            // Negative while t is below s / (s + 1), about 0.63, so the value first pulls back: t
            // = 0.5 gives about -0.088.
            return t * t * ((s + 1.0) * t - s);
        }
        case Trans::Elastic: {
            constexpr double p = 0.3;
            // A sine of period p under an envelope that grows from 1/1024 to 1. Near t = 0 the
            // formula gives about -0.0005 rather than 0, so the exact start comes from the check
            // at the top.
            return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - p / 4.0) * 2.0 * pi / p);
        }
        case Trans::Bounce: {
            // The bounce is written as an ease-out; its ease-in is the mirror.
            double u = 1.0 - t;
            double out;
            // Four parabolas that meet at 1. Since 7.5625 is 2.75 squared, the first reaches
            // exactly 1 at u = 1/2.75; the later ones are shifted so that their low points lie at
            // 0.75, 0.9375 and 0.984375.
            if (u < 1.0 / 2.75) {
                out = 7.5625 * u * u;
            } else if (u < 2.0 / 2.75) {
                u -= 1.5 / 2.75;
                out = 7.5625 * u * u + 0.75;
            } else if (u < 2.5 / 2.75) {
                u -= 2.25 / 2.75;
                out = 7.5625 * u * u + 0.9375;
            } else {
                u -= 2.625 / 2.75;
                out = 7.5625 * u * u + 0.984375;
            }
            return 1.0 - out;
        }
    }
    return t;
}

// Two ints stay an int, a mixed pair becomes a real, and colour channels are summed without
// clamping. On false `out` is untouched, which PropertyTweener::begin relies on for its fallback.
bool add_values(const Value& a, const Value& b, Value& out) {
    if (a.is_int() && b.is_int()) {
        out = Value(a.as_int() + b.as_int());
    } else if (a.is_number() && b.is_number()) {
        out = Value(a.as_real() + b.as_real());
    } else if (a.is_vec2() && b.is_vec2()) {
        out = Value(a.as_vec2() + b.as_vec2());
    } else if (a.is_color() && b.is_color()) {
        Color x = a.as_color(), y = b.as_color();
        out = Value(Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a});
    } else {
        return false;
    }
    return true;
}

// Makes a number the same kind as the property holds, so an int property tweened
// to 3.0 keeps receiving ints.
Value like(const Value& property_value, const Value& v) {
    // Rounds to nearest with halves away from zero, so 2.5 becomes 3. Pairs other than int and
    // real pass through unchanged, and begin() finds any mismatch with its probe.
    if (property_value.is_int() && v.is_real())
        return Value(static_cast<int64_t>(std::llround(v.as_real())));
    if (property_value.is_real() && v.is_int()) return Value(v.as_real());
    return v;
}

bool interpolable_kind(const Value& v) {
    return v.is_number() || v.is_vec2() || v.is_color();
}

std::string node_label(const Node& n) {
    return n.is_inside_tree() ? n.path() : n.name();
}

// Runs the tweens of one tree after the nodes' process callbacks.
class TweenRunner final : public FrameHook {
public:
    // The tree is held by plain pointer and used again in the destructor, so the runner must go
    // before the tree does.
    explicit TweenRunner(SceneTree& tree) : tree_(&tree) { tree.add_hook(this); }
    ~TweenRunner() override { tree_->remove_hook(this); }

    void on_process(double delta_s) override {
        if (tweens.empty()) return;
        // Walk a copy: tweens made during the pass start in the next frame.
        auto pass = tweens;
        // The copy also keeps the iteration valid when a callback calls create_tween, and keeps
        // each tween alive through its own step. A tween killed earlier in the pass returns at
        // once from step().
        for (auto& t : pass) t->step(delta_s);
        // Erases from the live list, not from the copy, so tweens added during the pass stay.
        std::erase_if(tweens, [](const auto& t) { return !t->is_valid(); });
    }

    std::vector<std::shared_ptr<Tween>> tweens;

private:
    SceneTree* tree_;
};

// Finds a runner by its tree's address. The pointer is weak so that this list never prolongs a
// runner's life; the slot made in runner_for is the lasting owner.
struct RunnerEntry {
    const SceneTree* tree;
    std::weak_ptr<TweenRunner> runner;
};
std::vector<RunnerEntry> g_runners;

TweenRunner* find_runner(const SceneTree& tree) {
    // Must come before the search: an expired entry could carry the same address as a newer tree.
    std::erase_if(g_runners, [](const RunnerEntry& e) { return e.runner.expired(); });
    for (auto& e : g_runners)
        if (e.tree == &tree) return e.runner.lock().get();
    return nullptr;
}

// Creates the runner on first use, so a tree without tweens has no hook from here.
TweenRunner& runner_for(SceneTree& tree) {
    if (TweenRunner* r = find_runner(tree)) return *r;
    auto runner = std::make_shared<TweenRunner>(tree);
    // The core keeps no per-tree storage for us: a slot on the root node owns the
    // runner, so it and its tweens go when the tree's root is destroyed, and a
    // later tree at the same address gets a fresh one.
    tree.root()->tree_exiting.connect([runner] {});
    g_runners.push_back({&tree, runner});
    return *runner;
}

}  // namespace

double ease_value(Trans trans, Ease ease, double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (trans == Trans::Linear) return t;
    switch (ease) {
        case Ease::In:
            return ease_in(trans, t);
        case Ease::Out:
            // Ease-in run backwards: Quad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
            return 1.0 - ease_in(trans, 1.0 - t);
        case Ease::InOut:
            // Each half is a full curve squeezed to half size, the second mirrored: Quad gives
            // 0.125 at t = 0.25 and 0.875 at t = 0.75.
            return t < 0.5 ? ease_in(trans, 2.0 * t) / 2.0
                           : 1.0 - ease_in(trans, 2.0 - 2.0 * t) / 2.0;
        case Ease::OutIn:
            // The halves swap roles, fast at both ends and slow in the middle: Quad gives 0.375 at
            // t = 0.25 and 0.625 at t = 0.75.
            return t < 0.5 ? (1.0 - ease_in(trans, 1.0 - 2.0 * t)) / 2.0
                           : 0.5 + ease_in(trans, 2.0 * t - 1.0) / 2.0;
    }
    return t;
}

bool interpolate_value(const Value& from, const Value& to, double t, Value& out) {
    if (from.is_int() && to.is_int()) {
        double v = lerp(static_cast<double>(from.as_int()), static_cast<double>(to.as_int()), t);
        // Rounded on each call from the original ends, so rounding errors do not add up over the
        // frames.
        out = Value(static_cast<int64_t>(std::llround(v)));
    } else if (from.is_number() && to.is_number()) {
        out = Value(lerp(from.as_real(), to.as_real(), t));
    } else if (from.is_vec2() && to.is_vec2()) {
        out = Value(lerp(from.as_vec2(), to.as_vec2(), t));
    } else if (from.is_color() && to.is_color()) {
        out = Value(lerp(from.as_color(), to.as_color(), t));
    } else {
        return false;
    }
    return true;
}

// ---- Tweener ---------------------------------------------------------------

Tweener::Result Tweener::advance(Tween& tween, double delta_s, double& left_s) {
    // Delay and duration share one clock, elapsed_s_, so a single long frame can pass through the
    // delay, begin the step and finish it.
    const double total = delay_s_ + duration_s();
    const double before = elapsed_s_;
    elapsed_s_ += delta_s;
    // Comes before the completion check, so that even a step of no length begins before its final
    // update.
    if (!begun_ && elapsed_s_ + kEps >= delay_s_) {
        begun_ = true;
        if (begin(tween) == Result::Abort) return Result::Abort;
    }
    if (elapsed_s_ + kEps >= total) {
        // Takes what the step still needed from this frame's time: with total 0.5, before 0.4 and
        // delta 0.25 it needed 0.1, leaving 0.15. The outer max covers a step that ends a hair
        // early through kEps, where the difference would be slightly negative.
        left_s = std::max(0.0, delta_s - std::max(0.0, total - before));
        if (update(tween, 1.0, true) == Result::Abort) return Result::Abort;
        done_ = true;
        return Result::Done;
    }
    if (!begun_) return Result::Running;
    const double d = duration_s();
    // The clamp matters at the start, where kEps can let a step begin slightly before its delay is
    // over.
    const double progress = d > 0.0 ? std::clamp((elapsed_s_ - delay_s_) / d, 0.0, 1.0) : 1.0;
    return update(tween, progress, false) == Result::Abort ? Result::Abort : Result::Running;
}

PropertyTweener::PropertyTweener(Node* target, std::string property, Value final_value,
                                 double duration_s)
    : target_(target),
      property_(std::move(property)),
      final_(std::move(final_value)),
      duration_s_(std::max(0.0, duration_s)) {}

// Read in begin(), so a change made after the step has begun counts only from the next loop.
PropertyTweener& PropertyTweener::from(Value start) {
    from_ = std::move(start);
    return *this;
}
PropertyTweener& PropertyTweener::as_relative() {
    relative_ = true;
    return *this;
}
PropertyTweener& PropertyTweener::set_trans(Trans t) {
    trans_ = t;
    return *this;
}
PropertyTweener& PropertyTweener::set_ease(Ease e) {
    ease_ = e;
    return *this;
}
PropertyTweener& PropertyTweener::set_delay(double delay_s) {
    delay_s_ = std::max(0.0, delay_s);
    return *this;
}

// Runs again in each loop, so a relative step without from() builds on the last result: +10 over
// three loops from 0 ends at 30.
Tweener::Result PropertyTweener::begin(Tween&) {
    Node* n = target_.get();
    if (!n) return Result::Abort;
    // Cleared here because reset() does not touch it, and the property may exist in a later loop.
    broken_ = false;
    auto current = n->get_property(property_);
    if (!current) {
        log_once(LogLevel::Warning, "tween:" + node_label(*n) + ":" + property_,
                 "tween: node \"" + node_label(*n) + "\": no property \"" + property_ +
                     "\"; the step only waits out its time");
        broken_ = true;
        // Not Abort: the following steps keep their timing.
        return Result::Running;
    }
    start_ = like(*current, from_ ? *from_ : *current);
    end_ = final_;
    if (relative_) {
        // On failure end_ still holds final_, set just above.
        if (!add_values(start_, final_, end_))
            log_once(LogLevel::Warning, "tween-rel:" + node_label(*n) + ":" + property_,
                     "tween: node \"" + node_label(*n) + "\": property \"" + property_ +
                         "\": cannot add a " + Value::kind_name(final_.kind()) + " to a " +
                         Value::kind_name(start_.kind()) + "; tweening to the value itself");
    }
    // Done after the addition, so an int property at 3 with a relative 1.5 ends at 4.5 rounded to
    // 5.
    end_ = like(*current, end_);
    Value probe;
    interpolate_ = interpolate_value(start_, end_, 0.0, probe);
    // Warns only when both kinds could be interpolated but not with each other, such as a Vec2 and
    // a colour. Other kinds are expected to switch at the end.
    if (!interpolate_ && interpolable_kind(start_) && interpolable_kind(end_))
        log_once(LogLevel::Warning, "tween-kind:" + node_label(*n) + ":" + property_,
                 "tween: node \"" + node_label(*n) + "\": property \"" + property_ + "\" holds a " +
                     Value::kind_name(start_.kind()) + ", final value is a " +
                     Value::kind_name(end_.kind()) + "; set when the step ends");
    return Result::Running;
}

Tweener::Result PropertyTweener::update(Tween&, double progress, bool last) {
    // Fetched anew each time, since the target can be freed between two frames.
    Node* n = target_.get();
    if (!n) return Result::Abort;
    if (broken_) return Result::Running;
    Value v;
    if (last)
        v = end_;  // exactly, not start + (end - start) * 1
    else if (!interpolate_ ||
             !interpolate_value(start_, end_, ease_value(trans_, ease_, progress), v))
        return Result::Running;  // kinds that do not interpolate are set at the end
    if (!n->set_property(property_, v))
        log_once(LogLevel::Warning, "tween-set:" + node_label(*n) + ":" + property_,
                 "tween: node \"" + node_label(*n) + "\": property \"" + property_ +
                     "\" refused a " + Value::kind_name(v.kind()) + "; left as it is");
    return Result::Running;
}

MethodTweener::MethodTweener(std::function<void(double)> fn, double from, double to,
                             double duration_s)
    : fn_(std::move(fn)), from_(from), to_(to), duration_s_(std::max(0.0, duration_s)) {}

MethodTweener& MethodTweener::set_trans(Trans t) {
    trans_ = t;
    return *this;
}
MethodTweener& MethodTweener::set_ease(Ease e) {
    ease_ = e;
    return *this;
}
MethodTweener& MethodTweener::set_delay(double delay_s) {
    delay_s_ = std::max(0.0, delay_s);
    return *this;
}

Tweener::Result MethodTweener::update(Tween&, double progress, bool last) {
    // The last call passes to_ itself, free of rounding from the interpolation.
    if (fn_) fn_(last ? to_ : lerp(from_, to_, ease_value(trans_, ease_, progress)));
    return Result::Running;
}

CallbackTweener& CallbackTweener::set_delay(double delay_s) {
    delay_s_ = std::max(0.0, delay_s);
    return *this;
}

Tweener::Result CallbackTweener::update(Tween&, double, bool last) {
    // The duration is 0, so this fires in the same advance() that ends the delay.
    if (last && fn_) fn_();
    return Result::Running;
}

// ---- Tween -----------------------------------------------------------------

Tween::Tween(Node* bound) : has_bound_(bound != nullptr), bound_(bound) {}

// Places a step in the current stage or a new one. A pending chain() beats both parallel settings,
// and the first step always opens a stage: A, parallel(), B, C gives {A, B} then {C}. The returned
// reference stays good while the lists grow, because each step is its own heap object.
template <class T>
T& Tween::add(std::unique_ptr<T> t) {
    T& ref = *t;
    bool join = !stages_.empty() && !next_chain_ && (next_parallel_ || default_parallel_);
    if (!join) stages_.emplace_back();
    stages_.back().push_back(std::move(t));
    // Both flags count for one step only; default_parallel_ persists.
    next_parallel_ = false;
    next_chain_ = false;
    return ref;
}

PropertyTweener& Tween::tween_property(Node* target, std::string property, Value final_value,
                                       double duration_s) {
    auto t = std::make_unique<PropertyTweener>(target, std::move(property), std::move(final_value),
                                               duration_s);
    // Copies the tween's defaults now; a later Tween::set_trans does not reach steps already
    // added.
    t->trans_ = trans_;
    t->ease_ = ease_;
    return add(std::move(t));
}

PropertyTweener& Tween::tween_property(std::string property, Value final_value, double duration_s) {
    // On a tween bound to nothing the target is null, so the step aborts the tween when it begins.
    return tween_property(bound_.get(), std::move(property), std::move(final_value), duration_s);
}

MethodTweener& Tween::tween_method(std::function<void(double)> fn, double from, double to,
                                   double duration_s) {
    auto t = std::make_unique<MethodTweener>(std::move(fn), from, to, duration_s);
    t->trans_ = trans_;
    t->ease_ = ease_;
    return add(std::move(t));
}

CallbackTweener& Tween::tween_callback(std::function<void()> fn) {
    return add(std::make_unique<CallbackTweener>(std::move(fn)));
}

IntervalTweener& Tween::tween_interval(double duration_s) {
    return add(std::make_unique<IntervalTweener>(std::max(0.0, duration_s)));
}

Tween& Tween::parallel() {
    next_parallel_ = true;
    return *this;
}
Tween& Tween::set_parallel(bool on) {
    default_parallel_ = on;
    return *this;
}
Tween& Tween::chain() {
    next_chain_ = true;
    return *this;
}
Tween& Tween::set_trans(Trans t) {
    trans_ = t;
    return *this;
}
Tween& Tween::set_ease(Ease e) {
    ease_ = e;
    return *this;
}
Tween& Tween::set_loops(int loops) {
    // Negative counts become 0, which means endless.
    loops_ = std::max(0, loops);
    return *this;
}
Tween& Tween::set_speed_scale(double scale) {
    // At scale 0 timed steps stand still, but steps without delay or duration still complete.
    speed_scale_ = std::max(0.0, scale);
    return *this;
}

void Tween::kill() {
    if (alive_) end(false);
}

void Tween::end(bool completed) {
    // Cleared before the signals, so a handler that calls kill() does not cause a second `ended`.
    alive_ = false;
    if (completed) finished.emit();
    ended.emit();
}

bool Tween::step(double delta_s) {
    if (!alive_) return false;
    // Checked before the pause, so a paused tween also ends once its node is freed.
    if (bound_gone()) {
        end(false);
        return false;
    }
    if (paused_) return true;
    double d = delta_s * speed_scale_;
    double d_at_last_wrap = -1.0;
    for (;;) {
        if (stage_ >= stages_.size()) {
            ++loops_done_;
            if (loops_ > 0 && loops_done_ >= loops_) {
                end(true);
                return false;
            }
            // A loop that took no time would spin forever within one frame.
            if (d_at_last_wrap >= 0.0 && d >= d_at_last_wrap) return true;
            // Remembers the time left at this wrap. A 0.1 s loop given 0.25 s wraps with 0.15
            // left, then with 0.05, so the shrinking value shows progress.
            d_at_last_wrap = d;
            for (auto& stage : stages_)
                for (auto& t : stage) t->reset();
            stage_ = 0;
            continue;
        }
        bool all_done = true;
        bool any_finished_now = false;
        double left_min = d;
        // By index: a callback may add steps, even to this stage.
        for (std::size_t i = 0; i < stages_[stage_].size(); ++i) {
            Tweener& t = *stages_[stage_][i];
            if (t.done_) continue;
            // Checked for each step because a callback run just before may have freed the node.
            if (bound_gone()) {
                end(false);
                return false;
            }
            double left = 0.0;
            Tweener::Result r = t.advance(*this, d, left);
            // kill() has already emitted `ended`, so end() must not run again here.
            if (!alive_) return false;  // killed from inside a step
            if (r == Tweener::Result::Abort) {
                end(false);
                return false;
            }
            if (r == Tweener::Result::Done) {
                any_finished_now = true;
                // The step that finishes last decides what the next stage gets: steps of 0.1 and
                // 0.3 s given 0.5 s leave 0.4 and 0.2, so 0.2 is passed on.
                left_min = std::min(left_min, left);
            } else {
                all_done = false;
            }
        }
        if (!all_done) return true;
        d = any_finished_now ? left_min : d;
        ++stage_;
    }
}

std::shared_ptr<Tween> create_tween(Node* bound) {
    SceneTree* tree = bound && bound->tree() ? bound->tree() : SceneTree::current();
    auto tween = std::make_shared<Tween>(bound);
    if (!tree) {
        log_warning("tween: no scene tree is running; the tween will not advance");
        return tween;
    }
    runner_for(*tree).tweens.push_back(tween);
    return tween;
}

std::size_t running_tween_count(const SceneTree& tree) {
    TweenRunner* r = find_runner(tree);
    if (!r) return 0;
    // Tweens that ended since the last clean-up may still be listed, so only valid ones count;
    // paused ones are included.
    return static_cast<std::size_t>(std::count_if(r->tweens.begin(), r->tweens.end(),
                                                  [](const auto& t) { return t->is_valid(); }));
}

}  // namespace engine
