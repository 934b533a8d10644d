// register_player: makes kind "Player" (with its pose kinds) known to the scene registry and the
// level maps, and adds the `player` section of the headless state dump. Started by: the app's boot
// and tests with an in-process tree. Writes: the registry, the map loader's grid kinds, the dump
// sections.
#include "engine/core/scene_tree.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/level/Player.h"
#include "game/level/player_poses.h"

namespace game {

void register_player_kinds(engine::SceneTree& tree) {
    tree.registry().register_kind(Player::kind_name, [] { return std::make_unique<Player>(); });
    register_player_pose_kinds(tree.registry());
}

nlohmann::ordered_json dump_player(engine::SceneTree& tree) {
    for (engine::Node* n : tree.get_nodes_in_group("player"))
        if (auto* p = dynamic_cast<Player*>(n)) return p->dump_state();
    return nullptr;
}

void register_player(App& app) {
    register_player_kinds(app.tree());
    app.tiled().add_grid_kind(Player::kind_name);  // stands on the centre of its cell
    app.add_dump_section("player", [&app] { return dump_player(app.tree()); });
}

}  // namespace game
