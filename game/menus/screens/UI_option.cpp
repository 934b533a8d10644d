/*
 * Shows the options over a held game and passes changes on to OptionSettings. ready() takes the
 * hold and starts open(), which enables presses through caozuo once the fade is done. Handlers
 * change a setting and call refresh(), which reads the values back into the widgets. Closing runs
 * the other way: caozuo off, fade out, hold given back, node freed.
 */
#include "game/menus/screens/UI_option.h"

#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/menus/screens/button_looks.h"
#include "game/menus/screens/option_settings.h"
#include "game/menus/screens/play_time_service.h"
#include "game/state/PlayerShuju.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using namespace screens;

UI_option::UI_option() : CanvasLayer(kind_name) {
    layer = 60;
    build();
}

void UI_option::build() {
    auto* root = backdrop(*this, "dim", Color{0.03f, 0.02f, 0.05f, 0.35f});
    auto* panel = card(*root, "panel", {{390, 70}, {500, 580}});
    text(*panel, "title", "设置", {{0, 18}, {500, 44}}, 32)->style.color = kGold;

    btn_window = choice_button(*panel, "btn_window", "", {{90, 80}, {320, 58}});

    // Builds one volume row and hands its three widgets back through the pointer arguments, so the
    // members are filled before the signals are connected further down.
    auto volume_row = [&](const char* name, const char* title, double y, engine::Button** down,
                          engine::ProgressBar** bar, engine::Button** up) {
        text(*panel, std::string(name) + "_title", title, {{50, y}, {80, 50}}, 24,
             engine::HAlign::Left);
        *down =
            choice_button(*panel, std::string("btn_") + name + "_down", "－", {{130, y}, {56, 50}});
        *bar = panel->add_new_child<engine::ProgressBar>(std::string(name) + "_bar");
        (*bar)->position = {200, y + 15};
        (*bar)->size = {180, 20};
        (*bar)->max_value = OptionSettings::max_volume;
        (*bar)->fill_color = kGold;
        (*bar)->background.fill = Color{0.05f, 0.04f, 0.07f, 0.9f};
        (*bar)->background.border = Color{1, 1, 1, 0.35f};
        (*bar)->background.border_px = 1.5;
        (*bar)->background.corner_radius_px = 6;
        (*bar)->mouse_filter = engine::MouseFilter::Ignore;
        *up = choice_button(*panel, std::string("btn_") + name + "_up", "＋", {{394, y}, {56, 50}});
    };
    volume_row("sound", "音效", 160, &btn_sound_down, &sound_bar, &btn_sound_up);
    volume_row("music", "音乐", 226, &btn_music_down, &music_bar, &btn_music_up);

    btn_gongneng = choice_button(*panel, "btn_gongneng", "更多功能", {{90, 300}, {320, 58}});
    btn_exit = choice_button(*panel, "btn_exit", "退出游戏", {{90, 376}, {320, 58}});
    btn_close = choice_button(*panel, "btn_close", "返回游戏", {{90, 472}, {320, 58}});
    // The four small volume buttons are left out, so they get neither the focus marks nor the
    // Option_btn look.
    for (auto* b : {btn_window, btn_gongneng, btn_exit, btn_close}) {
        add_focus_marks(b);
        dress<Option_btn>(b);
    }

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& chuxian = add_fade(*animation, "chuxian", "dim", 0.3, 0.0, 1.0);
    // The panel grows from 92% to full size over the same 0.3 s as the fade.
    chuxian.add_value_track("dim/panel:scale")
        .add_key(0.0, engine::Vec2{0.92, 0.92})
        .add_key(0.3, engine::Vec2{1, 1});
    add_fade(*animation, "close", "dim", 0.25, 1.0, 0.0);

    // A pointer release raises this flag just ahead of pressed, which is how
    // _on_btn_window_pressed tells a pointer from a key or pad press.
    btn_window->button_up.connect(life(), [this] { window_by_pointer_ = true; });
    btn_window->pressed.connect(life(), [this] { _on_btn_window_pressed(); });
    btn_exit->pressed.connect(life(), [this] { _on_btn_exit_pressed(); });
    btn_gongneng->pressed.connect(life(), [this] { _on_btn_gongneng_pressed(); });
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });
    btn_sound_down->pressed.connect(life(), [this] { change_volume(false, -1); });
    btn_sound_up->pressed.connect(life(), [this] { change_volume(false, 1); });
    btn_music_down->pressed.connect(life(), [this] { change_volume(true, -1); });
    btn_music_up->pressed.connect(life(), [this] { change_volume(true, 1); });
}

