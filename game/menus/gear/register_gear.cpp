/*
 * Fills the scene registry with a factory for each gear scene, keyed by the scene_path of its
 * class, so that a scene can be made from its path; register_gear() applies this to the registry
 * of the app's tree.
 */
#include "game/menus/gear/register_gear.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/app/app.h"
#include "game/menus/gear/Equip_one.h"
#include "game/menus/gear/UI_award_suitone.h"
#include "game/menus/gear/UI_shuling.h"
#include "game/menus/gear/UI_shuling_equip.h"
#include "game/menus/gear/UI_suit_booktotal.h"
#include "game/menus/gear/UI_zhuanchang.h"
#include "game/menus/gear/cangbaotu.h"

namespace game {

void register_gear_scenes(engine::SceneRegistry& registry) {
    // Each factory returns a new node owned by the caller, so two openings of one scene do not
    // share a node.
    registry.register_scene(UI_shuling::scene_path, [] { return std::make_unique<UI_shuling>(); });
    registry.register_scene(Equip_one::scene_path, [] { return std::make_unique<Equip_one>(); });
    registry.register_scene(UI_shuling_equip::scene_path,
                            [] { return std::make_unique<UI_shuling_equip>(); });
    registry.register_scene(UI_suit_booktotal::scene_path,
                            [] { return std::make_unique<UI_suit_booktotal>(); });
    registry.register_scene(UI_award_suitone::scene_path,
                            [] { return std::make_unique<UI_award_suitone>(); });
    registry.register_scene(UI_zhuanchang::scene_path,
                            [] { return std::make_unique<UI_zhuanchang>(); });
    registry.register_scene(cangbaotu::scene_path, [] { return std::make_unique<cangbaotu>(); });
}

void register_gear(App& app) {
    // Has to run before a gear scene is asked for by path.
    register_gear_scenes(app.tree().registry());
}

}  // namespace game
