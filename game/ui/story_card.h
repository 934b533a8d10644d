// story_card: the frame of the tutorial and unlock cards. A card is an overlay
// layer of its own, added as a child of its opener (a cutscene, a tutorial, the
// HUD); it plays its appear animation, takes one press of its button once the
// animation named by `arms_on` has ended, and then hands control back to its
// opener in its own way (raise the opener's jindu, reopen its dialogue, play its
// animation, or give back and free it too).
// Started by: its opener. Writes: what each card says.
//
// What a caller must know:
// - `caozuo` is false while the card appears and again after the accepted press:
//   presses outside that window do nothing.
// - Cards read no key of their own: the button has the focus, so the confirm
//   action presses it, as pointer and touch do.
// - build_card_look and add_card_fades are also the look of the tutorials' own
//   cards (scenes whose card is part of their own scene).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

// What a card shows: an art-kit figure (by name; empty none), a title, the text
// and the button's text (empty: the card has no button of its own).
struct CardText {
    std::string figure;
    std::string title;
    std::string body;
    std::string button = "知道了";
};

// The card's picture: an art-kit figure standing in the middle of its rect.
class card_picture : public engine::Control {
public:
    explicit card_picture(std::string figure);
    std::string kind() const override { return "card_picture"; }
    std::string figure;
    void draw_control(engine::Canvas& canvas) const override;
};

struct CardLook {
    engine::Control* root = nullptr;  // full screen; stops the pointer reaching play
    engine::Panel* card = nullptr;    // the card, centred; fades in and out
    card_picture* picture = nullptr;
    engine::Label* title = nullptr;
    engine::Label* body = nullptr;
    engine::Button* button = nullptr;  // null without a button text
};

// The card at 1280x720 under `parent`: a veil, a 600x440 card in the middle with
// the picture on top, the title, the wrapped text and the button at the bottom.
CardLook build_card_look(engine::Node& parent, const CardText& text);
// A fade of the node at `target` (relative to the player's parent) from one
// alpha to another, as animation `name`.
void add_card_fade(engine::AnimationPlayer& anim, const std::string& name,
                   const std::string& target, double from_a, double to_a, double seconds);

class story_card : public engine::CanvasLayer {
public:
    // `appear` is played on entering and its end arms the card; with
    // `arm_on_any` the end of any of its animations does.
    story_card(std::string name, CardText text, std::string appear = "chuxian",
               bool arm_on_any = false);
    std::string kind() const override { return "story_card"; }

    bool caozuo = false;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian" and "xiaoshi" at least
    CardLook look;

    void ready() override;  // plays the appear animation
    void bind_properties(engine::PropertyList& list) override;

    // The button's press, by the game's handler name.
    void _on_Button_pressed();

protected:
    // The accepted press (caozuo is already off).
    virtual void accepted() = 0;
    // Any animation of the card ended (after arming, when it was the arming one).
    virtual void animation_ended(const std::string& /*name*/) {}
    // Arms the card for one press and gives the button the focus.
    void arm();

    engine::Node* opener() const { return parent(); }
    // Frees the card and its opener at the end of this frame.
    void free_with_opener();
    // The one-shot card sound (small_map.mp3 at 0 dB).
    void play_card_sound();
    // "duihua" on the opener's dialogue box (its member `duihua`).
    void reopen_opener_dialogue();

    std::string appear_;
    bool arm_on_any_;

private:
    void _on_animation_finished(const std::string& name);
};

}  // namespace game
