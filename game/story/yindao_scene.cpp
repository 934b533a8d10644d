/*
 * Lays a full-screen press area over a tutorial and turns its presses into something a coroutine
 * can await. The end of an animation, or the tutorial itself, calls arm(), which shows the button
 * and sets caozuo. An accepted press raises a counter and emits a signal, and own_press() takes
 * one count. Unless keep_caozuo_on_press is set, a press also disarms the area, so the next one
 * needs another arm().
 */
#include "game/story/yindao_scene.h"

#include "engine/core/scene_tree.h"

namespace game {

yindao_scene::yindao_scene(std::string name, CardText card, bool arm_on_own_animations)
    : movie_story(std::move(name)), arm_on_own_animations_(arm_on_own_animations) {
    front = add_new_child<engine::CanvasLayer>("front");
    front->layer = 31;  // over the cards the tutorial opens
    if (!card.title.empty()) {
        // `card` is a by-value copy, so the caller's page constant keeps its button text.
        card.button.clear();  // the own button below takes the press
        own_card = build_card_look(*front, card);
        own_card.root->modulate.a = 0.0f;  // "chuxian" shows it
        // a picture only: the own button takes the press, and cards the scene
        // opens under this layer must get theirs
        own_card.root->mouse_filter = engine::MouseFilter::Ignore;
    }
    own_button = front->add_new_child<engine::Button>("Button");
    own_button->position = {0, 0};
    own_button->size = {1280, 720};
    own_button->press_scale = 1.0;  // a press area, not a button to look at
    own_button->show_focus = false;
    own_button->focus_mode = engine::FocusMode::All;
    for (auto* l : {&own_button->look_normal, &own_button->look_hover, &own_button->look_pressed,
                    &own_button->look_disabled})
        l->panel.fill = {0, 0, 0, 0};
    hint = front->add_new_child<engine::Label>("hint", "点击任意处继续");
    hint->position = {440, 650};
    hint->size = {400, 40};
    hint->align = engine::HAlign::Center;
    hint->valign = engine::VAlign::Center;
    hint->style.size_px = 20;
    hint->style.color = {0.98f, 0.95f, 0.86f, 0.9f};
    hint->style.outline_px = 2.0f;
    hint->style.outline_color = {0.10f, 0.08f, 0.12f, 1};
    hint->mouse_filter = engine::MouseFilter::Ignore;
    hint->set_visible(false);
    own_button->set_visible(false);  // shown while it takes presses, so cards below get theirs
    own_button->pressed.connect(life(), [this] { _on_Button_pressed(); });
    add_method("_on_Button_pressed", [this](const engine::Array&) { _on_Button_pressed(); });

    auto& anim = own_animation();
    if (own_card.root) {
        add_card_fade(anim, "chuxian", "front/card_root", 0.0, 1.0, 0.4);
        add_card_fade(anim, "xiaoshi", "front/card_root", 1.0, 0.0, 0.3);
    } else {
        anim.add_animation("chuxian", 0.4);  // the hint's wait before the own button takes presses
    }
    // With the flag on, any animation ending on this player arms the press, "xiaoshi" and those a
    // derived class adds included. With it off, the tutorial has to call arm() itself or
    // own_press() never returns.
    anim.animation_finished.connect(life(), [this](const std::string&) {
        if (arm_on_own_animations_) arm();
    });
}

void yindao_scene::ready() {
    movie_story::ready();
}

void yindao_scene::add_card_shown_animation(const std::string& name, double hold_s) {
    // The length runs past the last key to make the hold: hold_s 2.0 gives 2.4 s, with the fade
    // done at 0.4.
    auto& a = animation->add_animation(name, 0.4 + hold_s);
    a.add_value_track("front/card_root:modulate")
        .add_key(0.0, engine::Value(engine::Color{1, 1, 1, 0}))
        .add_key(0.4, engine::Value(engine::Color{1, 1, 1, 1}));
}

void yindao_scene::hide_own_card() {
    if (own_card.root) own_card.root->modulate.a = 0.0f;
}

engine::Task<void> yindao_scene::card_then_dialogue(const std::string& name) {
    co_await play(animation, name);
    hide_own_card();
    co_await dialogue();
}

void yindao_scene::offer_create_audio() {
    add_method("_create_audio",
               [this](const engine::Array&) { sound("audio/UI/level_kapai.mp3", 0); });
}

void yindao_scene::arm() {
    caozuo = true;
    hint->set_visible(true);
    own_button->set_visible(true);
    if (own_button->is_inside_tree()) own_button->grab_focus();
}

void yindao_scene::_on_Button_pressed() {
    if (!caozuo) return;
    // When the flag is set, the area stays up and further presses go on being counted.
    if (!keep_caozuo_on_press) {
        caozuo = false;
        hint->set_visible(false);
        own_button->set_visible(false);
    }
    // The count rises before the emit, so a coroutine resumed by the signal finds it and leaves
    // its loop.
    ++presses_;
    pressed_.emit();
}

// Counting keeps a press that lands before the wait begins. With presses_ 1 and presses_taken_ 0
// the loop is skipped and presses_taken_ becomes 1; the next call then waits until presses_ is 2.
engine::Task<void> yindao_scene::own_press() {
    while (presses_ <= presses_taken_) co_await pressed_;
    ++presses_taken_;
}

}  // namespace game
