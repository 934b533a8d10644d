// The water-spirit orb in a running level: the bump's reversal of every current,
// hidden current code and minimap arrow, the player's bonuses, and the restore
// of the orbs' states after a re-entry and a save.
#include <gtest/gtest.h>

#include "game/level/Ground/Ground_oneway.h"
#include "game/objects/gates/jiguan_oneway.h"
#include "gates_fixture.h"

namespace gates_test {
namespace {

using game::Ground_oneway;
using game::jiguan_oneway;

// gates_orb.tmj: the player starts on (1, 1) facing RIGHT, one step from the cell
// beside the orb (id 1) on (3, 1); a current RIGHT (main 15, arrow 18) on (1, 2) is built at the
// start, a current DOWN (main 17, arrow 20) on (7, 2) stays hidden; a second orb (id 2) stands out
// of reach on (7, 0).
class OrbTest : public GatesTest {
protected:
    jiguan_oneway* orb() { return object<jiguan_oneway>("orb"); }
    Ground_oneway* current_at(Cell c) {
        for (engine::Node* n : tree().get_nodes_in_group(Ground_oneway::group)) {
            auto* g = dynamic_cast<Ground_oneway*>(n);
            if (!g || g->is_queued_for_deletion()) continue;
            // where it stands once risen
            auto at = g->get_property("end_position");
            if (at && level()->cell_of(at->as_vec2() + Vec2{0, 42.5}) == c) return g;
        }
        return nullptr;
    }
    struct Seen {
        int built_fangxiang;  // the current on (1, 2)
        int hidden_code;      // main layer on (7, 2)
        int arrow;            // minimap on (1, 2)
        int far_arrow;        // reference layer on (7, 2)
    };
    Seen seen() {
        Ground_oneway* g = current_at({1, 2});
        return {g ? g->fangxiang : -9, level()->tilemap->get_cell({7, 2}),
                level()->minimap->get_cell({1, 2}), level()->minimap_canzhao->get_cell({7, 2})};
    }
    static constexpr Seen kAsDrawn{1, 17, 18, 20};
    static constexpr Seen kReversed{0, 16, 17, 19};
    void expect_seen(const Seen& want) {
        const Seen s = seen();
        EXPECT_EQ(s.built_fangxiang, want.built_fangxiang);
        EXPECT_EQ(s.hidden_code, want.hidden_code);
        EXPECT_EQ(s.arrow, want.arrow);
        EXPECT_EQ(s.far_arrow, want.far_arrow);
        if (Ground_oneway* g = current_at({1, 2})) {
            EXPECT_EQ(g->sprite_frames, Ground_oneway::frames_of(want.built_fangxiang));
        }
    }
    engine::Value stored(int id) {
        const engine::Value* v = level()->jiguan_shui.find(Value(std::to_string(id)));
        return v ? *v : engine::Value();
    }
    // Bumps the orb and waits for its transition to give control back.
    void bump() {
        tap("ui_right");
        tree().advance_frames(1);
        ASSERT_EQ(player()->state, Player::MOVIE);
        ASSERT_TRUE(orb()->anim_player->is_playing("guochang"));
        ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 3.0));
    }
};

TEST_F(OrbTest, BumpingTheOrbReversesEveryCurrentAndTwiceBringsThemBack) {
    start_run("gates_orb.tmj");
    ASSERT_EQ(orb()->chushi(), 0);
    ASSERT_TRUE(go("ui_right"));
    ASSERT_EQ(orb()->chushi(), 1) << "seen from the cell beside it";
    EXPECT_TRUE(orb()->picture->visible());
    EXPECT_EQ(stored(1), Value(false)) << "the reveal records the orb";
    ASSERT_NE(current_at({1, 2}), nullptr);
    expect_seen(kAsDrawn);
    ps().set_atk_buff(3);
    EXPECT_FALSE(ps().screen_atkbuff_onoff());

    bump();
    expect_seen(kReversed);
    EXPECT_EQ(player_cell(), (Cell{2, 1})) << "a bump is no step";
    EXPECT_TRUE(orb()->trun_off());
    EXPECT_EQ(stored(1), Value(true));
    EXPECT_TRUE(ps().screen_atkbuff_onoff());
    EXPECT_EQ(ps().atk_buff(), 0);
    EXPECT_TRUE(ps().screen_mp_wuxian);

    bump();
    expect_seen(kAsDrawn);
    EXPECT_FALSE(orb()->trun_off());
    EXPECT_EQ(stored(1), Value(false));
    EXPECT_TRUE(ps().screen_atkbuff_onoff()) << "a second reversal leaves the bonuses on";
    EXPECT_TRUE(ps().screen_mp_wuxian);
}

TEST_F(OrbTest, ACurrentBuiltAfterAReversalRunsAndPointsTheReversedWay) {
    start_run("gates_orb.tmj");
    ASSERT_TRUE(go("ui_right"));
    bump();
    ASSERT_EQ(current_at({7, 2}), nullptr);
    level()->create_dikuai(*level()->tilemap, {7, 2});  // as the sight reaching it does
    Ground_oneway* far = current_at({7, 2});
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->fangxiang, Player::UP);
    EXPECT_EQ(level()->minimap->get_cell({7, 2}), 19);
}

TEST_F(OrbTest, TheCutscenesReversalSkipsTheTransitionAndLeavesThePlayerAlone) {
    start_run("gates_orb.tmj");
    for (int state : {Player::DAIJI, Player::MOVIE}) {
        SCOPED_TRACE(state);
        player()->state = state;
        engine::Node* first = tree().first_node_in_group(jiguan_oneway::group);
        first->set_property("donghua_start", Value(true));
        first->set_property("trun_off", Value(true));
        EXPECT_FALSE(first->get_property("donghua_start")->as_bool());
        EXPECT_FALSE(static_cast<jiguan_oneway*>(first)->anim_player->is_playing("guochang"));
        tree().advance_seconds(2.0);
        EXPECT_EQ(player()->state, state);
    }
    expect_seen(kAsDrawn);  // two reversals
}

TEST_F(OrbTest, EachStoredTrueReversesOnceOnReEntryAndAfterASave) {
    struct Case {
        const char* what;
        int bumps;
        bool second_orb_true;
        Seen want;
    };
    const Case cases[] = {
        {"seen, never bumped", 0, false, kAsDrawn},
        {"bumped once", 1, false, kReversed},
        {"bumped twice", 2, false, kAsDrawn},
        {"two orbs both true", 1, true, kAsDrawn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forget_save();
        start_run("gates_orb.tmj");
        ASSERT_TRUE(go("ui_right"));
        for (int i = 0; i < c.bumps; ++i) bump();
        if (c.second_orb_true) level()->jiguan_shui.set(Value("2"), Value(true));
        level()->save_dikuai();
        ASSERT_TRUE(ps().save_game(961, {0, 0}).ok());

        for (bool from_save : {false, true}) {
            SCOPED_TRACE(from_save ? "continued" : "entered again");
            if (from_save)
                start_run("gates_orb.tmj");
            else
                enter("gates_orb.tmj");
            EXPECT_EQ(orb()->chushi(), 1) << "restored: its cell is out of sight at the start";
            EXPECT_TRUE(orb()->picture->visible());
            EXPECT_EQ(orb()->trun_off(), c.bumps % 2 == 1);
            EXPECT_FALSE(orb()->anim_player->is_playing("guochang"));
            EXPECT_EQ(player()->state, Player::DAIJI);
            expect_seen(c.want);
            EXPECT_EQ(stored(1), Value(c.bumps % 2 == 1));
        }
    }
}

}  // namespace
}  // namespace gates_test
