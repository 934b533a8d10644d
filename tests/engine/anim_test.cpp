// Tweens, keyframe animation players, frame sprites and the skeleton stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A node whose properties and methods write into a log that outlives it, so a
// test can see every touch (and the sanitizer build sees any touch after free).
class Probe : public Node2D {
public:
    // The log is shared with the test, so its entries can be read after the probe is gone. "say"
    // logs its first argument, or its own name when called with none, which lets method keys be
    // told apart by their text.
    Probe(std::string name, std::shared_ptr<Log> log)
        : Node2D(std::move(name)), log_(std::move(log)) {
        add_method("say", [this](const Array& args) {
            log_->push_back(args.empty() ? "say" : args[0].as_string());
        });
    }
    double value = 0.0;
    // Bound by address below, so writes to it are not counted in sets.
    int level = 0;
    int sets = 0;  // writes to "value" and "mark"

    void bind_properties(PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add(
            "value", [this] { return Value(value); },
            [this](const Value& v) {
                // A value that is not a number is refused before the counters move, so they count
                // accepted writes.
                if (!v.is_number()) return false;
                value = v.as_real();
                ++sets;
                ++*set_count;
                return true;
            });
        list.add("level", &level);
        list.add(
            "mark", [this] { return Value(mark_); },
            [this](const Value& v) {
                mark_ = v.as_string();
                log_->push_back(mark_);
                ++sets;
                return true;
            });
    }

    // Held by shared_ptr so that a test can keep a copy and go on reading the count of "value"
    // writes after the probe is freed.
    std::shared_ptr<int> set_count = std::make_shared<int>(0);

private:
    std::shared_ptr<Log> log_;
    std::string mark_;
};

// A tree with one level and one probe, fresh for the test or case that makes it. The tree owns
// both nodes; level and probe are plain pointers that dangle once their node is freed.
struct Scene {
    SceneTree tree;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Node2D* level = nullptr;
    Probe* probe = nullptr;
    Scene() {
        level = static_cast<Node2D*>(tree.set_current_scene(std::make_unique<Node2D>("level")));
        probe = level->add_new_child<Probe>("Probe", log);
    }
    // Frames until `done` turns true, at most `limit`.
    int frames_until(const bool& done, int limit = 10000) {
        // done is a reference, so a callback that sets it inside advance_frames ends the loop. The
        // result is 0 if it was already true; a result equal to limit can mean that it never
        // turned true.
        int n = 0;
        while (!done && n < limit) {
            tree.advance_frames(1);
            ++n;
        }
        return n;
    }
};

// The tween is taken by value, so the coroutine holds its own share of it. The flag is a bare
// pointer and must outlive the task.
Task<void> wait_then_flag(std::shared_ptr<Tween> tw, bool* flag) {
    co_await wait_tween(std::move(tw));
    *flag = true;
}

// The name is a copy, because a caller's temporary string would be gone by the time the task runs
// on after a wait.
Task<void> play_then_flag(AnimationPlayer* player, std::string name, bool* flag) {
    co_await player->play_and_wait(std::move(name));
    *flag = true;
}

}  // namespace

// ---- tweens ----------------------------------------------------------------

TEST(Tween, SlowTimeMakesATweenTakeLongerByTheSameFactor) {
    struct Case {
        double time_scale;
        int frames;
    };
    // Frames are 1/60 s, so 0.5 s takes 30 of them at normal speed. At scale 0.5 a frame moves the
    // tween by 1/120 s, which makes 60, and at 0.1 it takes 300.
    const Case cases[] = {{1.0, 30}, {0.5, 60}, {0.1, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time_scale);
        Scene s;
        s.tree.set_time_scale(c.time_scale);
        bool finished = false;
        {
            auto tw = create_tween(s.probe);
            tw->tween_property("value", 100.0, 0.5);
            tw->finished.connect([&] { finished = true; });
        }  // the tree keeps it running without our pointer
        EXPECT_EQ(s.frames_until(finished), c.frames);
        EXPECT_EQ(s.probe->value, 100.0);
        // A finished tween must also leave the tree's list, or the list would grow with each one
        // played.
        EXPECT_EQ(running_tween_count(s.tree), 0u);
    }
}

