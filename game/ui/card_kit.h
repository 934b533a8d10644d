// card_kit: what the menus' cards and the story scenes share: the card sound,
// opening a dialogue box, and the tutorials' way of giving play back (the near
// blur behind a card is play_hold's set_near_blur). Used by: story_card, the
// gear menu's cards, the story scenes. Writes: the give-backs what their
// GiveBack names.
#pragma once

#include "game/level/play_hold.h"

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

namespace game {

inline constexpr const char* card_sound = "audio/UI/small_map.mp3";

// Plays "duihua" on the `animtionplayer` of dialogue box `box` (owned by
// `owner`); false, logged once, when there is no box or no such player.
bool play_duihua(engine::Node* box, const engine::Node& owner);
// The tutorials' close: the card sound, give back with action on and the main
// story cleared (and +1 progress where asked), the near blur off.
void tutorial_give_back(engine::SceneTree& tree, bool progress = false);

}  // namespace game
