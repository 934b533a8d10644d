/*
 * Ties kind names to functions that build the objects, so a level can create them by name, and
 * tells the map loader which kinds sit on grid cells.
 */
#include "game/monsters/kinds/register_beasts.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/monsters/kinds/FOE_chuanshanjia.h"
#include "game/monsters/kinds/FOE_dujiaoshou.h"
#include "game/monsters/kinds/FOE_gongjian.h"
#include "game/monsters/kinds/FOE_limao.h"
#include "game/monsters/kinds/jiguan_ctlmonster.h"
#include "game/monsters/kinds/yujing_gongjianshou.h"

namespace game {

namespace {

// Each instantiation is an ordinary function with the same signature, which lets one table hold
// the factories of different classes.
template <class T>
std::unique_ptr<engine::Node> make() {
    return std::make_unique<T>();
}

struct PlacedKind {
    const char* name;
    engine::SceneRegistry::Factory factory;
    bool on_cell_centre;  // the map's point is snapped to its cell's centre
};

}  // namespace

void register_beasts(engine::SceneRegistry& registry, engine::TiledLoader* tiled) {
    const PlacedKind kinds[] = {
        {FOE_chuanshanjia::kind_name, make<FOE_chuanshanjia>, true},
        {FOE_dujiaoshou::kind_name, make<FOE_dujiaoshou>, true},
        {FOE_limao::kind_name, make<FOE_limao>, true},
        {jiguan_ctlmonster::kind_name, make<jiguan_ctlmonster>, true},
        // the statue stands on its cell's top corner, as placed
        {FOE_gongjian::kind_name, make<FOE_gongjian>, false},
    };
    for (const PlacedKind& k : kinds) {
        registry.register_kind(k.name, k.factory);
        // Without a loader the kinds are still registered, just not as grid kinds; FOE_gongjian is
        // left out either way.
        if (tiled && k.on_cell_centre) tiled->add_grid_kind(k.name);
    }
    // The warning tile is registered by its scene path, not by a kind name, so it has no row in
    // the table.
    registry.register_scene(yujing_gongjianshou::scene_path, make<yujing_gongjianshou>);
}

void register_beasts(App& app) {
    register_beasts(app.tree().registry(), &app.tiled());
}

}  // namespace game
