/*
 * Builds the tutorial and unlock cards and takes them through one accepted press. The story_card
 * constructor makes the nodes, two fades and the signal connections; ready() starts the appear
 * fade, and its end arms the card through _on_animation_finished. From then on a press passes the
 * caozuo gate and reaches the subclass's accepted(). The "xiaoshi" fade is prepared here, but
 * playing it and freeing the card are left to the subclass, which has helpers for the opener, the
 * sound and the dialogue.
 */
#include "game/ui/story_card.h"

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/ui/card_kit.h"

namespace game {

namespace {

const engine::Color kCream{0.98f, 0.95f, 0.86f, 1};
const engine::Color kInk{0.10f, 0.08f, 0.12f, 1};

template <class T, class... A>
T* add(engine::Node& parent, A&&... args) {
    return static_cast<T*>(parent.add_child(std::make_unique<T>(std::forward<A>(args)...)));
}

// Returns its argument, so a node can be created, placed and stored in one expression.
template <class T>
T* place(T* c, double x, double y, double w, double h) {
    c->position = {x, y};
    c->size = {w, h};
    return c;
}

engine::Label* card_label(engine::Node& parent, const std::string& name, const std::string& text,
                          double y, double h, int size_px) {
    // A width of 520 at x 40 leaves 40 px on both sides of the 600 px card.
    auto* l = place(add<engine::Label>(parent, name, text), 40, y, 520, h);
    l->style.size_px = size_px;
    l->style.color = kCream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = kInk;
    l->align = engine::HAlign::Center;
    l->valign = engine::VAlign::Center;
    l->autowrap = true;
    l->line_spacing_px = 6;
    l->mouse_filter = engine::MouseFilter::Ignore;
    return l;
}

}  // namespace

card_picture::card_picture(std::string figure) : Control("picture"), figure(std::move(figure)) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void card_picture::draw_control(engine::Canvas& canvas) const {
    auto f = engine::art::figure_from_name(figure);
    // A name that yields no figure leaves the frame empty without an error.
    if (!f) return;
    engine::art::FigureState st;
    st.facing = engine::art::Facing::Down;
    // The figure is anchored 8 px above the bottom edge: in the 200x130 picture that is the point
    // (100, 122).
    engine::art::draw_figure(canvas, *f, {size.x / 2, size.y - 8}, st);
}

CardLook build_card_look(engine::Node& parent, const CardText& text) {
    CardLook look;
    look.root = place(add<engine::Control>(parent, "card_root"), 0, 0, 1280, 720);
    look.root->mouse_filter = engine::MouseFilter::Stop;  // nothing under the card reacts
    auto* veil = place(add<engine::ColorRect>(*look.root, "veil"), 0, 0, 1280, 720);
    veil->color = {0.02f, 0.02f, 0.05f, 0.35f};
    // The root already stops the pointer, so the veil, the card and the frame ignore it and leave
    // that job to one node.
    veil->mouse_filter = engine::MouseFilter::Ignore;

    // without a button the card ends under its text
    const bool has_button = !text.button.empty();
    // The text ends at 212 + 140 = 352 inside the card, so a height of 370 leaves 18 px below it.
    // The button spans 364 to 420 and needs the 440, which puts the card from y 140 to 580 on the
    // 720 px screen.
    look.card = place(add<engine::Panel>(*look.root, "card"), 340, has_button ? 140 : 170, 600,
                      has_button ? 440 : 370);
    look.card->style.fill = {0.13f, 0.11f, 0.19f, 0.94f};
    look.card->style.border = {0.98f, 0.86f, 0.55f, 0.75f};
    look.card->style.border_px = 2.5;
    look.card->style.corner_radius_px = 16;
    look.card->mouse_filter = engine::MouseFilter::Ignore;

    auto* frame = place(add<engine::Panel>(*look.card, "picture_frame"), 200, 24, 200, 130);
    frame->style.fill = {0.22f, 0.30f, 0.24f, 0.85f};
    frame->style.border = {1, 1, 1, 0.25f};
    frame->style.border_px = 1.5;
    frame->style.corner_radius_px = 12;
    frame->mouse_filter = engine::MouseFilter::Ignore;
    look.picture = place(add<card_picture>(*frame, text.figure), 0, 0, 200, 130);

    look.title = card_label(*look.card, "Title", text.title, 164, 44, 30);
    look.title->style.color = {0.98f, 0.86f, 0.55f, 1};
    look.body = card_label(*look.card, "Text", text.body, 212, 140, 21);

    // Without a button text look.button stays null, so code that uses it must test it first, as
    // the constructor and arm() do.
    if (has_button) {
        look.button = place(add<engine::Button>(*look.card, "Button"), 200, 364, 200, 56);
        auto style = [](engine::ButtonLook& l, engine::Color fill) {
            l.panel.fill = fill;
            l.panel.border = {1, 1, 1, 0.45f};
            l.panel.border_px = 2;
            l.panel.corner_radius_px = 12;
        };
        style(look.button->look_normal, {0.30f, 0.22f, 0.12f, 0.92f});
        style(look.button->look_hover, {0.40f, 0.30f, 0.16f, 0.95f});
        style(look.button->look_pressed, {0.22f, 0.16f, 0.09f, 0.95f});
        style(look.button->look_disabled, {0.2f, 0.2f, 0.2f, 0.6f});
        look.button->text = text.button;
        look.button->font.size_px = 24;
        look.button->font.color = kCream;
        look.button->focus_mode = engine::FocusMode::All;
        look.button->press_scale = 0.95;
    }
    return look;
}

void add_card_fade(engine::AnimationPlayer& anim, const std::string& name,
                   const std::string& target, double from_a, double to_a, double seconds) {
    auto& a = anim.add_animation(name, seconds);
    // The whole modulate is keyed as white with a changing alpha, so a tint set on the target is
    // overwritten while the fade plays.
    a.add_value_track(target + ":modulate")
        .add_key(0.0, engine::Value(engine::Color{1, 1, 1, static_cast<float>(from_a)}))
        .add_key(seconds, engine::Value(engine::Color{1, 1, 1, static_cast<float>(to_a)}));
}

// ---- the frame ------------------------------------------------------------------------

story_card::story_card(std::string name, CardText text, std::string appear, bool arm_on_any)
    : CanvasLayer(std::move(name)), appear_(std::move(appear)), arm_on_any_(arm_on_any) {
    layer = 30;  // above the HUD and the dialogue box
    look = build_card_look(*this, text);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Starts transparent, so the card does not show at full strength before the fade's first key
    // is applied.
    look.root->modulate.a = 0.0f;
    add_card_fade(*animation, appear_, "card_root", 0.0, 1.0, 0.4);
    add_card_fade(*animation, "xiaoshi", "card_root", 1.0, 0.0, 0.3);
    if (look.button) look.button->pressed.connect(life(), [this] { _on_Button_pressed(); });
    animation->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
    // A call by name goes through the same handler, so the caozuo gate holds for it too.
    add_method("_on_Button_pressed", [this](const engine::Array&) { _on_Button_pressed(); });
}

void story_card::ready() {
    animation->play(appear_);
}

void story_card::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("caozuo", &caozuo);
}

