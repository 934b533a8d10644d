// Floating stones through a running level: boarding, the ride, the set-down, the
// record in fushi_dictionary, the marker, and lanes with no floor at their end.
#include "game/level/Ground/Ground_move.h"

#include <gtest/gtest.h>

#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/smallmap_fushi.h"
#include "ground_fixture.h"
#include "state_fixture.h"

namespace ground_test {
namespace {

// The first floating stone of the running level.
game::Ground_move* stone(engine::SceneTree& tree) {
    game::Ground_move* found = nullptr;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* s = dynamic_cast<game::Ground_move*>(n); s && !found) found = s;
        for (engine::Node* c : n->children()) walk(c);
    };
    walk(tree.root());
    return found;
}

class GroundMoveTest : public GroundLevelTest {};

// The lane of ground_stone.tmj from (2, 1) to the right holds an empty cell, a
// first-reveal floor (10) and another empty cell: none of them stops the stone,
// which halts on (6, 1), before the floor at (7, 1), and sets the player down there.
TEST_F(GroundMoveTest, RideCarriesThePlayerAndStopsBeforeTheFirstFloor) {
    start_level("ground_stone.tmj");
    game::Ground_move* s = stone(tree());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(level()->tilemap->get_cell({2, 1}), 2);
    Thing* counter = add_tick_counter();

    tap("ui_right");  // bumps the stone: a forced step onto it
    ASSERT_TRUE(run_until([&] { return s->state == 1; }, 2.0));
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_TRUE(ps().movie);
    // carried: the player stands on the stone's cell centre all the way
    for (int i = 0; i < 40 && s->state == 1; ++i) {
        tree().advance_frames(1);
        if (s->state == 1) {
            EXPECT_EQ(player()->global_position(), s->global_position() + Vec2(0, 42.5));
        }
    }
    ASSERT_TRUE(run_until([&] { return s->state == 0 && player()->state == Player::DAIJI; }, 5.0));
    EXPECT_EQ(level()->cell_of(s->position + Vec2(0, 42.5)), (Cell{6, 1}));
    EXPECT_EQ(player_cell(), (Cell{7, 1}));
    EXPECT_EQ(player()->position, level()->cell_centre({7, 1}));
    EXPECT_FALSE(ps().movie);
    EXPECT_FALSE(player()->ismoving);
    // only the boarding was a step; the set-down ticked nothing
    EXPECT_EQ(ticks(counter), 1);
    // its origin stays a stone's origin; the stone keeps its place in the record
    EXPECT_EQ(level()->tilemap->get_cell({2, 1}), 2);
    ASSERT_EQ(level()->fushi_dictionary.size(), 1u);
    const Value* recorded = level()->fushi_dictionary.find(Value(s->fushi_key()));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->as_vec2(), s->position);
    // the marker follows
    ASSERT_NE(s->marker(), nullptr);
    EXPECT_TRUE(s->marker()->is_in_group(game::smallmap_fushi::group));
    EXPECT_EQ(s->marker()->position, s->position);
    // the ride revealed the cells ahead of the stone
    EXPECT_EQ(level()->tilemap->get_cell({8, 1}), 3);
}

TEST_F(GroundMoveTest, AStoneCanBeBoardedAgainFromWhereItSetThePlayerDown) {
    start_level("ground_stone.tmj");
    game::Ground_move* s = stone(tree());
    ASSERT_NE(s, nullptr);
    tap("ui_right");
    ASSERT_TRUE(run_until([&] {
        return s->state == 0 && player()->state == Player::DAIJI && !s->move &&
               player_cell() == Cell{7, 1};
    }));
    // back to the left: the lane ends before the floor at (1, 1)
    tap("ui_left");
    ASSERT_TRUE(run_until([&] { return s->state == 1; }, 2.0));
    ASSERT_TRUE(run_until([&] { return s->state == 0 && player()->state == Player::DAIJI; }));
    EXPECT_EQ(level()->cell_of(s->position + Vec2(0, 42.5)), (Cell{2, 1}));
    EXPECT_EQ(player_cell(), (Cell{1, 1}));
    EXPECT_EQ(level()->fushi_dictionary.size(), 1u);
}

// The landing is the last safe cell: a current beside it that pushes the player
// into a hole brings it back there, not to the far side where it boarded.
TEST_F(GroundMoveTest, AFallAfterTheSetDownReappearsOnTheLanding) {
    start_level("ground_stone.tmj");
    game::Ground_move* s = stone(tree());
    ASSERT_NE(s, nullptr);
    tap("ui_right");
    ASSERT_TRUE(run_until([&] {
        return s->state == 0 && player()->state == Player::DAIJI && player_cell() == Cell{7, 1};
    }));
    // a current on (8, 1) pushing on into an empty (9, 1)
    level()->tilemap->set_cell({8, 1}, 15);
    level()->create_dikuai(*level()->tilemap, {8, 1});
    level()->tilemap->set_cell({9, 1}, -1);
    tree().advance_seconds(0.3);  // the current has risen
    tap("ui_right");
    ASSERT_TRUE(run_until([&] { return player()->anim_player->is_playing("diaoluoxuanya"); }));
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_EQ(player_cell(), (Cell{7, 1}));
}

