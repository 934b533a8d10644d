// The total menu on a running fixture level, opened through the HUD's button:
// the tab cycle of the tab actions, locked tabs, tab buttons, the badge, the
// shared gate, closing and the tutorial mode.
#include <gtest/gtest.h>

#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "game/menus/total/UI_tab_one.h"
#include "game/state/ArchiveShuju.h"
#include "total_fixture.h"

namespace {

using engine::Value;
using game::Player;
using game::UI_Total;
using total_test::TotalTest;

class TotalMenuTest : public TotalTest {
protected:
    // Opens the menu, presses the tab action `n` times and lists the page tabs met.
    std::vector<int> walk(const char* action, int n) {
        UI_Total* m = open();
        std::vector<int> seen;
        if (!m) return seen;
        seen.push_back(page_tab(*m));
        for (int i = 0; i < n; ++i) {
            tap(action);
            seen.push_back(page_tab(*m));
        }
        return seen;
    }
    void unlock_all() {
        ps().jiesuo_book = true;
        ps().set_jiesuo_tree(true);
        ps().set_jiesuo_archive(true);
        ps().jiesuo_suit = ps().jiesuo_screen = ps().jiesuo_jiyi = true;
    }
};

TEST_F(TotalMenuTest, TabActionsVisitTheTabsOfTheCycleInOrder) {
    struct Case {
        bool all;
        const char* action;
        std::vector<int> seen;
    };
    // tab 1's page is the real attribute page (-1 here: not a stand-in)
    const Case cases[] = {
        {false, "ui_total_tag_right", {-1, 5, 6, 7, 8, -1}},
        {false, "ui_total_tag_left", {-1, 8, 7, 6, 5, -1}},
        {true, "ui_total_tag_right", {-1, 2, 3, 4, 5, 6, 7, 8, -1}},
        {true, "ui_total_tag_left", {-1, 8, 7, 6, 5, 4, 3, 2, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.all ? " all unlocked" : " defaults"));
        start({2, 3, 4, 5, 6, 7, 8});
        if (c.all) unlock_all();
        EXPECT_EQ(walk(c.action, static_cast<int>(c.seen.size()) - 1), c.seen);
    }
}

TEST_F(TotalMenuTest, LockedTabsOpenByTheActionsButTheirButtonsStayDisabled) {
    start();
    ps().jiesuo_suit = ps().jiesuo_screen = ps().jiesuo_jiyi = false;
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    for (int t : {5, 6, 7}) {
        tap("ui_total_tag_right");
        EXPECT_EQ(page_tab(*m), t);
        EXPECT_TRUE(m->tab(t)->btn->disabled);
        EXPECT_TRUE(m->tab(t)->choose());
        EXPECT_FALSE(m->tab(t)->label->visible());  // locked: no name, no marker
        EXPECT_FALSE(m->tab(t)->marker->visible());
    }
    // a click on a locked tab changes nothing
    click(*m->tab(2)->btn);
    EXPECT_EQ(page_tab(*m), 7);
    EXPECT_FALSE(m->tab(1)->btn->disabled);
    EXPECT_FALSE(m->tab(8)->btn->disabled);
}

TEST_F(TotalMenuTest, ATabButtonDoesNotMoveWhereTheTabActionsCountFrom) {
    start({2, 3, 4, 5, 6, 7, 8});
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    click(*m->tab(8)->btn);
    EXPECT_EQ(page_tab(*m), 8);
    EXPECT_TRUE(m->tab(8)->now_xuanzhong);
    EXPECT_EQ(m->id, 1);
    // pressing the open tab's button again does nothing
    engine::Node* before = page(*m);
    click(*m->tab(8)->btn);
    EXPECT_EQ(page(*m), before);
    tap("ui_total_tag_right");
    EXPECT_EQ(page_tab(*m), 5);  // the next after 1, not after 8
    EXPECT_FALSE(m->tab(8)->now_xuanzhong);
}

TEST_F(TotalMenuTest, TheBadgeShowsOnlyWithAchievementsUnlockedAndACounterAbove0) {
    struct Case {
        bool unlocked;
        int counter;
        bool shown;
    };
    const Case cases[] = {{false, 3, false}, {true, 0, false}, {true, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.counter));
        start();
        auto* archive = tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
        archive->ui_tishi[4] = c.counter;
        ps().set_jiesuo_archive(c.unlocked);
        UI_Total* m = open();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->icon_tishi->visible(), c.shown);
        // the achievements page calls it again after a claim
        archive->ui_tishi[4] = 0;
        m->call("_tab_tishi");
        EXPECT_FALSE(m->icon_tishi->visible());
    }
}

TEST_F(TotalMenuTest, ClosingGivesPlayBackAfterItsAnimationAndIgnoresPressesMeanwhile) {
    start();
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    EXPECT_FALSE(level()->ui_qianjing->visible());

    tap("ui_cancel");
    EXPECT_FALSE(ps().caozuo_ui_tab);
    EXPECT_FALSE(ps().caozuo);  // not before "xiaoshi" has ended
    tap("ui_total_tag_right");
    EXPECT_EQ(page_tab(*m), -1);  // still the attribute page

    ASSERT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
    EXPECT_TRUE(ps().caozuo);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
    EXPECT_TRUE(level()->ui_qianjing->visible());
}

