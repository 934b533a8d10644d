// The handbook page: the handbook level-up rule, the card states and the
// collection labels, opening a card by pointer and by keyboard, the experience
// run with its level-ups and celebration, and the tutorial's two cards.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "handbook_fixture.h"

namespace {

using engine::Value;
using game::UI_tianfu;
using game::UI_tianfu_kapai;
using handbook_test::HandbookTest;

TEST_F(HandbookTest, LevelUpsSpendExperienceLevelByLevelAndPayEachLevelsAwards) {
    start();
    // level.json: level 1 needs 100 and pays 5 health, level 2 needs 200 and pays
    // 1 attack; level 10 is the top (99999).
    struct Case {
        int lv, exp;
        int want_lv, want_exp, hp_up, atk_up;
    };
    // With 350 at level 1, 100 is spent to reach level 2 and 200 more to reach level 3, which
    // leaves 50 and pays both awards. 99 and 199 are one short of their thresholds. At level 10
    // even 200000, more than the 99999 in its row, is neither spent nor rewarded.
    const Case cases[] = {
        {1, 99, 1, 99, 0, 0},   {1, 100, 2, 0, 5, 0},           {1, 350, 3, 50, 5, 1},
        {2, 199, 2, 199, 0, 0}, {10, 200000, 10, 200000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lv) + "/" + std::to_string(c.exp));
        ps().player_lv = c.lv;
        ps().player_exp = c.exp;
        ps().set_max_hp(100);
        ps().set_hp(100);
        ps().set_atk(6);
        // Works on the player record alone, with no page open, and returns the number of levels
        // gained, which is 0 when the experience falls short.
        const int gained = game::handbook::apply_book_level_ups(ps(), &archive(), js().level_data);
        EXPECT_EQ(gained, c.want_lv - c.lv);
        EXPECT_EQ(ps().player_lv, c.want_lv);
        EXPECT_EQ(ps().player_exp, c.want_exp);
        EXPECT_EQ(ps().max_hp(), 100 + c.hp_up);
        // The health award raises current health along with the maximum when health is full. A
        // kind-2 card differs: it raises the maximum and leaves current health alone.
        EXPECT_EQ(ps().hp(), 100 + c.hp_up);  // full health stays full
        EXPECT_EQ(ps().atk(), 6 + c.atk_up);
        // The archive's level is compared just when a level was gained, since the cases without
        // one set no expectation for it.
        if (gained) {
            EXPECT_EQ(archive().player_lv(), c.want_lv);
        }
    }
}

TEST_F(HandbookTest, CardButtonsShowLockedOwnedLearnedAndFullCards) {
    start();
    own({{1, 0}, {2, 1}, {3, 3}});       // 3 cards with maxlv 3
    (*ps().own_tianfu)["5"] = "broken";  // a damaged entry still owns its card
    UI_tianfu* page = open_page();
    ASSERT_NE(page, nullptr);
    struct Case {
        int id;
        bool disabled;
        std::string lv_text;
        bool lv_shown, max_shown;
        float alpha;
        std::string background;
    };
    // An owned card at level 0 is drawn at about half opacity (0x7f / 255 is roughly 0.498), and
    // from level 1 on it is opaque. A full card shows the max mark in place of its level text.
    // Card 5, with its damaged entry, must look just like card 1.
    const Case cases[] = {
        {1, false, "0/3", true, false, 0x7f / 255.0f, UI_tianfu_kapai::bg_xiyou},
        {2, false, "1/3", true, false, 1.0f, UI_tianfu_kapai::bg_xiyou},
        {3, false, "3/3", false, true, 1.0f, UI_tianfu_kapai::bg_xiyou},
        {4, true, "", false, false, 1.0f, UI_tianfu_kapai::bg_weijiesuo},
        {5, false, "0/3", true, false, 0x7f / 255.0f, UI_tianfu_kapai::bg_xiyou},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        UI_tianfu_kapai* k = card(*page, c.id);
        EXPECT_EQ(k->disabled, c.disabled);
        EXPECT_EQ(k->background, c.background);
        EXPECT_EQ(k->text_lv->visible(), c.lv_shown);
        EXPECT_EQ(k->obj_max->visible(), c.max_shown);
        EXPECT_NEAR(k->modulate.a, c.alpha, 0.01);
        // A locked card keeps its name hidden, so the name is visible exactly when the button is
        // enabled.
        EXPECT_EQ(k->text_name->visible(), !c.disabled);
        // A locked card hides its level label, so the text in it is not checked.
        if (!c.lv_text.empty()) {
            EXPECT_EQ(k->text_lv->text, c.lv_text);
        }
    }
    // The bar runs in levels, not percent: level 1 of 3 is value 1 with maximum 3.
    EXPECT_EQ(card(*page, 2)->progress_lv->value, 1);
    EXPECT_EQ(card(*page, 2)->progress_lv->max_value, 3);
}

