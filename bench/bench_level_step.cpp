// One step of the player on a large level (200 by 200 cells, 2,000 stones one to
// a cell): the world tick, the 12-cell sight window with its builds and the
// end-of-step checks, then the frames of its tween. Idle frames of the same level
// are the floor, taken in a random order with the steps.
//
// Two walks: back and forth over ground already seen (the window builds
// nothing), and on along the lane, where every step's window meets new cells
// and builds their pieces; that walk reloads the level, untimed, before the edge.
//
// Counters: step_work_us is what a step adds over as many idle frames, less the
// physics; step_ratio is the step's frames against as many idle frames, both
// less their physics; tween_frame_ratio is a frame of the tween against an idle
// frame; physics_share the part of the step's frames spent in the physics world;
// built_per_step the cells each step revealed.
//
// A third case times the minimap's layer after a step on an explored level
// against keeping the same cells in two plain sorted vectors.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_level.h"
#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/tilemap/tile_map.h"

namespace {

constexpr int kSize = 200;
constexpr int kObjects = 2000;
constexpr int kTweenFrames = 25;
// Steps along the lane from the middle before the window reaches the edge.
constexpr int kLaneSteps = kSize / 2 - 20;

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double revealed(engine::SceneTree& tree) {
    const game::Guanqia_1* level = game::Guanqia_1::running(tree);
    return level ? level->revealed_cells() : 0;
}

void one_step_on_a_large_level(benchmark::State& state, bool onwards) {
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
        int lane_steps = 0;
        double built = 0;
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
            if (!onwards) right = !right;
        };
        auto idle_frames = [&] {
            const double p0 = physics->spent;
            auto t0 = Clock::now();
            tree.advance_frames(1 + kTweenFrames);
            idle += seconds_since(t0);
            idle_physics += physics->spent - p0;
        };
        for (auto _ : state) {
            if (onwards && lane_steps == kLaneSteps) {
                state.PauseTiming();
                if (!host.load()) {
                    state.SkipWithError("the benchmark level did not reload");
                    break;
                }
                tree.advance_frames(3);
                lane_steps = 0;
                state.ResumeTiming();
            }
            const double seen = onwards ? revealed(tree) : 0;
            auto t0 = Clock::now();
            if (rng() & 1u) {
                one_step();
                idle_frames();
            } else {
                idle_frames();
                one_step();
            }
            state.SetIterationTime(seconds_since(t0));
            if (onwards) {
                built += revealed(tree) - seen;
                ++lane_steps;
            }
        }
        const double n = static_cast<double>(state.iterations());
        const double frames = 1 + kTweenFrames;
        const double idle_frame = idle / (n * frames);
        const double idle_frame_physics = idle_physics / (n * frames);
        const double step_own = (step_frame + tween - step_physics) / n;
        const double idle_own = frames * (idle_frame - idle_frame_physics);
        state.counters["step_work_us"] = (step_own - idle_own) * 1e6;
        state.counters["step_ratio"] = step_own / idle_own;
        state.counters["step_frame_us"] = step_frame / n * 1e6;
        state.counters["tween_frame_us"] = tween / (n * kTweenFrames) * 1e6;
        state.counters["idle_frame_us"] = idle_frame * 1e6;
        state.counters["tween_frame_ratio"] = tween / (n * kTweenFrames) / idle_frame;
        state.counters["physics_share"] = step_physics / (step_frame + tween);
        state.counters["objects"] = kObjects;
        state.counters["physics_objects"] = static_cast<double>(physics->object_count());
        // Proof the steps happened: the player's window revealed cells beyond the start.
        state.counters["revealed_cells"] = revealed(tree);
        if (onwards) state.counters["built_per_step"] = built / n;
    }
    bench::fs::remove_all(root);
    engine::set_log_sink({});
}

void BM_OneStepOnALargeLevel(benchmark::State& state) {
    one_step_on_a_large_level(state, false);
}
BENCHMARK(BM_OneStepOnALargeLevel)->UseManualTime()->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_OneStepOntoNewGroundOfALargeLevel(benchmark::State& state) {
    one_step_on_a_large_level(state, true);
}
BENCHMARK(BM_OneStepOntoNewGroundOfALargeLevel)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The minimap of an explored 200 by 200 level after a step: the window's three
// new cells go into the layer and its draw reads the listed cells. The floor
// keeps the same cells the plainest way, two sorted vectors (rows, and the
// drawing's diagonals) with each new cell inserted where it belongs.
void BM_MinimapAfterAStepOnAnExploredLevel(benchmark::State& state) {
    engine::TileMap layer;
    std::vector<engine::Cell> rows, diagonals;
    auto by_rows = [](engine::Cell a, engine::Cell b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    };
    auto by_diagonals = [](engine::Cell a, engine::Cell b) {
        return a.x + a.y != b.x + b.y ? a.x + a.y < b.x + b.y : a.x < b.x;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if ((x * 7 + y * 13) % 10 == 0) continue;  // a few cells still hidden
            layer.set_cell({x, y}, 1);
            rows.push_back({x, y});
        }
    diagonals = rows;
    std::sort(rows.begin(), rows.end(), by_rows);
    std::sort(diagonals.begin(), diagonals.end(), by_diagonals);
    benchmark::DoNotOptimize(layer.used_cells().data());
    const std::vector<engine::Cell> explored_rows = rows, explored_diagonals = diagonals;
    bench::Paired paired;
    int lane = 0;
    for (auto _ : state) {
        if (lane == kSize) {
            // Back to the explored square, untimed, so the layer stays the level's size.
            for (int l = 0; l < lane; ++l)
                for (int y = 10; y <= 12; ++y)
                    layer.set_cell({kSize + l, y}, engine::TileMap::empty);
            benchmark::DoNotOptimize(layer.used_cells().data());
            rows = explored_rows;
            diagonals = explored_diagonals;
            lane = 0;
        }
        // three cells beyond the explored square, one lane further each time
        const engine::Cell added[] = {{kSize + lane, 10}, {kSize + lane, 11}, {kSize + lane, 12}};
        ++lane;
        paired.run(
            state,
            [&] {
                for (engine::Cell c : added) layer.set_cell(c, 1);
                benchmark::DoNotOptimize(layer.used_cells().data());
            },
            [&] {
                for (engine::Cell c : added) {
                    rows.insert(std::upper_bound(rows.begin(), rows.end(), c, by_rows), c);
                    diagonals.insert(
                        std::upper_bound(diagonals.begin(), diagonals.end(), c, by_diagonals), c);
                }
                benchmark::DoNotOptimize(rows.data());
                benchmark::DoNotOptimize(diagonals.data());
            });
    }
    paired.report(state, "minimap_");
    state.counters["cells"] = static_cast<double>(layer.used_cell_count());
}
BENCHMARK(BM_MinimapAfterAStepOnAnExploredLevel)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
