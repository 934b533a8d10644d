// Headless input scripts: strict parsing with line numbers.
#include "engine/headless/script.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"

using engine::ScriptCommand;

TEST(HeadlessScript, ParsesCommandsAndRejectsBadLinesWithTheirNumber) {
    auto is_action = [](const std::string& a) { return a == "ui_right" || a == "ui_queren"; };
    struct Case {
        std::string text;
        bool ok;
        int error_line;
    };
    const Case cases[] = {
        {"press ui_right\nwait 0.5\nrelease ui_right\n", true, 0},
        {"# comment only\n\n   \n", true, 0},
        {"tap ui_queren   # trailing comment\nframes 3\ndump out.json\nscreenshot a.png\nquit\n",
         true, 0},
        {"press ui_right\npress ui_jump\n", false, 2},
        {"wait\n", false, 1},
        {"wait -1\n", false, 1},
        {"wait 1s\n", false, 1},
        {"wait nan\n", false, 1},
        {"frames 2.5\n", false, 1},
        {"frames -3\n", false, 1},
        {"dump\n", false, 1},
        {"quit now\n", false, 1},
        {"\n\nteleport 3\n", false, 3},
        // A byte-order mark is an editor's, not a command.
        {"\xEF\xBB\xBFwait 0.5\n", true, 0},
        // strtod reads these as numbers; here they are typos.
        {"wait 0x10\n", false, 1},
        {"wait +1\n", false, 1},
        {"wait inf\n", false, 1},
        {"wait .\n", false, 1},
        {"frames +3\n", false, 1},
        {"frames 0x3\n", false, 1},
        // Bounded by a day of game time.
        {"wait 86400\nframes 5184000\n", true, 0},
        {"wait 86400.5\n", false, 1},
        {"wait 1e300\n", false, 1},
        {"frames 5184001\n", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new error for each case, so a line or message left by an earlier script cannot satisfy
        // the checks below.
        engine::ScriptError err;
        auto parsed = engine::parse_script(c.text, is_action, &err);
        EXPECT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(err.line, c.error_line);
            EXPECT_FALSE(err.message.empty());
        }
    }
    engine::ScriptError err;
    auto parsed = engine::parse_script("tap ui_queren\nwait 0.25\nframes 4\n", is_action, &err);
    ASSERT_TRUE(parsed);
    // The size must hold before entries are indexed. An entry's op tells which field to read:
    // seconds for a wait, frames for a frames command.
    ASSERT_EQ(parsed->size(), 3u);
    EXPECT_EQ((*parsed)[0].op, ScriptCommand::Op::Tap);
    EXPECT_DOUBLE_EQ((*parsed)[1].seconds, 0.25);
    EXPECT_EQ((*parsed)[2].frames, 4);
}

namespace {
// Reads the action at the fixed rate, as the player's state handler does.
class FixedReader : public engine::Node {
public:
    FixedReader() : engine::Node("reader") { set_physics_process(true); }
    void physics_process(double) override {
        auto& input = tree()->input();
        // Counts the steps with the action down, while just_pressed counts the steps that see the
        // press begin. Both at 1 mean the tap covered a single fixed step; a tap held over three
        // would give 3 and 1.
        if (input.is_action_pressed("ui_right")) ++held_steps;
        if (input.is_action_just_pressed("ui_right")) ++just_pressed;
    }
    int held_steps = 0;
    int just_pressed = 0;
};
}  // namespace

TEST(HeadlessScript, ATapIsSeenByOneFixedStepAtAnyTimeScale) {
    for (double scale : {1.0, 0.5, 0.1}) {
        SCOPED_TRACE(scale);
        engine::SceneTree tree;
        auto* reader = tree.root()->add_new_child<FixedReader>();
        tree.set_time_scale(scale);
        // The call runs the tree itself: nothing else advances it before the checks. At a slow
        // scale a frame brings less game time, so the press has to last until a fixed step sees it
        // and end before the next.
        engine::tap_action(tree, "ui_right", 100);
        EXPECT_EQ(reader->held_steps, 1);
        EXPECT_EQ(reader->just_pressed, 1);
        EXPECT_FALSE(tree.input().is_action_pressed("ui_right"));
        // Another half second must add no held step, as a late release would.
        tree.advance_seconds(0.5);
        EXPECT_EQ(reader->held_steps, 1);
    }
    // Frozen time steps nothing; the tap still ends after one frame.
    engine::SceneTree tree;
    tree.set_time_scale(0.0);
    engine::tap_action(tree, "ui_right", 100);
    EXPECT_EQ(tree.frame(), 1u);
    EXPECT_FALSE(tree.input().is_action_pressed("ui_right"));
}
