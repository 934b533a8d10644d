/*
 * Builds the simple widgets of the screens in one shared look. Each builder adds a child to the
 * parent, places it in the given rectangle, styles it and hands back the pointer for further
 * changes. text_button takes its panels from card_look, which can also be applied to a button made
 * elsewhere. Backings, bars and pictures ignore the mouse, so they do not take presses meant for
 * controls they cover.
 */
#include "game/ui/archive_look.h"

#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"

namespace game::archive_look {

// The leading "#" is optional: "ff8000" and "#ff8000" give the same colour. `c` starts as opaque
// white, which is what comes back if from_hex leaves it untouched.
engine::Color hex(const std::string& text) {
    engine::Color c{1, 1, 1, 1};
    const std::string t = !text.empty() && text[0] == '#' ? text : "#" + text;
    engine::Color::from_hex(t, c);
    return c;
}

// `align` sets the horizontal side only; the text is centred vertically in `r`. The mouse filter
// stays at the Label's default, unlike in backing, bar and picture.
engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px, engine::HAlign align) {
    auto* l = place(add<engine::Label>(parent, name, text), r);
    l->style.size_px = size_px;
    l->style.color = kCream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = kInk;
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

engine::Panel* backing(engine::Node* parent, const std::string& name, engine::Rect2 r,
                       engine::Color fill, double corner_px) {
    auto* p = place(add<engine::Panel>(parent, name), r);
    p->style.fill = fill;
    p->style.border = engine::Color{1, 1, 1, 0.20f};
    p->style.border_px = 1.5;
    p->style.corner_radius_px = corner_px;
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

// No value range is set here, so a caller works with the widget's own; Ctl_esc fills it from 0 to
// 100.
engine::ProgressBar* bar(engine::Node* parent, const std::string& name, engine::Rect2 r) {
    auto* b = place(add<engine::ProgressBar>(parent, name), r);
    b->fill_color = engine::Color{0.33f, 0.80f, 0.92f, 1};
    b->background.fill = engine::Color{0.05f, 0.04f, 0.07f, 0.85f};
    b->background.border = engine::Color{1, 1, 1, 0.30f};
    b->background.border_px = 1;
    b->background.corner_radius_px = 4;
    b->mouse_filter = engine::MouseFilter::Ignore;
    return b;
}

engine::TextureRect* picture(engine::Node* parent, const std::string& name, const std::string& path,
                             engine::Rect2 r) {
    auto* t = place(add<engine::TextureRect>(parent, name, path), r);
    // The picture keeps its proportions inside `r`: a 200x100 image in a 100x100 rectangle shows
    // as 100x50, centred.
    t->stretch = engine::TextureRect::Stretch::KeepAspectCentered;
    t->mouse_filter = engine::MouseFilter::Ignore;
    return t;
}

void card_look(engine::Button& b) {
    // The four states share border and corners through this lambda, so only the fill tells them
    // apart. The focus border below repeats the 10 px radius to follow the same corners.
    auto look = [](engine::ButtonLook& l, engine::Color fill) {
        l.panel.fill = fill;
        l.panel.border = engine::Color{1, 1, 1, 0.25f};
        l.panel.border_px = 1.5;
        l.panel.corner_radius_px = 10;
    };
    look(b.look_normal, {0.13f, 0.11f, 0.18f, 0.92f});
    look(b.look_hover, {0.20f, 0.17f, 0.27f, 0.95f});
    look(b.look_pressed, {0.09f, 0.08f, 0.12f, 0.95f});
    look(b.look_disabled, {0.11f, 0.10f, 0.14f, 0.80f});
    b.focus_style.border = kGold;
    b.focus_style.border_px = 3;
    b.focus_style.corner_radius_px = 10;
    b.focus_mode = engine::FocusMode::All;
}

engine::Button* text_button(engine::Node* parent, const std::string& name, const std::string& text,
                            engine::Rect2 r) {
    auto* b = place(add<engine::Button>(parent, name, text), r);
    card_look(*b);
    b->font.size_px = 24;
    b->font.color = kCream;
    b->look_disabled.font_color = kDim;
    // A 200 px wide button shrinks to 190 px while it is pressed.
    b->press_scale = 0.95;
    return b;
}

}  // namespace game::archive_look
