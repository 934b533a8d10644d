/*
 * Keeps the doors' pictures in step with their named animations and supplies the drawing of the
 * glow. The completion handler made in the constructor reads the table that loop_after fills, so a
 * follow-up can be set up after construction, before the first animation ends. draw asks
 * shows_open anew on each call, so no separate open flag has to be kept.
 */
#include "game/objects/doors/door_picture.h"

#include <cmath>

#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"

namespace game {

door_skeleton::door_skeleton(std::string name) : SkeletonPlayer(std::move(name)) {
    animation_completed.connect(life(), [this](const std::string& done) {
        if (auto it = then_.find(done); it != then_.end()) play(it->second, true);
    });
}

void door_skeleton::loop_after(const std::string& once, const std::string& looping) {
    then_[once] = looping;
}

engine::AnimationPlayer* add_chuxian(engine::Node& owner, const door_skeleton& bones) {
    auto* anim = owner.add_new_child<engine::AnimationPlayer>("anim");
    auto& chuxian = anim->add_animation("chuxian", 0.4);
    const std::string at = bones.name();
    // The tracks address the skeleton by the name it has now; renamed later, it would no longer
    // match them.
    chuxian.add_value_track(at + ":position")
        .add_key(0.0, engine::Value(engine::Vec2{0, -60}))
        .add_key(0.4, engine::Value(engine::Vec2{0, 0}));
    chuxian.add_value_track(at + ":modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
    return anim;
}

bool door_skeleton::shows_open() const {
    const std::string& now = current_animation();
    if (!open_name.empty() && now == open_name) return true;
    // Half-way is the turning point: the switch's 0.6 s "daijikai" shows the lever on from 0.3 s.
    // The empty checks keep an unset name from matching an empty current animation.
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
    // The sine swings the pulse between 0.5 and 1.0, so the outer alpha runs from 0.09 to 0.18 and
    // the inner from 0.175 to 0.35. The alpha given in `colour` is overwritten.
    const double pulse = 0.75 + 0.25 * std::sin(time_s_ * 3.0);
    engine::Color outer = colour;
    outer.a = static_cast<float>(0.18 * pulse);
    engine::Color inner = colour;
    inner.a = static_cast<float>(0.35 * pulse);
    canvas.draw_circle({0, 0}, radius_px, outer);
    canvas.draw_circle({0, 0}, radius_px * 0.5, inner);
}

}  // namespace game
