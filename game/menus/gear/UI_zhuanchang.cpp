/*
 * Plays a full-screen flash with a title and switches the player's time mode on while the flash
 * hides the view. Two timers and the run() task start together in ready(): one timer plays the
 * sound, the other starts the mode, and the task follows the animation. Without `yindao` the layer
 * then gives play back and frees itself. With it, the tutorial card fades in, and the layer stays
 * until its button is pressed.
 */
#include "game/menus/gear/UI_zhuanchang.h"

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/level_timer.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/state/PlayerShuju.h"
#include "game/ui/card_kit.h"

namespace game {

namespace {

constexpr double kPlay_s = 1.6;
constexpr double kSound_s = 0.3;
constexpr double kStart_s = 0.8;  // in the white of the flash, well before "play" ends

}  // namespace

// Layout: a full-screen flash with the mode's name in its middle; the tutorial
// card, hidden until the flash is over.
UI_zhuanchang::UI_zhuanchang() : CanvasLayer("UI_zhuanchang") {
    layer = 20;  // over the HUD it is a child of
    auto* flash =
        handbook::placed(add_new_child<engine::ColorRect>("flash"), {{0, 0}, {1280, 720}});
    flash->color = {0.92f, 0.96f, 1.0f, 1};
    // Starts transparent, like the title, so nothing shows before the animation runs.
    flash->modulate.a = 0;
    flash->mouse_filter = engine::MouseFilter::Stop;
    auto* title = handbook::text_label(this, "title", "时光回溯", {{0, 300}, {1280, 120}}, 64,
                                       {0.20f, 0.35f, 0.60f, 1}, engine::HAlign::Center);
    title->style.bold = true;
    title->modulate.a = 0;

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& play = animation->add_animation("play", kPlay_s);
    // The flash is fully opaque from 0.35 to 1.0 seconds, which covers the mode's start at 0.8.
    play.add_value_track("flash:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.35, 1.0)
        .add_key(1.0, 1.0)
        .add_key(kPlay_s, 0.0);
    play.add_value_track("title:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.5, 1.0)
        .add_key(1.1, 1.0)
        .add_key(kPlay_s, 0.0);

    card = handbook::placed(add_new_child<engine::Control>("card"), {{0, 0}, {1280, 720}});
    card->mouse_filter = engine::MouseFilter::Ignore;
    card->set_visible(false);
    card_look = build_card_look(
        *card, {"player", "时光回溯",
                "时光回溯开启后，每走一步都会消耗一点回溯步数，步数显示在屏幕上方。\n"
                "在回溯中能看见平时看不见的道路和物品，步数用尽之前要抓紧探索。"});
    card_animation = card->add_new_child<engine::AnimationPlayer>("animation");
    // The root starts transparent so that the card does not appear at full strength when it is
    // made visible just before its fade.
    card_look.root->modulate.a = 0;
    add_card_fade(*card_animation, "chuxian", "card_root", 0.0, 1.0, 0.4);
    // The look may come without a button, so the pointer is tested here and again before it gets
    // the focus.
    if (card_look.button)
        card_look.button->pressed.connect(life(), [this] { _on_Button_pressed(); });

    timer_sound = add_new_child<LevelTimer>("timer_sound");
    timer_sound->wait_time_s = kSound_s;
    timer_sound->timeout.connect(life(), [this] {
        if (tree()) play_once(*tree(), sound_flash, 0);
    });
    timer_start = add_new_child<LevelTimer>("timer_start");
    timer_start->wait_time_s = kStart_s;
    timer_start->timeout.connect(life(), [this] { start_mode(); });
    add_method("_on_Button_pressed", [this](const engine::Array&) { _on_Button_pressed(); });
}

void UI_zhuanchang::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("yindao", &yindao);
    list.add("caozuo", &caozuo);
}

void UI_zhuanchang::ready() {
    CanvasLayer::ready();
    // plain, the HUD stays: only the tutorial card hides it
    hold_ = PlayHold::take(*tree(), yindao ? GiveBack{.action_on = true, .blur_off = true}
                                           : GiveBack{.action_on = true, .hud_back = false});
    // Both timers and the animation start in the same call, so their times count from one moment.
    timer_sound->start();
    timer_start->start();
    tasks.start(run(), "UI_zhuanchang:run");
}

// Reached from the timer at 0.8 seconds and again from run() when the animation ends. The first
// call sets the flag, so the mode is switched on once; stopping the timer keeps it from firing
// later if run() came first.
void UI_zhuanchang::start_mode() {
    if (mode_started_) return;
    mode_started_ = true;
    timer_start->stop();
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr)
        ps->set_mode_time_1(1);
}

engine::Task<void> UI_zhuanchang::run() {
    co_await animation->play_and_wait("play");
    // The mode must be on before the transition goes, even if "play" ran short.
    start_mode();
    engine::SceneTree& t = *tree();
    // The plain transition is over here and never shows the card or sets `caozuo`.
    if (!yindao) {
        hold_.give_back();
        queue_free();
        co_return;
    }
    card->set_visible(true);
    // Blurs the level behind the card; the hold taken with blur_off for this case ends it.
    set_near_blur(t, true);
    co_await card_animation->play_and_wait("chuxian");
    // Presses count only once the card has fully appeared, and the focus moves to the button after
    // that.
    caozuo = true;
    if (card_look.button) card_look.button->grab_focus();
}

void UI_zhuanchang::_on_Button_pressed() {
    if (!caozuo || !tree()) return;
    // Cleared first so that a second press before the node is freed does nothing.
    caozuo = false;
    engine::SceneTree& t = *tree();
    play_once(t, sound_card, 0);
    hold_.give_back();
    queue_free();
}

}  // namespace game
