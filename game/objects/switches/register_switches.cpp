/*
 * Makes the colour switches and plates creatable from level maps by entering each kind in the
 * scene registry and in the Tiled loader's grid kinds.
 */
#include "game/objects/switches/register_switches.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/objects/switches/Jiguan_redblue.h"
#include "game/objects/switches/Jiguan_yellowgreen.h"
#include "game/objects/switches/jiguan_caita.h"
#include "game/objects/switches/jiguan_caita_time.h"

namespace game {

namespace {

// T needs a default constructor and a static kind_name. Both entries use that one name, so they
// cannot drift apart.
template <class T>
void add(engine::SceneRegistry& registry, engine::TiledLoader& tiled) {
    registry.register_kind(T::kind_name, [] { return std::make_unique<T>(); });
    tiled.add_grid_kind(T::kind_name);
}

}  // namespace

void register_switches(engine::SceneRegistry& registry, engine::TiledLoader& tiled) {
    add<Jiguan_redblue>(registry, tiled);
    add<Jiguan_yellowgreen>(registry, tiled);
    add<jiguan_caita>(registry, tiled);
    add<jiguan_caita_time>(registry, tiled);
}

void register_switches(App& app) {
    register_switches(app.tree().registry(), app.tiled());
}

}  // namespace game
