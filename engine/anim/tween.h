// Tween: timed changes of node properties (by name), of a number handed to a
// function, plus callbacks and pauses, built as a list of steps.
//
//     auto tw = create_tween(this);
//     tw->tween_property("position", target, 0.4);
//     tw->tween_property("modulate:a", 0.0, 0.3).set_trans(Trans::Sine).set_ease(Ease::Out);
//     co_await tw->finished;
//
// What a caller must know:
// - Steps run one after another. parallel() makes the next step run beside the
//   one before it; set_parallel(true) does that for every later step until a
//   chain() starts a new stage.
// - A tween starts in the first frame after it is created (its first tween pass)
//   and advances with the scaled delta, so it honours the time scale. Time left
//   over when a step ends goes to the next one, so a sequence lasts the sum of its
//   steps whatever the frame length.
// - A property step starts from the value the property has when the step begins
//   (after its delay), unless from() is given. Its last value is exactly the
//   final value. Doubles, integers (rounded), Vec2 and Color are interpolated;
//   other kinds are set when the step ends.
// - A tween is bound to a node (create_tween(node)): once that node, or the target
//   of a property step, is freed, the tween stops silently and never touches it.
//   `finished` is not emitted then, nor after kill(); wait_tween() covers every end.
// - The tree keeps a running tween alive until it ends, so the caller may drop its
//   pointer. Build a tween right after creating it; steps added once it has ended
//   never run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/value.h"

namespace engine {

class SceneTree;

enum class Trans { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Ease { In, Out, InOut, OutIn };

// The eased share of a step for t in [0, 1]; exactly 0 at t <= 0 and 1 at t >= 1.
// Linear ignores the ease. Back and Elastic overshoot in between.
double ease_value(Trans trans, Ease ease, double t);

// Interpolates two values of the same kind (numbers, Vec2, Color) into `out`;
// integers round. False (out untouched) when the kinds cannot be interpolated.
bool interpolate_value(const Value& from, const Value& to, double t, Value& out);

class Tween;

// One step of a tween. Configure it right after adding it.
class Tweener {
public:
    virtual ~Tweener() = default;

protected:
    friend class Tween;
    enum class Result { Running, Done, Abort };
    // Moves time on by up to delta_s; `left_s` receives what is left once done.
    Result advance(Tween& tween, double delta_s, double& left_s);
    void reset() {
        elapsed_s_ = 0.0;
        begun_ = false;
        done_ = false;
    }
    virtual double duration_s() const { return 0.0; }
    // Called once the delay has passed; Abort stops the tween.
    virtual Result begin(Tween&) { return Result::Running; }
    // Progress in [0, 1]; `last` is true for the final call (progress 1).
    virtual Result update(Tween&, double progress, bool last) = 0;

    double delay_s_ = 0.0;

private:
    double elapsed_s_ = 0.0;
    bool begun_ = false;
    bool done_ = false;
};

class PropertyTweener : public Tweener {
public:
    PropertyTweener(Node* target, std::string property, Value final_value, double duration_s);
    PropertyTweener& from(Value start);
    // The final value is added to the start value.
    PropertyTweener& as_relative();
    PropertyTweener& set_trans(Trans t);
    PropertyTweener& set_ease(Ease e);
    PropertyTweener& set_delay(double delay_s);

protected:
    double duration_s() const override { return duration_s_; }
    Result begin(Tween& tween) override;
    Result update(Tween& tween, double progress, bool last) override;

private:
    friend class Tween;
    NodeRef<Node> target_;
    std::string property_;
    Value final_;
    double duration_s_;
    std::optional<Value> from_;
    bool relative_ = false;
    Trans trans_ = Trans::Linear;
    Ease ease_ = Ease::InOut;
    Value start_;
    Value end_;
    bool interpolate_ = false;
    bool broken_ = false;  // no such property: the step only waits out its time
};

class MethodTweener : public Tweener {
public:
    MethodTweener(std::function<void(double)> fn, double from, double to, double duration_s);
    MethodTweener& set_trans(Trans t);
    MethodTweener& set_ease(Ease e);
    MethodTweener& set_delay(double delay_s);

protected:
    double duration_s() const override { return duration_s_; }
    Result update(Tween& tween, double progress, bool last) override;

private:
    friend class Tween;
    std::function<void(double)> fn_;
    double from_, to_, duration_s_;
    Trans trans_ = Trans::Linear;
    Ease ease_ = Ease::InOut;
};

class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> fn) : fn_(std::move(fn)) {}
    CallbackTweener& set_delay(double delay_s);

protected:
    Result update(Tween& tween, double progress, bool last) override;

private:
    std::function<void()> fn_;
};

