/*
 * Runs a door that is opened by its trun_off switch. After ready, start_up waits one frame and
 * then shows the door either as already open, if the level's records say so, or as chushi_ asks.
 * Switching trun_off on later starts the open coroutine, which plays the opening, clears the way,
 * records it, brings the camera back and returns control. started_ holds back display calls until
 * the start-up is done, and opening_ blocks a second opening while one runs.
 */
#include "game/objects/doors/door_jiguan.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/objects/doors/door_picture.h"
#include "game/objects/doors/door_records.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {
const char* const kDaiji = "daiji";
const char* const kKaimen = "kaimen";
const char* const kOpen = "kaimenhou";
}  // namespace

door_jiguan::door_jiguan() : GridObject(kind_name) {
    type = -1;
    reveal_record = RevealRecord::ZsZhoubian;
    bones = add_new_child<door_skeleton>("bones");
    bones->figure = "door_white";
    bones->open_name = kOpen;
    bones->opening_name = kKaimen;
    bones->add_animation(kDaiji, 1.0);
    bones->add_animation(kKaimen, 1.0);
    bones->add_animation(kOpen, 1.0);
    bones->loop_after(kKaimen, kOpen);
    bones->modulate = engine::Color{0.75f, 0.78f, 0.85f, 1};  // stone-grey: no key opens it
    anim = add_chuxian(*this, *bones);
    anim_player = anim;
    add_method("_chushi", [this](const engine::Array&) { _chushi(); });
    add_method("_minimap_icon", [this](const engine::Array&) { _minimap_icon(); });
}

void door_jiguan::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("fangxiang", &fangxiang);
    list.add("timer_s", &timer_s);
    list.add("minimapicon_id_close", &minimapicon_id_close);
    bind_trun_off(list, *this);
}

void door_jiguan::ready() {
    add_to_group("door_jiguan");
    add_to_group("zs_zhoubian");
    GridObject::ready();
    tasks.start(start_up(), "door_jiguan.start_up");
}

engine::Task<void> door_jiguan::start_up() {
    bones->play(kDaiji, true);
    bones->flip_h = fangxiang == 0;
    co_await engine::next_idle_frame();  // the level's restore has run by now
    // Display calls before this point were dropped by show_chushi, so both branches below call
    // _chushi themselves to catch up.
    started_ = true;
    engine::SceneTree* t = tree();
    if (t && jiguan_door_key_open(*t, running_level_id(*t), id)) {
        chushi_ = 1;
        _chushi();
        bones->play(kOpen, false);
        trun_off_ = true;  // own assignment: no opening
        // Has to follow _chushi, which sets the closed door's icon; stand_open then replaces it
        // with -1.
        stand_open();
    } else {
        _chushi();
    }
}

void door_jiguan::show_chushi() {
    if (started_) _chushi();  // before that, the start-up shows it
}

void door_jiguan::_chushi() {
    bones->set_visible(chushi_ != 0);
    // Any value but 0 makes the bones visible, but only 1 sets the icon and plays the fade-in.
    if (chushi_ != 1) return;
    _minimap_icon();
    anim->play("chuxian");
}

void door_jiguan::_minimap_icon() {
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Mirrored where the picture is not: a door facing 2 shows its icon mirrored.
    if (ps) ps->_minimap_icon(*this, minimapicon_id_close, fangxiang == 2);
}

// Shared by the restored door and the one just opened: the shape stops blocking, and the area
// neither detects others nor is detected.
void door_jiguan::stand_open() {
    shape->set_disabled(true);
    set_monitoring(false);
    set_monitorable(false);
    if (engine::SceneTree* t = tree())
        if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju")) ps->_minimap_icon(*this, -1);
}

void door_jiguan::set_trun_off(bool v) {
    // Switching off only clears the flag; it does not close the door.
    if (!v) {
        trun_off_ = false;
        return;
    }
    trun_off_ = true;
    // An open door, or one opening, is not opened (nor recorded) again.
    if (opening_ || bones->current_animation() == kOpen) return;
    // Set before the task starts, so a second true during the timed wait does not start another
    // opening.
    opening_ = true;
    bones->play(kKaimen, false);
    tasks.start(open(), "door_jiguan.open");
}

engine::Task<void> door_jiguan::open() {
    // The timer, not the end of the animation, decides when the door is open, so timer_s has to
    // suit the length of "kaimen".
    co_await engine::wait_seconds(timer_s);
    bones->play(kOpen, true);
    stand_open();
    engine::SceneTree* t = tree();
    if (!t) co_return;
    // Recorded before the camera moves, so the opening is already noted while the pan is still
    // running.
    jiguan_door_key_record(*t, running_level_id(*t), id);
    if (Player* p = level_player(*t)) co_await pan_camera(*this, p->global_position(), 0.2);
    // From here on the current animation "kaimenhou" is what makes set_trun_off ignore another
    // true.
    opening_ = false;
    advance_cutscene(*t);
    // Comes after the pan, so the player can't move until the camera is back on them.
    give_play_back(*t, {.hud_back = false});
}

}  // namespace game
