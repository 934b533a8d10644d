// Puts the hit exchange's counters at a value for a test's set-up, moving them
// one blow at a time through the exchange as the game does.
#pragma once

#include "game/combat/hit_exchange.h"
#include "game/state/PlayerShuju.h"

namespace exchange_counters {

inline void set_owed_blows(game::PlayerShuju& ps, int n) {
    while (ps.shouji_normal() < n) game::hit_exchange::blow_owed(ps);
    while (ps.shouji_normal() > n) game::hit_exchange::blow_settled(ps);
}

inline void set_announced_hits(game::PlayerShuju& ps, int n) {
    while (ps.shouji_cishu() < n) game::hit_exchange::hit_announced(ps);
    while (ps.shouji_cishu() > n) game::hit_exchange::announced_hit_spent(ps);
}

}  // namespace exchange_counters
