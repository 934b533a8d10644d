// dialogue_look: the look shared by the dialogue box, its two menus and the
// notices: one palette, the panels and labels they are built from, the option
// buttons with their press look, the next icon and the half-length portrait.
// Started by: the scenes of this folder as they build themselves. Writes nothing.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game::dialogue_look {

inline constexpr engine::Color ink{0.12f, 0.10f, 0.17f, 0.90f};
inline constexpr engine::Color cream{0.98f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color gold{1.0f, 0.82f, 0.35f, 1.0f};
inline constexpr engine::Color edge{1.0f, 1.0f, 1.0f, 0.35f};

template <class T>
T* placed(T* control, engine::Rect2 r) {
    control->position = r.position;
    control->size = r.size;
    return control;
}

// A rounded dark panel with a faint edge.
engine::Panel* panel(engine::Node& parent, const std::string& name, engine::Rect2 r);
// Cream text with a dark outline, vertically centred in its rect.
engine::Label* label(engine::Node& parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px = 24,
                     engine::HAlign align = engine::HAlign::Left);
// An option of a dialogue menu (`Dialog_xuanxiang_btn`): shrinks to 0.95 while
// held and is full size again on release; hover changes nothing, focus shows
// its mark (an edge) so that keyboard and controller players see their place.
engine::Button* option_button(engine::Node& parent, const std::string& name,
                              const std::string& text, engine::Rect2 r);

// The animation the notices and toasts play: `path` fades in over `in_s`,
// holds, fades out over the last `out_s` of `length_s`, and moves from `from`
// to `to` over `move_s` (the whole length when 0).
void add_fade_move(engine::AnimationPlayer& player, const std::string& name,
                   const std::string& path, double length_s, engine::Vec2 from, engine::Vec2 to,
                   double in_s, double out_s, double move_s = 0.0);
// The same, and the node `owner` frees itself when that animation ends.
void add_fade_move_then_free(engine::Node& owner, engine::AnimationPlayer& player,
                             const std::string& name, const std::string& path, double length_s,
                             engine::Vec2 from, engine::Vec2 to, double in_s, double out_s);

// The little triangle that says a press goes on; it bobs while shown.
class next_icon : public engine::Control {
public:
    explicit next_icon(std::string name);
    std::string kind() const override { return "next_icon"; }
    void process(double delta_s) override;
    void draw_control(engine::Canvas& canvas) const override;

private:
    double time_s_ = 0.0;
};

// A picture at `texture`, as large as fits and standing on the bottom edge,
// when the data root has it; else the art kit's figure (`figure`: "player",
// "npc") or icon ("coin", "heart"...) drawn in its place, so a missing picture
// still shows who speaks or what was gained. Half-length portraits and the
// pictures of the toasts.
class banshen_picture : public engine::Control {
public:
    banshen_picture(std::string name, std::string figure, bool facing_left = false);
    std::string kind() const override { return "banshen_picture"; }
    std::string texture;
    // A dialogue portrait: head and shoulders of the speaker's figure, which is
    // `texture` when the art kit knows it (the row's portrait picture), else `figure`.
    bool portrait = false;
    std::string figure;
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;

private:
    bool facing_left_;
};

}  // namespace game::dialogue_look