TEST_F(TotalMenuTest, AMenuFreedWhileClosingDoesNotLeaveTheGateShut) {
    start();
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    tap("ui_cancel");
    ASSERT_FALSE(ps().caozuo_ui_tab);
    m->queue_free();  // gone before its fade has ended (a scene change)
    tree().advance_frames(1);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    // the next menu closes normally
    player()->let_go();
    ps().caozuo = true;
    m = open();
    ASSERT_NE(m, nullptr);
    tap("ui_cancel");
    EXPECT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
}

TEST_F(TotalMenuTest, APageHoldingTheGateKeepsTheMenuOpenAndOnItsTab) {
    start();
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    ps().caozuo_ui_tab = false;  // a page's overlay is open
    tap("ui_cancel");
    click(*m->btn_close);
    tap("ui_total_tag_right");
    click(*m->tab(8)->btn);
    tree().advance_seconds(1.0);
    EXPECT_EQ(menu(), m);
    EXPECT_EQ(page_tab(*m), -1);
    ps().caozuo_ui_tab = true;  // the overlay closed
    click(*m->btn_close);
    EXPECT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
}

TEST_F(TotalMenuTest, PointerOpensTabsAndClosesTheMenu) {
    start({2, 3, 4, 5, 6, 7, 8});
    ps().set_jiesuo_tree(true);
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    click(*m->tab(4)->btn);
    EXPECT_EQ(page_tab(*m), 4);
    auto* spirits = dynamic_cast<total_test::StandInPage*>(page(*m));
    ASSERT_NE(spirits, nullptr);
    EXPECT_FALSE(spirits->onoff_caozuo);  // view only: equipping is at the altar
    click(*m->btn_close);
    EXPECT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(TotalMenuTest, APageNotBuiltYetIsAnEmptyPageAndTheBarGoesOn) {
    state_test::LogCapture log;
    start({});
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    tap("ui_total_tag_right");  // tab 5, whose page does not exist
    ASSERT_NE(page(*m), nullptr);
    EXPECT_EQ(page(*m)->name().rfind("empty_page", 0), 0u);
    EXPECT_TRUE(log.has(UI_Total::page_scene(5)));
    tap("ui_total_tag_right");
    EXPECT_EQ(page(*m)->name().rfind("empty_page", 0), 0u);
    EXPECT_TRUE(m->tab(6)->choose());
}

TEST_F(TotalMenuTest, TheTutorialLeadsToTheHandbookAndClosesOnlyInItsSecondStage) {
    start();
    ps().jiesuo_book = true;
    // the handbook card's way: the HUD is already hidden by the cutscene
    auto story = std::make_unique<player_test::FakeObject>(
        "movie", std::map<std::string, Value>{{"jindu", Value(3)}}, std::vector<std::string>{},
        false);
    auto* movie = static_cast<player_test::FakeObject*>(level()->add_child(std::move(story)));
    movie->add_to_group("movie_story");
    player()->hold_still();
    ps().caozuo = false;
    auto frame = tree().registry().instance(UI_Total::scene_path);
    ASSERT_NE(frame, nullptr);
    frame->set_property("yindao", Value(true));
    auto* m = static_cast<UI_Total*>(level()->add_child(std::move(frame)));
    tree().advance_frames(1);

    tap("ui_cancel");
    tap("ui_total_tag_left");
    tree().advance_seconds(0.5);
    EXPECT_FALSE(m->is_queued_for_deletion());
    EXPECT_EQ(page_tab(*m), -1);

    click(*m->btn_yindao_book);  // the tutorial's handbook button
    EXPECT_EQ(page_tab(*m), 2);
    EXPECT_TRUE(m->btn_yindao_book->disabled);
    auto* book = dynamic_cast<total_test::StandInPage*>(page(*m));
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->caozuo);
    EXPECT_TRUE(book->yindao);
    tap("ui_total_tag_right");  // the handbook has the tutorial now
    EXPECT_EQ(page_tab(*m), 2);

    m->animation->play("yindao_3");  // the handbook's book-tutorial card
    tree().advance_seconds(0.6);
    EXPECT_EQ(m->yindao_jindu, 2);
    tap("ui_total_tag_right");
    EXPECT_EQ(page_tab(*m), 2);  // neither tab action acts in stage 2
    tap("ui_cancel");
    engine::NodeRef<UI_Total> alive(m);  // freed at the end of the frame that closes it
    ASSERT_TRUE(run_until([&] { return !alive || alive->is_queued_for_deletion(); }, 2.0));
    EXPECT_EQ(movie->get("jindu"), 4);  // the cutscene goes on and gives play back itself
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_TRUE(ps().caozuo_ui_tab);
}

TEST_F(TotalMenuTest, AHandbookLevelUpPlaysTheLevelUpDisplayOnceTheMenuHasGone) {
    state_test::LogCapture log;
    start();
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    m->level_up_anim = true;
    tap("ui_cancel");
    EXPECT_FALSE(player()->anim_level_up->visible());
    ASSERT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
    EXPECT_TRUE(player()->anim_level_up->visible());
    EXPECT_TRUE(player()->anim_level_up->is_playing());
}

}  // namespace