class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double duration_s) : duration_s_(duration_s) {}

protected:
    double duration_s() const override { return duration_s_; }
    Result update(Tween&, double, bool) override { return Result::Running; }

private:
    double duration_s_;
};

class Tween {
public:
    // Use create_tween(); a tween made directly is not run by any tree.
    explicit Tween(Node* bound = nullptr);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Steps. The property forms without a target act on the bound node.
    PropertyTweener& tween_property(Node* target, std::string property, Value final_value,
                                    double duration_s);
    PropertyTweener& tween_property(std::string property, Value final_value, double duration_s);
    MethodTweener& tween_method(std::function<void(double)> fn, double from, double to,
                                double duration_s);
    CallbackTweener& tween_callback(std::function<void()> fn);
    IntervalTweener& tween_interval(double duration_s);

    // Step layout.
    Tween& parallel();  // the next step runs beside the previous one
    Tween& set_parallel(bool on = true);
    Tween& chain();  // the next step waits for the current stage
    // Defaults for steps added afterwards.
    Tween& set_trans(Trans t);
    Tween& set_ease(Ease e);
    // Runs the whole list this many times; 0 repeats until killed.
    Tween& set_loops(int loops);
    Tween& set_speed_scale(double scale);

    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    // Stops for good without emitting `finished`.
    void kill();
    // True while it still has steps to run and is not paused.
    bool is_running() const { return alive_ && !paused_; }
    // False once it has finished, been killed or lost its node.
    bool is_valid() const { return alive_; }

    // Emitted once, when the last step (of the last loop) has ended.
    Signal<> finished;

    // Advances by delta_s of game time; false once the tween is over. The tree's
    // tween pass calls this; tests and tools may drive a free tween by hand.
    bool step(double delta_s);

    // Emitted on every end: finished, killed or its node freed. For wait_tween().
    Signal<> ended;

private:
    template <class T>
    T& add(std::unique_ptr<T> t);
    void end(bool completed);
    bool bound_gone() const { return has_bound_ && bound_.get() == nullptr; }

    bool has_bound_ = false;
    NodeRef<Node> bound_;
    std::vector<std::vector<std::unique_ptr<Tweener>>> stages_;
    std::size_t stage_ = 0;
    bool next_parallel_ = false;
    bool next_chain_ = false;
    bool default_parallel_ = false;
    Trans trans_ = Trans::Linear;
    Ease ease_ = Ease::InOut;
    int loops_ = 1;
    int loops_done_ = 0;
    double speed_scale_ = 1.0;
    bool paused_ = false;
    bool alive_ = true;
};

// A tween bound to `bound` (null: bound to nothing) and run by that node's tree,
// or by the current tree when the node is outside one.
std::shared_ptr<Tween> create_tween(Node* bound);
inline std::shared_ptr<Tween> create_tween(Node& bound) {
    return create_tween(&bound);
}
// Number of tweens the tree is running (leak checks in tests, the state dump).
std::size_t running_tween_count(const SceneTree& tree);

// Waits until the tween is over in any way (finished, killed, node freed); does not
// wait at all when it already is.
class TweenWait : public AwaiterBase {
public:
    explicit TweenWait(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    TweenWait(TweenWait&&) = default;
    bool await_ready() const noexcept { return !tween_ || !tween_->is_valid(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        bind(h);
        conn_ = tween_->ended.connect([this] {
            conn_.disconnect();
            resume_now();
        });
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<Tween> tween_;
    ScopedConnection conn_;
};

inline TweenWait wait_tween(std::shared_ptr<Tween> tween) {
    return TweenWait(std::move(tween));
}

}  // namespace engine
