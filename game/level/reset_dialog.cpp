#include "game/level/reset_dialog.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/level/yishijie_snapshot.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"

namespace game {

namespace {

void set_focusable(engine::Button* b, bool on) {
    if (!b) return;
    b->focus_mode = on ? engine::FocusMode::All : engine::FocusMode::None;
    if (!on) b->release_focus();
}

bool change_scene(engine::SceneTree& t, const std::string& path, engine::Vec2 at) {
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    return loading && loading->_chuxian(path, at);
}

}  // namespace

// ---- behaviour -------------------------------------------------------------------

reset_dialog::reset_dialog(MainUi& hud) : Node(kind_name), hud_(hud) {}

bool reset_dialog::is_open() const {
    return hud_.obj_yishijie_chongzhi && hud_.obj_yishijie_chongzhi->visible();
}

void reset_dialog::ui_chongzhi() {
    if (!hud_.obj_yishijie_chongzhi || !tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // opened again after a refused change: the hold already taken goes on
    if (!hold_.held()) hold_ = PlayHold::take(*tree(), {.action_on = true, .hud_back = false});
    hud_.obj_yishijie_chongzhi->set_visible(true);
    for (auto* b :
         {hud_.obj_btn_yishijie_jixu, hud_.obj_btn_yishijie_chongzhi, hud_.obj_btn_yishijie_exit})
        set_focusable(b, true);
    play_once(*tree(), small_map_sound, 0);
    const bool by_death = ps && ps->hp() <= 0;
    if (hud_.obj_btn_yishijie_jixu) hud_.obj_btn_yishijie_jixu->set_visible(!by_death);
    // A run continued inside a stage has no snapshot: leaving would restore zeros.
    if (hud_.obj_btn_yishijie_exit)
        hud_.obj_btn_yishijie_exit->set_visible(ps && has_yishijie_snapshot(*ps));
    // keyboard and controller confirm the focused choice
    engine::Button* first = by_death ? hud_.obj_btn_yishijie_chongzhi : hud_.obj_btn_yishijie_jixu;
    if (first) first->grab_focus();
}

void reset_dialog::close() {
    if (hud_.obj_yishijie_chongzhi) hud_.obj_yishijie_chongzhi->set_visible(false);
    for (auto* b :
         {hud_.obj_btn_yishijie_jixu, hud_.obj_btn_yishijie_chongzhi, hud_.obj_btn_yishijie_exit})
        set_focusable(b, false);
    if (tree()) play_once(*tree(), btn_anxia_sound, -5);
}

void reset_dialog::_on_obj_btn_yishijie_jixu_pressed() {
    if (!is_open() || !tree()) return;
    close();
    hold_.give_back();
}

void reset_dialog::_on_obj_btn_yishijie_chongzhi_pressed() {
    if (!is_open() || !tree()) return;
    close();
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* level = Guanqia_1::running(*tree());
    if (!ps || !level) return;
    const int id = level->id;
    // the level places the player; a refused change leaves the stage as it is
    // and the dialog open again, since the player may have no health to go on
    if (!change_scene(*tree(), JsonShuju::level_path(id), {0, 0})) {
        ui_chongzhi();
        return;
    }
    hold_.hand_over();  // the next level brings play back
    hud_out(*tree(), false);
    erase_stage_records(*tree(), id);
    ps->movie = false;
    ps->tansuolv = 0;
    ps->_clear_keys_yishijie();
    ps->hp_bijiao = ps->max_hp();  // first, so the refill shows no heal
    ps->set_hp(ps->max_hp());
    ps->set_mp(ps->max_mp());
}

void reset_dialog::_on_obj_btn_yishijie_exit_pressed() {
    if (!is_open() || !tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* level = Guanqia_1::running(*tree());
    if (!ps || !level) return;
    // Without an entry snapshot there is no way back; the dialog stays open.
    if (!has_yishijie_snapshot(*ps)) {
        give_back_yishijie_snapshot(*ps, "reset dialog");  // says why, once
        return;
    }
    close();
    if (!change_scene(*tree(), JsonShuju::level_path(ps->guanqia_id_biaoshijie),
                      ps->zuobiao_biaoshijie)) {
        ui_chongzhi();
        return;
    }
    hold_.hand_over();  // the next level brings play back
    give_back_yishijie_snapshot(*ps, "reset dialog");
    hud_out(*tree(), false);
    erase_stage_records(*tree(), level->id);
    ps->movie = false;
    ps->tansuolv = 0;
    ps->_clear_keys_yishijie();
}

// ---- wiring ----------------------------------------------------------------------

void build_reset_dialog(MainUi& hud) {
    if (hud.find_child(reset_dialog::kind_name, false)) return;
    auto* r = hud.add_new_child<reset_dialog>(hud);
    auto connect = [r](engine::Button* b, void (reset_dialog::*fn)()) {
        if (b) b->pressed.connect(r->life(), [r, fn] { (r->*fn)(); });
    };
    connect(hud.obj_btn_yishijie_jixu, &reset_dialog::_on_obj_btn_yishijie_jixu_pressed);
    connect(hud.obj_btn_yishijie_chongzhi, &reset_dialog::_on_obj_btn_yishijie_chongzhi_pressed);
    connect(hud.obj_btn_yishijie_exit, &reset_dialog::_on_obj_btn_yishijie_exit_pressed);
    hud.add_method("ui_chongzhi", [r](const engine::Array&) { r->ui_chongzhi(); });
}

}  // namespace game
