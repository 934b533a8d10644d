/*
 * Makes the menu screens known to a scene tree by path and adds the two option singletons they
 * share. Both public entry points go through register_scenes and differ only in the window they
 * pass.
 */
#include "game/menus/screens/register_screens.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/menus/screens/AndroidOption.h"
#include "game/menus/screens/UI_dead.h"
#include "game/menus/screens/UI_exit.h"
#include "game/menus/screens/UI_option.h"
#include "game/menus/screens/animation_kaichang.h"
#include "game/menus/screens/denglu.h"
#include "game/menus/screens/option_settings.h"
#include "game/menus/screens/save_game.h"

namespace game {

namespace {
void register_scenes(engine::SceneTree& tree, engine::Platform* window) {
    auto& reg = tree.registry();
    // Each factory makes a new screen per call and captures nothing, so it holds no reference to
    // the tree.
    reg.register_scene(save_game::scene_path, [] { return std::make_unique<save_game>(); });
    reg.register_scene(UI_dead::scene_path, [] { return std::make_unique<UI_dead>(); });
    reg.register_scene(UI_option::scene_path, [] { return std::make_unique<UI_option>(); });
    reg.register_scene(UI_exit::scene_path, [] { return std::make_unique<UI_exit>(); });
    reg.register_scene(denglu::scene_path, [] { return std::make_unique<denglu>(); });
    reg.register_scene(animation_kaichang::scene_path,
                       [] { return std::make_unique<animation_kaichang>(); });
    if (!tree.singleton(AndroidOption::singleton_name))
        tree.add_singleton(std::make_unique<AndroidOption>());
    // An existing singleton is kept, so on a second call for the same tree the window passed then
    // is ignored.
    if (!tree.singleton(OptionSettings::singleton_name))
        tree.add_singleton(std::make_unique<OptionSettings>(window));
}
}  // namespace

void register_screen_scenes(engine::SceneTree& tree) {
    // With no window, OptionSettings only remembers the chosen mode.
    register_scenes(tree, nullptr);
}

void register_screens(App& app) {
    register_scenes(app.tree(), app.platform());
}

}  // namespace game
