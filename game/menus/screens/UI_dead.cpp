/*
 * Plays the death screen from start to scene change without input. ready() picks the monologue
 * line, starts the sound and launches run(), which waits for the fade and then calls
 * reload_last_save(). That re-reads the save, asks UiLoading for the level and resets the run
 * state on PlayerShuju.
 */
#include "game/menus/screens/UI_dead.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "game/level/Guanqia_1.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using namespace screens;

UI_dead::UI_dead() : CanvasLayer(kind_name) {
    layer = 70;  // above the HUD, under the scene change's cover
    build();
}

void UI_dead::build() {
    auto* root = backdrop(*this, "dim", Color{0.02f, 0.01f, 0.03f, 0.88f});
    auto* rule = root->add_new_child<engine::ColorRect>("rule", Color{0.93f, 0.36f, 0.42f, 0.8f});
    rule->position = {440, 300};
    rule->size = {400, 2};
    label = text(*root, "label", "", {{190, 316}, {900, 110}}, 32);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& a = animation->add_animation("chuxian", chuxian_s);
    a.add_value_track("dim:modulate:a").add_key(0.0, 0.0).add_key(0.6, 1.0);
    // The line stays hidden until the backdrop is full at 0.6 s, is fully shown at 1.2 s, and can
    // then be read until the animation ends at 3.0 s.
    a.add_value_track("dim/label:modulate:a").add_key(0.0, 0.0).add_key(0.6, 0.0).add_key(1.2, 1.0);
}

int UI_dead::next_line(int last) {
    const int n = last + 1;
    // 0 gives 1, 9 gives 10, and 10 gives 11, which is past line_count and wraps to 1. A negative
    // stored id also lands on 1.
    return n > line_count || n < 1 ? 1 : n;
}

void UI_dead::ready() {
    choose_line();
    play_once(*tree(), "audio/player/siwang.mp3", -5);
    tasks.start(run(), "UI_dead");
}

void UI_dead::choose_line() {
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!ps) return;
    const int n = next_line(ps->dead_dubai_id);
    // Stored before the record is looked up, so a missing record does not hold the sequence at the
    // same number.
    ps->dead_dubai_id = n;
    if (js && js->dead_list_data.has(n)) {
        label->text = js->dead_list_data.get_text(n, "dead_text");
    } else {
        engine::log_once(engine::LogLevel::Warning, "UI_dead:" + std::to_string(n),
                         "death screen: json_data/dead_list.json: record \"" + std::to_string(n) +
                             "\" missing; no line shown");
        label->text = "……";
    }
}

engine::Task<void> UI_dead::run() {
    // The reload hangs on this animation's end; nothing else in the class starts it.
    co_await animation->play_and_wait("chuxian");
    reload_last_save();
}

void UI_dead::reload_last_save() {
    engine::SceneTree& t = *tree();
    hud_out(t, false);
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    // Level 1 with a zero place is the default; it stands unless a save file was loaded and names
    // a start.
    std::string path = JsonShuju::level_path(1);
    engine::Vec2 zuobiao;  // zero: the level's own start
    if (js) {
        js->_load_from_json();
        if (js->loaded_save_file()) {
            if (auto start = js->saved_level_start()) {
                path = start->path;
                zuobiao = start->zuobiao;
            }
        }
    }
    if (auto* loading = t.singleton_as<UiLoading>("UiLoading")) {
        // a saved level that no longer loads (logged there): start over as without a save
        if (!loading->_chuxian(path, zuobiao) && path != JsonShuju::level_path(1))
            loading->_chuxian(JsonShuju::level_path(1), {});
    }
    if (!ps) return;
    ps->caozuo = false;
    ps->drop_pending_hits();
    ps->movie = false;
    ps->set_atk_buff(0.0);
    ps->tansuolv = 0;
    // Dying in the time-rewind mode ends the mode, refills its steps and turns off the colour
    // adjustment on the level still running, if there is one.
    if (ps->mode_timehuisu_1() == 1) {
        ps->set_mode_time_1(0);
        ps->set_step_value(ps->max_step_value);
        if (Guanqia_1* level = Guanqia_1::running(t); level && level->world_env)
            level->world_env->effects.adjustment_enabled = false;
    }
}

}  // namespace game