TEST(Tween, EveryEaseStartsAtZeroEndsAtOneAndBendsTheRightWay) {
    const Trans all[] = {Trans::Linear, Trans::Sine,    Trans::Quad,  Trans::Cubic,
                         Trans::Quart,  Trans::Quint,   Trans::Expo,  Trans::Circ,
                         Trans::Back,   Trans::Elastic, Trans::Bounce};
    const Ease eases[] = {Ease::In, Ease::Out, Ease::InOut, Ease::OutIn};
    for (Trans tr : all) {
        SCOPED_TRACE(static_cast<int>(tr));
        for (Ease e : eases) {
            // The ends are compared exactly: a rounding error here would leave a property slightly
            // off its start or its target.
            EXPECT_EQ(ease_value(tr, e, 0.0), 0.0);
            EXPECT_EQ(ease_value(tr, e, 1.0), 1.0);
        }
        // Both mixed eases join two half curves, so they must meet in the middle at 0.5.
        EXPECT_NEAR(ease_value(tr, Ease::InOut, 0.5), 0.5, 1e-9);
        EXPECT_NEAR(ease_value(tr, Ease::OutIn, 0.5), 0.5, 1e-9);
        // Linear lies on the diagonal itself, and Back and Elastic leave the range 0 to 1, so the
        // checks below do not suit them.
        if (tr == Trans::Linear || tr == Trans::Back || tr == Trans::Elastic) continue;
        for (double t = 0.05; t < 1.0; t += 0.05) {
            EXPECT_GE(ease_value(tr, Ease::Out, t), 0.0);
            EXPECT_LE(ease_value(tr, Ease::Out, t), 1.0);
            if (tr == Trans::Bounce) continue;  // bounces cross the diagonal
            // Easing in starts slow (below the diagonal), easing out starts fast.
            EXPECT_LE(ease_value(tr, Ease::In, t), t + 1e-12) << t;
            EXPECT_GE(ease_value(tr, Ease::Out, t), t - 1e-12) << t;
        }
    }
    EXPECT_LT(ease_value(Trans::Back, Ease::In, 0.2), 0.0);  // pulls back first
    // One sample above 1 is enough; the test does not fix where or how high the peak is.
    bool overshoots = false;
    for (double t = 0.05; t < 1.0; t += 0.05)
        overshoots |= ease_value(Trans::Elastic, Ease::Out, t) > 1.0;
    EXPECT_TRUE(overshoots);

    // A real tween lands exactly on awkward final values, whatever the curve.
    Scene s;
    auto tw = create_tween(s.probe);
    tw->tween_property("value", 0.7, 0.3).from(0.1).set_trans(Trans::Back).set_ease(Ease::Out);
    tw->parallel().tween_property("level", 10, 0.3).set_trans(Trans::Elastic);
    tw->parallel().tween_property("position", Vec2{0.3, -42.5}, 0.3).set_trans(Trans::Sine);
    // Half a second outlasts the three parallel steps of 0.3 s, so what is read next is the
    // resting value.
    s.tree.advance_seconds(0.5);
    EXPECT_EQ(s.probe->value, 0.7);
    EXPECT_EQ(s.probe->level, 10);
    EXPECT_EQ(s.probe->position, (Vec2{0.3, -42.5}));
}

TEST(Tween, InterpolatesNumbersIntegersVectorsAndColours) {
    Scene s;
    s.probe->level = 0;
    s.probe->position = {0, 0};
    s.probe->modulate = Color{1, 1, 1, 1};
    auto tw = create_tween(s.probe);
    // Set before the steps are added, so the four start together and are half way at the same
    // frame.
    tw->set_parallel();
    tw->tween_property("value", 10.0, 1.0);
    tw->tween_property("level", 10, 1.0);
    tw->tween_property("position", Vec2{85, -42.5}, 1.0);
    tw->tween_property("modulate", Color{0, 0, 0, 0}, 1.0);
    s.tree.advance_frames(30);  // half way
    EXPECT_NEAR(s.probe->value, 5.0, 1e-9);
    EXPECT_EQ(s.probe->level, 5);  // rounded, not cut: 4.999... is 5
    // The components are interpolated separately: 85 and -42.5 halve to 42.5 and -21.25.
    EXPECT_TRUE(s.probe->position.is_equal_approx({42.5, -21.25}));
    // Colour channels are floats, hence the wider tolerance than for the double above.
    EXPECT_NEAR(s.probe->modulate.a, 0.5, 1e-6);
    EXPECT_NEAR(s.probe->modulate.r, 0.5, 1e-6);
}

