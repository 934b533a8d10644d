// register_level: the level layer's part of the app's start-up: the level
// driver, sight zones, decorations and the HUD, with their dump sections and
// grid kinds. Started by: boot. Writes: the app's registry and dump sections.
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/main_ui.h"
#include "game/level/xiushi/Xiushi_SL_Fushi.h"
#include "game/level/xiushi/xiushi_drop.h"

namespace game {

void register_level_driver(App& app) {
    register_level_driver_kinds(app.tree());
    app.add_dump_section("level", [&app] { return dump_level_section(app.tree()); });
}

void register_shiye(App& app) {
    register_shiye_kinds(app.tree());
    app.tiled().add_grid_kind(Shiye_Jiance::kind_name);
}

void register_xiushi(App& app) {
    register_xiushi_kinds(app.tree());
    for (const char* k : {xiushi_normal::kind_name, zs_dikuai::kind_name,
                          Xiushi_SL_Fushi::kind_name, Xiushi_SL_Fushi_dragon::kind_name})
        app.tiled().add_grid_kind(k);
}

void install_main_ui(App& app) {
    install_main_ui(app.tree());
    app.add_dump_section("MainUi", [&app] { return dump_main_ui(app.tree()); });
}

}  // namespace game
