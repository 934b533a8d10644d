// Start-up wiring: every module registers its scenes, kinds, singletons and state
// dump sections here, in start-up order.
#include "game/app/app.h"

namespace game {

void register_game(App& /*app*/) {}

}  // namespace game
