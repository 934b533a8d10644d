// movie_story: the frame every story scene runs in (cutscenes, tutorials, NPC
// conversation and memory scenes). A story scene takes the running level over,
// runs its steps as one coroutine, and gives the level back.
// Started by: its starter (the player's step end, the level start, a sweep, a
// door, a monster, the stele, the scene change, a card or another story scene),
// which instances it by the path story_id_scenes_data names. Writes: story_id,
// caozuo and main_jindu of PlayerShuju, the level's main_story, the player's
// state, camera and position, the HUD's display steps.
//
// What a caller must know:
// - The root is in node group "movie_story" and has an integer `jindu` (the step
//   counter). Assigning it from outside (the dialogue box closing, the player's
//   emote ending, the control timer, a card, an actor) wakes the step that waits
//   for it, at once, inside that assignment. Each raise is taken by one wait; a
//   raise that no step waits for is kept for the next wait, and raises after the
//   last step are ignored.
// - The dialogue box is the child "UI_duihua" (scenes/UI/UI_duihua), built at
//   start-up with the scene's `dialog_id` and `maxdialog_group`. Opening plays
//   "duihua" on its `animtionplayer`; the box raises `jindu` when it closes. A
//   missing box is logged once and its dialogue steps are skipped, so a story
//   never hangs on it.
// - Freeing the scene (a scene change) destroys its coroutine: no step runs after.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/level/play_hold.h"
#include "game/ui/card_kit.h"

namespace game {

inline constexpr const char* movie_story_group = "movie_story";
inline constexpr const char* ui_duihua_scene = "scenes/UI/UI_duihua";

// Where an object on cell (x, y) of a level stands, in level pixels (the main
// map lies at the level's origin): the form of the scenes' walk targets.
constexpr engine::Vec2 level_cell_centre(int x, int y) {
    return {85.0 * (x - y), 42.5 * (x + y + 1)};
}

// Raises `jindu` of a node by one through its setter.
void raise_jindu(engine::Node& n);
// Raises the running story scene (the first member of "movie_story"); false
// when none runs, so the caller takes its own way out.
bool raise_running_story(engine::SceneTree& tree);

// Instances the story scene of `story_id` (story_id_scenes_data) under `parent`;
// null, logged once, when the record or its scene is missing.
engine::Node* start_story_scene(engine::SceneTree& tree, int story_id, engine::Node& parent);

class movie_story : public engine::Node2D {
public:
    explicit movie_story(std::string name);
    std::string kind() const override { return "movie_story"; }

    // ---- members that other components reach by name
    int story_id = 0;  // exported; teleport points and lever doors find the scene by it
    engine::Vec2 player_moveposition;  // exported; end of the scene's walk (level pixels)
    int npc_id = 0;                    // handed over by a quest NPC's special talk
    int quest_id = 0;
    engine::Vec2 zuobiao;  // handed over by the scene change it interrupted
    std::string path;
    bool caozuo = false;                           // the scene's own input gate (skip, own button)
    int dialog_id = 1;                             // the placed box's first line
    int maxdialog_group = 1;                       // ... and its number of groups
    engine::NodeRef<engine::Node> duihua;          // the child dialogue box
    engine::AnimationPlayer* animation = nullptr;  // own keyframe player, where a scene has one

    int jindu() const { return jindu_; }
    // Play an overlay held, handed to this scene: given back as the overlay would
    // if the scene is freed before it gives play back itself.
    void take_over(PlayHold hold) { handed_ = std::move(hold); }
    // From outside: a completion; wakes the waiting step.
    void set_jindu(int v);

    void enter_tree() override;             // joins "movie_story"
    void process(double delta_s) override;  // the camera hold
    void ready() override;                  // builds the box, then runs step 1
    void bind_properties(engine::PropertyList& list) override;

protected:
    // The scene's steps, one co_await per wait.
    virtual engine::Task<void> run() = 0;
    // Whether this scene has a placed dialogue box.
    virtual bool has_dialogue() const { return true; }

    // ---- waits
    engine::Task<void> raised();    // the next raise of jindu
    engine::Task<void> dialogue();  // opens the next group and waits for the box to close
    void open_dialogue();           // opens it; the box's close raises jindu later
    engine::Task<void> emote(const std::string& name);  // "bq_wenhao", "bq_angry", "xiaoshi"
    engine::Task<void> camera_move(engine::Vec2 to, double seconds);  // level pixels
    void camera_home();
    engine::Task<void> zoom(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Walks to the centre of the cell under `to` (level pixels); a cell the
    // player cannot stand on is named in the log and the walk is a pause there.
    engine::Task<void> walk_player(engine::Vec2 to, double seconds);
    engine::Task<void> level_timer();  // title and control timer; its expiry raises
    engine::Task<void> play(engine::AnimationPlayer* player, const std::string& name);

    // ---- skip and camera hold
    // While `caozuo` is on, the first press of `action` turns it off and runs
    // `on_skip` (once). Skipping out of the steps: stop_steps(), then give back.
    void offer_skip(std::function<void()> on_skip, std::string action = "ui_cancel");
    // Ends the scene's steps where they wait (the scene stays until it is freed).
    void stop_steps();
    // Holds the camera on a fixed point (level pixels) or on a node every frame,
    // so that a walk of the player does not carry it along; release leaves it
    // where it is, until camera home.
    void camera_hold(engine::Vec2 level_point);
    void camera_hold_on(engine::Node2D& target);
    void camera_release();

    // ---- actions
    void sound(const std::string& stream, double volume_db);
    // A card scene as this scene's child; null (logged once) when it is missing.
    engine::Node* open_card(const std::string& card_path);
    void give_back(const GiveBack& how);  // the story id cleared and `how`, then freed
    // Scenes that interrupted a scene change: clear the pending state, write the
    // level record and let the change go on to `path` at `zuobiao`.
    void hand_on_scene_change(bool progress);
    // Shows the teleport points of "obj_chuansong" (those of `screen_id`, or all
    // with 0): enterable from the next frame, chushi 1 from outside (their appear
    // animation), with `append` their position kept in the level's
    // obj_chuansongdian, and the camera on them (the last one wins). Returns how
    // many were shown; a point hidden until its story raises jindu itself later.
    int show_teleport_points(int screen_id, bool append);
    // A keyframe player of the scene's own, created on first use.
    engine::AnimationPlayer& own_animation();

    // Where a walk to player_moveposition ends: that point, or where the player
    // stands when the scene leaves it at zero (the walk is then a pause).
    engine::Vec2 moveposition_or_here() const;
    // Where a walk to `to` ends (see walk_player).
    engine::Vec2 walk_end(engine::Vec2 to) const;

    Player* player() const;
    Guanqia_1* level() const;
    PlayerShuju* shuju() const;
    std::string label() const;  // for messages

    engine::Signal<> jindu_raised;

private:
    void build_box();

    int jindu_ = 1;
    int step_ = 1;  // raises taken by waits so far, plus 1
    engine::TaskHandle run_;
    PlayHold handed_;
    bool holding_ = false;
    engine::Vec2 hold_point_;  // global
    engine::NodeRef<engine::Node2D> hold_on_;
};

}  // namespace game
