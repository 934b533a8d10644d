// The time barrier and the vines: what each mode makes of them, how they block
// the player's step, and what of them a re-entry and a save bring back.
#include <gtest/gtest.h>

#include "game/objects/gates/time_pingzhang.h"
#include "game/objects/gates/time_shuteng.h"
#include "gates_fixture.h"

namespace gates_test {
namespace {

using game::time_pingzhang;
using game::time_shuteng;

class TimeObjectsTest : public GatesTest {
protected:
    time_shuteng* vines() { return object<time_shuteng>("vines"); }
    time_pingzhang* barrier() { return object<time_pingzhang>("barrier"); }

    // A time object far from the player's sight, with reveal state `chushi`.
    template <class T>
    T* add_far(int chushi) {
        auto t = std::make_unique<T>();
        t->position = level()->cell_centre({-20, -20});
        T* raw = static_cast<T*>(level()->jiguan_sort->add_child(std::move(t)));
        if (chushi) raw->set_chushi(chushi);
        return raw;
    }
    static bool blocks(const game::GridObject& o) {
        return (o.collision_layer & game::player_layers::bumped) != 0;
    }
};

// Every cell of the two tables, reached through the mode's setter.
TEST_F(TimeObjectsTest, EachModeShowsHidesBlocksOrFreesThemByRevealState) {
    struct Case {
        const char* kind;
        int chushi;
        int mode;
        bool gone, shown, blocks;
        const char* playing;
    };
    const Case cases[] = {
        {"barrier", 0, 0, false, false, false, ""}, {"barrier", 1, 0, false, false, false, ""},
        {"barrier", 0, 1, false, false, true, ""},  {"barrier", 1, 1, false, true, true, "chuxian"},
        {"barrier", 0, 2, true, false, false, ""},  {"barrier", 1, 2, true, false, false, ""},
        {"vines", 0, 0, false, false, true, ""},    {"vines", 1, 0, false, true, true, "chuxian"},
        {"vines", 0, 1, true, false, true, ""},     {"vines", 1, 1, false, true, true, "xiaoshi"},
        {"vines", 0, 2, true, false, true, ""},     {"vines", 1, 2, true, false, true, ""},
    };
    start_run("gates_lanes.tmj");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " chushi " + std::to_string(c.chushi) + " mode " +
                     std::to_string(c.mode));
        ps().set_mode_time_1(0);
        game::GridObject* o =
            std::string(c.kind) == "barrier"
                ? static_cast<game::GridObject*>(add_far<time_pingzhang>(c.chushi))
                : add_far<time_shuteng>(c.chushi);
        engine::NodeRef<game::GridObject> ref(o);
        o->anim_player->stop();
        ps().set_mode_time_1(c.mode);
        EXPECT_EQ(o->is_queued_for_deletion(), c.gone);
        if (!c.gone) {
            EXPECT_EQ(o->visible(), c.shown);
            EXPECT_EQ(o->anim_player->current_animation(), c.playing);
        }
        EXPECT_EQ(blocks(*o), c.blocks);
        tree().advance_frames(1);
        if (c.gone) {
            EXPECT_FALSE(ref);
        }
        if (ref) ref.get()->queue_free();
        tree().advance_frames(1);
    }
}

// The vines stand on (4, 3), the barrier on (6, 3), with floor all around.
TEST_F(TimeObjectsTest, VinesBlockOutsideTheModeAndTheBarrierOnlyInIt) {
    struct Case {
        int mode;
        Cell from;
        const char* step;
        Cell ends_on;
    };
    const Case cases[] = {
        {0, {3, 3}, "ui_right", {3, 3}},  // vines, seen or not
        {0, {5, 3}, "ui_right", {6, 3}},  // the barrier lets the player by
        {1, {5, 3}, "ui_right", {5, 3}},  // the barrier blocks in the mode
        {1, {3, 3}, "ui_right", {4, 3}},  // the vines are gone in it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.step);
        start_run("gates_lanes.tmj", c.from, [&] { ps().set_mode_time_1(c.mode); });
        tree().advance_seconds(1.0);  // withering ends
        ASSERT_TRUE(go(c.step));
        EXPECT_EQ(player_cell(), c.ends_on);
    }
}

