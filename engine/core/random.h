// Seeded random source. Game rules draw from SceneTree::rng(), looks from
// SceneTree::looks_rng(), so cosmetic randomness never changes a replay.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x6a697969ULL) { set_seed(seed); }
    void set_seed(uint64_t seed);
    uint64_t next_u64();
    // Uniform in [lo, hi] inclusive; hi < lo gives lo.
    int64_t range_int(int64_t lo, int64_t hi);
    // Uniform in [0, 1).
    double next_real();
    double range_real(double lo, double hi) { return lo + (hi - lo) * next_real(); }

private:
    uint64_t s_[4];
};

}  // namespace engine