TEST_F(HandbookTest, CollectionLabelsCountOwnedCardsOutOf24) {
    struct Case {
        int owned;
        std::string count, rate;
    };
    // The rate is the whole part of the percentage: 3 of 24 is 12.5 percent and shows as 12%.
    const Case cases[] = {{0, "卡牌收集: 0/24", "总收集率: 0%"},
                          {3, "卡牌收集: 3/24", "总收集率: 12%"},
                          {12, "卡牌收集: 12/24", "总收集率: 50%"},
                          {24, "卡牌收集: 24/24", "总收集率: 100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        start();
        // The cards are entered at level 0, which shows that owning a card is enough for it to
        // count, learned or not.
        for (int id = 1; id <= c.owned; ++id) game::handbook::set_kapai_level(ps(), id, 0);
        ps().player_exp = 40;
        ps().set_money_tianfu(60);
        UI_tianfu* page = open_page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text_kapai_count->text, c.count);
        EXPECT_EQ(page->text_shoujilv->text, c.rate);
        EXPECT_EQ(page->text_lv->text, "Lv1");
        // Level 1 needs 100, so 40 experience reads as 40/100 and 40%. The award label shows the 5
        // health that completing this level will pay.
        EXPECT_EQ(page->text_exp->text, "40/100");
        EXPECT_EQ(page->text_exp_bfb->text, "40%");
        EXPECT_EQ(page->text_award_hp->text, "5");
        EXPECT_EQ(page->text_money->text, "60");
    }
}

TEST_F(HandbookTest, TheGridWaitsForTheBookToOpenAndTheMenuGateStaysOpen) {
    start();
    own({{1, 0}});
    // The page is built by hand here because open_page() returns after the grid has appeared, and
    // this test has to look at the moments before that.
    auto* menu = static_cast<handbook_test::FakeTotal*>(
        level()->add_child(std::make_unique<handbook_test::FakeTotal>()));
    auto* page = static_cast<UI_tianfu*>(
        menu->obj_ctl_gongneng->add_child(tree().registry().instance(UI_tianfu::scene_path)));
    tree().advance_frames(2);
    EXPECT_FALSE(page->obj_kapai_group->visible());
    // Opening the page must not close the menu's gate. It closes later, when a card's panel opens.
    EXPECT_TRUE(ps().caozuo_ui_tab);
    ASSERT_TRUE(run_until([&] { return page->obj_kapai_group->visible(); }, 2.0));
    EXPECT_TRUE(page->caozuo);
    // The focus is checked one frame after the grid becomes visible, as open_page() also allows
    // for.
    tree().advance_frames(1);
    EXPECT_EQ(focused(), card(*page, 1));  // keyboard and controller start on a card
}

