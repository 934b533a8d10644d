/*
 * Registers the four kinds in two steps: their factories go to the scene registry, then their
 * names go to the tiled loader as grid kinds. The two lists are written out separately, so a new
 * kind has to be added to both.
 */
#include "game/objects/teleport/register_teleport.h"

#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/objects/teleport/chuansong.h"
#include "game/objects/teleport/chuansong_jitan.h"
#include "game/objects/teleport/skill_jitan.h"
#include "game/objects/teleport/yindao_heitu.h"

namespace game {

void register_teleport_kinds(engine::SceneRegistry& registry) {
    register_chuansong(registry);
    register_chuansong_jitan(registry);
    register_skill_jitan(registry);
    register_yindao_heitu(registry);
}

void register_teleport(App& app) {
    register_teleport_kinds(app.tree().registry());
    for (const char* kind : {chuansong::kind_name, chuansong_jitan::kind_name,
                             skill_jitan::kind_name, yindao_heitu::kind_name})
        app.tiled().add_grid_kind(kind);
}

}  // namespace game
