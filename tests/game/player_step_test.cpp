// The player's steps on a fixture level: the walk test, the input order, the
// sight window and detectors, the end-of-step checks in their order, falls and
// full exploration.
#include <algorithm>
#include <set>

#include "exchange_counters.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using game::PlayerShuju;

// A window is three cells wide and four deep. From (4, 4) facing RIGHT, a step covers x 4 to 7 and
// the first reveal x 3 to 6, both with y 3 to 5. Comparing vectors fixes the visiting order as
// well as the set of cells.
TEST(PlayerGeometry, SightWindowsVisitTheirCellsInOrder) {
    struct Case {
        int facing;
        bool first_reveal;
        std::vector<Cell> cells;
    };
    const Cell p{4, 4};
    // Only the depth follows the facing; across it the cells run from low to high. LEFT therefore
    // goes x 4, 3, 2, 1, with y 3, 4, 5 inside each column. NONE has no depth and leaves the
    // player's own cell.
    const Case cases[] = {
        {Player::RIGHT,
         false,
         {{4, 3},
          {4, 4},
          {4, 5},
          {5, 3},
          {5, 4},
          {5, 5},
          {6, 3},
          {6, 4},
          {6, 5},
          {7, 3},
          {7, 4},
          {7, 5}}},
        {Player::LEFT,
         false,
         {{4, 3},
          {4, 4},
          {4, 5},
          {3, 3},
          {3, 4},
          {3, 5},
          {2, 3},
          {2, 4},
          {2, 5},
          {1, 3},
          {1, 4},
          {1, 5}}},
        {Player::UP,
         false,
         {{3, 4},
          {4, 4},
          {5, 4},
          {3, 3},
          {4, 3},
          {5, 3},
          {3, 2},
          {4, 2},
          {5, 2},
          {3, 1},
          {4, 1},
          {5, 1}}},
        {Player::DOWN,
         false,
         {{3, 4},
          {4, 4},
          {5, 4},
          {3, 5},
          {4, 5},
          {5, 5},
          {3, 6},
          {4, 6},
          {5, 6},
          {3, 7},
          {4, 7},
          {5, 7}}},
        {Player::RIGHT,
         true,
         {{3, 3},
          {3, 4},
          {3, 5},
          {4, 3},
          {4, 4},
          {4, 5},
          {5, 3},
          {5, 4},
          {5, 5},
          {6, 3},
          {6, 4},
          {6, 5}}},
        {Player::LEFT,
         true,
         {{5, 3},
          {5, 4},
          {5, 5},
          {4, 3},
          {4, 4},
          {4, 5},
          {3, 3},
          {3, 4},
          {3, 5},
          {2, 3},
          {2, 4},
          {2, 5}}},
        {Player::UP,
         true,
         {{3, 5},
          {4, 5},
          {5, 5},
          {3, 4},
          {4, 4},
          {5, 4},
          {3, 3},
          {4, 3},
          {5, 3},
          {3, 2},
          {4, 2},
          {5, 2}}},
        {Player::DOWN,
         true,
         {{3, 3},
          {4, 3},
          {5, 3},
          {3, 4},
          {4, 4},
          {5, 4},
          {3, 5},
          {4, 5},
          {5, 5},
          {3, 6},
          {4, 6},
          {5, 6}}},
        {Player::NONE, true, {{4, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.facing) + (c.first_reveal ? " first reveal" : " step"));
        const Cell sight =
            c.first_reveal ? game::sight_vector_start(c.facing) : game::sight_vector(c.facing);
        // The last argument is the row the window begins with, counted along the facing: 0 is the
        // player's own row and -1 the one behind. The sight vector has to come from the matching
        // function, or the depth would not be four.
        EXPECT_EQ(game::sight_window(p, c.facing, sight, c.first_reveal ? -1 : 0), c.cells);
    }
}

// Corners are pixel offsets from the player. A step right is (85, 42.5), and the far side for
// RIGHT has its middle at (212.5, 106.25), two and a half such steps ahead, while the near side is
// centred on the player. The values are halves and quarters, which floats hold exactly, so plain
// equality works.
TEST(PlayerGeometry, MechanismDetectorCornersPerFacing) {
    struct Case {
        int facing;
        std::vector<Vec2> corners;
    };
    const Case cases[] = {
        {Player::DOWN, {{-85, -42.5}, {-297.5, 63.75}, {-127.5, 148.75}, {85, 42.5}}},
        {Player::RIGHT, {{85, -42.5}, {297.5, 63.75}, {127.5, 148.75}, {-85, 42.5}}},
        {Player::UP, {{85, 42.5}, {297.5, -63.75}, {127.5, -148.75}, {-85, -42.5}}},
        {Player::LEFT, {{85, -42.5}, {-127.5, -148.75}, {-297.5, -63.75}, {-85, 42.5}}},
        {Player::NONE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        EXPECT_EQ(game::jiance_jiguan_polygon(c.facing), c.corners);
    }
}

class PlayerStepTest : public PlayerLevelTest {};

TEST_F(PlayerStepTest, RefusedStepFiresNoTickAndKeepsTheFacing) {
    // `main_id` and `teshu_id` are the tiles put on the main and the special layer of the target
    // cell, with -1 for none. The rows fill at most one of the two, so each shows what that tile
    // alone allows; main tile 2 is present and still refuses the step.
    struct Case {
        const char* what;
        int main_id;
        int teshu_id;
        bool steps;
    };
    const Case cases[] = {
        {"empty", -1, -1, false},
        {"floating-stone origin", 2, -1, false},
        {"hidden blue floor, not yet raised", -1, 0, false},
        {"sunk red floor", -1, 7, false},
        {"raised blue", -1, 1, true},
        {"raised red", -1, 3, true},
        {"raised green", -1, 9, true},
        {"raised yellow", -1, 11, true},
        {"hidden floor", 11, -1, true},
        {"built floor", 3, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level();
        FakeObject* counter = add_tick_counter();
        const Cell target{5, 4};
        // Set only after start_level(), because the first reveal has already built (5, 4): facing
        // UP it covers x 3 to 5 and y 2 to 5. Set earlier, the tile would not survive the loading
        // of the level.
        main_layer().set_cell(target, c.main_id);
        level()->tilemap_teshu->set_cell(target, c.teshu_id);
        // The check that a refused step keeps the facing means something only if the player does
        // not already face RIGHT.
        ASSERT_EQ(player()->fangxiang, Player::UP);
        press("ui_right");
        // Ten frames are about 0.17 s, less than the 0.4 s of one step, so an allowed try gives
        // one step and one tick, while a refused one is repeated without leaving a trace.
        tree().advance_frames(10);  // the refused try repeats every frame
        release("ui_right");
        run_until([&] { return !player()->ismoving; });
        if (c.steps) {
            EXPECT_EQ(player()->cell(), target);
            EXPECT_EQ(player()->fangxiang, Player::RIGHT);
            EXPECT_EQ(ticks(counter), 1);
        } else {
            EXPECT_EQ(player()->cell(), (Cell{4, 4}));
            EXPECT_EQ(player()->fangxiang, Player::UP);
            EXPECT_EQ(ticks(counter), 0);
            EXPECT_EQ(player()->state, Player::DAIJI);
        }
    }
}

// The rows with several keys press them in an order other than the one expected to win. In the
// first, "ui_down" goes down before "ui_left" and the player still goes left, so the fixed order
// decides and not the time of pressing.
TEST_F(PlayerStepTest, HeldDirectionsAreTriedRightLeftUpDown) {
    struct Case {
        std::vector<const char*> held;
        Cell first_cell;
        int facing;
    };
    const Case cases[] = {
        {{"ui_down", "ui_left"}, {3, 4}, Player::LEFT},
        {{"ui_left", "ui_right"}, {5, 4}, Player::RIGHT},
        {{"ui_down", "ui_up"}, {4, 3}, Player::UP},
        {{"ui_down", "ui_right", "ui_up"}, {5, 4}, Player::RIGHT},
        {{"ui_down"}, {4, 5}, Player::DOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.front());
        start_level();
        for (const char* a : c.held) press(a);
        ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        // Letting go as soon as the first step runs keeps a second from following, so the cell
        // read below is the one the first choice led to.
        release_all();
        ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
        EXPECT_EQ(player()->cell(), c.first_cell);
        EXPECT_EQ(player()->fangxiang, c.facing);
    }
}

TEST_F(PlayerStepTest, HoldingADirectionWalksStepAfterStepAndNotWithoutCaozuo) {
    start_level();
    FakeObject* counter = add_tick_counter();
    // With caozuo false the held key has no effect for a full second: no movement, no tick and no
    // change of state.
    ps().caozuo = false;
    press("ui_down");
    tree().advance_seconds(1.0);
    EXPECT_EQ(player()->cell(), (Cell{4, 4}));
    EXPECT_EQ(ticks(counter), 0);
    EXPECT_EQ(player()->state, Player::DAIJI);

    // The key is not pressed again. A direction still held must be taken up once control is back,
    // without a fresh press.
    ps().caozuo = true;
    // 0.4 s a step: three steps start within 1.0 s of holding
    tree().advance_seconds(1.0);
    release_all();
    // Steps begin at about 0, 0.4 and 0.8 s, so the third is under way when the key is let go and
    // has to finish before (4, 7) can be read.
    run_until([&] { return !player()->ismoving; });
    EXPECT_EQ(player()->cell(), (Cell{4, 7}));
    EXPECT_EQ(ticks(counter), 3);
}

TEST_F(PlayerStepTest, StepTakesPointFourSecondsAndTicksAtItsStart) {
    start_level();
    FakeObject* counter = add_tick_counter();
    // The two patrols differ only in chushi. The one with 1 must be told to step and the one with
    // 0 must be passed over, though both are in the group the player's step addresses.
    FakeObject* patrol = place({0, 8}, "FOE_patrol",
                               {{"chushi", Value(1)}, {"step_from_move", Value(false)}}, {}, false);
    patrol->add_to_group("FOE_move");
    FakeObject* hidden = place({1, 8}, "FOE_patrol",
                               {{"chushi", Value(0)}, {"step_from_move", Value(false)}}, {}, false);
    hidden->add_to_group("FOE_move");
    const Vec2 start = player()->position;
    press("ui_right");
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    release_all();
    // the tick and the patrol's step come with the step's start
    EXPECT_EQ(ticks(counter), 1);
    EXPECT_TRUE(patrol->values["step_from_move"].as_bool());
    EXPECT_FALSE(hidden->values["step_from_move"].as_bool());
    EXPECT_EQ(player()->state, Player::MOVE);
    // The target cell is already published when the step starts, well before the position gets
    // there.
    EXPECT_EQ(ps().next_zuobiao, (Vec2{5, 4}));
    tree().advance_seconds(0.2);
    EXPECT_TRUE(player()->ismoving);
    // A frame moves the player about 3.5 pixels in x (85 over 24 frames), so a tolerance of 6
    // allows for a frame of rounding but not for easing that is visibly off the half-way point.
    EXPECT_NEAR(player()->position.x, start.x + 42.5, 6.0);  // linear: half way
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }, 0.4));
    // Compared exactly: the step must end on the target itself and leave no remainder that would
    // add up over many steps.
    EXPECT_EQ(player()->position, start + Vec2(85, 42.5));
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(PlayerStepTest, StepBuildsItsSightWindowAndNothingBeyond) {
    struct Case {
        const char* action;
        int facing;
    };
    const Case cases[] = {{"ui_right", Player::RIGHT},
                          {"ui_left", Player::LEFT},
                          {"ui_up", Player::UP},
                          {"ui_down", Player::DOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        start_level();
        // clear what the first reveal built, so only the step's window shows
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) main_layer().set_cell(x, y, 11);
        ASSERT_TRUE(step(c.action));
        // The window is laid from (4, 4), the cell the step leaves, not from the one it reaches.
        // Going right it covers x 4 to 7.
        const auto window = game::sight_window({4, 4}, c.facing, game::sight_vector(c.facing), 0);
        const std::set<Cell> built(window.begin(), window.end());
        // The whole 9 by 9 field is read, so a cell built outside the window fails just like one
        // left out: 3 is built floor, 11 still hidden.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(main_layer().get_cell(x, y), built.count({x, y}) ? 3 : 11);
            }
    }
}