// The lane of ground_stone_open.tmj has no floor before the map ends: the stone
// does not set off, the player keeps control on it and can step back.
TEST_F(GroundMoveTest, ALaneWithNoFloorAheadIsNotRidden) {
    start_level("ground_stone_open.tmj");
    game::Ground_move* s = stone(tree());
    ASSERT_NE(s, nullptr);
    const Vec2 origin = s->position;
    tap("ui_right");
    ASSERT_TRUE(run_until([&] {
        return player_cell() == Cell{2, 1} && player()->state == Player::DAIJI;
    }));
    tree().advance_seconds(1.0);
    EXPECT_EQ(s->position, origin);
    EXPECT_EQ(s->state, 0);
    EXPECT_FALSE(ps().movie);
    EXPECT_TRUE(go("ui_left"));
    EXPECT_EQ(player_cell(), (Cell{1, 1}));
}

// The floor ahead goes away mid-ride (as a timed plate takes its floor): the
// stone never leaves the map; it turns back once and sets the player down where
// the ride began.
TEST_F(GroundMoveTest, AStoneWhoseLandingGoesAwayMidRideTurnsBack) {
    start_level("ground_stone.tmj");
    game::Ground_move* s = stone(tree());
    ASSERT_NE(s, nullptr);
    tap("ui_right");
    ASSERT_TRUE(run_until([&] { return s->state == 1; }, 2.0));
    for (int x = 7; x <= 10; ++x) level()->tilemap->set_cell({x, 1}, -1);
    ASSERT_TRUE(run_until([&] { return s->state == 0 && player()->state == Player::DAIJI; }, 8.0));
    EXPECT_EQ(level()->cell_of(s->position + Vec2(0, 42.5)), (Cell{2, 1}));
    EXPECT_EQ(player_cell(), (Cell{1, 1}));
    EXPECT_EQ(s->fangxiang, Player::LEFT);
}

TEST(FushiLanes, LanesWithoutFloorAtTheirEndAreNamedWithTheStonesCell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;    // main codes, as the fixtures draw them
        std::vector<Cell> plate;          // cells of the plate layer
        std::vector<std::string> expect;  // parts of the messages, one list per message
    };
    // F floor 11, S hidden stone 13, T first reveal 10, . empty, 3 revealed floor
    // F floor 11, S hidden stone 13, T first reveal 10, . empty, 3 revealed floor,
    // I hidden ice; the used area is what the rows draw, empty cells excepted
    const Case cases[] = {
        {"floor at the far end", {"FS..F"}, {}, {}},
        {"no floor before the edge",
         {"FS..", "...F"},
         {},
         {"cell (1, 0)", "ridden RIGHT", "boarded from (0, 0)", "edge of the map at (3, 0)"}},
        {"a plate lays the landing", {"FS.."}, {{4, 0}}, {}},
        {"the way back passes the first-reveal start",
         {"TS..F"},
         {},
         {"cell (1, 0)", "standing at (3, 0)", "ridden LEFT", "boarded from (4, 0)",
          "edge of the map at (0, 0)"}},
        {"a stone nobody can reach", {"...", ".S.", "..."}, {}, {}},
        {"hidden floor of any kind stops it", {"3S.I"}, {}, {}},
    };
    const std::map<char, int> code{{'F', 11}, {'S', 13}, {'T', 10}, {'.', -1}, {'3', 3}, {'I', 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TileMap main, plate;
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            for (std::size_t x = 0; x < c.rows[y].size(); ++x)
                main.set_cell(static_cast<int>(x), static_cast<int>(y), code.at(c.rows[y][x]));
        for (Cell p : c.plate) plate.set_cell(p, 7);
        const auto messages = game::check_fushi_lanes(main, nullptr, &plate, "Guanqia_77");
        ASSERT_EQ(messages.size(), c.expect.empty() ? 0u : 1u)
            << (messages.empty() ? "" : messages[0]);
        for (const auto& part : c.expect) {
            EXPECT_NE(messages[0].find(part), std::string::npos)
                << messages[0] << " lacks " << part;
            EXPECT_NE(messages[0].find("Guanqia_77"), std::string::npos);
        }
    }
}

TEST_F(GroundMoveTest, TheLevelStartNamesABadLaneOnce) {
    state_test::LogCapture log;
    start_level("ground_stone_open.tmj");
    EXPECT_EQ(log.count({"Guanqia_950", "floating stone at cell (2, 1)", "ridden RIGHT"}), 1);
    EXPECT_EQ(game::check_fushi_lanes(*level()).size(), 1u);
    start_level("ground_stone.tmj");
    EXPECT_TRUE(game::check_fushi_lanes(*level()).empty());
}

// Saved and restored, a stone stands where the ride left it, records itself
// under a key of its own, and its origin keeps code 2.
TEST_F(GroundMoveTest, ARestoredStoneStandsWhereItWasLeft) {
    start_level("ground_stone.tmj");
    game::Ground_move* s = stone(tree());
    tap("ui_right");
    ASSERT_TRUE(run_until([&] {
        return s->state == 0 && player()->state == Player::DAIJI && !s->move &&
               player_cell() == Cell{7, 1};
    }));
    const Vec2 left_at = s->position;
    level()->save_dikuai();
    engine::TiledLoader loader(*repo_files_);
    auto scene = loader.load(tree().registry(), "tests/fixtures/maps/level/ground_stone.tmj");
    tree().set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_950");
    tree().advance_seconds(0.5);
    game::Ground_move* again = stone(tree());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->position, left_at);
    EXPECT_EQ(level()->tilemap->get_cell({2, 1}), 2);
    ASSERT_EQ(level()->fushi_dictionary.size(), 1u);
    EXPECT_EQ(level()->fushi_dictionary.find(Value(again->fushi_key()))->as_vec2(), left_at);
}

}  // namespace
}  // namespace ground_test
