/*
 * Looks up the play-time singleton and quits with code 0, calling leave() first when the service
 * is present.
 */
#include "game/menus/screens/play_time_service.h"

#include "engine/core/scene_tree.h"

namespace game {

PlayTimeService* PlayTimeService::find(engine::SceneTree& tree) {
    return tree.singleton_as<PlayTimeService>(singleton_name);
}

void quit_game(engine::SceneTree& tree) {
    if (auto* service = PlayTimeService::find(tree)) service->leave();
    tree.quit(0);
}

}  // namespace game