TEST_F(PlayerStepTest, FirstRevealBuildsTheRowsAroundThePlayerAndFacesTheDetectorBack) {
    start_level();  // start facing UP
    // The -1 brings in the row behind the player: facing UP from (4, 4) the reveal covers y 5 down
    // to 2 for x 3 to 5, and the remaining cells must still be hidden.
    const auto window =
        game::sight_window({4, 4}, Player::UP, game::sight_vector_start(Player::UP), -1);
    const std::set<Cell> built(window.begin(), window.end());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(main_layer().get_cell(x, y), built.count({x, y}) ? 3 : 11);
        }
    // get_if gives null when the detector holds another kind of shape, so the assertion below must
    // come before the points are read. Corners are looked up one at a time, as their order in the
    // hull does not matter.
    const auto* shape = std::get_if<engine::ConvexPolygonShape>(&player()->jiguan_shape->shape());
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(player()->jiguan_shape->is_disabled());
    // laid out for DOWN: the cells behind the player (the hull keeps the corners)
    for (const Vec2& corner : game::jiance_jiguan_polygon(Player::DOWN))
        EXPECT_NE(std::find(shape->points.begin(), shape->points.end(), corner),
                  shape->points.end());
    // the decoration detector is laid out for the facing itself
    for (int d = Player::LEFT; d <= Player::DOWN; ++d)
        EXPECT_EQ(player()->xiushiwu_shapes[static_cast<std::size_t>(d)]->is_disabled(),
                  d != Player::UP);
}

