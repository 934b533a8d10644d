#include "game/menus/total/register_total.h"

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/menus/total/UI_Total.h"
#include "game/menus/total/UI_state.h"

namespace game {

void register_total_scenes(engine::SceneRegistry& registry) {
    registry.register_scene(UI_Total::scene_path, [] { return std::make_unique<UI_Total>(); });
    registry.register_scene(UI_state::scene_path, [] { return std::make_unique<UI_state>(); });
}

void register_total(App& app) {
    register_total_scenes(app.tree().registry());
}

}  // namespace game
