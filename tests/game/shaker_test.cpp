// The camera shaker: jolts about one rest position, and overlapping shakes put
// the camera back where it stood before the first of them.
#include "game/level/shaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/scene/camera.h"

namespace {

using engine::Vec2;

// Builds the smallest scene that can shake: a root, a camera at (10, 20) and the shaker as the
// camera's child. Each test starts one or two shakes, advances frames and checks with home() that
// the camera came back exactly. The tree owns the nodes, so the two pointers are valid only until
// their node is freed. The rest position is not the origin, so a camera reset to zero would be
// noticed.
struct Rig {
    engine::SceneTree tree;
    engine::Camera2D* camera = nullptr;
    game::shaker* shaker = nullptr;
    Rig() {
        engine::Node* root = tree.set_current_scene(std::make_unique<engine::Node2D>("player"));
        camera = root->add_new_child<engine::Camera2D>("camera");
        camera->position = {10, 20};
        shaker = camera->add_new_child<game::shaker>();
    }
    bool home() const { return camera->position.x == 10 && camera->position.y == 20; }
};

TEST(Shaker, JoltsAsManyTimesAsAskedAndComesHome) {
    struct Case {
        int length;
        std::size_t offsets;
    };
    // A length of 0 is allowed: the camera never moves and no shake is left running.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{12, 12}}) {
        SCOPED_TRACE(c.length);
        Rig rig;
        rig.shaker->shake_screen(c.length, 50, 0.02);
        // Collects distinct positions away from rest, so a jolt that lasts several frames counts
        // once: 4 jolts give 4 entries.
        std::set<std::pair<double, double>> seen;
        for (int i = 0; i < 120; ++i) {
            if (!rig.home()) seen.insert({rig.camera->position.x, rig.camera->position.y});
            EXPECT_LE(std::abs(rig.camera->position.x - 10), 50.0);
            EXPECT_LE(std::abs(rig.camera->position.y - 20), 50.0);
            rig.tree.advance_frames(1);
        }
        EXPECT_EQ(seen.size(), c.offsets);
        EXPECT_TRUE(rig.home());
        EXPECT_EQ(rig.shaker->running(), 0);
    }
}

TEST(Shaker, OverlappingShakesReturnTheCameraToItsFirstRestPosition) {
    struct Case {
        const char* name;
        int first, second;  // jolts; the second starts while the first runs
    };
    const Case cases[] = {
        {"the later shake ends last", 4, 12},
        {"the earlier shake ends last", 12, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.shaker->shake_screen(c.first, 70, 0.02);
        rig.tree.advance_frames(3);  // the camera stands offset now
        // The second shake must begin while the camera is displaced. If it took that place as its
        // rest position, the camera would not end at (10, 20).
        ASSERT_FALSE(rig.home());
        rig.shaker->shake_screen(c.second, 20, 0.005);
        EXPECT_EQ(rig.shaker->running(), 2);
        // The cap of 120 frames turns a shake that never ends into a failed check instead of an
        // endless loop.
        for (int i = 0; i < 120 && rig.shaker->running() > 0; ++i) rig.tree.advance_frames(1);
        EXPECT_EQ(rig.shaker->running(), 0);
        EXPECT_TRUE(rig.home());
        // Runs on after both have ended, to catch a late jolt that would move the camera again.
        rig.tree.advance_frames(10);
        EXPECT_TRUE(rig.home());
    }
}

TEST(Shaker, FreeingTheCameraEndsItsShakes) {
    Rig rig;
    rig.shaker->shake_screen(12, 70, 0.02);
    // Two frames in, the shake of 12 jolts is still under way, so the camera is freed in the
    // middle of it.
    rig.tree.advance_frames(2);
    rig.camera->queue_free();
    rig.tree.advance_frames(60);  // nothing resumes into the freed camera (sanitizer build)
    EXPECT_EQ(rig.tree.current_scene()->find_child("camera", false), nullptr);
}

}  // namespace