TEST(Tween, StepsRunInSequenceUnlessMadeParallel) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> build;
        uint64_t finished_frame;
    };
    // The expected frame is the length in seconds times 60, where a parallel group counts as long
    // as its longest member.
    const Case cases[] = {
        {"sequence",
         [](Tween& t) {
             t.tween_property("value", 1.0, 0.2);
             t.tween_interval(0.3);
         },
         30},
        {"parallel()",
         [](Tween& t) {
             t.tween_property("value", 1.0, 0.2);
             // parallel() joins this step to the one before it, so the pair lasts 0.5 s and not
             // 0.7 s: frame 30.
             t.parallel().tween_property("level", 4, 0.5);
         },
         30},
        {"parallel() then a sequel",
         [](Tween& t) {
             t.tween_property("value", 1.0, 0.2);
             t.parallel().tween_interval(0.5);
             // Without parallel() a new group begins: 0.5 s for the pair plus 0.25 s is 0.75 s,
             // frame 45.
             t.tween_interval(0.25);
         },
         45},
        {"set_parallel and chain",
         [](Tween& t) {
             t.set_parallel();
             t.tween_interval(0.1);
             t.tween_interval(0.5);
             t.tween_interval(0.3);
             // chain() closes the first group, whose longest member is 0.5 s; the second lasts
             // 0.25 s, so the end is again at frame 45.
             t.chain().tween_interval(0.25);
             t.tween_interval(0.1);  // still parallel to the chained step
         },
         45},
        // Left-over time carries to the next step: 3 x 6.5 frames end in frame 20, not 21.
        {"carry-over",
         [](Tween& t) {
             for (int i = 0; i < 3; ++i) t.tween_interval(0.1 + 1.0 / 120.0);
         },
         20},
        {"delays",
         [](Tween& t) {
             // A delay lengthens its own step: 0.3 + 0.2 s here and 0.25 s before the callback add
             // up to 0.75 s, frame 45.
             t.tween_property("value", 1.0, 0.2).set_delay(0.3);
             t.tween_callback([] {}).set_delay(0.25);
         },
         45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto tw = create_tween(s.probe);
        c.build(*tw);
        uint64_t at = 0;
        // The frame number is taken inside the signal, so the check is on the exact frame of the
        // end. If the tween did not finish, it would stay 0 and fail.
        tw->finished.connect([&] { at = s.tree.frame(); });
        s.tree.advance_seconds(2.0);
        EXPECT_EQ(at, c.finished_frame);
    }
}

TEST(Tween, AStepStartsFromTheValueWhenItBeginsUnlessToldOtherwise) {
    Scene s;
    s.probe->value = 0.0;
    auto tw = create_tween(s.probe);
    tw->tween_property("value", 10.0, 0.5);
    // A callback takes no time, so the next step begins in the same frame and must read 100 as its
    // start, not the 10 that the first step reached.
    tw->tween_callback([p = s.probe] { p->value = 100.0; });  // changed between steps
    tw->tween_property("value", 50.0, 0.5);
    tw->tween_property("value", 20.0, 0.5).from(0.0);
    // The 5 is added to the value at the start of the step: 20 becomes 25.
    tw->tween_property("value", 5.0, 0.5).as_relative();
    tw->tween_property("value", 0.0, 0.5).set_delay(0.5);  // starts from a value set in its delay
    tw->tween_callback([p = s.probe] { p->value = 80.0; }).set_delay(0.25);

    // The steps last 30 frames each, so stopping at frames 15, 45, 75 and 105 hits the middle of
    // the first four.
    s.tree.advance_frames(15);
    EXPECT_NEAR(s.probe->value, 5.0, 1e-9);
    s.tree.advance_frames(30);
    EXPECT_NEAR(s.probe->value, 75.0, 1e-9);  // half way from 100 to 50
    s.tree.advance_frames(30);
    EXPECT_NEAR(s.probe->value, 10.0, 1e-9);  // half way from 0 to 20
    s.tree.advance_frames(30);
    EXPECT_NEAR(s.probe->value, 22.5, 1e-9);  // half way from 20 to 25
    // The first 15 frames finish the relative step at 25; the other 15 are half of the next step's
    // delay, in which the tween must write nothing.
    s.tree.advance_frames(15 + 15);
    EXPECT_EQ(s.probe->value, 25.0);
    s.probe->value = 40.0;  // during the delay
    // The rest of the delay takes 15 frames, then the step runs for 15 of its 30.
    s.tree.advance_frames(15 + 15);
    EXPECT_NEAR(s.probe->value, 20.0, 1e-9);  // half way from 40 to 0
    // The step to 0 needs 15 more frames and the callback's delay another 15, so the callback has
    // run with 15 frames to spare.
    s.tree.advance_frames(45);
    EXPECT_EQ(s.probe->value, 80.0);  // the last callback came after the tween reached 0
}

