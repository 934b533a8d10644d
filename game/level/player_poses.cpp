#include "game/level/player_poses.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"

namespace game {

namespace art = engine::art;

int art_facing_of_view(bool back_view, bool mirrored) {
    if (back_view) return static_cast<int>(mirrored ? art::Facing::Left : art::Facing::Up);
    return static_cast<int>(mirrored ? art::Facing::Right : art::Facing::Down);
}

void player_bones::draw(engine::Canvas& canvas) const {
    art::FigureState st;
    st.pose = art::pose_from_animation(current_animation());
    st.facing = static_cast<art::Facing>(art_facing_of_view(back_view, flip_h));
    // one run of an animation plays the whole art pose, whatever its length
    st.time_s = current_animation().empty() ? 0.0 : phase() * art::pose_duration(st.pose);
    st.variant = suit;
    art::draw_figure(canvas, art::Figure::Player, {0, 0}, st);
}

void player_bones::bind_properties(engine::PropertyList& list) {
    SkeletonPlayer::bind_properties(list);
    list.add("skeleton", &skeleton);
    list.add("back_view", &back_view);
}

void player_frames::draw(engine::Canvas& canvas) const {
    const std::string& name = animation();
    art::FigureState st;
    st.pose = name.rfind("attack", 0) == 0 ? art::Pose::Attack : art::Pose::Walk;
    bool back = name.find("_up") != std::string::npos;
    st.facing = static_cast<art::Facing>(art_facing_of_view(back, flip_h));
    int count = std::max(1, frame_count());
    st.time_s = art::pose_duration(st.pose) * frame() / count;
    st.variant = suit;
    // the frame pictures sit off the player's centre; the figure keeps its feet there
    art::draw_figure(canvas, art::Figure::Player, {-position.x, -position.y}, st);
}

void player_frames::bind_properties(engine::PropertyList& list) {
    AnimatedSprite::bind_properties(list);
    list.add("resource", &resource);
}

void player_bq::draw(engine::Canvas& canvas) const {
    if (text.empty()) return;
    canvas.draw_circle({0, 0}, 17, engine::Color{1, 1, 1, 0.92f});
    canvas.draw_polygon({{-5, 13}, {5, 13}, {-2, 24}}, engine::Color{1, 1, 1, 0.92f});
    engine::TextStyle style;
    style.size_px = 24;
    style.bold = true;
    style.color = text == "!" ? engine::Color::rgb8(214, 64, 52) : engine::Color::rgb8(52, 60, 84);
    engine::Vec2 size = canvas.measure_text(text, style);
    canvas.draw_text({-size.x / 2, -size.y / 2}, text, style);
}

void player_bq::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("text", &text);
}

void register_player_pose_kinds(engine::SceneRegistry& registry) {
    registry.register_kind("player_bones", [] { return std::make_unique<player_bones>(); });
    registry.register_kind("player_frames", [] { return std::make_unique<player_frames>(); });
    registry.register_kind("player_bq", [] { return std::make_unique<player_bq>(); });
}

}  // namespace game
