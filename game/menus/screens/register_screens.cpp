#include "game/menus/screens/register_screens.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/menus/screens/UI_dead.h"
#include "game/menus/screens/save_game.h"

namespace game {

namespace {
void register_scenes(engine::SceneTree& tree) {
    auto& reg = tree.registry();
    reg.register_scene(save_game::scene_path, [] { return std::make_unique<save_game>(); });
    reg.register_scene(UI_dead::scene_path, [] { return std::make_unique<UI_dead>(); });
}
}  // namespace

void register_screen_scenes(engine::SceneTree& tree) { register_scenes(tree); }

void register_screens(App& app) { register_scenes(app.tree()); }

}  // namespace game
