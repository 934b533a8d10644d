// button_looks: the three looks that screens attach to their buttons, each a
// child node of the button it dresses.
// - Option_btn: focus shows the button's marker and highlight, losing it hides them.
// - Yishijie_option: held, 0.95 of its size and the text "#e7aa18"; released,
//   "#ffffff" and full size.
// - normal_new_total: focus shows the marker and highlight and tints the text
//   "#e2b814"; losing it hides them and the text is "#ffffff" again.
// The marker and highlight are the button's children named "marker" and
// "highlight" (either may be absent); the text is its child Label "label", else
// the button's own text.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace game {

class button_look : public engine::Node {
public:
    using Node::Node;
    void ready() override;

protected:
    virtual void on_focus(bool /*focused*/) {}
    virtual void on_held(bool /*held*/) {}
    engine::Button* button() const;
    void show_marks(bool on);
    void tint_text(engine::Color colour);
};

class Option_btn : public button_look {
public:
    Option_btn() : button_look("Option_btn") {}
    std::string kind() const override { return "Option_btn"; }

protected:
    void on_focus(bool focused) override { show_marks(focused); }
};

class Yishijie_option : public button_look {
public:
    static constexpr const char* held_colour = "#e7aa18";
    Yishijie_option() : button_look("Yishijie_option") {}
    std::string kind() const override { return "Yishijie_option"; }
    void ready() override;

protected:
    void on_held(bool held) override;
};

class normal_new_total : public button_look {
public:
    static constexpr const char* focus_colour = "#e2b814";
    normal_new_total() : button_look("normal_new_total") {}
    std::string kind() const override { return "normal_new_total"; }

protected:
    void on_focus(bool focused) override;
};

// The colour of a "#rrggbb" text (white when it is not one).
engine::Color colour_of(const char* text);

// Attaches a look to a button; returns the look.
template <class Look>
Look* dress(engine::Button* b) {
    return b ? b->add_new_child<Look>() : nullptr;
}

}  // namespace game
