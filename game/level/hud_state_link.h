// hud_state_link: the HUD's side of PlayerShuju's signals: the health and
// mana bars with their labels and the rage pips.
// Started by: MainUi::ready. Writes: those displays of the HUD.
//
// What a caller must know:
// - The HUD is one for the whole run, so it connects once; a HUD started
//   without PlayerShuju says so once and shows the defaults it was built with.
#pragma once

namespace game {

class MainUi;

void link_hud_to_state(MainUi& hud);

}  // namespace game
