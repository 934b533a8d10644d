// The region handbook: the forest page's rate over 8 and its passed milestones,
// the award screen's landing of a new region item with the milestone it pays
// (a card, a suit piece), when the screen may close and whom it hands control
// to, and the rewards it cannot pay.
#include <gtest/gtest.h>

#include "engine/render/screen_environment.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/level/main_ui.h"
#include "game/menus/handbook/UI_award_screen.h"
#include "game/menus/handbook/UI_shouce_screen_award_tishi.h"
#include "handbook_fixture.h"

namespace {

using engine::Value;
using game::Player;
using game::UI_award_screen;
using game::UI_award_tianfu;
using game::UI_shouce_screen_award_tishi;
using handbook_test::HandbookTest;
using player_test::FakeObject;

// The same path is the key for registering the scene and for counting how often it was made.
constexpr const char* suitone = UI_shouce_screen_award_tishi::suitone_scene;

class HandbookRegionTest : public HandbookTest {
protected:
    // Passing false leaves the suit award scene unregistered, so the page has to manage without
    // it.
    void start_region(bool with_suit_award = true) {
        start();
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        if (with_suit_award) {
            player_test::SceneCounter* c = &counters_[suitone];
            tree().registry().register_scene(suitone, [c] {
                // This fake award takes the id that the page gives it but never starts the page's
                // timer, so the screen it sits on stays locked.
                auto n = std::make_unique<FakeObject>(
                    "UI_award_suitone", std::map<std::string, Value>{{"id", Value(0)}},
                    std::vector<std::string>{}, false);
                ++c->made;
                c->last.push_back(n.get());
                return n;
            });
        }
        tree().advance_frames(1);
    }
    // Region items 601.. owned before the chest.
    void own_items(int count) {
        // Fills the ids without gaps: a count of 2 owns 601 and 602, which makes 603 the next
        // item.
        for (int i = 0; i < count; ++i) (*ps().save_item_dictionary)[std::to_string(601 + i)] = 1;
    }
    // What a chest does for a region item.
    UI_award_screen* chest(int item) {
        // The player is held, control is taken away, the flag is raised and the blur is switched
        // on before the screen exists. Closing the screen has to undo these, and the tests check
        // that it does.
        player()->hold_still();
        ps().caozuo = false;
        ps().ui_snd_tishi = true;
        if (level()->world_env) level()->world_env->effects.dof_blur_enabled = true;
        auto screen = tree().registry().instance(UI_award_screen::scene_path);
        // The item id is set before the screen enters the tree, so that the screen has it from its
        // start.
        screen->set_property("huoqu_id", Value(item));
        return static_cast<UI_award_screen*>(level()->add_child(std::move(screen)));
    }
    // Compares pointers and does not read through n, so it may be called after the node has been
    // freed.
    bool gone(engine::Node* n) {
        for (engine::Node* c : level()->children())
            if (c == n) return false;
        return true;
    }
    // Returns the first card popup directly under the page, or nullptr when there is none.
    UI_award_tianfu* popup_in(engine::Node& page) {
        for (engine::Node* c : page.children())
            if (auto* p = dynamic_cast<UI_award_tianfu*>(c)) return p;
        return nullptr;
    }
    game::MainUi* hud_ = nullptr;
};

TEST_F(HandbookRegionTest, TheTabPageCountsItsItemsOverEightAndHidesPassedMilestones) {
    struct Case {
        int owned;
        std::string rate;
        bool first, second, third;  // milestone shown
    };
    // The rate is the whole part of owned / 8 in percent: 3 items give 37.5, shown as 37, and 5
    // give 62.5, shown as 62. A milestone disappears once it is reached, the first at 3 items and
    // the second at 5.
    const Case cases[] = {{0, "0", true, true, true},
                          {2, "25", true, true, true},
                          {3, "37", false, true, true},
                          {5, "62", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        start_region();
        own_items(c.owned);
        auto page = tree().registry().instance(UI_shouce_screen_award_tishi::booktotal_scene);
        ASSERT_NE(page, nullptr);
        auto* p = static_cast<UI_shouce_screen_award_tishi*>(level()->add_child(std::move(page)));
        tree().advance_frames(1);
        EXPECT_EQ(p->text_rate->text, c.rate);
        EXPECT_EQ(p->progress->max_value, 8);
        EXPECT_EQ(p->progress->value, c.owned);
        EXPECT_EQ(p->award_icons[0]->visible(), c.first);
        EXPECT_EQ(p->award_labels[0]->visible(), c.first);
        EXPECT_EQ(p->award_icons[1]->visible(), c.second);
        EXPECT_EQ(p->award_icons[2]->visible(), c.third);
        // A slot has full red brightness just when its item is owned. The index k is printed if a
        // slot is wrong.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(p->slots[k]->modulate.r == 1.0f, k < c.owned) << k;
        // Long enough for an item to have landed on the award screen, so a landing started here by
        // mistake would show.
        run_s(2.0);
        EXPECT_EQ(p->huoqu_id, 0);  // nothing lands on the tab
        EXPECT_EQ(ps().save_item_dictionary->contains("60" + std::to_string(c.owned + 1)), false);
    }
}

TEST_F(HandbookRegionTest, OnlyTheThirdAndFifthItemsPayAMilestone) {
    struct Case {
        int owned_before;
        std::string rate_after;
        int suit_awards, card_popups;
    };
    // Having owned 2 before makes the new item the third, which pays a card popup, and having
    // owned 4 makes it the fifth, which pays the suit piece. The others raise the rate and pay
    // nothing.
    const Case cases[] = {
        {0, "12", 0, 0}, {1, "25", 0, 0}, {2, "37", 0, 1}, {3, "50", 0, 0}, {4, "62", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned_before);
        start_region();
        own_items(c.owned_before);
        const int item = 601 + c.owned_before;
        UI_award_screen* screen = chest(item);
        run_s(0.5);  // the screen appears
        // Opening the screen does not yet record the item. That happens when it lands on the page.
        EXPECT_FALSE(ps().save_item_dictionary->contains(std::to_string(item)));
        run_s(2.0);  // landing, milestone wait
        EXPECT_EQ(screen->page->text_rate->text, c.rate_after);
        EXPECT_EQ((*ps().save_item_dictionary)[std::to_string(item)], 1);
        EXPECT_TRUE(ps().jiesuo_screen);
        EXPECT_EQ(made(suitone), c.suit_awards);
        // Both sides are bools, so this also fails when a popup appears in a case that expects
        // none.
        EXPECT_EQ(popup_in(*screen->page) != nullptr, c.card_popups == 1);
        if (c.suit_awards) {
            auto* award = static_cast<FakeObject*>(counters_[suitone].last.back());
            EXPECT_EQ(award->get("id"), 203);
            EXPECT_EQ(award->parent(), screen->page);
            EXPECT_FALSE(screen->caozuo);  // until the suit award starts the timer
        } else if (!c.card_popups) {
            // Without a milestone there is nothing to wait for, so the screen unlocks by itself.
            EXPECT_TRUE(screen->caozuo);
        }
    }
}

TEST_F(HandbookRegionTest, ACardMilestoneLetsTheScreenCloseOnlyAfterItsPopupAndGivesControlBack) {
    start_region();
    own_items(2);
    game::handbook::set_kapai_level(ps(), 9, 2);  // given again, it starts over
    UI_award_screen* screen = chest(603);
    run_s(2.5);
    UI_award_tianfu* popup = popup_in(*screen->page);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->id, 9);
    EXPECT_EQ(game::handbook::kapai_level(ps(), 9), 0);
    // The card popup is still open, so this press must leave the screen as it is.
    click(*screen->btn_close);
    EXPECT_FALSE(screen->caozuo);
    EXPECT_TRUE(ps().ui_snd_tishi);

    click(*popup->btn_close);
    run_s(0.4);                                 // the popup fades
    EXPECT_EQ(player()->state, Player::MOVIE);  // the screen still holds the player
    // Closing the popup starts the page's timer, and the screen can be closed after that timer has
    // run out.
    run_s(0.6);                                 // the page's timer
    ASSERT_TRUE(screen->caozuo);
    click(*screen->btn_close);
    run_s(0.5);
    EXPECT_TRUE(gone(screen));
    // From here on the checks cover what chest() had set: the flag, the control, the held player
    // and the blur.
    EXPECT_FALSE(ps().ui_snd_tishi);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    if (level()->world_env) {
        EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
    }
}

TEST_F(HandbookRegionTest, ACurrencyMilestonePaysTheBagTimesTheKillFactorAndLetsTheScreenClose) {
    start_region();
    // Reward 1 a currency bag (item 101, value 5) in place of the card.
    js().award_progress_data.load_text(
        R"({"1": {"award1_from": 1, "award1_id": 101, "award2_from": 1, "award2_id": 203,
                  "award3_from": 2, "award3_id": 10}})");
    // Two items are owned, so the chest brings the third and with it the first milestone, which
    // now pays the bag.
    own_items(2);
    ps().tf_killexp = 2.5;
    ps().set_money_tianfu(7);
    // The archive's total is compared with its value before the chest, so the test does not depend
    // on where it starts.
    const int total = archive().tianfu_value_total();
    UI_award_screen* screen = chest(603);
    run_s(2.5);
    // 5 x 2.5 is 12.5, of which 12 is paid. The purse, the archive's total and the HUD must all be
    // given that same whole number.
    EXPECT_EQ(ps().money_tianfu(), 7 + 12);  // whole part of 5 x 2.5
    EXPECT_EQ(archive().tianfu_value_total(), total + 12);
    EXPECT_DOUBLE_EQ(hud_->exp_value, 12);
    EXPECT_EQ(popup_in(*screen->page), nullptr);
    // A currency reward opens no popup, so the screen must not wait for one to be closed.
    EXPECT_TRUE(screen->caozuo);
}

