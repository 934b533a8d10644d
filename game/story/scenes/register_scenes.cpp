/*
 * Gathers the story registrations and hands them to the app: the registry learns how to build the
 * scenes and kinds, and the Tiled loader is told the grid kinds by name.
 */
#include "game/story/scenes/register_scenes.h"

#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/story/scenes/fushi_snd.h"
#include "game/story/scenes/linshi_alis.h"
#include "game/story/scenes/npc_jingling.h"

namespace game {

void register_story_props(engine::SceneRegistry& registry) {
    registry.register_kind(fushi_snd::kind_name, [] { return std::make_unique<fushi_snd>(); });
    registry.register_kind(linshi_alis::kind_name, [] { return std::make_unique<linshi_alis>(); });
}

void register_scenes_scenes(engine::SceneRegistry& registry) {
    register_encounters(registry);
    register_quest_she2(registry);
    register_story_props(registry);
    register_elf_chase(registry);
    register_memories(registry);
}

void register_scenes(App& app) {
    register_scenes_scenes(app.tree().registry());
    // These kinds get their factories from register_story_props and register_elf_chase;
    // linshi_alis has a factory too but is not added here.
    for (const char* k : {fushi_snd::kind_name, npc_jingling1_kind, npc_jingling1snd_kind})
        app.tiled().add_grid_kind(k);
}

}  // namespace game