TEST_F(PlayerStepTest, EndOfStepChecksComeInTheirOrder) {
    // Every case arms the later checks too; only the first that applies acts.
    struct Case {
        const char* what;
        int main_target;  // -1: a hole reached by a forced step
        int teshu_target;
        // A step costs one. Starting from 1 the budget is used up by this very step, while 50
        // leaves 49 and keeps the death check out of the other rows.
        int step_value;  // in time-rewind mode 1
        // What the row arms: `sweep` points the player at the zone, `story` sets the stop flag
        // with story 1, and `blow` books one hit worth 3 hp.
        bool sweep, story, blow;
        int state;
        bool death, fell, swept, story_made;
    };
    // From the first row to the fifth, the check that won is taken away and the next one in line
    // has to act. The raised-floor row is different: main tile -1 under special tile 1 does not
    // drop the player, but sweep and story are held back.
    const Case cases[] = {
        {"budget spent before the fall", -1, -1, 1, true, true, true, Player::DEAD_WAIT, true,
         false, false, false},
        {"fall before the sweep", -1, -1, 50, true, true, true, Player::MOVIE, false, true, false,
         false},
        {"sweep before the story", 11, -1, 50, true, true, true, Player::MOVIE, false, false, true,
         false},
        {"story before a booked blow", 11, -1, 50, false, true, true, Player::MOVIE, false, false,
         false, true},
        {"booked blow", 11, -1, 50, false, false, true, Player::SHOUJI_FOE, false, false, false,
         false},
        {"raised floor over a hole: sweep and story wait", -1, 1, 50, true, true, false,
         Player::DAIJI, false, false, false, false},
        {"nothing pending", 11, -1, 50, false, false, false, Player::DAIJI, false, false, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level();
        const Cell target{5, 4};
        main_layer().set_cell(target, c.main_target);
        level()->tilemap_teshu->set_cell(target, c.teshu_target);
        ps().set_mode_time_1(1);
        ps().set_step_value(c.step_value);
        // The zone is there in every row, so `start` staying false is a real result where no sweep
        // is due. It reacts when its id, 7, equals the player's shiye_id.
        FakeObject* zone =
            place({0, 0}, "Shiye", {{"id", Value(7)}, {"start", Value(false)}}, {}, false);
        zone->add_to_group("Shiye");
        if (c.sweep) player()->shiye_id = 7;
        if (c.story) {
            ps().movie = true;
            ps().story_id = 1;
        }
        const int hp = ps().hp();
        if (c.blow) {
            // Both parts are needed: the count says that a blow is owed, lose_hp how much it
            // takes. Once delivered, the count must be 0 and hp lower by 3.
            exchange_counters::set_owed_blows(ps(), 1);
            player()->lose_hp = 3;
        }
        // A key press toward an empty cell is refused, so a hole can be reached only by the forced
        // step. The other targets can be walked on and use the normal input path.
        if (c.main_target == -1 && c.teshu_target == -1)
            player()->move_also(Player::RIGHT);
        else
            press("ui_right");
        ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        release_all();
        ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));

        EXPECT_EQ(player()->state, c.state);
        EXPECT_EQ(made(Player::ui_dead_scene), c.death ? 1 : 0);
        EXPECT_EQ(player()->anim_player->current_animation() == "diaoluoxuanya", c.fell);
        EXPECT_EQ(zone->values["start"].as_bool(), c.swept);
        EXPECT_EQ(made(story_scene), c.story_made ? 1 : 0);
        EXPECT_EQ(ps().step_value(), c.step_value - 1);  // every step end charges the budget
        if (c.death) {
            EXPECT_FALSE(ps().caozuo);
        }
        // A started story uses up its flag and hangs under the player. A story that was armed but
        // beaten by an earlier check keeps the flag, so it is not lost.
        if (c.story_made) {
            EXPECT_FALSE(ps().movie);  // cleared once the story is instanced
            EXPECT_EQ(counters_[story_scene].last.back()->parent(), player());
        } else if (c.story) {
            EXPECT_TRUE(ps().movie);  // still pending
        }
        if (c.state == Player::SHOUJI_FOE) {
            EXPECT_EQ(ps().shouji_normal(), 0);
            EXPECT_EQ(ps().hp(), hp - 3);
        }
    }
}

