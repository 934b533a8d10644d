// Start-up wiring: every module registers its scenes, kinds, singletons and state
// dump sections here, in start-up order.
#include "engine/core/log.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/app/stories_started.h"
#include "game/combat/register_combat.h"
#include "game/level/Ground/register_grounds.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/main_ui.h"
#include "game/level/xiushi/xiushi_drop.h"
#include "game/menus/archive/register_archive.h"
#include "game/menus/boss/UI_boss_state.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/menus/gear/register_gear.h"
#include "game/menus/handbook/register_handbook.h"
#include "game/menus/screens/register_screens.h"
#include "game/menus/total/register_total.h"
#include "game/menus/travel/register_travel.h"
#include "game/monsters/Monster.h"
#include "game/monsters/boss/Boss_yezhu.h"
#include "game/monsters/kinds/register_beasts.h"
#include "game/objects/doors/register_doors.h"
#include "game/objects/gates/register_gates.h"
#include "game/objects/npc/register_npc.h"
#include "game/objects/pickups/register_pickups.h"
#include "game/objects/switches/register_switches.h"
#include "game/objects/teleport/register_teleport.h"
#include "game/state/PlayerShuju.h"
#include "game/state/state_singletons.h"
#include "game/story/boss/boss_story.h"
#include "game/story/chain/register_chain.h"
#include "game/story/register_story.h"
#include "game/story/scenes/register_scenes.h"
#include "game/story/worlds/register_worlds.h"

namespace game {

// App::set_up calls this after it has taken its list of engine kinds and before the first scene
// starts. What is registered here therefore stays out of that list and can appear in the kinds
// reference. An engine kind belongs in register_engine_kinds() instead.
void register_game(App& app) {
    auto& tree = app.tree();
    // The singletons come first because the dump sections on the next line, and the --pos block at
    // the end, are taken from the same tree.
    install_state_singletons(tree, app.files());
    // Only the functions are stored here; dump_state() calls them at each dump, so they report the
    // state of that moment. Sections are written in the order they are added, between "frame" and
    // "tree".
    for (auto& [name, fn] : state_dump_sections(tree)) app.add_dump_section(name, fn);
    install_main_ui(app);

    register_level_driver(app);
    // The kinds reference asks is_grid_kind() about the same loader, so this call also puts "yes"
    // in the cell centre column for Stone.
    app.tiled().add_grid_kind("Stone");
    install_level_maps(tree.registry(), app.tiled());
    register_player(app);
    register_grounds(app);
    register_shiye(app);
    register_xiushi(app);
    register_gates(app);
    register_switches(app);
    register_teleport(app);
    register_npc(app);
    register_pickups(app);
    register_doors(app);
    register_monsters(app);
    register_beasts(app);
    register_boss(app);
    register_boss_bar(tree.registry());  // the fight's bar, added by its cutscene
    register_travel(app);
    register_dialogue(app);
    register_handbook(app);
    register_gear(app);
    register_story(app);
    install_stories_started(app);
    register_worlds(app);
    register_scenes(app);
    register_archive(app);
    register_screens(app);
    register_total(app);
    register_combat(app);
    register_chain(app);
    register_bosscut(app);

    // --pos is where a scene change would place the player in the first scene.
    if (app.options().pos) {
        // With no such singleton the lookup gives null and --pos has no effect; the game still
        // starts.
        if (auto* player = tree.singleton_as<PlayerShuju>("PlayerShuju")) {
            player->start_zuobiao = *app.options().pos;
            // Records where the position came from, next to the position itself; change the two
            // together.
            player->start_zuobiao_from = "option --pos";
        }
    }
}

}  // namespace game
