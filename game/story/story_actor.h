// story_actor: the frame of the story actors (npc_*): figures placed in a level
// that exist while the story has not passed them, appear when the player's
// reveal area reaches them, play the parts the running cutscene cues by name,
// and raise that cutscene when a scripted move ends.
// Started by: the level map (each actor script derives from it, in the node
// group named after it). Writes: the running cutscene's jindu.
//
// What a caller must know:
// - At start-up an actor whose story is past frees itself at once, or, when it
//   has lasting effects on the level, applies them one idle frame later (after
//   the level's restore) and then frees itself.
// - `main_jindu` is the actor script's own threshold, not a map value.
// - The puppet `dragon` is hidden while chushi is 0; the reveal shows it, plays
//   "chuxian" on `animation` and, with `daiji_on_reveal`, loops "daiji".
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/core/task.h"
#include "game/objects/object_model.h"

namespace game {

class story_actor : public GridObject {
public:
    // When the story counts as past this actor.
    enum class Past {
        Above,      // main_jindu of PlayerShuju above the threshold (most actors)
        AtOrAbove,  // at or above it
    };
    story_actor(std::string name, int main_jindu, Past past = Past::Above);
    std::string kind() const override { return "story_actor"; }

    const int main_jindu;
    engine::SkeletonPlayer* dragon = nullptr;      // the puppet
    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "likai", "xiaoshi", emotes
    bool daiji_on_reveal = false;

    void ready() override;
    bool story_past() const;

protected:
    // What the actor leaves on the level once its story is past (none by default).
    virtual bool has_lasting_effects() const { return false; }
    virtual void apply_lasting_effects() {}

    void show_chushi() override;
    void reveal() override;
    // A scripted move ended: the running cutscene goes on; `free_after` frees
    // the actor too (after the cutscene's next step has started).
    void move_finished(bool free_after);

private:
    engine::Task<void> leave_effects_then_free();
    Past past_;
};

}  // namespace game