void UI_option::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
}

void UI_option::ready() {
    set_process(true);
    // Stays in hold_ until close() gives it back; the fields name what is restored or cleared at
    // that point.
    hold_ = PlayHold::take(*tree(), {.action_on = true,
                                     .story_cleared = true,
                                     .story_id_cleared = true,
                                     .main_story_cleared = true,
                                     .blur_off = true,
                                     .foreground_back = true});
    refresh();
    tasks.start(open(), "UI_option open");
}

engine::Task<void> UI_option::open() {
    // caozuo is still false during this wait, so cancel and the guarded buttons do nothing until
    // the panel is fully shown. The focus comes last for the same reason.
    co_await animation->play_and_wait("chuxian");
    caozuo = true;
    btn_window->grab_focus();
}

void UI_option::refresh() {
    // Without settings the panel still draws: both bars full and the window button offering
    // fullscreen.
    OptionSettings* s = tree() ? OptionSettings::of(*tree()) : nullptr;
    const bool full = s && s->is_fullscreen();
    // The text names what a press will do, not the present state.
    btn_window->text = full ? "切换到窗口" : "切换到全屏";
    sound_bar->value = s ? s->sound_volume() : OptionSettings::max_volume;
    music_bar->value = s ? s->music_volume() : OptionSettings::max_volume;
}

void UI_option::process(double) {
    // Clearing it each frame keeps an old release from making a later key press look like a
    // pointer press.
    window_by_pointer_ = false;  // a release outside the button pressed nothing
    if (tree() && just_pressed(*tree(), "ui_cancel")) _on_btn_close_pressed();
}

void UI_option::toggle_window() {
    if (OptionSettings* s = OptionSettings::of(*tree())) s->toggle_window_mode();
    refresh();
}

void UI_option::_on_btn_window_pressed() {
    if (!tree()) return;
    // Copied and cleared first, so the flag counts for this one press whichever path is taken
    // below.
    const bool by_pointer = window_by_pointer_;
    window_by_pointer_ = false;
    if (by_pointer) {
        toggle_window();  // taken at once, without a sound
        return;
    }
    // Checked after the pointer branch on purpose: a pointer press gets through while the panel is
    // opening, other presses do not.
    if (!caozuo) return;
    panel_sound(*tree());
    toggle_window();
}

void UI_option::change_volume(bool music, int by) {
    if (!caozuo || !tree()) return;
    OptionSettings* s = OptionSettings::of(*tree());
    if (!s) return;
    if (music)
        s->set_music_volume(s->music_volume() + by);
    else
        s->set_sound_volume(s->sound_volume() + by);
    // The bars are set from what the settings now report, not from the requested sum, so a value
    // the setter adjusts is shown as stored.
    refresh();
    choice_sound(*tree());  // heard at the new level
}

void UI_option::_on_btn_exit_pressed() {
    if (!caozuo || !tree()) return;
    // Blocks further presses once quitting is asked for; the hold is kept, since play is not
    // resumed.
    caozuo = false;
    choice_sound(*tree());
    quit_game(*tree());
}

void UI_option::_on_btn_gongneng_pressed() {
    // caozuo stays true here, so the notice can be asked for again and the panel remains usable.
    // With no running level or player the press has no effect.
    if (!caozuo || !tree()) return;
    if (Guanqia_1* level = Guanqia_1::running(*tree()); level && level->player)
        level->player->ui_tishi(notice_demo);
}

void UI_option::_on_btn_close_pressed() {
    if (!caozuo || !tree()) return;
    // Cleared before the fade starts, so a second cancel during the 0.25 s cannot start another
    // close().
    caozuo = false;
    panel_sound(*tree());
    tasks.start(close(), "UI_option close");
}

engine::Task<void> UI_option::close() {
    co_await animation->play_and_wait("close");
    // Given back after the fade, so play does not resume under a panel that is still visible.
    hold_.give_back();
    queue_free();
}

}  // namespace game
