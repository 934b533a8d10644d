/*
 * Frames the region page in a modal screen and runs it in sequence: ready() takes play, appear()
 * fades the page in and passes it the item id, and close() fades out and passes play on. The field
 * caozuo is the gate between them; it starts false and is not raised here, so a close waits until
 * it is set from outside. ui_snd_tishi is shared with the card popup, which reads it to decide
 * whether it takes play itself.
 */
#include "game/menus/handbook/UI_award_screen.h"

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/UI_shouce_screen_award_tishi.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/total/page_area.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Color;

// Layout: a dimmed screen, the region page in the middle, the close button
// under its panel (it shows once the page lets the screen close).
UI_award_screen::UI_award_screen() : CanvasLayer("UI_award_screen") {
    layer = 15;  // over the HUD; the card popup it may open stands above it
    auto* dim = handbook::placed(add_new_child<engine::Panel>("dim"), {{0, 0}, {1280, 720}});
    dim->style.fill = Color{0.05f, 0.04f, 0.08f, 0.6f};
    dim->mouse_filter = engine::MouseFilter::Stop;
    page = add_new_child<UI_shouce_screen_award_tishi>();
    // The same 30 px lift ends the chuxian track below; change both together.
    page->position = page_area::centred - engine::Vec2{0, 30};
    btn_close = handbook::menu_button(this, "btn_close", "确定", {{570, 620}, {140, 56}});
    // Alpha 0 hides the button but does not disable it; caozuo is what stops an early press.
    btn_close->modulate.a = 0;
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& chuxian = animation->add_animation("chuxian", 0.4);
    chuxian.add_value_track("UI_shouce_screen_senlin:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.4, 1.0);
    chuxian.add_value_track("UI_shouce_screen_senlin:position:y")
        .add_key(0.0, page_area::centred.y + 10)
        .add_key(0.4, page_area::centred.y - 30);
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.3);
    xiaoshi.add_value_track("UI_shouce_screen_senlin:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(0.3, 0.0);
    xiaoshi.add_value_track("btn_close:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
    animation->add_animation("tishi_chuxian", 0.3)
        .add_value_track("btn_close:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0);
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "tishi_chuxian") btn_close->grab_focus();
    });
}

void UI_award_screen::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("huoqu_id", &huoqu_id);
    list.add("caozuo", &caozuo);
}

void UI_award_screen::ready() {
    CanvasLayer::ready();
    hold_ = PlayHold::take(*tree(), play_in_full);
    tasks.start(appear(), "UI_award_screen:appear");
}

void UI_award_screen::exit_tree() {
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr)
        ps->ui_snd_tishi = false;
    CanvasLayer::exit_tree();
}

engine::Task<void> UI_award_screen::appear() {
    co_await animation->play_and_wait("chuxian");
    // The page needs the id before _chuxian() starts, as that call has no parameter to carry it.
    page->huoqu_id = huoqu_id;
    page->_chuxian();
    play_once(*tree(), sound_open, -10);
}

void UI_award_screen::_on_btn_close_pressed() {
    if (!caozuo) return;
    // Cleared at once, so a second press during the fade cannot start another close().
    caozuo = false;
    tasks.start(close(), "UI_award_screen:close");
}

engine::Task<void> UI_award_screen::close() {
    play_once(*tree(), sound_close, 0);
    co_await animation->play_and_wait("xiaoshi");
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    // The flag drops before play is passed on, while the hold is still this screen's.
    if (ps) ps->ui_snd_tishi = false;
    // Play goes to a cutscene if one was raised, otherwise back to the player, never both.
    if (handbook::raise_running_cutscene(t))
        hold_.hand_over();
    else
        hold_.give_back();
    queue_free();
}

}  // namespace game
