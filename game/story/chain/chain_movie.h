// chain_movie: what the prologue and main-chain cutscenes share on top of the
// story frame: cues to actors found by node group, the main-quest card, and the
// actors' own helpers (moves by an offset, loops that do not restart, raising
// the running cutscene).
// Started by: the cutscenes and actors of this folder. Writes: through Quest
// (quest_zhuid, the quest card) and the running cutscene's jindu.
//
// What a caller must know:
// - A cue whose actor is missing is logged once and not waited for, so a level
//   built without the actor skips the step instead of hanging.
// - quest_card() waits for the card's press only when the card scene exists.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/skeleton_player.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "game/story/movie_story.h"

namespace game {

// The first member of `group`, or null.
engine::Node* first_member(engine::SceneTree& tree, const std::string& group);
// A copy of the members of `group`: a cue may free members while we walk.
std::vector<engine::NodeRef<engine::Node>> members_of(engine::SceneTree& tree,
                                                      const std::string& group);
// Loops `name` on `puppet` at `speed`, unless it already plays it.
void loop_unless_playing(engine::SkeletonPlayer& puppet, const std::string& name,
                         double speed = 1.0);
// Plays `name` once on `puppet`, unless it already plays it.
void play_once_unless_playing(engine::SkeletonPlayer& puppet, const std::string& name,
                              double speed = 1.0);
// Moves `who` by `offset` (parent's pixels) over `seconds`, linear; bound to `who`.
engine::Task<void> move_by(engine::Node2D& who, engine::Vec2 offset, double seconds);
// Moves `who` to `to` (parent's pixels) over `seconds`, linear; bound to `who`.
engine::Task<void> move_to(engine::Node2D& who, engine::Vec2 to, double seconds);
// Tweens the player's camera zoom from where it is to `to`; bound to `bound`.
engine::Task<void> zoom_camera_to(engine::Node& bound, engine::Vec2 to, double seconds);

class chain_movie : public movie_story {
public:
    using movie_story::movie_story;

protected:
    // Calls `method` on the first member of `group` and waits for the raise
    // the actor sends when its part ends; no wait when the actor is missing.
    engine::Task<void> cue(const std::string& group, const std::string& method);
    // Calls `method` on every member; true when there was one.
    bool cue_all(const std::string& group, const std::string& method);
    // The first member, logged once when missing.
    engine::Node* actor(const std::string& group);
    // Main quest `id` accepted (claim false) or claimed through its card; waits
    // for the card (or its reward popup) to raise the scene.
    engine::Task<void> quest_card(int id, bool claim);
    // Plays `anim` on the "animation" player of the first member of `group`
    // and waits for the raise that the actor's part sends.
    engine::Task<void> cue_animation(const std::string& group, const std::string& anim,
                                     const std::string& player = "animation");
    // Moves `who` (a node of this scene) from one level point to another.
    engine::Task<void> glide(engine::Node2D& who, engine::Vec2 from, engine::Vec2 to,
                             double seconds);
    // The player's position in level pixels.
    engine::Vec2 player_at() const;
};

}  // namespace game
