/*
 * Runs the treasure-map card on top of story_card: ready() takes the hold on play, and the
 * accepted press returns it and queues the node for deletion.
 */
#include "game/menus/gear/cangbaotu.h"

#include "engine/core/scene_tree.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/ui/card_kit.h"

namespace game {

cangbaotu::cangbaotu()
    : story_card("cangbaotu",
                 {"chest", "藏宝图",
                  "藏宝图上画着宝藏埋藏的地点。\n从宝箱、任务奖励里能得到藏宝图，"
                  "照着图上的记号去找，就能挖出宝藏。"},
                 "chuxian", /*arm_on_any=*/true) {}

void cangbaotu::ready() {
    story_card::ready();
    if (!tree()) return;
    hold_ = PlayHold::take(*tree(), {.action_on = true,
                                     .story_id_cleared = true,
                                     .main_story_cleared = true,
                                     .blur_off = true});
    play_once(*tree(), card_sound, 0);
}

void cangbaotu::accepted() {
    if (tree()) play_once(*tree(), card_sound, 0);
    // Play returns before queue_free(), so the player does not wait for the node's deletion.
    hold_.give_back();
    queue_free();
}

}  // namespace game