TEST_F(HandbookTest, LearningUpToALevelRunsTheBarThenCelebratesAndOpensTheGate) {
    start();
    own({{1, 0}});  // 背刺: 30, 60, 100
    // The two learns cost 30 and 60, so 200 becomes 110 and experience goes from 50 to 140. That
    // passes the 100 needed at level 1 and leaves 40 towards level 2.
    ps().set_money_tianfu(200);
    ps().player_exp = 50;
    ps().set_max_hp(100);
    ps().set_hp(100);
    UI_tianfu* page = open_page();
    ASSERT_NE(page, nullptr);

    click(*card(*page, 1));
    auto* panel = page->kapai_detailed;
    EXPECT_TRUE(panel->visible());
    // An open panel holds both the menu's gate and the page's own caozuo, so neither the tabs nor
    // the other cards react behind it.
    EXPECT_FALSE(ps().caozuo_ui_tab);
    EXPECT_FALSE(page->caozuo);
    EXPECT_EQ(panel->id, 1);
    // The experience from before the learns is kept as the point where the bar starts counting
    // once the panel closes.
    EXPECT_EQ(panel->old_player_exp, 50);
    run_s(0.4);
    EXPECT_TRUE(panel->ui_chuxian);

    click(*panel->btn_study);  // 30
    // Without this wait the second press would fall into the sparkle and be ignored.
    run_s(1.0);                // the sparkle
    click(*panel->btn_study);  // 60
    run_s(1.0);
    EXPECT_EQ(ps().money_tianfu(), 110);
    EXPECT_EQ(ps().player_exp, 140);  // not yet applied: the panel is open
    EXPECT_EQ(ps().player_lv, 1);

    click(*panel->btn_close);
    EXPECT_FALSE(panel->visible());
    // After a learn the gate stays closed past the panel's closing, until the count and any
    // celebration are over.
    EXPECT_FALSE(ps().caozuo_ui_tab);
    run_s(0.5);
    // Half a second into the one-second count the bar must lie strictly between the old and the
    // new experience, which rules out a jump straight to the end.
    EXPECT_GT(page->progress_exp->value, 50);
    EXPECT_LT(page->progress_exp->value, 140);
    EXPECT_EQ(page->text_lv->text, "Lv1");  // the level changes when the count ends
    // This brings the time since closing to 1.1 s, just past the count, so the level-up has been
    // applied and the celebration is still showing.
    run_s(0.6);
    EXPECT_EQ(ps().player_lv, 2);
    EXPECT_EQ(ps().player_exp, 40);
    EXPECT_EQ(ps().max_hp(), 105);
    EXPECT_EQ(ps().hp(), 105);
    EXPECT_EQ(page->text_lv->text, "Lv2");
    EXPECT_EQ(page->text_exp->text, "40/200");
    EXPECT_TRUE(menu_->level_up_anim);
    EXPECT_TRUE(page->obj_levelup->visible());
    EXPECT_EQ(page->text_levelup->text, "Lv2");
    EXPECT_FALSE(ps().caozuo_ui_tab);  // the celebration holds the gate
    EXPECT_FALSE(page->caozuo);
    // Long enough for the celebration to end, which is what opens the gate again.
    run_s(1.2);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_TRUE(page->caozuo);
    // The card button in the grid has taken over the level learned in the panel.
    EXPECT_EQ(card(*page, 1)->text_lv->text, "2/3");
}

TEST_F(HandbookTest, ALearnBelowTheLevelCountsUpAndReopensTheCardsAfterOneSecond) {
    start();
    own({{1, 0}});
    // Exactly the price of the first level of card 1. The 30 experience it gives stays below the
    // 100 needed, so no celebration follows.
    ps().set_money_tianfu(30);
    UI_tianfu* page = open_page();
    click(*card(*page, 1));
    run_s(0.4);
    click(*page->kapai_detailed->btn_study);
    run_s(1.0);
    click(*page->kapai_detailed->btn_close);
    run_s(0.5);
    // The gate is still closed halfway through the count, even though no level will be gained.
    EXPECT_FALSE(ps().caozuo_ui_tab);
    run_s(0.6);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_TRUE(page->caozuo);
    EXPECT_FALSE(page->obj_levelup->visible());
    EXPECT_FALSE(menu_->level_up_anim);
    EXPECT_EQ(page->text_exp->text, "30/100");
    EXPECT_EQ(page->text_exp_bfb->text, "30%");
}

TEST_F(HandbookTest, ClosingWithoutALearnGivesTheCardsBackAtOnce) {
    start();
    own({{1, 0}});
    UI_tianfu* page = open_page();
    click(*card(*page, 1));
    run_s(0.4);
    click(*page->kapai_detailed->btn_close);
    // Nothing is run between the click and this check: without new experience there is no count to
    // wait for.
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_TRUE(page->caozuo);
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(focused(), card(*page, 1));
}

TEST_F(HandbookTest, KeyboardOpensLearnsAndClosesACardAndNeverOpensALockedOne) {
    start();
    own({{2, 0}});
    ps().set_money_tianfu(100);
    UI_tianfu* page = open_page();
    // Card 1 is locked, so the starting focus passes over it to the first owned card.
    EXPECT_EQ(focused(), card(*page, 2));

    // A locked card takes neither the pointer nor the confirm action.
    click(*card(*page, 1));
    EXPECT_FALSE(page->kapai_detailed->visible());
    // The focus is forced onto the locked card so that the confirm action really reaches it.
    // Otherwise the tap would test card 2.
    card(*page, 1)->grab_focus();
    tree().advance_frames(1);
    tap("ui_queren");
    EXPECT_FALSE(page->kapai_detailed->visible());

    card(*page, 2)->grab_focus();
    tree().advance_frames(1);
    tap("ui_queren");
    ASSERT_TRUE(page->kapai_detailed->visible());
    // Opening the panel moves the focus to the learn button, so a second confirm learns without
    // any navigation.
    EXPECT_EQ(focused(), page->kapai_detailed->btn_study);
    tap("ui_cancel");  // before the panel is in: nothing
    EXPECT_TRUE(page->kapai_detailed->visible());
    run_s(0.4);
    tap("ui_queren");
    // The cancel action is refused during the sparkle just as the close button is, so the sparkle
    // must end before the next tap.
    run_s(1.0);
    EXPECT_EQ(game::handbook::kapai_level(ps(), 2), 1);
    tap("ui_cancel");
    EXPECT_FALSE(page->kapai_detailed->visible());
    run_s(1.2);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    // Closing puts the focus back on the card that was opened, so keyboard play goes on from
    // there.
    EXPECT_EQ(focused(), card(*page, 2));
}

