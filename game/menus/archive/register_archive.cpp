#include "game/menus/archive/register_archive.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/menus/archive/UI_archive.h"
#include "game/menus/archive/UI_archive_one.h"
#include "game/menus/archive/UI_archive_shop.h"
#include "game/menus/archive/UI_archiveshop_one.h"

namespace game {

void register_archive_scenes(engine::SceneRegistry& registry) {
    registry.register_scene(UI_archive::scene_path, [] { return std::make_unique<UI_archive>(); });
    registry.register_scene(UI_archive_one::scene_path,
                            [] { return std::make_unique<UI_archive_one>(); });
    registry.register_scene(UI_archive_shop::scene_path,
                            [] { return std::make_unique<UI_archive_shop>(); });
    registry.register_scene(UI_archiveshop_one::scene_path,
                            [] { return std::make_unique<UI_archiveshop_one>(); });
}

void register_archive(App& app) {
    register_archive_scenes(app.tree().registry());
}

}  // namespace game
