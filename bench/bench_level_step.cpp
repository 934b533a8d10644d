// One step of the player on a large level (200 by 200 cells, 2,000 stones one to
// a cell): the world tick, the 12-cell sight window with its builds and the
// end-of-step checks, then the frames of its tween. Idle frames of the same level
// are the floor, taken in a random order with the steps.
//
// Counters: step_work_us is what a step adds over as many idle frames, less the
// physics; tween_frame_ratio is a frame of the tween against an idle frame;
// physics_share the part of the step's frames spent in the physics world.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_level.h"
#include "engine/core/log.h"

namespace {

constexpr int kSize = 200;
constexpr int kObjects = 2000;
constexpr int kTweenFrames = 25;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_OneStepOnALargeLevel(benchmark::State& state) {
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    const bench::fs::path root =
        bench::fs::temp_directory_path() / ("jiyi_bench_step_" + std::to_string(getpid()));
    bench::write_level(root, kSize, kObjects);
    {
        bench::LevelHost host(root);
        auto& tree = host.tree;
        bench::TimedPhysics* physics = host.physics;
        if (!host.load()) {
            state.SkipWithError("the benchmark level did not load");
            return;
        }
        tree.advance_frames(3);

        auto& input = tree.input();
        std::mt19937 rng(7);
        bool right = true;
        double step_frame = 0, tween = 0, step_physics = 0, idle = 0, idle_physics = 0;
        auto one_step = [&] {
            // One held direction: the step's try, its 0.4 s tween and its end.
            const char* action = right ? "ui_right" : "ui_left";
            const double p0 = physics->spent;
            auto t0 = Clock::now();
            input.action_press(action, 1);
            tree.advance_frames(1);
            input.action_release(action, 1);
            step_frame += seconds_since(t0);
            auto t1 = Clock::now();
            tree.advance_frames(kTweenFrames);
            tween += seconds_since(t1);
            step_physics += physics->spent - p0;
            right = !right;
        };
        auto idle_frames = [&] {
            const double p0 = physics->spent;
            auto t0 = Clock::now();
            tree.advance_frames(1 + kTweenFrames);
            idle += seconds_since(t0);
            idle_physics += physics->spent - p0;
        };
        for (auto _ : state) {
            auto t0 = Clock::now();
            if (rng() & 1u) {
                one_step();
                idle_frames();
            } else {
                idle_frames();
                one_step();
            }
            state.SetIterationTime(seconds_since(t0));
        }
        const double n = static_cast<double>(state.iterations());
        const double frames = 1 + kTweenFrames;
        const double idle_frame = idle / (n * frames);
        const double idle_frame_physics = idle_physics / (n * frames);
        state.counters["step_work_us"] =
            ((step_frame + tween - step_physics) / n - frames * (idle_frame - idle_frame_physics)) *
            1e6;
        state.counters["step_frame_us"] = step_frame / n * 1e6;
        state.counters["tween_frame_us"] = tween / (n * kTweenFrames) * 1e6;
        state.counters["idle_frame_us"] = idle_frame * 1e6;
        state.counters["tween_frame_ratio"] = tween / (n * kTweenFrames) / idle_frame;
        state.counters["physics_share"] = step_physics / (step_frame + tween);
        state.counters["objects"] = kObjects;
        state.counters["physics_objects"] = static_cast<double>(physics->object_count());
        // Proof the steps happened: the player's window revealed cells beyond the start.
        state.counters["revealed_cells"] = game::dump_level_section(tree)["revealed"].get<double>();
    }
    bench::fs::remove_all(root);
    engine::set_log_sink({});
}
BENCHMARK(BM_OneStepOnALargeLevel)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
