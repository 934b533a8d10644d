// yindao_scene: what the tutorial and unlock scenes share on top of the story frame: a
// front layer with their own button (a press area over the whole screen, with a
// hint once it takes presses) and, for tutorials whose card is part of their own
// scene, that card. `caozuo` is armed when an animation of the tutorial's own
// player ends (unless the tutorial arms it itself), and the first accepted press
// turns it off again.
// Started by: the tutorials (movie_yindao_gongji, yindao_door, yindao_hasdialog,
// yindao_shuilingzhu, yindao_cpshop) and the unlock cutscenes with a card of
// their own. Writes: nothing of its own.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/story/movie_story.h"
#include "game/ui/story_card.h"

namespace game {

class yindao_scene : public movie_story {
public:
    // `own_card`: the card that is part of the scene (empty title: none).
    yindao_scene(std::string name, CardText own_card, bool arm_on_own_animations = true);

    engine::CanvasLayer* front = nullptr;  // the own button's layer
    engine::Button* own_button = nullptr;
    engine::Label* hint = nullptr;
    CardLook own_card;  // root null when the scene has no card of its own

    void ready() override;

    // The own button's press, by the game's handler name.
    void _on_Button_pressed();

protected:
    // Waits for the next accepted press of the own button.
    engine::Task<void> own_press();
    // Animation `name` of the own player: the own card fades in and stays for
    // `hold_s` (the unlock cards "1" and "2" of the unlock cutscenes).
    void add_card_shown_animation(const std::string& name, double hold_s);
    // Hides the own card at once.
    void hide_own_card();
    // Plays the card animation `name`; when it ends the card hides and the
    // dialogue opens; waits for the dialogue to close.
    engine::Task<void> card_then_dialogue(const std::string& name);
    // `_create_audio` for the card animation to call: level_kapai.mp3 at 0 dB.
    void offer_create_audio();
    // Takes presses (and shows the hint).
    void arm();
    // Keeps caozuo on after the accepted press (the last presses of a few tutorials).
    bool keep_caozuo_on_press = false;

private:
    engine::Signal<> pressed_;
    int presses_ = 0;
    int presses_taken_ = 0;
    bool arm_on_own_animations_;
};

}  // namespace game
