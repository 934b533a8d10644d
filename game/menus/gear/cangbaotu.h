// cangbaotu: the treasure-map tutorial card an NPC conversation can end with.
// It takes one press once any of its animations has ended, then gives play back
// (pending story and the level's main story cleared, HUD back, blur off), as it
// does when it is freed before.
// Started by: the choice pop-up (option 1) and the function menu (first option of
// an id without a function of its own), into the running scene, the player still
// locked and the HUD away. Scene "storygroup/screens/yindao/cangbaotu".
// Writes: PlayerShuju (story_id, caozuo), the level's main_story, the player's
// state, the HUD, the blur. Grants nothing: maps come from chests and quests.
#pragma once

#include "game/level/play_hold.h"
#include "game/ui/story_card.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class cangbaotu : public story_card {
public:
    static constexpr const char* scene_path = "storygroup/screens/yindao/cangbaotu";

    cangbaotu();
    std::string kind() const override { return "cangbaotu"; }
    void ready() override;

protected:
    void accepted() override;

private:
    PlayHold hold_;  // play, from ready() until the card ends
};

}  // namespace game
