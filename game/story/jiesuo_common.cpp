/*
 * Steps shared by story scenes that unlock things or notify the player; each looks up its target
 * in the tree and skips it when absent.
 */
#include "game/story/jiesuo_common.h"

#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game {

void unlock_minimap(engine::SceneTree& tree) {
    if (auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju")) ps->set_jiesuo_smallmap(true);
    if (MainUi* ui = main_ui_of(tree)) ui->set_onoff_smallmap(true);
}

// The scene must still be in a tree when this is called.
void give_back_with_minimap(engine::Node& scene) {
    engine::SceneTree& t = *scene.tree();
    unlock_minimap(t);  // first: the minimap comes back with the HUD
    give_play_back(t, {.story_id_cleared = true});
    scene.queue_free();
}

void give_treasure_map(engine::SceneTree& tree, int id) {
    auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps) return;
    // The group is created on first use. Id 7 stores [7, 0] under key "7"; giving it again puts
    // the second value back to 0.
    if (!ps->cbt_group) ps->cbt_group = make_shared_json();
    (*ps->cbt_group)[std::to_string(id)] = Json::array({id, 0});
}

void story_notice(engine::SceneTree& tree, int code) {
    if (Guanqia_1* lv = Guanqia_1::running(tree); lv && lv->player) lv->player->ui_tishi(code);
}

}  // namespace game
