// worlds_movie: what the cutscenes of Huazhi's thread, the finale and the other
// world share on top of the story frame: cues to the actors the level holds, found
// as the first member of their node group, and their place on the level.
//
// What a caller must know:
// - A cue plays an animation of the actor and waits for the actor to raise the
//   running cutscene at its end. An actor the level lacks is logged once and the
//   cue is passed over, so the cutscene never hangs on it.
#pragma once

#include <string>

#include "game/story/movie_story.h"

namespace game {

class worlds_movie : public movie_story {
public:
    using movie_story::movie_story;

protected:
    // The first member of `group`; null, logged once, when the level has none.
    engine::Node2D* actor(const std::string& group);
    // Plays `anim` on the actor's keyframe player "animation" and waits for the raise.
    engine::Task<void> cue(const std::string& group, const std::string& anim);
    // Plays `anim` on the actor's puppet "dragon" and waits for the raise.
    engine::Task<void> cue_puppet(const std::string& group, const std::string& anim);
    // Where a node stands, in level pixels (what camera moves and walks take).
    engine::Vec2 on_level(const engine::Node2D& n) const;
    // The camera onto the actor of `group` over `seconds` (nothing without one).
    engine::Task<void> camera_to_actor(const std::string& group, double seconds);
    // Instances `path` into the running scene (the level); null, logged once, when
    // it does not load.
    engine::Node* add_to_running_scene(const std::string& path);
};

}  // namespace game
