// The direct position step against the property step it stands in for.
#include "engine/scene/position_tween.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"

using namespace engine;

namespace {

// Two nodes side by side, one moved by name and one directly, frame by frame.
// `moved_before_begin` moves both after the steps are made and before their
// first frame: each must start from there, not from where it stood when made.
TEST(PositionTween, MovesExactlyAsALinearPropertyStepAndLandsOnTheEnd) {
    struct Case {
        Vec2 from, to;
        double duration_s;
        double time_scale;
        bool moved_before_begin;
    };
    const Case cases[] = {
        {{0, 0}, {85, 42.5}, 0.4, 1.0, false},
        {{1700.5, -850.25}, {1615.5, -807.75}, 0.4, 0.35, false},
        {{3.1, 7.7}, {3.1, -72.3}, 0.1733, 1.0, true},
        {{-10, 5}, {90, 5}, 0.0, 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration_s);
        SceneTree tree;
        tree.set_time_scale(c.time_scale);
        auto* level = static_cast<Node2D*>(tree.set_current_scene(std::make_unique<Node2D>("l")));
        auto* by_name = level->add_new_child<Node2D>("by_name");
        auto* direct = level->add_new_child<Node2D>("direct");
        by_name->position = direct->position = c.from;
        auto a = create_tween(by_name);
        a->tween_property("position", Value(c.to), c.duration_s).set_trans(Trans::Linear);
        auto b = create_tween(direct);
        tween_position(*b, *direct, c.to, c.duration_s);
        if (c.moved_before_begin) by_name->position = direct->position = c.from + Vec2{0.3, 9};
        bool done = false;
        b->finished.connect([&] { done = true; });
        for (int frame = 0; frame < 80; ++frame) {
            tree.advance_frames(1);
            ASSERT_EQ(direct->position, by_name->position) << "frame " << frame;
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(direct->position, c.to);
    }
}

TEST(PositionTween, AFreedNodeStopsTheStepAndIsNeverTouched) {
    SceneTree tree;
    auto* level = static_cast<Node2D*>(tree.set_current_scene(std::make_unique<Node2D>("l")));
    auto* mover = level->add_new_child<Node2D>("mover");
    // bound to another node, so only the step's own guard keeps it off the freed one
    auto tw = create_tween(level);
    tween_position(*tw, *mover, {100, 0}, 0.5);
    tree.advance_frames(3);
    EXPECT_GT(mover->position.x, 0);
    mover->queue_free();
    tree.advance_frames(40);
    EXPECT_EQ(running_tween_count(tree), 0u);
}

}  // namespace
