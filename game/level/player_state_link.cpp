#include "game/level/player_state_link.h"

#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// The player whose displays a change shows on; `in_scene` also asks for a
// scene with an id (the title and the opening show none).
bool is_running(const engine::NodeRef<Player>& p, bool in_scene) {
    if (!p || !p->tree()) return false;
    engine::SceneTree& t = *p->tree();
    if (in_scene && running_scene_id(t) == 0) return false;
    return running_player(t) == p.get();
}

}  // namespace

void link_player_to_state(Player& player) {
    engine::SceneTree* t = player.tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps) return;  // the shuju() lookups name the missing singleton
    const engine::NodeRef<Player> p(&player);
    const engine::NodeRef<PlayerShuju> state(ps);
    ps->hp_changed.connect(player.life(), [p, state](int v, int before) {
        if (!is_running(p, true) || !state) return;
        if (v < before)
            p->shouji_anima();
        else if (v > before && state->hp_tishi)
            p->huifu_hpbar();
    });
    ps->mp_changed.connect(player.life(), [p, state](int v, int before) {
        if (!is_running(p, true) || !state) return;
        // One display for a drop and a rise.
        if (v < before || (v > before && state->mp_tishi)) p->huifu_mpbar();
    });
    ps->nuqi_changed.connect(player.life(), [p](int pips) {
        if (!is_running(p, false)) return;
        if (p->nuqi_progress) p->nuqi_progress->set_visible(true);
        p->_ui_nuqi_progress(pips);
    });
    ps->nuqi_faded.connect(player.life(), [p] {
        if (is_running(p, false) && p->nuqi_progress) p->nuqi_progress->set_visible(false);
    });
    ps->time_low_changed.connect(player.life(), [p](bool low) {
        if (!is_running(p, false) || !p->camera) return;
        p->camera->zoom = low ? engine::Vec2{0.9, 0.9} : engine::Vec2{1.0, 1.0};
    });
}

}  // namespace game
