// door_records: what the doors share besides their pictures: the lever doors'
// record `jiguan_door_key` of the save record, the camera pans and the
// `trun_off` binding of the lever pair, and the names their messages give.
// Used by: Door_white, Door_white_tree, door_jiguan, jiguan_doorkey.
//
// What a caller must know:
// - `jiguan_door_key` is level id text -> {door id text: 1}; an entry exists only
//   for an opened door. The record is looked up on every call: a re-read of the
//   save record replaces it.
// - pan_camera moves the running player's camera (global position) and resumes
//   when it is there; without a player or camera it returns at once.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"

namespace engine {
class SceneTree;
}  // namespace engine

namespace game {

class Player;

// "Guanqia_3: object \"door_7\"", for messages; the level part is left out
// outside a level.
std::string door_label(const engine::Node& n);

// The running level's id, 0 outside a level.
int running_level_id(engine::SceneTree& tree);

// True when `jiguan_door_key` holds the level and in it the door id.
bool jiguan_door_key_open(engine::SceneTree& tree, int level_id, int door_id);
// Records the door as opened (the level's entry is made when missing).
void jiguan_door_key_record(engine::SceneTree& tree, int level_id, int door_id);

// Binds "trun_off" so that an assignment from outside (the player's bump, the
// switch) runs the owner's set_trun_off.
template <class T>
void bind_trun_off(engine::PropertyList& list, T& self) {
    list.add(
        "trun_off", [&self] { return engine::Value(self.trun_off()); },
        [&self](const engine::Value& v) {
            if (!v.is_bool() && !v.is_number()) return false;
            self.set_trun_off(v.as_bool());
            return true;
        });
}

// Moves the player's camera from where it is to `to_global` in `duration_s`
// (linear, ease in-out). The tween is bound to `owner`.
engine::Task<void> pan_camera(engine::Node& owner, engine::Vec2 to_global, double duration_s);

}  // namespace game
