// Start-up wiring: every module registers its scenes, kinds, singletons and state
// dump sections here, in start-up order.
#include "engine/core/log.h"
#include "game/app/app.h"
#include "game/state/PlayerShuju.h"
#include "game/state/state_singletons.h"

namespace game {

void register_game(App& app) {
    auto& tree = app.tree();
    install_state_singletons(tree, app.files());
    for (auto& [name, fn] : state_dump_sections(tree)) app.add_dump_section(name, fn);

    // --pos is where a scene change would place the player in the first scene.
    if (app.options().pos) {
        if (auto* player = tree.singleton_as<PlayerShuju>("PlayerShuju"))
            player->start_zuobiao = *app.options().pos;
    }
}

}  // namespace game
