/*
 * Ties the scene paths of these menus to factories that build a new node at each call, so other
 * code can open a menu by path without including its class. register_archive passes the app's own
 * registry to register_archive_scenes, which does all the work and needs no App.
 */
#include "game/menus/archive/register_archive.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/menus/archive/UI_archive.h"
#include "game/menus/archive/UI_archive_one.h"
#include "game/menus/archive/UI_archive_shop.h"
#include "game/menus/archive/UI_archiveshop_one.h"
#include "game/menus/archive/UI_award_jiyi.h"
#include "game/menus/archive/UI_jiyi_booktotal.h"
#include "game/menus/archive/UI_jiyi_one.h"
#include "game/ui/Ctl_esc.h"

namespace game {

void register_archive_scenes(engine::SceneRegistry& registry) {
    registry.register_scene(UI_archive::scene_path, [] { return std::make_unique<UI_archive>(); });
    registry.register_scene(UI_archive_one::scene_path,
                            [] { return std::make_unique<UI_archive_one>(); });
    registry.register_scene(UI_archive_shop::scene_path,
                            [] { return std::make_unique<UI_archive_shop>(); });
    registry.register_scene(UI_archiveshop_one::scene_path,
                            [] { return std::make_unique<UI_archiveshop_one>(); });
    registry.register_scene(UI_jiyi_booktotal::scene_path,
                            [] { return std::make_unique<UI_jiyi_booktotal>(); });
    // Both books are the same class; the constructor argument alone picks the book, so each path
    // must keep its own number.
    registry.register_scene(UI_jiyi_one::scene_path,
                            [] { return std::make_unique<UI_jiyi_one>(1); });
    registry.register_scene(UI_jiyi_one::scene_path_iris,
                            [] { return std::make_unique<UI_jiyi_one>(2); });
    registry.register_scene(UI_award_jiyi::scene_path,
                            [] { return std::make_unique<UI_award_jiyi>(); });
    // Registered under a kind name rather than a scene path, so it is looked up by kind and not
    // opened as a scene.
    registry.register_kind("Ctl_esc", [] { return std::make_unique<Ctl_esc>(); });
}

void register_archive(App& app) {
    register_archive_scenes(app.tree().registry());
}

}  // namespace game
