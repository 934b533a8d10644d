/*
 * Takes two kinds of bow target through one hit: set_kaiqi(1) disarms the target and starts
 * hit_sequence, which pans the camera and plays "xiaoshi", and the end of that animation calls the
 * subclass's broken. There the two part: one lays floor, waits and releases the player, the other
 * marks the statues, waits and adds a cutscene under the player. A restore comes in through the
 * bound chushi and kaiqi and skips the pan. Values written before ready are only stored, and
 * show_chushi picks the state from them.
 */
#include "game/combat/jiguan_skill_gong.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/ysort.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/bind_int.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/objects/doors/door_records.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;

// ---- skill_target ----------------------------------------------------------------

skill_target::skill_target(std::string name) : GridObject(std::move(name)) {
    type = kind_code::jiguan_skill_gong;
    add_to_group(group);
    picture = add_new_child<engine::Sprite>("picture");
    picture->set_visible(false);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.3);
    animation->add_animation("nromal", 1.0, true);
    animation->add_animation("mingzhong", 0.3);
    animation->add_animation("xiaoshi", 0.5);
    animation->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
}

void skill_target::ready() {
    GridObject::ready();  // runs the display routine: no wait at start-up
}

void skill_target::set_kaiqi(int v) {
    kaiqi_ = v;
    if (!is_ready()) return;
    switch (v) {
        case 1:
            qidong = false;     // used once: later arrows fly through it
            set_visible(true);  // an armed target may be hit while still hidden
            set_monitoring(false);
            animation->play("mingzhong");
            tasks.start(hit_sequence(), "skill_target.hit");
            break;
        case 2:
            done_from_outside();
            break;
        case 4:
            qidong = true;
            break;
        default:
            break;
    }
}

// With pan_s 1.0, "xiaoshi" 0.5 and timer_s 0.5, about 2 seconds pass from the hit to the end of
// the subclass's wait. The end of "mingzhong" triggers nothing; the sequence goes on when the pan
// is over.
engine::Task<void> skill_target::hit_sequence() {
    engine::SceneTree* t = tree();
    if (!t) co_return;
    co_await pan_camera(*this, global_position(), pan_s);
    show_picture_on_hit();
    animation->play("xiaoshi");
    if (engine::SceneTree* now = tree()) play_once(*now, sound_posui, 0);
}

// The kaiqi check keeps broken for a real hit: if kaiqi turns to 2 while "xiaoshi" plays,
// done_from_outside has already done its work and must not be followed by a second pass.
void skill_target::_on_animation_finished(const std::string& name) {
    if (name == "chuxian") {
        set_monitoring(true);
        animation->play("nromal");
    } else if (name == "xiaoshi" && kaiqi_ == 1) {
        broken();
    }
}

// The early return also protects the record: after a hit qidong is false, so a later reveal cannot
// write 0 over a stored 2.
void skill_target::reveal() {
    if (!qidong) return;  // an unarmed target stays hidden
    GridObject::reveal();
    record(0);
}

// The key is the text of screen_id, so two targets with the same id share one entry. Without a
// running level nothing is stored.
void skill_target::record(int value) {
    if (Guanqia_1* lv = level()) lv->jiguan_skill1_group.set(id_text(screen_id), value);
}

Guanqia_1* skill_target::level() const {
    engine::SceneTree* t = tree();
    return t ? Guanqia_1::running(*t) : nullptr;
}

void skill_target::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("screen_id", &screen_id);
    list.add("qidong", &qidong);
    list.add("timer_s", &timer_s);
    bind_int(
        list, "kaiqi", [this] { return kaiqi_; }, [this](int v) { set_kaiqi(v); });
}

void skill_target::draw(engine::Canvas& canvas) const {
    // a ringed target stands for the picture
    if (!picture->visible()) return;
    canvas.draw_circle({0, -40}, 22, engine::Color{0.85f, 0.3f, 0.25f, 0.9f});
    canvas.draw_circle({0, -40}, 12, engine::Color{1, 1, 1, 0.9f});
    canvas.draw_circle({0, -40}, 5, engine::Color{0.85f, 0.3f, 0.25f, 1});
}

// ---- jiguan_skill_gong ----------------------------------------------------------------

jiguan_skill_gong::jiguan_skill_gong() : skill_target("jiguan_skill_gong") {
    picture->texture = picture_texture;
    add_method("make_dikuai_chuxian", [this](const engine::Array&) { make_dikuai_chuxian(); });
}

void jiguan_skill_gong::bind_properties(engine::PropertyList& list) {
    skill_target::bind_properties(list);
    list.add("yincang", &yincang);
    // from outside (the restore): shown and waiting, without the appear animation
    bind_int(
        list, "chushi", [this] { return chushi_; },
        [this](int v) {
            chushi_ = v;
            if (v != 1 || !is_ready()) return;
            // Normally the end of "chuxian" turns contact on; this path skips that animation, so
            // it has to do it itself.
            set_monitoring(true);
            picture->set_visible(!yincang);
            set_visible(true);
            animation->play("nromal");
        });
}

