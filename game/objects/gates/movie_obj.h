// movie_obj: story trigger. Starts its story scene once, when the player walks
// into it; never again once that story is in `juqing_savegroup` of PlayerShuju
// (saved with the player, so a reload of an older save brings the trigger back).
// Started by: the level map. Writes: `movie`, `story_id`, `story_sort` and
// `juqing_savegroup` of PlayerShuju; the player instances the story when its
// step ends, under the level's object layer.
//
// What a caller must know:
// - Its area meets only the player's body, never the one-cell ray.
// - With `timemodle_story` it exists only in time-rewind mode: outside it, it
//   frees itself at start-up.
// - A story id that is not in story_id_scenes_data is logged at start-up and the
//   trigger stays quiet (the player walks on, nothing is recorded).
#pragma once

#include <string>

#include "engine/physics/area.h"

namespace game {

class movie_obj : public engine::Area2D {
public:
    static constexpr const char* kind_name = "movie_obj";

    movie_obj();
    std::string kind() const override { return kind_name; }

    // ---- configured values
    int story_id = 0;              // a key of story_id_scenes_data
    bool timemodle_story = false;  // exists only in time-rewind mode

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    void _on_body_entered(engine::Node2D* body);

private:
    bool story_known_ = false;
    bool fired_ = false;
};

// Whether `story_id` is in PlayerShuju's juqing_savegroup.
bool story_recorded(const engine::Node& from, int story_id);

}  // namespace game
