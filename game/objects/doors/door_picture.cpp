#include "game/objects/doors/door_picture.h"

#include <cmath>

#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"

namespace game {

bool door_skeleton::shows_open() const {
    const std::string& now = current_animation();
    if (!open_name.empty() && now == open_name) return true;
    return !opening_name.empty() && now == opening_name && phase() >= 0.5;
}

void door_skeleton::draw(engine::Canvas& canvas) const {
    auto fig = engine::art::figure_from_name(figure);
    if (!fig) fig = engine::art::Figure::DoorWhite;
    engine::art::FigureState st;
    st.facing = flip_h ? engine::art::Facing::Left : engine::art::Facing::Right;
    st.on = shows_open();
    st.time_s = elapsed_s();
    engine::art::draw_figure(canvas, *fig, {0, 0}, st);
}

void door_glow::draw(engine::Canvas& canvas) const {
    const double pulse = 0.75 + 0.25 * std::sin(time_s_ * 3.0);
    engine::Color outer = colour;
    outer.a = static_cast<float>(0.18 * pulse);
    engine::Color inner = colour;
    inner.a = static_cast<float>(0.35 * pulse);
    canvas.draw_circle({0, 0}, radius_px, outer);
    canvas.draw_circle({0, 0}, radius_px * 0.5, inner);
}

}  // namespace game
