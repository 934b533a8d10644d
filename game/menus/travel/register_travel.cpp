/*
 * Enters the four travel scenes in the scene registry; register_travel() only fetches that
 * registry from the App, so register_travel_scenes() also serves a caller without one.
 */
#include "game/menus/travel/register_travel.h"

#include "game/app/app.h"
#include "game/menus/travel/UI_Worldmap.h"
#include "game/menus/travel/UI_chuansong.h"
#include "game/menus/travel/UI_jitan_queren.h"
#include "game/menus/travel/btn_chuansong.h"

namespace game {

void register_travel_scenes(engine::SceneRegistry& registry) {
    register_UI_Worldmap(registry);
    register_UI_chuansong(registry);
    register_btn_chuansong(registry);
    register_UI_jitan_queren(registry);
}

void register_travel(App& app) {
    register_travel_scenes(app.tree().registry());
}

}  // namespace game
