// The teleport altar, the tree-spirit altar and the tutorial stele, bumped through
// the real player in the road fixture level: what each opens, with which values,
// the altar's minimap icon, and what happens when the overlay or story is missing.
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/tile_map.h"
#include "state_fixture.h"
#include "teleport_fixture.h"

namespace teleport_test {

namespace {
// Cells of the road's objects.
constexpr Cell altar_cell{5, 0};
}  // namespace

class TeleportAltarTest : public TeleportTest {
protected:
    game::chuansong_jitan* altar() { return find<game::chuansong_jitan>("altar"); }
    game::skill_jitan* shuling() { return find<game::skill_jitan>("shuling"); }
    game::yindao_heitu* stele() { return find<game::yindao_heitu>("stele"); }
    int icon_at(Cell c) { return level()->minimap_diejia->get_cell(c); }
    // The player idle again with action on.
    bool free_to_act() { return player()->state == Player::DAIJI && ps().caozuo; }
};

TEST_F(TeleportAltarTest, AltarIconSaysWhetherItsStageIsDoneAndTheClaimShowsItAgain) {
    struct Case {
        const char* what;
        int stage_state;  // 0: not in complete_yishijie
        int icon;
    };
    const Case cases[] = {{"not cleared", 0, 9}, {"cleared", 1, 10}, {"claimed", 2, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_run();
        if (c.stage_state) (*ps().complete_yishijie)["2001"] = c.stage_state;
        enter(road, centre({3, 0}));
        ASSERT_EQ(altar()->chushi(), 0);
        EXPECT_EQ(icon_at(altar_cell), -1);
        press("ui_right");  // one step: the band ahead reaches the altar
        ASSERT_TRUE(run_until([&] { return altar()->chushi() == 1; }, 2.0));
        release_all();
        EXPECT_EQ(icon_at(altar_cell), c.icon);
        EXPECT_TRUE(altar()->skeleton->visible());
        EXPECT_NE(level()->zs_zhoubian_array.size(), 0u);
    }

    // The confirmation's claim: the stage becomes 2 and every altar of the stage
    // shows itself again.
    tree().advance_seconds(1.0);
    ASSERT_FALSE(altar()->anim_player->is_playing("chuxian"));
    (*ps().complete_yishijie)["2001"] = 2;
    level()->minimap_diejia->set_cell(altar_cell, -1);
    tree().call_group("obj_jitan", [](engine::Node& n) {
        if (n.get_property("screen_id")->as_int() == 2001) n.call("_chushi");
    });
    EXPECT_TRUE(altar()->anim_player->is_playing("chuxian"));
    EXPECT_EQ(icon_at(altar_cell), 10);
}

TEST_F(TeleportAltarTest, BumpingTheAltarOpensItsConfirmationWithTheStageState) {
    struct Case {
        const char* what;
        int stage_state;  // 0: not in complete_yishijie
        bool complete;
        int ui_state;
    };
    const Case cases[] = {
        {"offers entry", 0, false, 0},
        {"offers the reward", 1, true, 1},
        {"shows the stage done", 2, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_run();
        if (c.stage_state) (*ps().complete_yishijie)["2001"] = c.stage_state;
        enter(road, centre({4, 0}));
        bump("ui_right");
        ASSERT_EQ(made(game::chuansong_jitan::ui_jitan_queren), 1);
        FakeObject* ui = last(game::chuansong_jitan::ui_jitan_queren);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->parent(), level());  // into the running scene
        EXPECT_EQ(ui->get("screen_id"), 2001);
        EXPECT_EQ(ui->values["change_zuobiao"], Value(Vec2{85, 127.5}));
        EXPECT_EQ(ui->values["complete"].as_bool(), c.complete);
        EXPECT_EQ(ui->get("ui_state"), c.ui_state);
        // the confirmation gives control back when it closes
        tree().advance_frames(5);
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ(player()->fangxiang, Player::RIGHT);
    }
}

TEST_F(TeleportAltarTest, TreeSpiritAltarIsLockedUntilTreeSpiritsAreUnlocked) {
    start_run();
    enter(road);  // (1, 1): the altar is one cell up
    ASSERT_EQ(shuling()->chushi(), 1);
    bump("ui_up");
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    EXPECT_EQ(last(Player::ui_tishi_scene)->get("tishi_type"), 11);
    EXPECT_EQ(made(game::skill_jitan::ui_shuling_equip), 0);
    tree().advance_frames(2);
    EXPECT_TRUE(free_to_act());
    EXPECT_EQ(player()->fangxiang, Player::UP);  // turned towards it all the same

    ps().set_jiesuo_tree(true);
    tree().advance_seconds(2.0);  // the notice has gone
    bump("ui_up");
    ASSERT_EQ(made(game::skill_jitan::ui_shuling_equip), 1);
    EXPECT_EQ(last(game::skill_jitan::ui_shuling_equip)->parent(), shuling());
    EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    EXPECT_FALSE(level()->ui_qianjing->visible());
    tree().advance_frames(5);
    EXPECT_EQ(player()->state, Player::MOVIE);  // until the equip screen closes
    EXPECT_FALSE(ps().caozuo);
}

TEST_F(TeleportAltarTest, SteleRunsItsStoryOnEveryBump) {
    start_run();
    enter(road);  // (1, 1): the stele is one cell down
    ASSERT_EQ(stele()->chushi(), 1);
    for (int bump_no = 1; bump_no <= 2; ++bump_no) {
        SCOPED_TRACE(bump_no);
        bump("ui_down");
        ASSERT_EQ(made(story_43), bump_no);
        FakeObject* story = last(story_43);
        EXPECT_EQ(story->parent(), stele());
        EXPECT_EQ(ps().story_id, 43);
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_EQ(player()->fangxiang, Player::DOWN);
        // the story's end gives control back and frees it
        story->queue_free();
        ps().story_id = 0;
        ps().caozuo = true;
        player()->let_go();
        tree().advance_frames(2);
    }
}

TEST_F(TeleportAltarTest, AMissingOverlayOrStoryIsNamedAndControlComesBack) {
    struct Case {
        const char* what;
        Cell from;
        const char* action;
        const char* named;  // in the log line
    };
    const Case cases[] = {
        {"altar confirmation", {4, 0}, "ui_right", game::chuansong_jitan::ui_jitan_queren},
        {"tree-spirit equip screen", {1, 1}, "ui_up", game::skill_jitan::ui_shuling_equip},
        {"stele story", {1, 1}, "ui_down", "story 43"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_run(false);
        ps().set_jiesuo_tree(true);
        enter(road, centre(c.from));
        state_test::LogCapture log;
        bump(c.action);
        tree().advance_frames(2);
        EXPECT_TRUE(log.has(c.named));
        EXPECT_TRUE(free_to_act());
        EXPECT_EQ(ps().story_id, 0);
        EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
        EXPECT_TRUE(level()->ui_qianjing->visible());
        // and the player walks on
        press("ui_left");
        EXPECT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        release_all();
    }
}

}  // namespace teleport_test
