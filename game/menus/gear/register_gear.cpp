#include "game/menus/gear/register_gear.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/menus/gear/Equip_one.h"
#include "game/menus/gear/UI_shuling.h"
#include "game/menus/gear/UI_shuling_equip.h"

namespace game {

void register_gear_scenes(engine::SceneRegistry& registry) {
    registry.register_scene(UI_shuling::scene_path, [] { return std::make_unique<UI_shuling>(); });
    registry.register_scene(Equip_one::scene_path, [] { return std::make_unique<Equip_one>(); });
    registry.register_scene(UI_shuling_equip::scene_path,
                            [] { return std::make_unique<UI_shuling_equip>(); });
}

void register_gear(App& app) {
    register_gear_scenes(app.tree().registry());
}

}  // namespace game