TEST_F(PlayerStepTest, StopFlagWithoutAStoryLocksAndLeavesTheFlagForItsObject) {
    start_level();
    // Only the flag is set and story_id stays at its fresh value. The player is locked without a
    // story starting, and the flag must outlive the step because the object that asked for the
    // stop still has to see it.
    ps().movie = true;
    ASSERT_TRUE(step("ui_left"));
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_TRUE(ps().movie);
}

// Story 2 is in the table but its scene is not there: control comes back and
// the story is not left pending, so the next stop is its object's again.
TEST_F(PlayerStepTest, AStoryThatCannotStartIsNotLeftPending) {
    start_level();
    ps().movie = true;
    // The fixture registers a scene for story 1 only. Both story_id and the flag must be cleared
    // on failure: a leftover id would make the next stop try the same story again.
    ps().story_id = 2;
    ASSERT_TRUE(step("ui_left"));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_FALSE(ps().movie);

    ps().movie = true;  // a current, a plate...: it acts once the player is locked
    // This step also proves that control really came back. With story_id at 0 the same flag now
    // means a plain stop, so the player ends locked and the flag stays.
    ASSERT_TRUE(step("ui_right"));
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_TRUE(ps().movie);
}

TEST_F(PlayerStepTest, FallReappearsOnTheLastSafeCell) {
    start_level();
    // Gives the player a safe cell other than the level's start, so the test can tell a return to
    // the last safe cell from a return to the beginning.
    ASSERT_TRUE(step("ui_right"));  // (5, 4), idle: a safe cell
    main_layer().set_cell(6, 4, -1);
    player()->move_also(Player::RIGHT);
    ASSERT_TRUE(run_until([&] { return player()->anim_player->is_playing("diaoluoxuanya"); }));
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_EQ(player()->cell(), (Cell{5, 4}));
    // cell() alone would accept a spot somewhere inside the cell; the player must stand on its
    // exact centre for later steps to line up.
    EXPECT_EQ(player()->position, level()->cell_centre({5, 4}));
    EXPECT_EQ(player()->body->modulate.a, 1.0f);  // fully back after "chuxian"
}