TEST(Tween, FreeingItsNodeStopsItWithoutTouchingTheNode) {
    for (bool free_target_only : {false, true}) {
        SCOPED_TRACE(free_target_only ? "target freed" : "bound node freed");
        Scene s;
        auto* other = s.level->add_new_child<Probe>("Other", s.log);
        // The tween writes to the probe in both rounds and the probe is what gets freed. In the
        // second round the bound node, the level, lives on, so the loss of the target alone has to
        // stop the tween.
        Node* bound = free_target_only ? static_cast<Node*>(s.level) : s.probe;
        auto tw = create_tween(bound);
        tw->tween_property(s.probe, "value", 100.0, 1.0);
        bool called = false, finished = false, waited = false;
        tw->tween_callback([&] { called = true; });
        tw->finished.connect([&] { finished = true; });
        // The waiting task belongs to another node, because a task of the freed probe could not
        // show whether waiters are released.
        other->tasks.start(wait_then_flag(tw, &waited));

        // Copied while the probe exists; after the free s.probe must not be read.
        std::shared_ptr<int> sets = s.probe->set_count;
        s.tree.advance_frames(10);
        EXPECT_GT(*sets, 0);
        s.probe->queue_free();
        s.tree.advance_frames(1);  // freed at the end of this frame
        // Read after the frame that frees the probe, since the tween may still write during that
        // frame.
        const int sets_at_free = *sets;
        s.tree.advance_seconds(2.0);
        EXPECT_EQ(*sets, sets_at_free);
        EXPECT_FALSE(called);
        EXPECT_FALSE(finished);
        // The waiter goes on although finished was not emitted; otherwise a task would hang for
        // good on a tween whose node is gone.
        EXPECT_TRUE(waited);
        EXPECT_FALSE(tw->is_valid());
        EXPECT_EQ(running_tween_count(s.tree), 0u);
    }
}

TEST(Tween, KillStopsMidWayAndSkipsFinished) {
    Scene s;
    auto tw = create_tween(s.probe);
    tw->tween_property("value", 60.0, 1.0);
    bool finished = false, waited = false;
    tw->finished.connect([&] { finished = true; });
    s.level->tasks.start(wait_then_flag(tw, &waited));
    s.tree.advance_frames(30);
    EXPECT_TRUE(tw->is_running());
    tw->kill();
    EXPECT_FALSE(tw->is_running());
    // The value reached is kept for comparison, so the check is that it stays put, neither moving
    // on to 60 nor going back to 0.
    const double at_kill = s.probe->value;
    s.tree.advance_seconds(2.0);
    EXPECT_EQ(s.probe->value, at_kill);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(waited);

    // Killed from one of its own callbacks: later steps never run.
    auto self = create_tween(s.probe);
    // The callback is stored in the tween itself, so capturing the shared_ptr would make a cycle
    // that keeps the tween alive.
    std::weak_ptr<Tween> weak = self;
    self->tween_callback([weak] { weak.lock()->kill(); });
    // With a length of zero this step would write -1 at once if it still ran, so two frames are
    // enough to expose it.
    self->tween_property("value", -1.0, 0.0);
    s.tree.advance_frames(2);
    EXPECT_EQ(s.probe->value, at_kill);
    EXPECT_FALSE(self->is_valid());
}

TEST(Tween, ATreeTakesItsRunningTweensWithIt) {
    // The callback captures a copy, so the use count tells whether the tween's steps still exist,
    // without a look inside the tree.
    auto sentinel = std::make_shared<int>(0);
    {
        Scene s;
        auto tw = create_tween(s.probe);
        tw->tween_interval(10.0);
        tw->tween_callback([sentinel] { ++*sentinel; });
        s.tree.advance_frames(1);
        // One share is the local variable and the other sits in the callback of the waiting tween.
        EXPECT_EQ(sentinel.use_count(), 2);
    }
    // Back to one share: the callback was destroyed together with the tree, and the zero below
    // shows that it was not run on the way out.
    EXPECT_EQ(sentinel.use_count(), 1);
    EXPECT_EQ(*sentinel, 0);
}

// ---- keyframe animation ----------------------------------------------------

namespace {
// The HUD's panel with its fade, as the game builds it.
struct Hud : Scene {
    Node2D* panel = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> finished;
    Hud() {
        panel = level->add_new_child<Node2D>("Panel");
        player = level->add_new_child<AnimationPlayer>("animation");
        // The fade lasts 18 frames, so a frame changes the alpha by 1/18; the expected values in
        // the next test follow from that.
        player->add_animation("ui_xiaoshi", 0.3)
            .add_value_track("Panel:modulate:a")
            .add_key(0.0, 1.0)
            .add_key(0.3, 0.0);
        player->animation_finished.connect([this](const std::string& n) { finished.push_back(n); });
    }
    double alpha() const { return panel->modulate.a; }
};
}  // namespace

