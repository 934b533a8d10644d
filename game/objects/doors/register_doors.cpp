/*
 * Makes the door kinds known by name, so that the registry can build them and the map loader
 * accepts them as grid kinds. register_doors does the tree's part through register_doors_kinds and
 * then adds the loader's part. Both use the classes' kind_name constants, which keeps the names
 * the same.
 */
#include "game/objects/doors/register_doors.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/level/Guanqia_1.h"
#include "game/objects/doors/Door_white.h"
#include "game/objects/doors/Door_white_tree.h"
#include "game/objects/doors/door_jiguan.h"
#include "game/objects/doors/jiguan_doorkey.h"

namespace game {

void register_doors_kinds(engine::SceneTree& tree) {
    auto& reg = tree.registry();
    reg.register_kind(Door_white::kind_name, [] { return std::make_unique<Door_white>(); });
    reg.register_kind(Door_white_tree::kind_name,
                      [] { return std::make_unique<Door_white_tree>(); });
    reg.register_kind(door_jiguan::kind_name, [] { return std::make_unique<door_jiguan>(); });
    reg.register_kind(jiguan_doorkey::kind_name, [] { return std::make_unique<jiguan_doorkey>(); });
    // The mechanism layer's doors are white.
    reg.register_scene(Guanqia_1::door_white, [] {
        // The colour is set on this one instance, so doors built through the plain "Door_white"
        // kind keep their own default.
        auto door = std::make_unique<Door_white>();
        door->color_state = 1;
        return door;
    });
}

void register_doors(App& app) {
    register_doors_kinds(app.tree());
    // A new door kind needs an entry here as well as a factory above; one list does not fill the
    // other.
    for (const char* k : {Door_white::kind_name, Door_white_tree::kind_name, door_jiguan::kind_name,
                          jiguan_doorkey::kind_name})
        app.tiled().add_grid_kind(k);
}

}  // namespace game