TEST_F(PlayerStepTest, FallBeforeAnySafeStepReappearsAtTheLevelStartNotCellZero) {
    start_level();
    // The hole lies straight ahead of the start and no step has ended yet, so no safe cell has
    // been recorded. The start cell (4, 4) must serve, as an unset record would read as (0, 0).
    main_layer().set_cell(4, 3, -1);
    player()->move_also(Player::UP);
    ASSERT_TRUE(run_until([&] { return player()->anim_player->is_playing("diaoluoxuanya"); }));
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_EQ(player()->cell(), (Cell{4, 4}));
}

TEST_F(PlayerStepTest, BoardingStepEndsLockedOverAHoleWithoutFalling) {
    start_level();
    main_layer().set_cell(5, 4, -1);
    // Marks the coming step as one onto something that carries the player, so the missing floor
    // must not start a fall. The step uses the mark up, or a later step into a real hole would be
    // spared too.
    player()->move_to_fushi = true;
    player()->move_also(Player::RIGHT);
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
    // Leaves time for a fall that begins a little after the end of the step; checking at once
    // could miss it.
    tree().advance_frames(2);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(player()->move_to_fushi);
    EXPECT_FALSE(player()->anim_player->is_playing("diaoluoxuanya"));
}

// Id 2 is new: it is listed once and map_100 grows by one. Ids 500 and 902 change nothing. Id 3 is
// already listed, so its flag is set again, but neither the list nor map_100 may grow.
TEST_F(PlayerStepTest, FullExplorationIsCountedOnceAndNeverForIdsOf500OrMore) {
    // 3: explored before, but its record lost the flag (left without save_dikuai)
    for (int id : {2, 500, 902, 3}) {
        SCOPED_TRACE(id);
        start_level("player_explore.tmj");
        // Changed after loading, so one small map can stand for levels with different ids.
        level()->id = id;
        const bool counted_before = id == 3;
        if (counted_before) ps().worldmap_tansuo100->push_back(id);
        auto* archive = tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
        const int map_100 = archive->map_100();
        // Counts the entries and does not merely look for one, so a level listed twice would show.
        const auto listed = [&] {
            return std::count(ps().worldmap_tansuo100->begin(), ps().worldmap_tansuo100->end(), id);
        };
        // the first reveal has shown all nine cells, but only a step end counts them
        EXPECT_EQ(level()->revealed_cells(), level()->total_gezi);
        EXPECT_FALSE(level()->tansuo100);
        ASSERT_TRUE(step("ui_up"));
        // The first step end does the counting. This second one finds the level still fully shown
        // and must not add to the list or to map_100 again.
        ASSERT_TRUE(step("ui_down"));
        EXPECT_EQ(level()->tansuo100, id < 500);
        EXPECT_EQ(listed(), id < 500 ? 1 : 0);
        EXPECT_EQ(archive->map_100(), map_100 + (id < 500 && !counted_before ? 1 : 0));
    }
}

