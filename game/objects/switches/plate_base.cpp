/*
 * Carries a plate from hidden to pressed. The first display waits one idle frame, the end of an
 * animation arms the area, and a player body entering it runs the kind's walk_on. Once a kind
 * calls start_watching, process polls the player every frame and calls player_locked when its step
 * has ended. player_on_ links arming, entry and exit, so that a player already standing there does
 * not count as a new press. The lookups for the level and PlayerShuju give null when there is no
 * tree, and their users here check for it.
 */
#include "game/objects/switches/plate_base.h"

#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

plate_base::plate_base(std::string name) : GridObject(std::move(name)) {
    type = kind_code::plate;
    // never met by the player's ray (it would be taken for an NPC)
    collision_layer = 0;
    collision_mask = player_layers::jiance_jiguan | player_layers::body;
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& up = animation->add_animation("chuxian", chuxian_s);
    up.add_value_track(".:modulate:a").add_key(0.0, 0.0).add_key(chuxian_s, 1.0);
    // pressable only once its appear animation is over
    animation->animation_finished.connect(life(), [this](const std::string&) { arm(); });
    body_entered.connect(life(), [this](engine::Node2D* body) { _on_body_entered(body); });
    body_exited.connect(life(), [this](engine::Node2D* body) {
        if (dynamic_cast<Player*>(body)) player_on_ = false;
    });
}

void plate_base::ready() {
    // Not GridObject::ready: a plate shows itself only after the restore, one idle
    // frame on.
    if (built) position = end_position;
    area_entered.connect(life(), [this](engine::Area2D* other) { _on_area_entered(other); });
    // The frame callback runs only from start_watching until the player is found locked.
    set_process(false);
    tasks.start(
        [](plate_base* self) -> engine::Task<void> {
            co_await engine::next_idle_frame();
            self->_chushi_choose();
        }(this),
        "plate.start");
}

void plate_base::arm() {
    set_detection(true);
    player_on_ = player_on_cell();
}

// Compares cells, not distances, so a player anywhere within the plate's cell counts as on it.
// With no level or no player the answer is false.
bool plate_base::player_on_cell() const {
    Guanqia_1* lv = level();
    Player* p = lv ? lv->player.get() : nullptr;
    return p && lv->cell_of(lv->level_position(*p)) == lv->cell_of(lv->level_position(*this));
}

void plate_base::_on_body_entered(engine::Node2D* body) {
    if (!dynamic_cast<Player*>(body) || !is_monitoring()) return;
    // Example: armed with the player on it, the flag is true and the area's report of that body is
    // dropped here. Stepping off clears the flag through body_exited, and the next entry goes
    // straight to walk_on.
    if (player_on_) {
        // the player was on it when it armed: only a step back onto it counts
        if (player_on_cell()) return;
        player_on_ = false;
    }
    walk_on();
}

void plate_base::start_watching() {
    watching_ = true;
    set_process(true);
}

void plate_base::process(double /*delta_s*/) {
    if (!watching_) return;
    Guanqia_1* lv = level();
    Player* p = lv ? lv->player.get() : nullptr;
    if (!p) return;
    // locked at the end of its step, not merely locked (a slide is state 2 too)
    if (p->state != Player::MOVIE || p->ismoving) return;
    // Watching ends before the call, so player_locked runs once per start_watching and can begin a
    // new watch without it being cancelled here.
    watching_ = false;
    set_process(false);
    player_locked(*p);
}

void plate_base::play_tread_later(double delay_s) {
    tasks.start(
        [](plate_base* self, double s) -> engine::Task<void> {
            co_await engine::wait_seconds(s);
            if (engine::SceneTree* t = self->tree())
                play_once(*t, "audio/jiguan/jiguan_tread.mp3", -5);
        }(this, delay_s),
        "plate.tread");
}

void plate_base::show_pictures(bool unpressed, bool pressed) {
    unpressed_shown_ = unpressed;
    pressed_shown_ = pressed;
}

void plate_base::set_icon(int index) {
    if (PlayerShuju* ps = shuju()) ps->_minimap_icon(*this, index);
}

// An empty list means no level, no plate layer or no cell with this id; callers get no error to
// tell them apart.
std::vector<engine::Cell> plate_base::plate_cells() const {
    Guanqia_1* lv = level();
    if (!lv || !lv->tilemap_caita) return {};
    return lv->tilemap_caita->get_used_cells_by_id(screen_id);
}

Guanqia_1* plate_base::level() const {
    engine::SceneTree* t = tree();
    return t ? Guanqia_1::running(*t) : nullptr;
}

PlayerShuju* plate_base::shuju() const {
    engine::SceneTree* t = tree();
    return t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

std::string plate_base::label() const {
    Guanqia_1* lv = level();
    return std::string("level \"") + (lv ? "Guanqia_" + std::to_string(lv->id) : "?") +
           "\": plate \"" + name() + "\" (screen_id " + std::to_string(screen_id) + ")";
}

void plate_base::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("screen_id", &screen_id);
}

void plate_base::draw(engine::Canvas& canvas) const {
    if (!unpressed_shown_ && !pressed_shown_) return;
    engine::art::FigureState st;
    // One figure covers both looks: with both flags set, the pressed look wins.
    st.on = pressed_shown_;
    engine::art::draw_figure(canvas, engine::art::Figure::Plate, {0, 0}, st);
}

}  // namespace game
