// Pairs the game's work with its floor (the same outside work done the plainest
// way) in every iteration, in a random order, so a busy machine slows both alike.
// The benchmark's time is the game's; the counters give both and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

namespace bench {

class Paired {
public:
    explicit Paired(unsigned seed = 20260101) : rng_(seed) {}

    // Times game() and floor() once each, in a random order.
    template <class Game, class Floor>
    void run(benchmark::State& state, Game&& game, Floor&& floor) {
        const bool game_first = (rng_() & 1u) != 0;
        double g = 0, f = 0;
        if (game_first) {
            g = time(game);
            f = time(floor);
        } else {
            f = time(floor);
            g = time(game);
        }
        game_s_ += g;
        floor_s_ += f;
        state.SetIterationTime(g);
    }

    void report(benchmark::State& state, const std::string& prefix = {}) const {
        const double n = static_cast<double>(state.iterations());
        if (n == 0 || floor_s_ <= 0) return;
        state.counters[prefix + "ratio"] = game_s_ / floor_s_;
        state.counters[prefix + "game_ms"] = game_s_ / n * 1e3;
        state.counters[prefix + "floor_ms"] = floor_s_ / n * 1e3;
    }

    template <class Fn>
    static double time(Fn&& fn) {
        auto t0 = std::chrono::steady_clock::now();
        fn();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

private:
    std::mt19937 rng_;
    double game_s_ = 0;
    double floor_s_ = 0;
};

}  // namespace bench