TEST(AnimationPlayer, PlaysForwardsAndBackwardsAndTurnsAroundMidWay) {
    Hud h;
    h.player->play("ui_xiaoshi");
    // 9 of 18 frames is half way.
    h.tree.advance_frames(9);
    EXPECT_NEAR(h.alpha(), 0.5, 1e-6);
    EXPECT_TRUE(h.player->is_playing("ui_xiaoshi"));
    h.tree.advance_frames(9);
    EXPECT_EQ(h.alpha(), 0.0f);
    EXPECT_EQ(h.finished, (Log{"ui_xiaoshi"}));
    EXPECT_FALSE(h.player->is_playing());

    h.player->play_backwards("ui_xiaoshi");  // the HUD comes back
    // Started after a finished run, it plays from the end: 6 of 18 frames bring the alpha from 0
    // up to 1/3.
    h.tree.advance_frames(6);
    EXPECT_NEAR(h.alpha(), 1.0 / 3.0, 1e-6);
    h.tree.advance_frames(12);
    EXPECT_EQ(h.alpha(), 1.0f);
    EXPECT_EQ(h.finished, (Log{"ui_xiaoshi", "ui_xiaoshi"}));

    // Played backwards while fading out, it fades back in from where it was.
    h.player->play("ui_xiaoshi");
    h.tree.advance_frames(6);
    h.player->play_backwards("ui_xiaoshi");
    h.tree.advance_frames(3);
    // Six frames out leave 2/3 and three frames back add 1/6, which makes 5/6. Had it jumped to
    // the end first, the alpha would be 1/6 here.
    EXPECT_NEAR(h.alpha(), 5.0 / 6.0, 1e-6);
    h.tree.advance_frames(3);
    EXPECT_EQ(h.alpha(), 1.0f);
    // The run that was turned around did not report an end, so three runs to an end give three
    // entries.
    EXPECT_EQ(h.finished.size(), 3u);

    // A task waits for the animation's end; the time scale stretches it.
    bool done = false;
    h.tree.set_time_scale(0.5);
    h.level->tasks.start(play_then_flag(h.player, "ui_xiaoshi", &done));
    // At half speed the 18 frames become 36, so the task must still be waiting after 35.
    h.tree.advance_frames(35);
    EXPECT_FALSE(done);
    h.tree.advance_frames(1);
    EXPECT_TRUE(done);
}

