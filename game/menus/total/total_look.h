// total_look: what the total menu, its pages and the quest card share: the look
// of their labels, panels and buttons, the menu sounds, and the two ways an
// overlay ends (hand the running cutscene its next step, or give play back).
// Used by: UI_Total, its pages and UI_quest_card. Writes: PlayerShuju's caozuo
// and the player's state (continue_story_or_play only).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"

namespace engine {
class SceneTree;
}

namespace game {

class PlayerShuju;

namespace total_look {

inline constexpr const char* tab_sound = "audio/UI/fenyebiaoqian.mp3";
inline constexpr const char* panel_sound = "audio/UI/small_map.mp3";
inline constexpr const char* choice_sound = "audio/UI/btn_anxia.mp3";
inline constexpr const char* complete_sound = "audio/UI/complete.mp3";

inline constexpr engine::Color ink{0.10f, 0.08f, 0.12f, 1.0f};
inline constexpr engine::Color cream{0.98f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color dim{0.72f, 0.70f, 0.76f, 1.0f};
inline constexpr engine::Color gold{1.0f, 0.82f, 0.35f, 1.0f};

// "#rrggbb" (or "rrggbb", as a few of the menu's colours are written); white
// when the text is not a colour.
engine::Color colour(const std::string& text);

// The control placed at (x, y) with size (w, h) in its parent.
template <class C>
C* placed(C* c, engine::Rect2 r) {
    c->position = r.position;
    c->size = r.size;
    return c;
}

engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px = 22,
                     engine::HAlign align = engine::HAlign::Left);
// A wrapped block of text, top-aligned.
engine::Label* text_block(engine::Node* parent, const std::string& name, const std::string& text,
                          engine::Rect2 r, int size_px = 20);
engine::Panel* panel(engine::Node* parent, const std::string& name, engine::Rect2 r,
                     engine::Color fill = {0.13f, 0.11f, 0.19f, 0.94f});
// A rounded button with text; focus_mode as given (the menus' own buttons take
// keyboard focus, tab-like ones only the pointer).
engine::Button* button(engine::Node* parent, const std::string& name, const std::string& text,
                       engine::Rect2 r, engine::FocusMode focus = engine::FocusMode::All);

// A picture by path; while the data root has no such picture, a stand-in drawn
// by the art kit: `fallback` is a HUD glyph name ("bow", "star", ...) or
// "figure:" and an art-kit figure name, drawn standing at the bottom centre.
class MenuPicture : public engine::Control {
public:
    MenuPicture(std::string name, std::string fallback);
    std::string kind() const override { return "MenuPicture"; }
    const std::string& texture() const;
    void set_texture(const std::string& path);
    // The stand-in is drawn (the picture is missing).
    bool shows_fallback() const;
    // Another HUD glyph for the stand-in (glyph stand-ins only).
    void set_fallback_glyph(const std::string& glyph);
    void bind_properties(engine::PropertyList& list) override;

private:
    void layout_children();
    std::string fallback_;
    engine::TextureRect* picture_ = nullptr;
    engine::Node2D* stand_in_ = nullptr;
};

// Whole-number and decimal values as the menus write them: at most 14
// significant digits, no exponent, no trailing zeros or point (80, 0.5, 12.25).
std::string number_text(double value);

// A button that is only a hit area over a look drawn by its siblings (tabs,
// headings): no panel, a faint hover, pointer focus only.
engine::Button* hit_button(engine::Node* parent, const std::string& name, engine::Rect2 r);

// The end of an overlay that may run inside a cutscene: true when the first
// member of "movie_story" got its next step, false when there is none.
bool raise_running_cutscene(engine::SceneTree& tree);
// raise_running_cutscene, else play given back (play_hold's give_play_back):
// action flag on, player idle, HUD, direction controls and minimap shown again.
void continue_story_or_play(engine::SceneTree& tree);

PlayerShuju* shuju(engine::SceneTree& tree);

}  // namespace total_look
}  // namespace game