// The gate opens even when there is no button or it is hidden; only the focus depends on a visible
// one.
void story_card::arm() {
    caozuo = true;
    if (look.button && look.button->is_visible_in_tree()) look.button->grab_focus();
}

void story_card::_on_Button_pressed() {
    if (!caozuo) return;
    // Cleared before accepted() runs, so a second press arriving during that call finds the gate
    // shut.
    caozuo = false;
    accepted();
}

void story_card::_on_animation_finished(const std::string& name) {
    // A card that is already armed is left alone, so the end of a later animation does not pull
    // the focus back to the button.
    if (!caozuo && (arm_on_any_ || name == appear_)) arm();
    animation_ended(name);
}

void story_card::free_with_opener() {
    // The card queues itself as well, which covers a card that has no opener.
    if (engine::Node* o = opener()) o->queue_free();
    queue_free();
}

void story_card::play_card_sound() {
    if (tree()) play_once(*tree(), card_sound, 0);
}

void story_card::reopen_opener_dialogue() {
    engine::Node* o = opener();
    // Without an opener there is nothing to reopen. A missing box is passed on as null, and
    // play_duihua logs it under the opener's name.
    if (!o) return;
    // A story scene's box is its child "UI_duihua", placed or built.
    play_duihua(o->find_child("UI_duihua", false), *o);
}

}  // namespace game
