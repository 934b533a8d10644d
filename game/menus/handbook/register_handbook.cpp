/*
 * Ties four handbook screen classes to the paths their scenes are requested by: register_handbook
 * takes the registry from the app's scene tree, and register_handbook_scenes gives it one factory
 * per path, each building a new node when called.
 */
#include "game/menus/handbook/register_handbook.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/menus/handbook/UI_award_screen.h"
#include "game/menus/handbook/UI_award_tianfu.h"
#include "game/menus/handbook/UI_shouce_screen_award_tishi.h"
#include "game/menus/handbook/UI_tianfu.h"

namespace game {

void register_handbook_scenes(engine::SceneRegistry& registry) {
    registry.register_scene(UI_tianfu::scene_path, [] { return std::make_unique<UI_tianfu>(); });
    registry.register_scene(UI_award_tianfu::scene_path,
                            [] { return std::make_unique<UI_award_tianfu>(); });
    registry.register_scene(UI_award_screen::scene_path,
                            [] { return std::make_unique<UI_award_screen>(); });
    // Registered under booktotal_scene, where the three classes above use their scene_path.
    registry.register_scene(UI_shouce_screen_award_tishi::booktotal_scene,
                            [] { return std::make_unique<UI_shouce_screen_award_tishi>(); });
}

void register_handbook(App& app) {
    register_handbook_scenes(app.tree().registry());
}

}  // namespace game
