#include "game/level/step_refused.h"

#include "engine/core/scene_tree.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"

namespace game {

void step_refused::refuse(engine::Node2D& figure, int d, engine::Vec2 toward) {
    if (d == last_dir_ || !tree()) return;
    last_dir_ = d;
    cancel();
    ++bumps;
    play_once(*tree(), sound, sound_db);
    figure_ = engine::NodeRef<engine::Node2D>(&figure);
    rest_ = figure.position;
    const engine::Vec2 rest = rest_;
    tween_ = engine::create_tween(this);
    tween_->tween_property(&figure, "position", rest + toward.normalized() * bump_px, bump_s * 0.35)
        .set_trans(engine::Trans::Quad)
        .set_ease(engine::Ease::Out);
    tween_->tween_property(&figure, "position", rest, bump_s * 0.65)
        .set_trans(engine::Trans::Quad)
        .set_ease(engine::Ease::In);
}

void step_refused::cancel() {
    if (!tween_ || !tween_->is_valid()) return;
    tween_->kill();
    tween_.reset();
    if (figure_) figure_->position = rest_;
}

void step_refused::bind_properties(engine::PropertyList& list) {
    Node::bind_properties(list);
    list.add("bumps", &bumps);
}

}  // namespace game