TEST_F(PlayerStepTest, IdlePoseKeepsItsLoopAndFollowsTheFacing) {
    start_level();
    auto* bones = player()->bones_sprite;
    tree().advance_seconds(0.5);
    EXPECT_TRUE(bones->is_playing("daiji"));
    // The idle pose is asked for on each frame. If that restarted the loop, the elapsed time would
    // stay near zero and not pass 0.4 s after half a second.
    EXPECT_GT(bones->elapsed_s(), 0.4);  // not restarted by the per-frame calls
    struct Case {
        int facing;
        bool back, mirrored;
    };
    for (const Case& c : {Case{Player::RIGHT, false, true}, Case{Player::LEFT, true, true},
                          Case{Player::UP, true, false}, Case{Player::DOWN, false, false}}) {
        SCOPED_TRACE(c.facing);
        // Four facings come from two skeletons and a mirror: LEFT and UP use the back view, RIGHT
        // and LEFT are flipped. The call is made directly, so no step is needed to turn.
        player()->daiji_animation(c.facing);
        EXPECT_EQ(bones->back_view, c.back);
        EXPECT_EQ(bones->flip_h, c.mirrored);
        EXPECT_EQ(bones->skeleton, c.back ? player()->dragon_bei : player()->dragon_zheng);
    }
    // The skeleton comparisons above would also pass if neither name had been filled in, so one is
    // checked to hold something.
    EXPECT_FALSE(player()->dragon_zheng.empty());  // suit 1 from suit_data
}

TEST_F(PlayerStepTest, DumpSectionNamesCellPositionFacingStateAndMoving) {
    start_level();
    press("ui_left");
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    release_all();
    // Taken while the step is still running: the facing and state are already those of the move,
    // but the cell is still (4, 4), where the step began.
    auto j = game::dump_player(tree());
    EXPECT_EQ(j["cell"], nlohmann::ordered_json::array({4, 4}));
    EXPECT_EQ(j["fangxiang"], Player::LEFT);
    EXPECT_EQ(j["state"], Player::MOVE);
    EXPECT_EQ(j["ismoving"], true);
    EXPECT_TRUE(j["position"].is_array());
}

}  // namespace
}  // namespace player_test
