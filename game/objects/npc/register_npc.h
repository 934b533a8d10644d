// register_npc: the grid NPC kinds (npc, npc_yeyu, npc_guoshi,
// npc_huazhi_daojishi, npc_smalllaoshu), the path elf (path_jingling1 and its hit
// area jingling1_area) and the NPC conversation scene.
#pragma once

namespace engine {
class SceneRegistry;
class TiledLoader;
}  // namespace engine

namespace game {

class App;

// Kinds and scenes only (tests); register_npc also makes the kinds grid kinds.
void register_npc_kinds(engine::SceneRegistry& registry);
// The kinds that stand on the centre of their cell in a level map.
void add_npc_grid_kinds(engine::TiledLoader& loader);
void register_npc(App& app);

}  // namespace game