// kaiqi 0 and 4 mean still waiting, and chushi then decides: 0 hides just the picture and leaves
// contact as it is, any other value plays the appearance.
void jiguan_skill_gong::show_chushi() {
    if (kaiqi_ == 0 || kaiqi_ == 4) {
        if (chushi_ == 0) {
            picture->set_visible(false);
            return;
        }
        set_visible(true);
        set_monitoring(false);  // on again when "chuxian" ends
        picture->set_visible(!yincang);
        animation->play("chuxian");
        return;
    }
    // Any other kaiqi, such as a 2 stored before ready, counts as spent: the floor is laid without
    // a pan or a wait, and the node is not freed here.
    set_monitoring(false);
    picture->set_visible(false);
    make_dikuai_chuxian();
}

void jiguan_skill_gong::done_from_outside() {
    make_dikuai_chuxian();
    queue_free();
}

void jiguan_skill_gong::broken() {
    make_dikuai_chuxian();
    tasks.start(give_back_later(), "jiguan_skill_gong.timer");
}

engine::Task<void> jiguan_skill_gong::give_back_later() {
    co_await engine::wait_seconds(timer_s);
    engine::SceneTree* t = tree();
    if (!t) co_return;
    if (Player* p = level_player(*t)) {
        if (p->camera) p->camera->set_global_position(p->global_position());
        p->let_go();
    }
    record(2);
    queue_free();
}

// Lays the floor of the plate-layer cells that carry screen_id, as the pressure
// plate does.
void jiguan_skill_gong::make_dikuai_chuxian() {
    Guanqia_1* lv = level();
    // A level without a main tile map or sorting layer is passed over silently; a missing plate
    // layer is logged.
    if (!lv || !lv->tilemap || !lv->ground_sort) return;
    if (!lv->tilemap_caita) {
        engine::log_once(
            engine::LogLevel::Warning, "jiguan_skill_gong:caita:" + name(),
            "level: target \"" + name() + "\": the level has no plate layer; no floor is laid");
        return;
    }
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // screen_id is the tile id in the plate layer as well as the record key. Three matching cells
    // give three floor pieces and raise tansuolv by 3; a second call would count them again.
    for (const engine::Cell& c : lv->tilemap_caita->get_used_cells_by_id(screen_id)) {
        if (lv->minimap && lv->minimap_canzhao)
            lv->minimap->set_cell(c, lv->minimap_canzhao->get_cell(c));
        if (ps) ps->tansuolv += 1;
        lv->to_create_wujian_texture(c, Guanqia_1::ground_normal, *lv->tilemap, *lv->ground_sort, 1,
                                     floor_texture);
    }
}

// ---- jiguan_onoff_FOE_gong ---------------------------------------------------------

jiguan_onoff_FOE_gong::jiguan_onoff_FOE_gong() : skill_target("jiguan_onoff_FOE_gong") {
    picture->texture = picture_texture;
    // Undoes the hidden picture of the base: this target shows or hides the whole node instead, so
    // it needs no show_picture_on_hit.
    picture->set_visible(true);
}

void jiguan_onoff_FOE_gong::show_chushi() {
    if (kaiqi_ == 0 || kaiqi_ == 4) {
        if (chushi_ == 0) {
            // Contact stays on while the node is hidden, so an arrow can hit it unseen;
            // set_kaiqi(1) then shows it.
            set_monitoring(true);
            set_visible(false);
            return;
        }
        set_visible(true);
        set_monitoring(false);
        animation->play("chuxian");
        return;
    }
    set_visible(true);
    set_monitoring(false);
}

void jiguan_onoff_FOE_gong::done_from_outside() {
    qidong = false;  // used before the reload: it stays, disarmed
    _make_FOE_shixiao();
    set_monitoring(false);
    animation->play("nromal");
}

void jiguan_onoff_FOE_gong::_make_FOE_shixiao() {
    // the statues' disabling must not advance the cutscene that follows
    if (engine::SceneTree* t = tree())
        t->call_group("FOE_body",
                      [](engine::Node& n) { n.set_property("juqing_FOE_shixiao", Value(true)); });
}

void jiguan_onoff_FOE_gong::broken() {
    _make_FOE_shixiao();
    tasks.start(story_later(), "jiguan_onoff_FOE_gong.timer");
}

engine::Task<void> jiguan_onoff_FOE_gong::story_later() {
    co_await engine::wait_seconds(timer_s);
    engine::SceneTree* t = tree();
    if (!t) co_return;
    // Recorded before the scene is tried, so the target counts as done even when its cutscene
    // cannot be made.
    record(2);
    Player* p = level_player(*t);
    auto story = instance_scene(*t, story_scene);
    if (!story || !p) {
        // the registry has named the missing scene: play goes on without it
        if (p) p->let_go();
        co_return;
    }
    hud_out(*t, true);  // the HUD, the direction buttons and the minimap go
    // The player node takes ownership of the story. There is no let_go on this path, so the
    // player's wait carries on into the cutscene.
    p->add_child(std::move(story));
}

}  // namespace game
