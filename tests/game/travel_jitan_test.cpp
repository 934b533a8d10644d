// The altar confirmation, opened by bumping the real altar of the road fixture
// level: its three views, entering the stage with the surface snapshot, claiming
// the rewards with and without the new card popup, and closing.
#include <gtest/gtest.h>

#include "engine/render/screen_environment.h"
#include "game/level/level_record.h"
#include "game/menus/travel/UI_jitan_queren.h"
#include "game/state/ArchiveShuju.h"
#include "travel_fixture.h"

namespace travel_test {

namespace {

// Serves both as the registry key and as the key into counters_, so the count belongs to the very
// scene the claim would open.
constexpr const char* award_popup = game::UI_jitan_queren::award_tianfu_scene;

// Opens the altar confirmation the way a player does, by walking into the altar, and steers it
// through the stage's entry "2001" in complete_yishijie: no entry means never cleared, 1 cleared,
// 2 claimed. The usual path is start_travel, then bump_altar, which writes the entry and opens the
// screen, then wait_shown, since presses are ignored before that. Results are read from
// PlayerShuju, and queren() turning null tells that the screen has gone.
class JitanTest : public TravelTest {
protected:
    // Null once the screen is queued for deletion, which the tests use as the sign that it has
    // closed.
    game::UI_jitan_queren* queren() {
        return first_of_kind<game::UI_jitan_queren>("UI_jitan_queren");
    }
    // Stands left of the altar with the stage in `stage_state` (0 none) and bumps it.
    void bump_altar(int stage_state) {
        // Written before the bump because the screen picks its view from it. For 0 no entry is
        // made at all, which the closing test relies on when it checks that none has appeared.
        if (stage_state) (*ps().complete_yishijie)["2001"] = stage_state;
        enter(road, centre({4, 0}));
        bump("ui_right");
        ASSERT_NE(queren(), nullptr);
    }
    // Past the appear animations: the action flag is on again.
    void wait_shown() {
        // The flag is off while the screen appears, so its return marks the moment from which
        // presses count. The wait gives up after 2 seconds.
        ASSERT_TRUE(run_until([&] { return ps().caozuo; }, 2.0));
    }
    // Registers a fake scene under the popup's path and counts how often it is made. Tests call it
    // after start_travel, so that the entry goes into the registry of the run under test.
    void stand_in_popup() {
        player_test::SceneCounter* c = &counters_[award_popup];
        tree().registry().register_scene(award_popup, [c] {
            // The id starts at 0, so a 20 found later must have been set by the claim.
            auto n = std::make_unique<player_test::FakeObject>(
                "stand_in", std::map<std::string, Value>{{"id", Value(0)}},
                std::vector<std::string>{}, false);
            ++c->made;
            // A plain pointer for looking at the node later; ownership leaves with the returned
            // value.
            c->last.push_back(n.get());
            return n;
        });
    }
};

}  // namespace

TEST_F(JitanTest, EachClearStateShowsItsViewAndAcceptsPressesOnlyOnceShown) {
    struct Case {
        const char* what;
        int stage_state;
        bool jinru, lingqu, close, stamp, hint_queren, hint_cancel;
        const char* close_text;
        const char* focus;
    };
    // The cleared row offers neither a close button nor a cancel hint: the claim is its one way
    // out. The claimed row is the reverse, with the stamp, a close button and no confirm hint.
    const Case cases[] = {
        {"never cleared", 0, true, false, true, false, true, true, "返回", "btn_jinru"},
        {"cleared", 1, false, true, false, false, true, false, "返回", "btn_lingqu"},
        {"claimed", 2, false, false, true, true, false, true, "关闭", "btn_close"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        bump_altar(c.stage_state);
        game::UI_jitan_queren* q = queren();
        EXPECT_EQ(q->btn_jinru->visible(), c.jinru);
        EXPECT_EQ(q->btn_lingqu->visible(), c.lingqu);
        EXPECT_EQ(q->btn_close->visible(), c.close);
        EXPECT_EQ(q->obj_complete->visible(), c.stamp);
        EXPECT_EQ(q->tishi_queren->visible(), c.hint_queren);
        EXPECT_EQ(q->tishi_cancel->visible(), c.hint_cancel);
        EXPECT_EQ(q->text_close->text, c.close_text);
        EXPECT_EQ(q->text_name->text, "试炼厅");
        EXPECT_EQ(q->text_name_en->text, "Trial Hall");
        EXPECT_EQ(q->text_exp->text, "100");
        EXPECT_EQ(q->award_name->text, "异界之印");
        EXPECT_EQ(q->award_lv->text, "0/3");
        EXPECT_EQ(q->award_desc_lv->text, "上限等级:3");
        EXPECT_EQ(q->award_xiyou_list_id, 3);
        if (c.stamp) {
            EXPECT_EQ(q->obj_complete->position, Vec2(445, 295));
            EXPECT_EQ(q->obj_complete->scale, Vec2(0.6, 0.6));
        }
        // a press while it appears is ignored
        EXPECT_FALSE(ps().caozuo);
        // Signals are emitted on all three buttons, hidden ones included, so that the lock itself
        // is tested and not just visibility or focus. The same screen must still be there a frame
        // later, with no scene change running.
        q->btn_jinru->pressed.emit();
        q->btn_lingqu->pressed.emit();
        q->btn_close->pressed.emit();
        tree().advance_frames(1);
        EXPECT_EQ(queren(), q);
        EXPECT_FALSE(loading().is_changing());
        wait_shown();
        // Guards the next line, which reads the name of the focused node.
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->name(), c.focus);
        EXPECT_EQ(player()->state, Player::MOVIE);
    }
}

TEST_F(JitanTest, EnteringTakesTheSnapshotSavesTheLevelAndChangesToTheStage) {
    start_travel();
    // A maximum of 40 against the 17 set below keeps the refilled value apart from the snapshot
    // value.
    ps().set_max_hp(40);
    bump_altar(0);
    // Set after the screen has opened, so the expected 17 and 30 show that the snapshot is taken
    // on confirming and not on opening.
    ps().set_hp(17);
    ps().set_mp(30);
    ps().movie = true;
    ps().tansuolv = 5;
    ps().set_screen_atkbuff_onoff(true);
    const Vec2 at = player()->position;
    // The player walked right into the altar, and the snapshot is expected to hold the opposite
    // direction, LEFT.
    ASSERT_EQ(player()->fangxiang, Player::RIGHT);
    // Removed so that finding "normal" again after the confirm proves that the level wrote its
    // record at that moment.
    game::find_level_record(tree(), 9501)->erase("normal");
    wait_shown();
    tap("ui_queren");  // the enter button has the focus

    EXPECT_EQ(ps().hp_biaoshijie, 17);
    EXPECT_EQ(ps().mp_biaoshijie, 30);
    // The refill has to follow the snapshot: in the other order hp_biaoshijie would hold 40
    // instead of 17.
    EXPECT_EQ(ps().hp(), ps().max_hp());
    EXPECT_EQ(ps().mp(), ps().max_mp());
    EXPECT_EQ(ps().zuobiao_biaoshijie, at);
    EXPECT_EQ(ps().guanqia_id_biaoshijie, 9501);
    EXPECT_EQ(ps().fangxiang_biaoshijie, Player::LEFT);
    EXPECT_EQ(ps().fangxiang, -1);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    EXPECT_FALSE(ps().screen_atkbuff_onoff());
    EXPECT_TRUE(game::find_level_record(tree(), 9501)->contains("normal"))
        << "the level wrote its record";
    EXPECT_FALSE(js().save_file_usable()) << "the save file is not written";
    EXPECT_EQ(ps().start_zuobiao, Vec2(85, 127.5));
    // The screen is gone after this frame while the change to the stage is still running, hence
    // the separate waits below.
    tree().advance_frames(1);
    EXPECT_EQ(queren(), nullptr);
    ASSERT_TRUE(run_until([&] { return tree().current_scene_path() == stage; }, 3.0));
    ASSERT_TRUE(run_until([&] { return !loading().is_changing(); }, 3.0));
    EXPECT_EQ(level()->id, 2001);
}

TEST_F(JitanTest, ClaimPaysAfterTheScreenHasGoneAndHandsTheCardToThePopup) {
    struct Case {
        const char* what;
        bool popup;
    };
    // In the second row no popup scene is registered, so the claim has to finish without one and
    // return control itself.
    const Case cases[] = {{"with the new card popup", true}, {"without it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        if (c.popup) stand_in_popup();
        (*ps().own_tianfu)["20"] = game::Json::array({20, 3});  // owned at level 3
        ps().set_money_tianfu(60);
        auto& archive = *tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
        // Read beforehand because the total lives in the archive, and the claim is checked as a
        // difference of 100 to it.
        const int total = archive.tianfu_value_total();
        bump_altar(1);
        wait_shown();
        // Half a second is allowed for a close that must not happen.
        tap("ui_cancel");  // the claim view has no way out but the claim
        tree().advance_seconds(0.5);
        ASSERT_NE(queren(), nullptr);
        tap("ui_queren");
        // The stage counts as claimed at once, while the money follows when the screen has gone:
        // 60 stays 60 here and becomes 60 + 100 = 160 below.
        EXPECT_EQ((*ps().complete_yishijie)["2001"], 2);
        EXPECT_EQ(ps().money_tianfu(), 60) << "paid when the screen has gone";
        ASSERT_TRUE(run_until([&] { return queren() == nullptr; }, 2.0));
        EXPECT_EQ(ps().money_tianfu(), 160);
        EXPECT_EQ(archive.tianfu_value_total(), total + 100);
        EXPECT_EQ(hud_->exp_value, 100);
        EXPECT_EQ((*ps().own_tianfu)["20"], game::Json::array({20, 0}));
        if (c.popup) {
            // Must hold before the next line, which reads the last popup made.
            ASSERT_EQ(made(award_popup), 1);
            EXPECT_EQ(counters_[award_popup].last.back()->get_property("id")->as_int(), 20);
            EXPECT_FALSE(ps().caozuo) << "the popup gives control back";
        } else {
            EXPECT_TRUE(free_to_act());
        }
    }
}

TEST_F(JitanTest, ClaimGrantsACardOnlyForATalentCardThatExists) {
    struct Case {
        const char* what;
        int kind;
        int special;
        const char* reward_name;  // "" for a panel left as drawn
    };
    // Three ways to end without a card: kind 1 names an item, kind 2 has no table to look in, and
    // kind 3 has a table but no entry 999. An empty name means the reward panel was not filled in.
    const Case cases[] = {
        {"an item", 1, 1, "白钥匙"},
        {"a kind with no table", 2, 20, ""},
        {"a card the table does not hold", 3, 999, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        stand_in_popup();
        // Replaces the stage table before the altar is bumped, since the screen reads its reward
        // from it. The 40 differs from the 100 of the fixture's own table, so the payment below
        // shows which one was used.
        js().guanqia_yishijie_data.load_text(
            R"({"2001": {"name": "试炼厅", "name_en": "Trial Hall", "guanqia_texture": "",
                "reward_exp": 40, "reward_special_excel": )" +
            std::to_string(c.kind) + R"(, "reward_special": )" + std::to_string(c.special) + "}}");
        // A copy taken before the claim, to be compared with the whole record afterwards.
        const game::Json cards = *ps().own_tianfu;
        const int money = ps().money_tianfu();
        bump_altar(1);
        EXPECT_EQ(queren()->award_name->text, c.reward_name);
        wait_shown();
        tap("ui_queren");
        ASSERT_TRUE(run_until([&] { return queren() == nullptr; }, 2.0));
        EXPECT_EQ(ps().money_tianfu(), money + 40) << "the currency is paid for every kind";
        EXPECT_EQ(*ps().own_tianfu, cards);
        // The popup scene is registered here, so a count of 0 means that the claim did not open
        // it, not that it was unavailable.
        EXPECT_EQ(made(award_popup), 0);
        EXPECT_TRUE(free_to_act());
    }
}

TEST_F(JitanTest, ClosingGivesControlBackAndLeavesTheStageAsItWas) {
    struct Case {
        const char* what;
        int stage_state;
        bool by_cancel;
    };
    const Case cases[] = {
        {"not cleared, cancel", 0, true},
        {"not cleared, close button", 0, false},
        {"claimed, cancel", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        bump_altar(c.stage_state);
        wait_shown();
        if (c.by_cancel)
            tap("ui_cancel");
        else
            queren()->btn_close->pressed.emit();
        // Control stays off while the screen fades and comes back when it has gone.
        EXPECT_FALSE(ps().caozuo);
        ASSERT_TRUE(run_until([&] { return queren() == nullptr; }, 2.0));
        EXPECT_TRUE(free_to_act());
        EXPECT_FALSE(loading().is_changing());
        // Entering the stage would have put 9501 here; 0 shows that closing takes no snapshot.
        EXPECT_EQ(ps().guanqia_id_biaoshijie, 0);
        // A stage never cleared must still have no entry, so the key is tested there and not a
        // value.
        if (c.stage_state)
            EXPECT_EQ((*ps().complete_yishijie)["2001"], c.stage_state);
        else
            EXPECT_FALSE(ps().complete_yishijie->contains("2001"));
    }
}

}  // namespace travel_test
