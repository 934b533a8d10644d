// play_hold: taking play from the player and giving it back, for every overlay,
// cutscene and object that stops play while it runs; the running player; the
// one-shot sound. Used by: menus, story scenes and level objects.
// Writes: PlayerShuju's caozuo, movie, story_id and main_jindu, the level's
// main_story, the player's state and camera, the HUD's display steps, the
// level's near blur and foreground picture.
//
// What a caller must know:
// - GiveBack is the one description of what comes back; each field says one
//   part. play_in_full is what an overlay over the level gives back: action on,
//   blur off, HUD back, player idle. A story or object that keeps a part (a
//   story going on, an object that never hid the HUD) names its parts.
// - A PlayHold gives play back once, when it ends by any path: give_back()
//   (closed, cancelled), freed with its owner, or handed over to a story or a
//   scene change, which then brings play back itself. A hold whose level is
//   gone, or whose level is being left, gives nothing back.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class SceneTree;
}

namespace game {

class Guanqia_1;
class Player;
class PlayerShuju;

struct GiveBack {
    bool action_on = false;           // caozuo of PlayerShuju true
    bool story_cleared = false;       // `movie` of PlayerShuju false
    bool story_id_cleared = false;    // the pending story id 0
    bool main_story_cleared = false;  // the level's main_story 0
    bool progress = false;            // main_jindu + 1
    bool blur_off = false;            // the level's near depth-of-field blur off
    bool foreground_back = false;     // the level's foreground picture shown again
    bool hud_back = true;             // HUD, direction controls and minimap back
    bool camera_home = false;         // the camera back on the player
    bool player_idle = true;          // false: a level-start scene that never locked the player
};

inline constexpr GiveBack play_in_full{.action_on = true, .blur_off = true};

// The running level's player (else the first member of group "player"), or null.
Player* level_player(engine::SceneTree& tree);

// Player state MOVIE and action off, when the player is idle and free; false,
// changing nothing, otherwise (someone else holds play).
bool take_play(engine::SceneTree& tree);
void give_play_back(engine::SceneTree& tree, const GiveBack& how);

// The running level's near depth-of-field blur (nothing without a running level).
void set_near_blur(engine::SceneTree& tree, bool on);

class PlayHold {
public:
    PlayHold() = default;
    // Takes play (take_play) and holds it until it ends.
    static PlayHold take(engine::SceneTree& tree, GiveBack how = play_in_full);
    PlayHold(PlayHold&& other) noexcept;
    PlayHold& operator=(PlayHold&& other) noexcept;
    PlayHold(const PlayHold&) = delete;
    PlayHold& operator=(const PlayHold&) = delete;
    ~PlayHold();

    bool held() const { return held_; }
    // Gives play back now; later ends do nothing.
    void give_back();
    // A story or a scene change took play over and brings it back itself.
    void hand_over() { held_ = false; }

private:
    bool held_ = false;
    bool had_level_ = false;  // taken on a screen without a level: only the flags come back
    GiveBack how_;
    engine::NodeRef<Guanqia_1> level_;
    engine::NodeRef<PlayerShuju> shuju_;
};

// A one-shot sound in the running scene (the shared sound scene); pitch 1 is the
// stream's own.
void play_once(engine::SceneTree& tree, const std::string& stream, double volume_db,
               double pitch = 1.0);

}  // namespace game