TEST(AnimationPlayer, KeysRunOnceInPlaybackOrderInBothDirections) {
    struct Case {
        const char* name;
        double frame_s;
    };
    // The second case steps over the whole 1 s animation in a single frame, where keys could
    // easily be skipped or run out of order.
    const Case cases[] = {{"frame by frame", 1.0 / 60.0}, {"one long frame", 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        auto* player = s.level->add_new_child<AnimationPlayer>("player");
        Animation& a = player->add_animation("chuxian", 1.0);
        a.add_value_track("Probe:mark", Animation::Interpolation::Discrete)
            .add_key(1.0, "m3")  // out of order on purpose
            .add_key(0.0, "m0")
            .add_key(0.4, "m2");
        // The method keys fall between the value keys, so the log shows whether two tracks are
        // merged by time: 0, 0.2, 0.4, 0.6, 1.0.
        a.add_method_track("Probe").add_key(0.2, "say", {"a"}).add_key(0.6, "say", {"b"});
        std::vector<std::string> finished;
        player->animation_finished.connect([&](const std::string& n) { finished.push_back(n); });

        player->play("chuxian");
        s.tree.advance(c.frame_s);
        // The further frames must add nothing to the log: a key that has run does not run again
        // after the end.
        s.tree.advance(c.frame_s);
        s.tree.advance_seconds(1.0);
        EXPECT_EQ(*s.log, (Log{"m0", "a", "m2", "b", "m3"}));
        EXPECT_EQ(finished, (Log{"chuxian"}));

        s.log->clear();
        player->stop();
        player->play_backwards("chuxian");
        s.tree.advance(c.frame_s);
        s.tree.advance(c.frame_s);
        s.tree.advance_seconds(1.0);
        // The exact reverse, including the keys that sit on the two ends of the animation.
        EXPECT_EQ(*s.log, (Log{"m3", "b", "m2", "a", "m0"}));
        EXPECT_EQ(finished, (Log{"chuxian", "chuxian"}));
    }
}

TEST(AnimationPlayer, DiscreteTracksJumpAtKeysWhileLinearTracksGlide) {
    Scene s;
    auto* player = s.level->add_new_child<AnimationPlayer>("player");
    Animation& a = player->add_animation("move", 1.0);
    a.add_value_track("Probe:value").add_key(0.0, 0.0).add_key(1.0, 10.0);
    a.add_value_track("Probe:level", Animation::Interpolation::Discrete)
        .add_key(0.0, 0)
        .add_key(0.5, 5)
        .add_key(1.0, 10);
    player->play("move");
    s.tree.advance_frames(15);
    // At 0.25 s the linear track is a quarter of the way, while the discrete one still shows its
    // key from 0 until 0.5 s is reached.
    EXPECT_NEAR(s.probe->value, 2.5, 1e-9);
    EXPECT_EQ(s.probe->level, 0);
    s.tree.advance_frames(30);
    EXPECT_NEAR(s.probe->value, 7.5, 1e-9);
    EXPECT_EQ(s.probe->level, 5);
    s.tree.advance_frames(15);
    EXPECT_EQ(s.probe->value, 10.0);
    EXPECT_EQ(s.probe->level, 10);

    // Backwards, a discrete track holds the later key until the earlier one is reached.
    player->play_backwards("move");
    // 45 frames back from 1.0 s is again 0.25 s, but the level is 5 here and was 0 on the way
    // forward, because the last key passed is the one at 0.5.
    s.tree.advance_frames(45);
    EXPECT_NEAR(s.probe->value, 2.5, 1e-9);
    EXPECT_EQ(s.probe->level, 5);
    s.tree.advance_frames(15);
    EXPECT_EQ(s.probe->level, 0);

    // A seek shows the state of that time at once.
    player->seek(0.6, true);
    // At 0.6 s the line gives 6.0 and the latest key behind that time is the one at 0.5, with no
    // frame advanced in between.
    EXPECT_NEAR(s.probe->value, 6.0, 1e-9);
    EXPECT_EQ(s.probe->level, 5);
}

TEST(AnimationPlayer, ALoopingAnimationNeverFinishes) {
    Scene s;
    auto* player = s.level->add_new_child<AnimationPlayer>("player");
    Animation& a = player->add_animation("daiji", 0.5, true);
    a.add_value_track("Probe:value").add_key(0.0, 0.0).add_key(0.5, 1.0);
    a.add_method_track("Probe").add_key(0.0, "say", {"start"}).add_key(0.25, "say", {"tick"});
    int finished = 0;
    player->animation_finished.connect([&](const std::string&) { ++finished; });
    player->play("daiji");
    // Together 3.15 s: six full rounds of 0.5 s and 0.15 s of the seventh, so the value is 0.15 /
    // 0.5 = 0.3.
    s.tree.advance_seconds(3.0);
    s.tree.advance_frames(9);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(player->is_playing("daiji"));
    EXPECT_NEAR(s.probe->value, 0.3, 1e-6);
    EXPECT_EQ(std::count(s.log->begin(), s.log->end(), "start"), 7);  // 0, 0.5, ... 3.0
    // The ticks fall at 0.25, 0.75 and so on to 2.75; the seventh would come at 3.25 s, after the
    // test has stopped.
    EXPECT_EQ(std::count(s.log->begin(), s.log->end(), "tick"), 6);
}

TEST(AnimationPlayer, MissingTracksAreLoggedOnceAndTheRestStillPlays) {
    // Created before the scene, so that it is in place for whatever the scene logs.
    LogCapture logs;
    Hud h;
    Animation& a = *h.player->animation("ui_xiaoshi");
    // Three different misses: a node that does not exist, a property its node lacks and a method
    // its node lacks. They join the valid fade in the same animation, which must still play.
    a.add_value_track("Gone:modulate:a").add_key(0.0, 1.0);
    a.add_value_track("Panel:no_such").add_key(0.0, 1.0);
    a.add_method_track("Panel").add_key(0.1, "no_method");
    // Three full plays, as 0.5 s outlasts the 0.3 s animation, so a message per play would show as
    // a count of 3 below.
    for (int i = 0; i < 3; ++i) {
        h.player->play("ui_xiaoshi");
        h.tree.advance_seconds(0.5);
    }
    EXPECT_EQ(h.alpha(), 0.0f);
    EXPECT_EQ(h.finished.size(), 3u);
    EXPECT_EQ(logs.count("\"Gone\""), 1);
    EXPECT_EQ(logs.count("no_such"), 1);
    EXPECT_EQ(logs.count("no_method"), 1);
}

// ---- frame sprites ---------------------------------------------------------

TEST(AnimatedSprite, AdvancesByFpsAndFinishesOnlyWhenNotLooping) {
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        Scene s;
        s.tree.set_time_scale(scale);
        auto frames = std::make_shared<SpriteFrames>();
        frames->add_sheet("attack_down", "sprite/player/attack.png", {128, 128}, 4, 2, 10.0, false);
        frames->add_animation("move_down", 10.0, true)
            .add_frame("a.png")
            .add_frame("b.png")
            .add_frame("c.png");
        auto* sprite = s.level->add_new_child<AnimatedSprite>("anim_2");
        sprite->frames = frames;
        Log finished, looped;
        sprite->animation_finished.connect([&](const std::string& n) { finished.push_back(n); });
        sprite->animation_looped.connect([&](const std::string& n) { looped.push_back(n); });

        // At 10 frames per second a picture lasts 0.1 s, which is 6 tree frames at normal speed
        // and 12 at half speed.
        const int per_frame = static_cast<int>(6 / scale);  // 0.1 s of game time
        sprite->play("attack_down");
        s.tree.advance_frames(per_frame);
        EXPECT_EQ(sprite->frame(), 1);
        s.tree.advance_frames(2 * per_frame);
        EXPECT_EQ(sprite->frame(), 3);
        EXPECT_TRUE(finished.empty());  // the last frame still shows for its time
        // The fourth period ends here, and the sprite stays on its last picture instead of going
        // back to the first.
        s.tree.advance_frames(per_frame);
        EXPECT_EQ(finished, (Log{"attack_down"}));
        EXPECT_EQ(sprite->frame(), 3);
        EXPECT_FALSE(sprite->is_playing());

        sprite->play("attack_down");  // a finished animation starts over
        EXPECT_EQ(sprite->frame(), 0);

        sprite->play("move_down");
        // One second of game time is ten picture changes. Over three pictures that is three loops
        // and one more change, so it ends on picture 1. If the repeated play() started the
        // animation over, it would stay on picture 0.
        for (int i = 0; i < 10 * per_frame; ++i) {
            sprite->play("move_down");  // every frame, as the walk pose does
            s.tree.advance_frames(1);
        }
        // Still the one entry from before: neither a loop nor the second attack_down, cut off by
        // move_down, counts as an end.
        EXPECT_EQ(finished.size(), 1u);
        EXPECT_EQ(looped, (Log{"move_down", "move_down", "move_down"}));
        EXPECT_EQ(sprite->frame(), 1);
    }
}