TEST_F(HandbookRegionTest, InsideACutsceneClosingRaisesItsStep) {
    start_region();
    FakeObject* movie = place({-30, -30}, "movie", {{"jindu", Value(2)}}, {}, false);
    movie->add_to_group("movie_story");
    UI_award_screen* screen = chest(601);
    // The screen has only just appeared, so it is still locked when the first click comes.
    run_s(0.4);
    click(*screen->btn_close);  // before the timer: nothing
    run_s(2.0);
    click(*screen->btn_close);
    run_s(0.5);
    EXPECT_TRUE(gone(screen));
    // The step goes from 2 to 3, once for the whole screen, and the cutscene keeps the player in
    // its MOVIE state afterwards.
    EXPECT_EQ(movie->get("jindu"), 3);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().ui_snd_tishi);
}

TEST_F(HandbookRegionTest, WhatThePageCannotShowOrPayStillLetsTheScreenClose) {
    // Without the suit award the piece is recorded by the page itself.
    start_region(false);
    // With 4 owned, item 605 is the fifth and pays the suit piece 203.
    own_items(4);
    UI_award_screen* screen = chest(605);
    run_s(3.0);
    EXPECT_TRUE(ps().save_item_dictionary->contains("203"));
    // No suit award exists to start the timer, so the page has to let the screen close by itself.
    EXPECT_TRUE(screen->caozuo);

    // An item the forest page has no slot for is kept.
    start_region();
    // The piece 203 is handed in as if it were a region item. It must be recorded and the screen
    // must unlock, although there is no slot to land it in.
    screen = chest(203);
    run_s(1.5);
    EXPECT_TRUE(ps().save_item_dictionary->contains("203"));
    EXPECT_TRUE(screen->caozuo);
}

}  // namespace
