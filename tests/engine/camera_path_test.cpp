// Cameras and path followers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/camera.h"
#include "engine/scene/path_follow.h"

using namespace engine;

TEST(Camera, OneCameraIsCurrentPerTree) {
    SceneTree tree;
    Node* level = tree.set_current_scene(std::make_unique<Node2D>("level"));
    auto* player_cam = level->add_new_child<Camera2D>("player_cam");
    auto* story_cam = level->add_new_child<Camera2D>("story_cam");
    // Entering the tree does not make a camera current; it has to be asked for.
    EXPECT_EQ(Camera2D::current(tree), nullptr);

    player_cam->make_current();
    EXPECT_EQ(Camera2D::current(tree), player_cam);
    story_cam->make_current();
    EXPECT_EQ(Camera2D::current(tree), story_cam);
    EXPECT_FALSE(player_cam->is_current());
    // Setting the property takes the same effect as make_current(): the other camera loses its
    // place.
    EXPECT_TRUE(player_cam->set_property("current", true));
    EXPECT_FALSE(story_cam->is_current());

    // Asked for outside the tree: it takes over when it enters.
    auto cutscene = std::make_unique<Camera2D>("cutscene_cam");
    cutscene->make_current();
    // The tree takes ownership here and add_child returns the base type, hence the cast back for
    // later calls.
    Camera2D* cut = static_cast<Camera2D*>(level->add_child(std::move(cutscene)));
    EXPECT_EQ(Camera2D::current(tree), cut);
    EXPECT_FALSE(player_cam->is_current());

    // Freed while current: none is current, and nothing dangles.
    cut->queue_free();
    tree.advance_frames(1);
    // The place is not handed back to player_cam, although it was current earlier.
    EXPECT_EQ(Camera2D::current(tree), nullptr);
    player_cam->make_current();
    player_cam->clear_current();
    EXPECT_EQ(Camera2D::current(tree), nullptr);
}

// Screen = (world - centre) / zoom + (640, 360), where centre is the camera's global position plus
// its offset and the view is 1280 by 720.
TEST(Camera, ViewPutsTheCameraAtTheScreenCentreAndZoomIsWorldUnitsPerPixel) {
    SceneTree tree;
    Node* level = tree.set_current_scene(std::make_unique<Node2D>("level"));
    auto* holder = level->add_new_child<Node2D>("player");
    holder->position = {1000, 500};
    auto* cam = holder->add_new_child<Camera2D>("camera");
    cam->make_current();
    struct Case {
        Vec2 zoom;
        Vec2 offset;
        Vec2 world;
        Vec2 screen;
    };
    // With zoom 0.5, (1100, 450) lies (100, -50) from the centre, which becomes (200, -100) and
    // lands on (840, 260). In the last row the offset moves the centre to (1010, 480), so that
    // point falls mid-screen.
    const Case cases[] = {
        {{1, 1}, {0, 0}, {1000, 500}, {640, 360}},
        {{1, 1}, {0, 0}, {1100, 450}, {740, 310}},
        {{0.5, 0.5}, {0, 0}, {1100, 450}, {840, 260}},  // smaller zoom magnifies
        {{2, 2}, {0, 0}, {1100, 450}, {690, 335}},
        {{0.9, 0.9}, {0, 0}, {1090, 500}, {740, 360}},
        {{1, 1}, {10, -20}, {1010, 480}, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom.x << " world " << c.world.x);
        cam->zoom = c.zoom;
        cam->offset = c.offset;
        Vec2 screen = Camera2D::current_view_transform(tree).apply(c.world);
        EXPECT_TRUE(screen.is_equal_approx(c.screen)) << screen.x << ", " << screen.y;
        // The inverse must bring the screen point back to the same world point.
        EXPECT_TRUE(cam->screen_to_world(c.screen).is_equal_approx(c.world));
        Rect2 seen = cam->visible_world_rect();
        // Zoom multiplies the visible area: at 0.5 the camera sees 640 by 360 world units.
        EXPECT_TRUE(seen.size.is_equal_approx(Vec2{1280, 720} * c.zoom));
        EXPECT_TRUE(seen.center().is_equal_approx(holder->position + c.offset));
    }

    // A zoom of 0 from a broken tween or map is drawn at 1 and named once.
    std::vector<std::string> lines;
    // Without this, a warning already given earlier in the process could be held back and leave
    // lines empty.
    reset_log_once();
    auto old = set_log_sink([&](LogLevel, const std::string& m) { lines.push_back(m); });
    // The last case left an offset of (10, -20), which would shift the expected point.
    cam->offset = {};
    cam->zoom = {0, 0};
    EXPECT_TRUE(cam->world_to_screen({1100, 500}).is_equal_approx({740, 360}));
    // The result is ignored; this second call is there to show that the warning is not repeated.
    cam->world_to_screen({0, 0});
    // The sink refers to the local lines, so the old one returns before the ASSERT below can leave
    // the function.
    set_log_sink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("zoom"), std::string::npos);
    EXPECT_NE(lines[0].find("/root/level/player/camera"), std::string::npos);
}