// ---- skeleton stand-in -----------------------------------------------------

TEST(SkeletonPlayer, CompletesAfterItsLengthOverSpeedAndLoopsWithoutCompleting) {
    Scene s;
    auto* bones = s.level->add_new_child<SkeletonPlayer>("sprite_bones");
    bones->figure = "boar";
    bones->add_animation("gongji", 0.5);
    bones->add_animation("daiji", 1.0);
    Log completed;
    int loops = 0;
    bones->animation_completed.connect([&](const std::string& n) { completed.push_back(n); });
    bones->animation_looped.connect([&](const std::string&) { ++loops; });

    // At speed 2 the 0.5 s take 0.25 s, or 15 frames, so after 14 the phase is 14/15 and the next
    // frame completes it.
    bones->play("gongji", false, 2.0);
    s.tree.advance_frames(14);
    EXPECT_TRUE(completed.empty());
    EXPECT_NEAR(bones->phase(), 14.0 / 15.0, 1e-9);
    s.tree.advance_frames(1);
    EXPECT_EQ(completed, (Log{"gongji"}));
    EXPECT_EQ(bones->phase(), 1.0);  // the last pose holds
    EXPECT_EQ(bones->current_animation(), "gongji");
    EXPECT_FALSE(bones->is_playing());

    bones->play("daiji", true);
    // Two full rounds of 1 s and half of a third: two loop signals, a phase of 0.5 and no new
    // completion.
    s.tree.advance_seconds(2.5);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(bones->phase(), 0.5, 1e-9);
    EXPECT_TRUE(bones->is_playing("daiji"));
}

// ---- names nobody defined --------------------------------------------------

namespace {
// The wait begins after play() has returned. This works because the end of an unknown animation is
// held back until the next frame; sent from inside play(), it would be gone before the wait.
Task<void> skeleton_play_then_flag(SkeletonPlayer* bones, bool* flag) {
    bones->play("fangyu");
    co_await bones->animation_completed;
    *flag = true;
}
}  // namespace

