// register_monsters: the monsters' part of the app's start-up: the plain
// monster and the boar boss, their grid kinds and the monsters' dump section.
// Started by: boot. Writes: the app's registry and dump sections.
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/monsters/Monster.h"
#include "game/monsters/boss/Boss_yezhu.h"

namespace game {

void register_monsters(App& app) {
    register_monster_kinds(app.tree().registry());
    app.tiled().add_grid_kind(Monster::kind_name);
    app.add_dump_section("monsters", [&app] { return dump_monsters(app.tree()); });
}

// The fight's bar is the menus' own, registered beside the boss by the app.
void register_boss(App& app) {
    register_boss_kinds(app.tree().registry());
    app.tiled().add_grid_kind(Boss_yezhu::kind_name);
    app.tiled().add_grid_kind(Boss_yz_stone::kind_name);
}

}  // namespace game