TEST(Camera, SmoothingFollowsOverGameTimeAndResetJumps) {
    SceneTree tree;
    Node* level = tree.set_current_scene(std::make_unique<Node2D>("level"));
    auto* cam = level->add_new_child<Camera2D>("camera");
    cam->position = {100, 0};
    tree.advance_frames(1);
    EXPECT_EQ(cam->get_screen_center(), (Vec2{100, 0}));  // off: follows at once

    cam->smoothing_enabled = true;
    cam->position = {200, 0};
    tree.advance_frames(1);
    double x1 = cam->get_screen_center().x;
    // Only bounds are checked after one frame, so the smoothing speed can change without breaking
    // this, provided the camera comes within 0.1 in 3 seconds.
    EXPECT_GT(x1, 100);
    EXPECT_LT(x1, 200);
    tree.advance_seconds(3.0);
    EXPECT_NEAR(cam->get_screen_center().x, 200, 0.1);

    cam->position = {500, 0};
    cam->reset_smoothing();
    // No frame is advanced after the reset, so the jump has to happen within the call itself.
    EXPECT_EQ(cam->get_screen_center(), (Vec2{500, 0}));
}

namespace {

// The tree owns both nodes; path and follower are plain pointers that stay valid while the scene
// lives. The path has two legs, 100 to the right and 50 down, 150 in all.
struct PathScene {
    SceneTree tree;
    Path2D* path = nullptr;
    PathFollow2D* follower = nullptr;
    PathScene() {
        Node* level = tree.set_current_scene(std::make_unique<Node2D>("level"));
        path = level->add_new_child<Path2D>("path");
        path->position = {1000, 1000};  // the follower works in the path's own space
        path->set_points({{0, 0}, {100, 0}, {100, 50}});
        follower = path->add_new_child<PathFollow2D>("follower");
    }
};

}  // namespace

TEST(PathFollow, FollowerStandsAtItsOffsetWrappedOrClamped) {
    PathScene s;
    EXPECT_DOUBLE_EQ(s.path->length(), 150);
    struct Case {
        double set;
        bool loop;
        double offset;
        Vec2 position;
    };
    // Clamping holds 200 at 150 and -25 at 0. Looping wraps by the length: -25 becomes 125, 460 -
    // 3 * 150 is 10, and 150 itself is the start again. Offset 125 lies 25 into the second leg, at
    // (100, 25).
    const Case cases[] = {
        {0, false, 0, {0, 0}},        {50, false, 50, {50, 0}},     {100, false, 100, {100, 0}},
        {125, false, 125, {100, 25}}, {150, false, 150, {100, 50}}, {200, false, 150, {100, 50}},
        {-25, false, 0, {0, 0}},      {150, true, 0, {0, 0}},       {175, true, 25, {25, 0}},
        {-25, true, 125, {100, 25}},  {460, true, 10, {10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << (c.loop ? " loop" : ""));
        // The flag goes first because set_offset wraps or clamps according to it.
        s.follower->loop = c.loop;
        s.follower->set_offset(c.set);
        EXPECT_DOUBLE_EQ(s.follower->offset(), c.offset);
        EXPECT_TRUE(s.follower->position.is_equal_approx(c.position));
        EXPECT_TRUE(s.follower->global_position().is_equal_approx(c.position + Vec2{1000, 1000}));
    }

    s.follower->set_unit_offset(0.5);
    // Half of the length 150.
    EXPECT_DOUBLE_EQ(s.follower->offset(), 75);
    s.follower->rotate = true;
    EXPECT_TRUE(s.follower->set_property("offset", 125.0));  // as a tween sets it
    EXPECT_TRUE(s.follower->position.is_equal_approx({100, 25}));
    // At 125 the follower is on the leg that runs towards positive y, a quarter turn from the x
    // axis.
    EXPECT_NEAR(s.follower->rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_DOUBLE_EQ(s.follower->get_property("unit_offset")->as_real(), 125.0 / 150.0);
}

TEST(PathFollow, FollowerMovesWithItsPathAndIgnoresOtherParents) {
    PathScene s;
    s.follower->loop = false;
    s.follower->set_offset(120);
    s.path->set_points({{0, 0}, {0, 100}});  // shorter: the offset is clamped again
    // Nothing is called on the follower here: changing the points alone brings 120 down to the new
    // length of 100 and moves the node.
    EXPECT_DOUBLE_EQ(s.follower->offset(), 100);
    EXPECT_TRUE(s.follower->position.is_equal_approx({0, 100}));
    s.path->clear_points();
    EXPECT_DOUBLE_EQ(s.follower->offset(), 0);
    // With no points the length is 0, and the unit offset must come out as 0 instead of a division
    // by zero.
    EXPECT_DOUBLE_EQ(s.follower->unit_offset(), 0);

    // Repeated points give stretches of no length; the direction skips them.
    s.path->set_points({{0, 0}, {0, 0}, {30, 0}, {30, 0}});
    // Offset 0 touches the empty first stretch and 30 the empty last one; both take the direction
    // of the 30-unit stretch between them.
    EXPECT_TRUE(s.path->direction_at(0).is_equal_approx({1, 0}));
    EXPECT_TRUE(s.path->direction_at(30).is_equal_approx({1, 0}));

    // Placed under a plain node, a follower keeps whatever position it is given.
    auto* stray = s.tree.current_scene()->add_new_child<PathFollow2D>("stray");
    stray->position = {7, 7};
    stray->set_offset(40);
    // With no Path2D as its parent there is no curve to stand on, so set_offset leaves the
    // position alone.
    EXPECT_EQ(stray->position, (Vec2{7, 7}));
}
