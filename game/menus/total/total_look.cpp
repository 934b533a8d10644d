#include "game/menus/total/total_look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.h"
#include "engine/render/figure_sprite.h"
#include "engine/render/texture_cache.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game::total_look {

// The text is tried as given and then with "#" in front, so callers may leave the sign out.
engine::Color colour(const std::string& text) {
    engine::Color c{1, 1, 1, 1};
    if (!engine::Color::from_hex(text, c)) engine::Color::from_hex("#" + text, c);
    return c;
}

engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px, engine::HAlign align) {
    auto* l = placed(parent->add_new_child<engine::Label>(name, text), r);
    l->style.size_px = size_px;
    l->style.color = cream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = ink;
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

engine::Label* text_block(engine::Node* parent, const std::string& name, const std::string& text,
                          engine::Rect2 r, int size_px) {
    auto* l = label(parent, name, text, r, size_px);
    l->autowrap = true;
    l->valign = engine::VAlign::Top;
    l->line_spacing_px = 4;
    return l;
}

engine::Panel* panel(engine::Node* parent, const std::string& name, engine::Rect2 r,
                     engine::Color fill) {
    auto* p = placed(parent->add_new_child<engine::Panel>(name), r);
    p->style.fill = fill;
    p->style.border = engine::Color{1, 1, 1, 0.20f};
    p->style.border_px = 1.5;
    p->style.corner_radius_px = 12;
    // Panels are backgrounds, so they stay out of mouse handling.
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

engine::Button* button(engine::Node* parent, const std::string& name, const std::string& text,
                       engine::Rect2 r, engine::FocusMode focus) {
    auto* b = placed(parent->add_new_child<engine::Button>(name, text), r);
    auto look = [](engine::ButtonLook& l, engine::Color fill) {
        l.panel.fill = fill;
        l.panel.border = engine::Color{1, 1, 1, 0.40f};
        l.panel.border_px = 2;
        l.panel.corner_radius_px = 10;
        l.font_color = cream;
    };
    look(b->look_normal, {0.22f, 0.18f, 0.32f, 0.95f});
    look(b->look_hover, {0.30f, 0.25f, 0.42f, 0.95f});
    look(b->look_pressed, {0.15f, 0.12f, 0.22f, 0.95f});
    look(b->look_disabled, {0.18f, 0.18f, 0.18f, 0.6f});
    // Has to follow look(), which sets the cream font colour for every state.
    b->look_disabled.font_color = dim;
    b->focus_style.border = gold;
    b->focus_style.border_px = 3;
    b->focus_style.corner_radius_px = 10;
    b->font.size_px = 24;
    b->font.color = cream;
    b->focus_mode = focus;
    return b;
}

MenuPicture::MenuPicture(std::string name, std::string fallback)
    : Control(std::move(name)), fallback_(std::move(fallback)) {
    mouse_filter = engine::MouseFilter::Ignore;
    picture_ = add_new_child<engine::TextureRect>("picture");
    picture_->stretch = engine::TextureRect::Stretch::KeepAspectCentered;
    picture_->mouse_filter = engine::MouseFilter::Ignore;
    if (fallback_.rfind("figure:", 0) == 0) {
        auto* f = add_new_child<engine::FigureSprite>("stand_in");
        f->figure = fallback_.substr(7);
        stand_in_ = f;
    } else {
        auto* g = add_new_child<HudIcon>("stand_in", fallback_);
        g->mouse_filter = engine::MouseFilter::Ignore;
        stand_in_ = g;
    }
    set_texture("");
}

const std::string& MenuPicture::texture() const {
    return picture_->texture;
}

void MenuPicture::set_texture(const std::string& path) {
    picture_->texture = path;
    const bool have = !path.empty() && engine::ImageStore::shared().exists(path);
    picture_->set_visible(have);
    stand_in_->set_visible(!have);
    layout_children();
}

bool MenuPicture::shows_fallback() const {
    return stand_in_->visible();
}

void MenuPicture::set_fallback_glyph(const std::string& glyph) {
    if (auto* g = dynamic_cast<HudIcon*>(stand_in_)) g->icon = glyph;
}

void MenuPicture::layout_children() {
    picture_->position = {0, 0};
    picture_->size = size;
    if (auto* g = dynamic_cast<HudIcon*>(stand_in_)) {
        // The glyph takes the largest centred square: in a 730 by 278 area it is 278 wide and
        // starts at x 226.
        const double s = std::min(size.x, size.y);
        g->position = (size - engine::Vec2{s, s}) * 0.5;
        g->size = {s, s};
    } else {
        // art-kit figures are about 90 px tall
        const double k = std::max(0.5, size.y / 110.0);
        // For the 300 by 468 suit picture the scale is 468 / 110, about 4.25, and the figure
        // stands at (150, 462). The lower limit of 0.5 keeps it visible in small areas.
        stand_in_->scale = {k, k};
        stand_in_->position = {size.x * 0.5, size.y - 6};
    }
}

void MenuPicture::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add(
        "texture", [this] { return engine::Value(picture_->texture); },
        [this](const engine::Value& v) {
            set_texture(v.as_string());
            return true;
        });
}

std::string number_text(double value) {
    // below what 30 decimals can show it is 0 (and never "-0")
    if (!std::isfinite(value) || std::fabs(value) < 1e-30) return "0";
    // The position of the leading digit: 2 for 150, -1 for 0.3. Zero must be gone by now, as its
    // logarithm is minus infinity and cannot be cast to int.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Keeps about 14 significant digits, few enough to hide binary rounding: 0.1 + 0.2 is printed
    // with 14 decimals and trimmed to "0.3".
    const int decimals = std::clamp(13 - magnitude, 0, 30);
    char buf[80];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // failure; `end` is held to what was really written.
    std::size_t end =
        n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1) : 0;
    // With no decimals the trailing zeros belong to the number: 1e20 must not shrink to "1".
    if (decimals > 0) {
        while (end > 0 && buf[end - 1] == '0') --end;
        if (end > 0 && buf[end - 1] == '.') --end;
    }
    return std::string(buf, end);
}

// Starts as a normal button and loses its panel in every state but hover, which keeps a faint
// tint. The caller draws the visible part, as UI_tab_one does with its icon and marker.
engine::Button* hit_button(engine::Node* parent, const std::string& name, engine::Rect2 r) {
    auto* b = button(parent, name, "", r, engine::FocusMode::Click);
    for (auto* l : {&b->look_normal, &b->look_pressed, &b->look_disabled})
        l->panel = engine::PanelStyle{};
    b->look_hover.panel.fill = engine::Color{1, 1, 1, 0.06f};
    b->look_hover.panel.border_px = 0;
    b->show_focus = false;
    return b;
}

PlayerShuju* shuju(engine::SceneTree& tree) {
    return tree.singleton_as<PlayerShuju>("PlayerShuju");
}

// Moves the first "movie_story" node on by one step; a node without a `jindu` value gets 1. True
// means such a node was found.
bool raise_running_cutscene(engine::SceneTree& tree) {
    engine::Node* story = tree.first_node_in_group("movie_story");
    if (!story) return false;
    const auto now = story->get_property("jindu");
    story->set_property("jindu", engine::Value(now ? now->as_int() + 1 : 1));
    return true;
}

void continue_story_or_play(engine::SceneTree& tree) {
    // A running cutscene takes over from here, so play is given back only when there is none.
    if (!raise_running_cutscene(tree)) give_play_back(tree, {.action_on = true});
}

}  // namespace game::total_look