TEST(Animations, UnknownNamesAreLoggedOnceAndFinishAtTheNextFrame) {
    LogCapture logs;
    Scene s;
    auto* player = s.level->add_new_child<AnimationPlayer>("player");
    auto* sprite = s.level->add_new_child<AnimatedSprite>("sprite");
    sprite->frames = std::make_shared<SpriteFrames>();
    auto* bones = s.level->add_new_child<SkeletonPlayer>("bones");
    bones->figure = "wildcat";
    Log ends;
    player->animation_finished.connect(
        [&](const std::string& n) { ends.push_back("player " + n); });
    sprite->animation_finished.connect(
        [&](const std::string& n) { ends.push_back("sprite " + n); });
    bones->animation_completed.connect([&](const std::string& n) { ends.push_back("bones " + n); });

    bool bones_waited = false;
    // Played twice, so the test can tell the two rules apart: the message comes once, but both
    // calls get their own end signal.
    for (int i = 0; i < 2; ++i) {
        player->play("nope");
        sprite->play("nope");
    }
    EXPECT_TRUE(ends.empty());  // not from inside play(): a waiter would miss it
    s.level->tasks.start(skeleton_play_then_flag(bones, &bones_waited));
    s.tree.advance_frames(1);
    // The ends arrive grouped by node, in the order the nodes were added, although the calls
    // alternated between player and sprite.
    EXPECT_EQ(ends,
              (Log{"player nope", "player nope", "sprite nope", "sprite nope", "bones fangyu"}));
    EXPECT_TRUE(bones_waited);
    EXPECT_EQ(logs.count("\"nope\""), 2);  // once for the player, once for the sprite
    EXPECT_EQ(logs.count("\"fangyu\""), 1);
    // More frames bring no more ends, so a pending end is delivered once and then dropped.
    s.tree.advance_frames(5);
    EXPECT_EQ(ends.size(), 5u);
}

// ---- every player ----------------------------------------------------------

TEST(Animations, EveryReceiverHearsWhichAnimationEndedWhenAnEarlierOnePlaysTheNext) {
    // The first receiver goes on to the idle animation at once (as the player's
    // emote end does); the story scene listening after it must still hear the emote.
    Scene s;
    Log heard;
    auto* keys = s.level->add_new_child<AnimationPlayer>("animationplayer");
    keys->add_animation("bq_wenhao", 0.1);
    keys->add_animation("daiji", 0.5);
    keys->animation_finished.connect([&](const std::string& n) {
        // Playing the next animation inside the signal changes the current one while the second
        // receiver has yet to be called, so that receiver must be given the name of the one that
        // ended.
        if (n == "bq_wenhao") keys->play("daiji");
    });
    keys->animation_finished.connect([&](const std::string& n) { heard.push_back("keys " + n); });

    auto* puppet = s.level->add_new_child<SkeletonPlayer>("dragon");
    puppet->add_animation("gongji", 0.1);
    puppet->add_animation("daiji", 0.5);
    puppet->animation_completed.connect([&](const std::string& n) {
        if (n == "gongji") puppet->play("daiji", true);
    });
    puppet->animation_completed.connect([&](const std::string& n) { heard.push_back("puppet " + n); });

    auto* sprite = s.level->add_new_child<AnimatedSprite>("anim_2");
    auto frames = std::make_shared<SpriteFrames>();
    // Two pictures at 30 per second last 4 frames, while the two 0.1 s animations last 6.
    frames->add_animation("hit", 30.0, false).add_frame("a.png").add_frame("b.png");
    frames->add_animation("idle", 1.0, true).add_frame("a.png");
    sprite->frames = frames;
    sprite->animation_finished.connect([&](const std::string& n) {
        if (n == "hit") sprite->play("idle");
    });
    sprite->animation_finished.connect([&](const std::string& n) { heard.push_back("sprite " + n); });

    keys->play("bq_wenhao");
    puppet->play("gongji");
    sprite->play("hit");
    // Long enough for the three short animations to end but not for the 0.5 s "daiji" that follows
    // on the player, whose own end would add a fourth entry.
    s.tree.advance_frames(12);
    std::sort(heard.begin(), heard.end());  // they end on different frames
    EXPECT_EQ(heard, (Log{"keys bq_wenhao", "puppet gongji", "sprite hit"}));
    EXPECT_EQ(keys->current_animation(), "daiji");
    EXPECT_EQ(puppet->current_animation(), "daiji");
}