TEST_F(TimeObjectsTest, AnUnseenBarrierAlreadyBlocksInTheModeAndShowsWhenReached) {
    // from (0, 3) facing RIGHT the barrier on (6, 3) is out of sight; the vines
    // between are gone in the mode
    start_run("gates_lanes.tmj", Cell{0, 3}, [&] { ps().set_mode_time_1(1); });
    time_pingzhang* b = barrier();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->chushi(), 0);
    EXPECT_FALSE(b->visible());
    EXPECT_TRUE(blocks(*b));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(go("ui_right"));
    ASSERT_EQ(player_cell(), (Cell{5, 3}));
    EXPECT_EQ(b->chushi(), 1);
    EXPECT_TRUE(b->visible());
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{5, 3}));
    // the reveal is not kept: the next start has it unseen again
    EXPECT_TRUE(level()->zs_zhoubian_array.empty());
    level()->save_dikuai();
    enter("gates_lanes.tmj", Cell{0, 3});
    ASSERT_NE(barrier(), nullptr);
    EXPECT_EQ(barrier()->chushi(), 0);
}

TEST_F(TimeObjectsTest, VinesWitherInTheModeAndComeBackOnlyWithTheNextStart) {
    start_run("gates_lanes.tmj", Cell{2, 3});
    time_shuteng* v = vines();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->chushi(), 0) << "the start looks behind the player";
    ASSERT_TRUE(go("ui_right"));
    ASSERT_EQ(v->chushi(), 1) << "seen from the cell beside them";
    EXPECT_TRUE(v->visible());
    ASSERT_EQ(level()->zs_zhoubian_array.size(), 1u);
    EXPECT_EQ(level()->zs_zhoubian_array[0], Value(level()->cell_centre({4, 3})));
    EXPECT_TRUE(v->sprite->flip_h) << "fangxiang 1 mirrors the sprite";

    engine::NodeRef<time_shuteng> ref(v);
    ps().set_mode_time_1(1);
    EXPECT_EQ(v->anim_player->current_animation(), "xiaoshi");
    ps().set_mode_time_1(1);  // a second change while withering changes nothing
    EXPECT_TRUE(v->anim_player->is_playing("xiaoshi"));
    ASSERT_TRUE(run_until([&] { return !ref; }, 2.0));
    ps().set_mode_time_1(0);
    tree().advance_frames(2);
    EXPECT_EQ(vines(), nullptr) << "switching the mode off does not bring them back";
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{4, 3}));
}

// Far from the player at the start, restored vines are shown by the record alone.
TEST_F(TimeObjectsTest, SeenVinesAreShownAgainAfterAReEntryAndAfterASave) {
    start_run("gates_lanes.tmj", Cell{0, 1});
    ASSERT_EQ(vines()->chushi(), 0) << "out of sight from (0, 1)";
    enter("gates_lanes.tmj", Cell{2, 3});
    ASSERT_TRUE(go("ui_right"));
    ASSERT_EQ(vines()->chushi(), 1);
    level()->save_dikuai();

    enter("gates_lanes.tmj", Cell{0, 1});
    EXPECT_EQ(vines()->chushi(), 1);
    EXPECT_TRUE(vines()->visible());
    EXPECT_EQ(level()->zs_zhoubian_array.size(), 1u) << "a restored reveal is not appended again";

    ASSERT_TRUE(ps().save_game(960, {0, 0}).ok());
    start_run("gates_lanes.tmj", Cell{0, 1});
    EXPECT_EQ(vines()->chushi(), 1);
    EXPECT_TRUE(vines()->visible());
}

}  // namespace
}  // namespace gates_test
