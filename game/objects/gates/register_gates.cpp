/*
 * Makes the six gate kinds creatable by name and placeable from a level map. Both public functions
 * end in the same list of add() calls, so a kind added there reaches the app and a bare registry
 * alike.
 */
#include "game/objects/gates/register_gates.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/objects/gates/jiguan_oneway.h"
#include "game/objects/gates/jinzhi_cao.h"
#include "game/objects/gates/jinzhi_juqing.h"
#include "game/objects/gates/movie_obj.h"
#include "game/objects/gates/time_pingzhang.h"
#include "game/objects/gates/time_shuteng.h"

namespace game {

namespace {

// T needs a static `kind_name` and a default constructor. A null loader is allowed: the kind can
// then be created by name but is not announced to the map loader.
template <class T>
void add(engine::SceneRegistry& registry, engine::TiledLoader* tiled) {
    registry.register_kind(T::kind_name, [] { return std::make_unique<T>(); });
    if (tiled) tiled->add_grid_kind(T::kind_name);
}

}  // namespace

void register_gates(engine::SceneRegistry& registry, engine::TiledLoader* tiled) {
    add<jinzhi_juqing>(registry, tiled);
    add<movie_obj>(registry, tiled);
    add<time_pingzhang>(registry, tiled);
    add<time_shuteng>(registry, tiled);
    add<jiguan_oneway>(registry, tiled);
    add<jinzhi_cao>(registry, tiled);
}

void register_gates(App& app) {
    register_gates(app.tree().registry(), &app.tiled());
}

}  // namespace game
