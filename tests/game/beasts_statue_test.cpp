// The archer statue on the real level: its lanes for each facing, the turn after
// each action of the player, the shot at a player in its lane or waiting in its
// next lane, the reveal's record, the restore and the disabling.
#include "beasts_fixture.h"
#include "game/monsters/kinds/FOE_gongjian.h"

namespace monster_test {
namespace {

using game::FOE_gongjian;
using player_test::FakeObject;

constexpr const char* ball_scene = FOE_gongjian::light_ball_scene;

// Swaps the light ball's scene for a factory of fake objects, so a test can count the shots and
// read what the statue wrote into each ball.
class StatueTest : public BeastsTest {
protected:
    struct Exposed : FOE_gongjian {
        using FOE_gongjian::reveal;
    };
    void SetUp() override {
        BeastsTest::SetUp();
        // Tests that loop over cases call SetUp again, so pointers to the balls of the previous
        // level must be dropped here.
        balls_.clear();
        tree().registry().register_scene(ball_scene, [this] {
            auto n = std::make_unique<FakeObject>(
                "light_ball",
                std::map<std::string, Value>{{"end_position", Value(Vec2{})},
                                             {"fangxiang", Value(-1)}},
                std::vector<std::string>{}, false);
            // Only a raw pointer is kept; ownership goes out with the return, so a ball may be
            // read only as long as its level keeps it alive.
            balls_.push_back(n.get());
            return n;
        });
    }
    // An armed statue on cell `c` (standing on its top corner).
    Exposed* add_statue(Cell c, int facing, int chushi = 2) {
        // The facing is set before chushi, in the order the restore uses, and both before the
        // statue enters the level. The default chushi of 2 is the armed state.
        return add_at<Exposed>(level()->map_position(c), [&](Exposed& s) {
            s.fangxiang = facing;
            s.set_chushi(chushi);
        });
    }
    // The cells come in the order of the child nodes, so comparing them with a lane also checks
    // that the nearest tile is first.
    std::vector<Cell> tile_cells(const FOE_gongjian& s) {
        std::vector<Cell> out;
        for (engine::Node* n : s.fanwei_node->children()) out.push_back(cell_of(*n));
        return out;
    }
    std::vector<FakeObject*> balls_;
};

TEST_F(StatueTest, ItsWarningTilesLieOnTheLaneItFacesForEachFacing) {
    struct Case {
        int facing;
        std::vector<Cell> lane;
    };
    // A lane is the three cells beyond the statue's own: from (4, 1) facing DOWN, (4, 2) to (4,
    // 4). It is not cut at the edge of the level, so facing UP it runs on to rows -1 and -2.
    const Case cases[] = {
        {FOE_gongjian::LEFT, {{3, 1}, {2, 1}, {1, 1}}},
        {FOE_gongjian::RIGHT, {{5, 1}, {6, 1}, {7, 1}}},
        {FOE_gongjian::UP, {{4, 0}, {4, -1}, {4, -2}}},
        {FOE_gongjian::DOWN, {{4, 2}, {4, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        SetUp();
        FOE_gongjian* s = add_statue({4, 1}, c.facing);
        EXPECT_TRUE(s->is_in_group("FOE_body"));
        EXPECT_EQ(tile_cells(*s), c.lane);
        // The end point is an offset from the statue, three pixel steps along its facing, which is
        // as far as its third tile.
        EXPECT_EQ(s->end_position, game::pixel_step(c.facing) * 3.0);
    }
}

TEST_F(StatueTest, APlayerWhoEndsAStepInTheNextLaneWaitsAndTheTurnedStatueShoots) {
    // Facing UP, its next lane is (2, 3) to (4, 3), and the player steps onto the last of these.
    // The turn that follows the action brings that lane to bear, and the shot comes without a
    // second action.
    FOE_gongjian* s = add_statue({1, 3}, FOE_gongjian::UP);  // next lane: RIGHT, row 3
    ASSERT_TRUE(step("ui_up"));                              // into (4, 3)
    EXPECT_EQ(s->fangxiang, FOE_gongjian::RIGHT);
    ASSERT_TRUE(run_until([&] { return !balls_.empty(); }, 2.0));
    EXPECT_EQ(player()->state, Player::SHOUJI);
    EXPECT_EQ(ps().shouji_cishu(), 1);  // the hit the ball brings
    EXPECT_EQ(ps().waring(), 0);        // the zone moved off the player with the turn
    // The ball is given the side opposite to the statue's facing: LEFT for a shot that flies
    // RIGHT.
    EXPECT_EQ(balls_[0]->get("fangxiang"), FOE_gongjian::LEFT);
    // The statue stands on its cell's top corner, so the ball's end is 42.5 pixels lower than the
    // statue's own end_position.
    EXPECT_EQ(balls_[0]->values["end_position"],
              Value(Vec2{0, 42.5} + game::pixel_step(FOE_gongjian::RIGHT) * 3.0));
}

TEST_F(StatueTest, TwoStatuesWhoseLanesThePlayerWalksIntoBothShootWithoutTurning) {
    // The player's (4, 3) is the middle tile of both lanes, so one step sets off both statues.
    FOE_gongjian* a = add_statue({2, 3}, FOE_gongjian::RIGHT);  // lane (3..5, 3)
    FOE_gongjian* b = add_statue({6, 3}, FOE_gongjian::LEFT);   // lane (5..3, 3)
    EXPECT_EQ(ps().shouji_cishu(), 0);  // the player stood idle beside the lanes
    ASSERT_TRUE(step("ui_up"));         // into (4, 3), on a tile of each
    EXPECT_TRUE(a->lianji);
    EXPECT_TRUE(b->lianji);
    // Each statue fires in its own time, so the test waits for the second ball before looking at
    // the facings and the count.
    ASSERT_TRUE(run_until([&] { return balls_.size() == 2; }, 2.0));
    EXPECT_EQ(a->fangxiang, FOE_gongjian::RIGHT);
    EXPECT_EQ(b->fangxiang, FOE_gongjian::LEFT);
    EXPECT_EQ(player()->state, Player::SHOUJI);
    EXPECT_EQ(ps().shouji_cishu(), 2);  // the player waits for both balls
}

TEST_F(StatueTest, APlayerOutOfItsLanesSeesItTurnAfterEachActionWithoutAShot) {
    // Its lanes stay on row 8 or column 8, while the player moves between (4, 4) and (3, 4) and
    // never enters one. Four actions take it once round, clockwise from LEFT.
    FOE_gongjian* s = add_statue({8, 8}, FOE_gongjian::LEFT);
    const int order[] = {FOE_gongjian::UP, FOE_gongjian::RIGHT, FOE_gongjian::DOWN,
                         FOE_gongjian::LEFT};
    const char* steps[] = {"ui_left", "ui_right", "ui_left", "ui_right"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(step(steps[i]));
        ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 1.0));
        EXPECT_EQ(s->fangxiang, order[i]);
    }
    EXPECT_TRUE(balls_.empty());
    EXPECT_EQ(ps().waring(), 0);
}

TEST_F(StatueTest, APendingShotHoldsItsFacingUntilItHasFired) {
    FOE_gongjian* s = add_statue({8, 8}, FOE_gongjian::LEFT);
    s->set_property("shoot", Value(true));  // the player idle: the shot waits
    // Two actions are sent while the shot is pending. Neither turns the statue, yet the property
    // reads false afterwards, so they are used up and not saved for later.
    s->set_property("action", Value(true));
    s->set_property("action", Value(true));
    EXPECT_EQ(s->fangxiang, FOE_gongjian::LEFT);
    EXPECT_FALSE(s->get_property("action")->as_bool());
    // Clearing shoot by hand takes the place of the firing; the very next action turns it from
    // LEFT to UP.
    s->set_shoot(false);
    s->set_property("action", Value(true));
    EXPECT_EQ(s->fangxiang, FOE_gongjian::UP);
}

TEST_F(StatueTest, TheRevealRecordsItArmedAtOnceAndTheRestoreShowsItArmed) {
    Exposed* s = add_statue({6, 1}, FOE_gongjian::DOWN, 0);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->warning_tiles(), 0);
    s->reveal();
    const std::string key = level()->node_position_text(*s);
    // The record already says 2 while the statue itself is still at 1, so a level saved during the
    // reveal comes back with the statue armed.
    EXPECT_EQ(level()->FOE_monster.json()[key], game::Json::array({2, FOE_gongjian::DOWN}));
    EXPECT_EQ(s->chushi(), 1);
    s->set_property("action", Value(true));  // not armed yet: no turn
    EXPECT_EQ(s->fangxiang, FOE_gongjian::DOWN);
    ASSERT_TRUE(run_until([&] { return s->chushi() == 2; }, 2.0));
    EXPECT_EQ(s->warning_tiles(), 3);

    // the next load: the restore sets the facing, then chushi
    SetUp();
    FOE_gongjian* again = add_statue({6, 1}, FOE_gongjian::LEFT, 0);
    again->set_property("fangxiang", Value(FOE_gongjian::DOWN));
    again->set_property("chushi", Value(2));
    EXPECT_EQ(again->chushi(), 2);
    // The tiles follow the facing restored first: with the LEFT it was placed with they would lie
    // on (5, 1), (4, 1) and (3, 1).
    EXPECT_EQ(tile_cells(*again), (std::vector<Cell>{{6, 2}, {6, 3}, {6, 4}}));
}

TEST_F(StatueTest, ADisabledStatueIsRestoredAsScenerySaveInRewindBeforeTheBreak) {
    struct Case {
        const char* what;
        int rewind;
        int main_jindu;
        int chushi_after;
    };
    // A recorded 3 turns into 2 only when both conditions hold, rewind and main_jindu below 14: 13
    // gives an armed statue, 14 leaves the scenery, and without rewind it stays scenery.
    for (const Case c : {Case{"plain load", 0, 20, 3}, Case{"rewind before 14", 1, 13, 2},
                         Case{"rewind from 14", 1, 14, 3}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        ps().set_mode_time_1(c.rewind);
        ps().main_jindu = c.main_jindu;
        FOE_gongjian* s = add_statue({6, 1}, FOE_gongjian::LEFT, 0);
        s->set_property("chushi", Value(3));
        tree().advance_frames(1);
        EXPECT_EQ(s->chushi(), c.chushi_after);
        EXPECT_EQ(s->warning_tiles(), c.chushi_after == 2 ? 3 : 0);
        // The next lane exists only for an armed statue, so code that uses next_lane has to allow
        // for null.
        EXPECT_EQ(s->next_lane != nullptr, c.chushi_after == 2);
        s->set_property("action", Value(true));
        EXPECT_EQ(s->fangxiang, c.chushi_after == 2 ? FOE_gongjian::UP : FOE_gongjian::LEFT);
    }
}

TEST_F(StatueTest, TheBreakingDisablesItRecordsItAndFreesAPlayerWaitingInItsNextLane) {
    // The next lane, RIGHT, covers (2, 4) to (4, 4), and the player starts on (4, 4), so the
    // warning count reaches 1 without a step.
    FOE_gongjian* s = add_statue({1, 4}, FOE_gongjian::UP);  // next lane: row 4
    ASSERT_TRUE(run_until([&] { return ps().waring() == 1; }, 1.0));
    s->animation->play("cuihui");  // as the breaking target does
    ASSERT_TRUE(run_until([&] { return s->chushi() == 3; }, 3.0));
    // Disabling has to take back the statue's own warning and give the player control, or the
    // player would go on waiting for a shot that cannot come.
    EXPECT_EQ(ps().waring(), 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    const std::string key = level()->node_position_text(*s);
    EXPECT_EQ(level()->FOE_monster.json()[key][0], 3);
    // The tiles are counted two frames after the disabling, not in the frame that reaches chushi
    // 3.
    tree().advance_frames(2);
    EXPECT_EQ(s->warning_tiles(), 0);
    const int facing = s->fangxiang;
    s->set_property("action", Value(true));
    EXPECT_EQ(s->fangxiang, facing);
}

TEST_F(StatueTest, DisabledInACutsceneItAdvancesTheStoryUnlessTheTargetSaidNot) {
    for (const bool shixiao : {false, true}) {
        SCOPED_TRACE(shixiao);
        SetUp();
        // The story number matches that of the fake movie, which stands in the movie_story group,
        // so its jindu shows whether the disabling advanced the story.
        ps().story_id = 26;
        FakeObject* movie =
            place({-20, -20}, "movie", {{"story_id", Value(26)}, {"jindu", Value(0)}}, {}, false);
        movie->add_to_group("movie_story");
        player()->hold_still();
        FOE_gongjian* s = add_statue({6, 1}, FOE_gongjian::UP);
        // When set, this flag keeps jindu at 0; otherwise the disabling raises it to 1. The record
        // and the player's state come out the same either way.
        s->juqing_FOE_shixiao = shixiao;
        // The statue is disabled here through the animation of drogon_baoshi, where the test above
        // plays "cuihui" on the statue's own player.
        s->drogon_baoshi->play("newAnimation", false, 0.8);
        ASSERT_TRUE(run_until([&] { return s->chushi() == 3; }, 3.0));
        EXPECT_EQ(movie->get("jindu"), shixiao ? 0 : 1);
        EXPECT_EQ(player()->state, Player::MOVIE);  // the cutscene keeps control
        const std::string key = level()->node_position_text(*s);
        EXPECT_EQ(level()->FOE_monster.json()[key], game::Json::array({3, FOE_gongjian::UP}));
    }
}

}  // namespace
}  // namespace monster_test
