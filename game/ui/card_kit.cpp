/*
 * Starts a dialogue on a story box and closes a tutorial by handing play back. The two functions
 * share no state: play_duihua reports failure by its return value, and tutorial_give_back passes
 * its request to give_play_back.
 */
#include "game/ui/card_kit.h"

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "game/level/Guanqia_1.h"

namespace game {

bool play_duihua(engine::Node* box, const engine::Node& owner) {
    auto* anim =
        box ? dynamic_cast<engine::AnimationPlayer*>(box->find_child("animtionplayer")) : nullptr;
    // A null box and a box without the player both end here. The log key holds the owner's name,
    // so two owners are reported separately.
    if (!anim) {
        engine::log_once(
            engine::LogLevel::Warning, "story:animtionplayer:" + owner.name(),
            "story: " + owner.name() +
                (box ? ": the dialogue box has no \"animtionplayer\"" : ": no dialogue box") +
                "; the dialogue is skipped");
        return false;
    }
    anim->play("duihua");
    return true;
}

void tutorial_give_back(engine::SceneTree& tree, bool progress) {
    play_once(tree, card_sound, 0);
    give_play_back(tree, {.action_on = true,
                          .story_id_cleared = true,
                          .main_story_cleared = true,
                          .progress = progress,
                          .blur_off = true});
}

}  // namespace game
