/*
 * Connects PlayerShuju's health, mana and rage signals to the HUD's displays. The health and mana
 * handlers look up their bar and label by name each time a signal comes. Current values are not
 * read here, so the link itself fills nothing in.
 */
#include "game/level/hud_state_link.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/main_ui.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// By name, as every HUD display of the state is found (scene_links).
void show_bar(engine::SceneTree& t, const std::string& bar, const std::string& label, int value,
              int max) {
    if (engine::Node* n = hud_node(t, bar)) {
        // The maximum goes first: in a change from 100/100 to 120/150, a bar that limits its value
        // to its maximum would otherwise cut 120 down to 100.
        n->set_property("max_value", engine::Value(static_cast<double>(max)));
        n->set_property("value", engine::Value(static_cast<double>(value)));
    }
    hud_set_text(t, label, std::to_string(value) + "/" + std::to_string(max));
}

}  // namespace

void link_hud_to_state(MainUi& hud) {
    engine::SceneTree* t = hud.tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps) {
        engine::log_once(engine::LogLevel::Warning, "hud:no-PlayerShuju",
                         "hud: no PlayerShuju singleton; the bars and rage pips stay as built");
        return;
    }
    // The handlers hold this reference and test it, and the tree, on each call, since a signal may
    // come while the HUD is outside the tree.
    const engine::NodeRef<MainUi> ui(&hud);
    ps->hp_shown.connect(hud.life(), [ui](int hp, int max) {
        if (ui && ui->tree()) show_bar(*ui->tree(), "progress_hp", "obj_text_hp", hp, max);
    });
    ps->mp_shown.connect(hud.life(), [ui](int mp, int max) {
        if (ui && ui->tree()) show_bar(*ui->tree(), "progress_mp", "obj_text_mp", mp, max);
    });
    ps->nuqi_shown.connect(hud.life(), [ui](int pips) {
        if (!ui || !ui->tree()) return;
        hud_set_visible(*ui->tree(), "obj_nuqi_quyu", true);
        ui->_ui_nuqi_progress(pips);
    });
}

}  // namespace game
