/*
 * Runs a plate that is pressed once. walk_on stops detection, raises movie and refreshes the look;
 * player_locked then lays the floor and, after timer_s, records the press and gives play back.
 * kaiqi_ decides which look show_chushi picks, so it has to be set before the refresh. set_kaiqi
 * goes straight to the pressed look and the floor, with no timer and no new record.
 */
#include "game/objects/switches/jiguan_caita.h"

#include "engine/core/scene_tree.h"
#include "engine/render/ysort.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Value;

jiguan_caita::jiguan_caita() : plate_base("jiguan_caita") {
    add_to_group(group);
    add_method("make_dikuai_chuxian", [this](const engine::Array&) { make_dikuai_chuxian(); });
}

// Stores any value but acts on 1 alone, and only after start-up; writing 0 leaves the present look
// as it is.
void jiguan_caita::set_chushi(int v) {
    chushi_ = v;
    if (v != 1 || !is_ready()) return;
    arm();
    show_pictures(true, shows_pressed());
}

void jiguan_caita::set_kaiqi(int v) {
    kaiqi_ = v;
    if (v != 1 || !is_ready()) return;
    set_detection(false);
    show_pictures(false, true);
    make_dikuai_chuxian();
}

void jiguan_caita::show_chushi() {
    if (kaiqi_ == 0) {
        if (chushi_ == 0) {
            show_pictures(false, false);
            return;
        }
        set_detection(false);  // on again when "chuxian" ends
        show_pictures(true, false);
        animation->play("chuxian");
        set_icon(minimapicon_index);
        return;
    }
    set_detection(false);
    show_pictures(false, true);
    set_icon(minimapicon_kaiqi_index);
}

void jiguan_caita::reveal() {
    GridObject::reveal();
    if (Guanqia_1* lv = level()) lv->jiguan_caita.set(id_text(screen_id), 0);
}

void jiguan_caita::walk_on() {
    set_detection(false);
    if (PlayerShuju* ps = shuju()) ps->movie = true;
    kaiqi_ = 1;  // own assignment: the floor is laid once the player has stopped
    _chushi_choose();
    start_watching();
    play_tread_later(0.3);
}

void jiguan_caita::player_locked(Player& /*player*/) {
    // the armed archer statues take the turn that the step's end skipped
    if (engine::SceneTree* t = tree())
        t->call_group("FOE_body", [](engine::Node& n) {
            auto c = n.get_property("chushi");
            if (c && c->as_int() == 2) n.set_property("action", Value(true));
        });
    // The plate is passed as a parameter and not captured: the closure is a temporary that is gone
    // when the coroutine resumes after the wait, while parameters live on in the coroutine's
    // frame.
    tasks.start(
        [](jiguan_caita* self) -> engine::Task<void> {
            co_await engine::wait_seconds(self->timer_s);
            engine::SceneTree* t = self->tree();
            if (!t) co_return;
            if (Guanqia_1* lv = self->level()) lv->jiguan_caita.set(id_text(self->screen_id), 1);
            give_play_back(*t, {.story_cleared = true, .hud_back = false});
        }(this),
        "jiguan_caita.timer");
    make_dikuai_chuxian();
}

void jiguan_caita::make_dikuai_chuxian() {
    Guanqia_1* lv = level();
    // The main layer and ground_sort are both required before a cell is touched; the minimaps and
    // PlayerShuju are optional, and their part is skipped when they are absent.
    if (!lv || !lv->tilemap || !lv->ground_sort) return;
    PlayerShuju* ps = shuju();
    for (const engine::Cell& c : plate_cells()) {
        if (lv->minimap && lv->minimap_canzhao)
            lv->minimap->set_cell(c, lv->minimap_canzhao->get_cell(c));
        // Counted per cell, not per plate: a floor of 4 cells adds 4.
        if (ps) ps->tansuolv += 1;
        lv->to_create_wujian_texture(c, Guanqia_1::ground_normal, *lv->tilemap, *lv->ground_sort, 1,
                                     floor_texture);
    }
}

void jiguan_caita::bind_properties(engine::PropertyList& list) {
    plate_base::bind_properties(list);
    bind_chushi(list, *this);
    list.add(
        "kaiqi", [this] { return Value(kaiqi_); },
        [this](const Value& v) {
            if (!v.is_number() && !v.is_bool()) return false;
            set_kaiqi(static_cast<int>(v.as_int()));
            return true;
        });
    list.add("timer_s", &timer_s);
}

}  // namespace game
