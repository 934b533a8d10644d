/*
 * Makes the NPC classes known to the engine in two steps. Factories go into the scene registry, so
 * a node can be instanced by kind name or, for the conversation scene, by path. The kind names
 * that a level map may place then go to the map loader. register_npc runs both steps on the app's
 * own registry and loader, while tests can call the first alone.
 */
#include "game/objects/npc/register_npc.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/objects/npc/npc.h"
#include "game/objects/npc/npc_gongneng.h"
#include "game/objects/npc/npc_smalllaoshu.h"
#include "game/objects/npc/path_jingling1.h"
#include "game/objects/npc/stroy_duihua.h"

namespace game {

namespace {

// jingling1_area and the conversation scene are not listed, so a map cell gets neither from here.
// Nothing ties this list to the factories below: a new grid kind has to be entered in both.
constexpr const char* kGridKinds[] = {npc::kind_name,
                                      npc_yeyu::kind_name,
                                      npc_guoshi::kind_name,
                                      npc_huazhi_daojishi::kind_name,
                                      npc_smalllaoshu::kind_name,
                                      path_jingling1::kind_name};

}  // namespace

void register_npc_kinds(engine::SceneRegistry& reg) {
    reg.register_kind(npc::kind_name, [] { return std::make_unique<npc>(); });
    reg.register_kind(npc_yeyu::kind_name, [] { return std::make_unique<npc_yeyu>(); });
    reg.register_kind(npc_guoshi::kind_name, [] { return std::make_unique<npc_guoshi>(); });
    reg.register_kind(npc_huazhi_daojishi::kind_name,
                      [] { return std::make_unique<npc_huazhi_daojishi>(); });
    reg.register_kind(npc_smalllaoshu::kind_name,
                      [] { return std::make_unique<npc_smalllaoshu>(); });
    reg.register_kind(path_jingling1::kind_name, [] { return std::make_unique<path_jingling1>(); });
    reg.register_kind(jingling1_area::kind_name, [] { return std::make_unique<jingling1_area>(); });
    reg.register_scene(stroy_duihua::scene_path, [] { return std::make_unique<stroy_duihua>(); });
}

void add_npc_grid_kinds(engine::TiledLoader& loader) {
    for (const char* k : kGridKinds) loader.add_grid_kind(k);
}

void register_npc(App& app) {
    register_npc_kinds(app.tree().registry());
    add_npc_grid_kinds(app.tiled());
}

}  // namespace game
