// register_npc: the grid NPC kinds (npc, npc_yeyu, npc_guoshi,
// npc_huazhi_daojishi, npc_smalllaoshu) and the NPC conversation scene.
#pragma once

namespace engine {
class SceneRegistry;
}

namespace game {

class App;

// Kinds and scenes only (tests); register_npc also makes the kinds grid kinds.
void register_npc_kinds(engine::SceneRegistry& registry);
void register_npc(App& app);

}  // namespace game
