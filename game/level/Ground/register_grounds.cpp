/*
 * Registers each floor kind twice, as a scene under its path and as a kind under its name, so that
 * the level driver can instance it and a map can name it. Both overloads end in the same list; the
 * App one only fetches the registry.
 */
#include "game/level/Ground/register_grounds.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/level/Ground/Ground_Redblue.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Ground/Ground_duchi.h"
#include "game/level/Ground/Ground_ice.h"
#include "game/level/Ground/Ground_move.h"
#include "game/level/Ground/Ground_oneway.h"
#include "game/level/Ground/Normal_ground.h"
#include "game/level/Ground/chushi_1.h"
#include "game/level/Ground/smallmap_fushi.h"

namespace game {

namespace {

// T needs a static scene_path and kind_name and a default constructor. A new floor kind also needs
// its line below.
template <class T>
void add(engine::SceneRegistry& registry) {
    registry.register_scene(T::scene_path, [] { return std::make_unique<T>(); });
    registry.register_kind(T::kind_name, [] { return std::make_unique<T>(); });
}

}  // namespace

void register_grounds(engine::SceneRegistry& registry) {
    add<Normal_ground>(registry);
    add<ground_chushi>(registry);
    add<Ground_Redblue>(registry);
    add<Ground_caita_time>(registry);
    add<Ground_duchi>(registry);
    add<Ground_move>(registry);
    add<Ground_oneway>(registry);
    add<Ground_ice>(registry);
    add<smallmap_fushi>(registry);
}

void register_grounds(App& app) {
    register_grounds(app.tree().registry());
}

}  // namespace game
