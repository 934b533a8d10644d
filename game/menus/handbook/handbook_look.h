// handbook_look: the pieces the handbook screens share: their colours, label,
// panel, bar and button builders, the card picture and the sparkle, and how an
// overlay hands on to a running cutscene.
//
// What a caller must know:
// - kapai_art draws the card's picture when the file exists; the game ships no
//   card pictures yet, so it otherwise draws the card's emblem (its first glyph
//   on a frame coloured by its id). `texture` keeps the path either way.
// - kapai_sparkle plays once for `duration_s` and emits `finished`; replaying
//   starts it over. Hidden, it still counts down, so a wait on it never hangs.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"

namespace engine {
class SceneTree;
class SkeletonPlayer;
}  // namespace engine

namespace game {
class Table;
}

namespace game::handbook {

inline const engine::Color kInk{0.16f, 0.13f, 0.20f, 1.0f};
inline const engine::Color kPaper{0.96f, 0.92f, 0.82f, 1.0f};
inline const engine::Color kCream{0.98f, 0.95f, 0.86f, 1.0f};
inline const engine::Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
inline const engine::Color kBrown{0.45f, 0.33f, 0.20f, 1.0f};

// Parses "#rrggbb" or "#aarrggbb" (alpha first); white when malformed.
engine::Color hex_colour(const std::string& text);

template <class T>
T* placed(T* control, engine::Rect2 r) {
    control->position = r.position;
    control->size = r.size;
    return control;
}

engine::Label* text_label(engine::Node* parent, const std::string& name, const std::string& text,
                          engine::Rect2 r, int size_px, engine::Color colour = kInk,
                          engine::HAlign align = engine::HAlign::Left);
engine::Panel* card_panel(engine::Node* parent, const std::string& name, engine::Rect2 r,
                          engine::Color fill, engine::Color border = {0.45f, 0.33f, 0.20f, 1.0f});
engine::ProgressBar* level_bar(engine::Node* parent, const std::string& name, engine::Rect2 r,
                               engine::Color fill);
// The menus' button looks on any button: rounded, brown and gold, focus frame,
// keyboard focus on (focus mode All), 0.9 while held.
void style_menu_button(engine::Button& b);
// A rounded text button with the menus' looks; keyboard focus on (focus mode All).
engine::Button* menu_button(engine::Node* parent, const std::string& name, const std::string& text,
                            engine::Rect2 r);

class kapai_art : public engine::Control {
public:
    explicit kapai_art(std::string name = "icon");
    std::string kind() const override { return "kapai_art"; }
    std::string texture;  // the card's picture path
    std::string glyph;    // drawn when the picture is missing
    int card_id = 0;
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

class kapai_sparkle : public engine::Control {
public:
    explicit kapai_sparkle(std::string name = "sparkle", double duration_s = 0.8);
    std::string kind() const override { return "kapai_sparkle"; }
    double duration_s;
    void play();  // from the first frame
    bool is_playing() const { return playing_; }
    engine::Signal<> finished;
    void process(double delta_s) override;
    void draw_control(engine::Canvas& canvas) const override;

private:
    double time_s_ = 0.0;
    bool playing_ = false;
};

// Shows card `id` of the card table: when its dragon_onoff is 1 the skeletal
// animation (dragon_path, looping "daiji", at the picture's centre moved by
// dragon_positionx/y, scaled by dragon_scale) and not the picture, else the picture.
void show_kapai_picture(const Table& cards, int id, kapai_art& art, engine::SkeletonPlayer& dragon);

// How an overlay that can open inside or outside a cutscene ends: raises the
// step counter `jindu` of the running cutscene (first of "movie_story") and
// returns true, or returns false when none runs.
bool raise_running_cutscene(engine::SceneTree& tree);

}  // namespace game::handbook
