// The frame walks of a real level while the player steps: the tree keeps its
// lists of processing nodes as nodes come, go and switch (a step's sound, the
// pieces its sight window builds, an object freed), and they must always be
// what a walk of the whole tree would find, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "composed_fixture.h"

namespace composed_test {

namespace {

using Walk = engine::SceneTree::Walk;

// Every node of the tree that a frame's walk of `walk` should visit, in tree order.
std::vector<engine::Node*> walk_the_tree(engine::SceneTree& tree, Walk walk) {
    std::vector<engine::Node*> out;
    std::function<void(engine::Node&)> visit = [&](engine::Node& n) {
        const bool on = walk == Walk::Process   ? n.is_processing()
                        : walk == Walk::Physics ? n.is_physics_processing()
                                                : n.is_processing_input();
        if (on) out.push_back(&n);
        for (engine::Node* c : n.children()) visit(*c);
    };
    visit(*tree.root());
    return out;
}

class StepWalks : public ComposedGame {
protected:
    // False (and a failure naming the frame) when a kept list is not the tree's.
    bool walks_match(const std::string& when) {
        for (Walk w : {Walk::Process, Walk::Physics, Walk::Input}) {
            const std::vector<engine::Node*> kept = tree().walk_list(w);
            if (kept != walk_the_tree(tree(), w)) {
                ADD_FAILURE() << when << ": the kept walk " << static_cast<int>(w)
                              << " differs from the tree (" << kept.size() << " kept, "
                              << walk_the_tree(tree(), w).size() << " in the tree)";
                return false;
            }
        }
        return true;
    }
    // One held step, checked at every frame until it has ended.
    bool step_checked(const char* action, int n) {
        const engine::Cell before = player()->cell();
        tree().input().action_press(action, 100);
        bool ok = true;
        for (int f = 0; f < 40 && ok; ++f) {
            tree().advance_frames(1);
            if (f == 1) tree().input().action_release(action, 100);
            ok = walks_match("step " + std::to_string(n) + ", frame " + std::to_string(f));
        }
        return ok && !player()->ismoving && player()->cell() != before;
    }
};

}  // namespace

TEST_F(StepWalks, EveryFrameOfAWalkKeepsTheTreesProcessingNodesInTreeOrder) {
    start();
    ASSERT_TRUE(walks_match("at the start"));
    const std::size_t processing_before = tree().walk_list(Walk::Process).size();
    const std::size_t built_before = nodes_of_kind("Normal_ground").size();
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(step_checked("ui_up", n)) << "step " << n;
    // The windows built new floor, which the walks took in.
    EXPECT_GT(nodes_of_kind("Normal_ground").size(), built_before);
    EXPECT_GE(tree().walk_list(Walk::Process).size(), processing_before);

    // A processing object of the level freed: gone from the walks at the frame's end.
    engine::Node* gone = nullptr;
    for (engine::Node* n : tree().walk_list(Walk::Process))
        if (n != player() && level()->is_ancestor_of(n) && !player()->is_ancestor_of(n)) gone = n;
    ASSERT_NE(gone, nullptr);
    engine::NodeRef<engine::Node> ref(gone);
    gone->queue_free();
    tree().advance_frames(1);
    EXPECT_FALSE(ref);
    ASSERT_TRUE(walks_match("after the free"));
    ASSERT_TRUE(step_checked("ui_up", 5));
    EXPECT_TRUE(player_can_act());
}

}  // namespace composed_test