TEST_F(HandbookTest, TheTutorialShowsTheCardTutorialThenTheBookTutorialAfterTheFirstLearn) {
    start();
    own({{1, 0}});
    ps().set_money_tianfu(30);
    // Passing true sets caozuo to false and yindao to true before the page enters the tree, so the
    // page starts locked and shows the card tutorial.
    UI_tianfu* page = open_page(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(made(kapai_card), 1);
    // The tutorial card hangs under the menu, not under the page itself.
    EXPECT_EQ(counters_[kapai_card].last.back()->parent(), menu_);
    EXPECT_FALSE(page->caozuo);
    click(*card(*page, 1));
    EXPECT_FALSE(page->kapai_detailed->visible());  // until the tutorial card lets go

    // What the card tutorial's dismissal does.
    page->caozuo = true;
    page->animation->play("yindao_study");
    run_s(0.4);
    EXPECT_TRUE(page->obj_jiantou->visible());
    click(*card(*page, 1));
    run_s(0.4);
    click(*page->kapai_detailed->btn_study);
    run_s(1.0);
    // Closing after the first learn hides the arrow and sets yindao_bookup, but the book card has
    // to wait until the experience count is over.
    click(*page->kapai_detailed->btn_close);
    EXPECT_FALSE(page->obj_jiantou->visible());
    EXPECT_TRUE(page->yindao_bookup);
    EXPECT_EQ(made(book_card), 0);
    run_s(1.2);
    EXPECT_EQ(made(book_card), 1);
    // The page stays locked for the book card while the menu's gate is open again.
    EXPECT_FALSE(page->caozuo);  // the book card leads on
    EXPECT_TRUE(ps().caozuo_ui_tab);
}

TEST_F(HandbookTest, ATutorialLearnThatCompletesALevelStillEndsWithTheBookCard) {
    start();
    own({{1, 0}});
    ps().set_money_tianfu(30);
    // 90 plus the 30 from the learn makes 120, which completes level 1. The celebration therefore
    // comes between the count and the book card.
    ps().player_exp = 90;
    UI_tianfu* page = open_page(true);
    page->caozuo = true;  // the card tutorial dismissed
    click(*card(*page, 1));
    run_s(0.4);
    click(*page->kapai_detailed->btn_study);
    run_s(1.0);
    click(*page->kapai_detailed->btn_close);
    // The count has ended and the level is applied, but the celebration is still running, so the
    // book card must not exist yet.
    run_s(1.1);
    EXPECT_EQ(ps().player_lv, 2);
    EXPECT_EQ(made(book_card), 0);  // not over the celebration
    run_s(1.2);
    EXPECT_EQ(made(book_card), 1);
    EXPECT_FALSE(page->caozuo);
    EXPECT_TRUE(ps().caozuo_ui_tab);
}

TEST_F(HandbookTest, StandingAloneTheTutorialSkipsItsMissingCardsAndKeepsTheCardsUsable) {
    start();
    own({{1, 0}});
    auto page = tree().registry().instance(UI_tianfu::scene_path);
    page->set_property("caozuo", Value(false));
    page->set_property("yindao", Value(true));
    // The page goes straight under the level, with no menu around it to carry the tutorial card.
    auto* p = static_cast<UI_tianfu*>(level()->add_child(std::move(page)));
    ASSERT_TRUE(run_until([p] { return p->obj_kapai_group->visible(); }, 2.0));
    EXPECT_EQ(made(kapai_card), 0);
    // The page was started with caozuo false, and no tutorial card will come to release it, so the
    // page has to unlock itself.
    EXPECT_TRUE(p->caozuo);
}

}  // namespace
