/*
 * Runs a lever switch from its hidden start to the throw that opens its door. ready starts
 * start_up, which restores the on state from the door's record and sets started_; until then the
 * display methods keep the switch hidden. An outside assignment reaches set_trun_off, which
 * changes the picture and starts throw_switch. That task pans, sets every matching door and makes
 * sure that either an opening door or the switch itself gives control back.
 */
#include "game/objects/doors/jiguan_doorkey.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/objects/doors/door_jiguan.h"
#include "game/objects/doors/door_picture.h"
#include "game/objects/doors/door_records.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

const char* const kDaiji = "daiji";
const char* const kTurning = "daijikai";
const char* const kOn = "changzhu";

// The first lever door of the running scene with this id.
engine::Node2D* door_of(engine::SceneTree& tree, int id) {
    // The first match serves only as the camera's target; throw_switch later goes through all
    // doors with the id.
    for (engine::Node* n : tree.get_nodes_in_group("door_jiguan")) {
        auto v = n->get_property("id");
        if (v && v->as_int() == id && !n->is_queued_for_deletion())
            if (auto* d = dynamic_cast<engine::Node2D*>(n)) return d;
    }
    return nullptr;
}

}  // namespace

jiguan_doorkey::jiguan_doorkey() : GridObject(kind_name) {
    type = kind_code::jiguan_doorkey;
    reveal_record = RevealRecord::ZsZhoubian;
    bones = add_new_child<door_skeleton>("bones");
    bones->figure = "lever";
    bones->open_name = kOn;
    bones->opening_name = kTurning;
    bones->add_animation(kDaiji, 1.0);
    bones->add_animation(kTurning, 0.6);
    bones->add_animation(kOn, 1.0);
    // The turn plays once and hands over to the looping on picture, so _texture_choose need not
    // wait for its end.
    bones->loop_after(kTurning, kOn);
    effect = add_new_child<door_glow>("AnimatedSprite", engine::Color{0.6f, 0.9f, 1, 1}, 26);
    effect->position = {0, -30};
    anim = add_chuxian(*this, *bones);
    anim_player = anim;
    add_method("_texture_choose", [this](const engine::Array&) { _texture_choose(); });
}

void jiguan_doorkey::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("minimapicon_index", &minimapicon_index);
    list.add("minimapicon_open_index", &minimapicon_open_index);
    bind_trun_off(list, *this);
}

void jiguan_doorkey::ready() {
    add_to_group("zs_zhoubian");
    GridObject::ready();
    tasks.start(start_up(), "jiguan_doorkey.start_up");
}

engine::Task<void> jiguan_doorkey::start_up() {
    bones->play(kDaiji, true);
    chushi_display();  // hidden until the start-up below has read the record
    co_await engine::next_idle_frame();
    // Must come before chushi_display below, which hides everything while this is false.
    started_ = true;
    engine::SceneTree* t = tree();
    if (t && jiguan_door_key_open(*t, running_level_id(*t), id)) {
        // The switch of an opened door is shown even if the map placed it hidden.
        chushi_ = 1;
        // With the on picture already playing, _texture_choose skips the turning animation, so a
        // restored switch does not turn again.
        bones->play(kOn, true);
        effect->set_visible(false);
        trun_off_ = true;  // own assignment: no camera pan
    }
    // The order matters for a restored switch: chushi_display shows the glow and sets the off
    // icon, then _texture_choose hides the glow and sets the open icon.
    chushi_display();
    _texture_choose();
}

void jiguan_doorkey::show_chushi() {
    if (!started_) return;  // the start-up shows it
    chushi_display();
    _texture_choose();
}

void jiguan_doorkey::chushi_display() {
    const bool shown = started_ && chushi_ != 0;
    bones->set_visible(shown);
    effect->set_visible(shown);
    if (!shown) return;
    if (engine::SceneTree* t = tree())
        if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju"))
            ps->_minimap_icon(*this, minimapicon_index);
    anim->play("chuxian");
}

void jiguan_doorkey::_texture_choose() {
    if (!trun_off_) {
        bones->play(kDaiji, true);
        return;
    }
    if (engine::SceneTree* t = tree())
        if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju"))
            ps->_minimap_icon(*this, minimapicon_open_index);
    // Just after a throw "daiji" is still playing, so the turn starts here; loop_after then leads
    // on to "changzhu".
    if (!bones->is_playing(kOn)) bones->play(kTurning, false);
    effect->playing = false;
    effect->set_visible(false);
}

void jiguan_doorkey::set_trun_off(bool v) {
    // Switching off touches neither the door nor its record. It clears the guard below, so a later
    // true would run the whole sequence again.
    if (!v) {
        trun_off_ = false;
        if (started_) _texture_choose();
        return;
    }
    if (trun_off_) return;  // on for good: no second pan
    // Set before the picture and the task: _texture_choose reads it, and a second bump during the
    // pan must stop at the check above.
    trun_off_ = true;
    _texture_choose();
    tasks.start(throw_switch(), "jiguan_doorkey.throw");
}

engine::Task<void> jiguan_doorkey::throw_switch() {
    engine::SceneTree* t = tree();
    if (!t) co_return;
    engine::Node2D* door = door_of(*t, id);
    if (!door) {
        // Nothing would ever give control back.
        engine::log_once(engine::LogLevel::Warning, "doors:no_door:" + path(),
                         "level: " + door_label(*this) + ": no door_jiguan with id " +
                             std::to_string(id) + "; the switch turns on and opens nothing");
        co_await engine::next_idle_frame();  // the bump locks the player after this call
        // The tree is asked for again after each wait, because the switch may have left it while
        // the task was suspended.
        if (engine::SceneTree* now = tree()) give_play_back(*now, {.hud_back = false});
        co_return;
    }
    // The door's position is taken before the one-second pan, and `door` is not used afterwards:
    // it may be gone by then, so the doors are looked up afresh below.
    co_await pan_camera(*this, door->global_position(), 1.0);
    t = tree();
    if (!t) co_return;
    bool opening = false;
    for (engine::Node* n : t->get_nodes_in_group("door_jiguan")) {
        auto v = n->get_property("id");
        if (!v || v->as_int() != id) continue;
        n->set_property("trun_off", engine::Value(true));
        // Asked right after the assignment, so it relies on the door setting its opening state
        // before the setter returns. One opening door is enough to leave control to it.
        if (auto* d = dynamic_cast<door_jiguan*>(n); d && d->opening()) opening = true;
    }
    if (opening) co_return;  // the door gives control back
    // A second switch of a door that is open already: no door would.
    engine::log_once(engine::LogLevel::Warning, "doors:open_door:" + path(),
                     "level: " + door_label(*this) + ": the door_jiguan with id " +
                         std::to_string(id) + " is open already; control goes back");
    // The player's position is read only now, after the first pan, so the camera returns to where
    // the player currently stands.
    if (Player* p = level_player(*t)) co_await pan_camera(*this, p->global_position(), 0.2);
    if (engine::SceneTree* now = tree()) give_play_back(*now, {.hud_back = false});
}

}  // namespace game
