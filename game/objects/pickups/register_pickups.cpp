/*
 * Makes the three pick-up kinds known to the scene registry, so they can be created by name, and
 * to the map loader as grid kinds. register_pickups() is the entry for the real app and forwards
 * to the version that works on a bare registry.
 */
#include "game/objects/pickups/register_pickups.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/level/Guanqia_1.h"
#include "game/objects/pickups/jiguan_baoxiang.h"
#include "game/objects/pickups/jiguan_save.h"
#include "game/objects/pickups/screen_item.h"

namespace game {

void register_pickups_kinds(engine::SceneRegistry& registry, engine::TiledLoader* tiled) {
    registry.register_kind(jiguan_save::kind_name, [] { return std::make_unique<jiguan_save>(); });
    registry.register_kind(jiguan_baoxiang::kind_name,
                           [] { return std::make_unique<jiguan_baoxiang>(); });
    registry.register_kind(screen_item::kind_name, [] { return std::make_unique<screen_item>(); });
    // The same class is registered a second time under a scene path, for pick-ups created at run
    // time instead of placed in a map.
    registry.register_scene(Guanqia_1::screen_item, [] { return std::make_unique<screen_item>(); });
    // The loader may be null; the registry entries are then still made.
    if (tiled) {
        tiled->add_grid_kind(jiguan_save::kind_name);
        tiled->add_grid_kind(jiguan_baoxiang::kind_name);
        tiled->add_grid_kind(screen_item::kind_name);
    }
}

void register_pickups(App& app) {
    register_pickups_kinds(app.tree().registry(), &app.tiled());
}

}  // namespace game
