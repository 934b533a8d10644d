// The card detail panel: what it shows for each level and purse, what a learn
// costs, gives and applies, the confirm path's notices, and presses during the
// learn's sparkle.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "handbook_fixture.h"

namespace {

using game::Json;
using game::UI_kapai_detailed;
using game::UI_tianfu;
using handbook_test::HandbookTest;

// open_card counts on start() and own() having run first: a click on a card that is not owned
// leaves the panel hidden, though its pointer is still returned.
class HandbookDetailTest : public HandbookTest {
protected:
    // The page open on card `id`, its panel in.
    UI_kapai_detailed* open_card(int id) {
        page_ = open_page();
        if (!page_) return nullptr;
        click(*card(*page_, id));
        // A press made while the panel is still appearing is ignored, so this run has to outlast
        // the appearance before a test uses the buttons.
        run_s(0.4);
        return page_->kapai_detailed;
    }
    UI_tianfu* page_ = nullptr;
};

TEST_F(HandbookDetailTest, ShowsTheCurrentAndNextLevelAndWhetherTheLearnIsAffordable) {
    struct Case {
        int lv, money;
        std::string now, next, button, need, dengji;
        bool enabled, max_shown;
        const char* need_colour;
        const char* outline;
    };
    // Level 0 costs 30, so 100 enables the button while 29, one short, disables it and turns the
    // cost red. At level 3 of 3 even 1000 does not enable it, because there is no further level to
    // buy.
    const Case cases[] = {
        {0, 100, "尚未学习", "背刺伤害变为1.5倍", "学习", "30", "等级：0/3", true, false, "#000000",
         "#876b21"},
        {0, 29, "尚未学习", "背刺伤害变为1.5倍", "学习", "30", "等级：0/3", false, false, "#ff0000",
         "#595959"},
        {1, 100, "背刺伤害变为1.5倍", "背刺伤害变为2倍", "升级", "60", "等级：1/3", true, false,
         "#000000", "#876b21"},
        {3, 1000, "背刺伤害变为2.5倍", UI_kapai_detailed::dashes_effect, "已达上限",
         UI_kapai_detailed::dashes_cost, "等级：3/3", false, true, nullptr, "#595959"},
    };
    // start() clears the owned cards, so the level set by one case cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now + " " + std::to_string(c.money));
        start();
        own({{1, c.lv}});
        ps().set_money_tianfu(c.money);
        UI_kapai_detailed* panel = open_card(1);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text_name->text, "背刺");
        EXPECT_EQ(panel->text_name_face->text, "背刺");
        EXPECT_EQ(panel->text_now->text, c.now);
        EXPECT_EQ(panel->text_next->text, c.next);
        EXPECT_EQ(panel->btn_study->text, c.button);
        EXPECT_EQ(panel->text_need->text, c.need);
        EXPECT_EQ(panel->text_dengji->text, c.dengji);
        EXPECT_EQ(panel->study_enabled(), c.enabled);
        EXPECT_EQ(panel->obj_max->visible(), c.max_shown);
        // The level text and the max mark replace one another, so exactly one of the two is
        // visible.
        EXPECT_EQ(panel->text_lv_face->visible(), !c.max_shown);
        EXPECT_EQ(panel->progress_lv->value, c.lv);
        EXPECT_EQ(panel->btn_study->font.outline_color, game::handbook::hex_colour(c.outline));
        if (c.need_colour) {
            EXPECT_EQ(panel->text_need->style.color, game::handbook::hex_colour(c.need_colour));
        }
        // need_exp is the same cost as a number and has to agree with the label. At the top level
        // the label holds dashes_cost, so the text is not converted and 0 is expected.
        EXPECT_EQ(panel->need_exp, c.max_shown ? 0 : std::stoi(c.need));
    }
}

TEST_F(HandbookDetailTest, EachEffectKindSetsItsTalentValueAndKindTwoAddsToTheStats) {
    struct Case {
        int card;
        // Reads the talent back as a double whatever its own type, so one comparison serves all
        // the cases.
        std::function<double(game::PlayerShuju&)> value;
        double want;
    };
    // Each card starts at level 0 and is learned once, so want is what its first level gives. For
    // card 2 that is a maximum health of 100 raised by 10.
    const Case cases[] = {
        {1, [](game::PlayerShuju& p) { return p.tf_beici; }, 1.5},
        {5, [](game::PlayerShuju& p) { return p.tf_killexp; }, 1.2},
        {6, [](game::PlayerShuju& p) { return p.skill1_value_1; }, 1.0},
        {7, [](game::PlayerShuju& p) { return static_cast<double>(p.tf_skill1_mp_int); }, 5},
        {8, [](game::PlayerShuju& p) { return p.tf_item_buff; }, 1.2},
        {2, [](game::PlayerShuju& p) { return static_cast<double>(p.max_hp()); }, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        start();
        own({{c.card, 0}});
        ps().set_money_tianfu(1000);
        ps().set_max_hp(100);
        ps().set_hp(100);
        UI_kapai_detailed* panel = open_card(c.card);
        ASSERT_NE(panel, nullptr);
        // Taken before the press, because the cost follows the card's level: for card 1 it is 30
        // at level 0 and 60 at level 1.
        const int cost = panel->need_exp;
        click(*panel->btn_study);
        // No run_s comes between the press and these checks, so the effect, the payment and the
        // new level must not wait for the sparkle to end.
        EXPECT_DOUBLE_EQ(c.value(ps()), c.want);
        EXPECT_EQ(ps().hp(), 100);  // a kind-2 level leaves health where it was
        EXPECT_EQ(ps().money_tianfu(), 1000 - cost);
        EXPECT_EQ(page_->text_money->text, std::to_string(1000 - cost));
        // The money spent turns into the same amount of handbook experience: a learn that costs 30
        // leaves 970 and gives 30.
        EXPECT_EQ(ps().player_exp, cost);
        EXPECT_EQ(game::handbook::kapai_level(ps(), c.card), 1);
    }
}

TEST_F(HandbookDetailTest, TheLastAffordableLearnReachesTheTopStateAfterItsSparkle) {
    start();
    own({{9, 1}});  // 森林之息, maxlv 2
    UI_kapai_detailed* panel = nullptr;
    {
        // The price of a learn stands in the row of the level it reaches, so going from 1 to 2
        // reads row 2. The purse gets exactly that amount, which leaves 0 afterwards.
        const Json* top = js().tianfu_level(9, 2);
        ASSERT_NE(top, nullptr);
        ps().set_money_tianfu(static_cast<int>(game::json_int(*top, "needexp")));
        panel = open_card(9);
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->study_enabled());  // exactly enough
    click(*panel->btn_study);
    EXPECT_EQ(ps().money_tianfu(), 0);
    // While caozuo is false the panel takes no presses, which is why the close button below leaves
    // it visible.
    EXPECT_FALSE(panel->caozuo);
    click(*panel->btn_study);  // during the sparkle: nothing
    click(*panel->btn_close);
    EXPECT_TRUE(panel->visible());
    run_s(1.0);
    EXPECT_TRUE(panel->caozuo);
    EXPECT_EQ(game::handbook::kapai_level(ps(), 9), 2);
    EXPECT_EQ(panel->btn_study->text, "已达上限");
    EXPECT_FALSE(panel->study_enabled());
    EXPECT_TRUE(panel->obj_max->visible());
}

TEST_F(HandbookDetailTest, ConfirmExplainsARefusedLearnWithANoticeAndThePointerDoesNothing) {
    struct Case {
        int lv, money, notice;
    };
    // Each case has one reason for refusal: at level 3 the money would be plenty, and at level 0
    // the 10 falls short of the 30 needed.
    const Case cases[] = {{3, 1000, UI_kapai_detailed::tishi_top_level},
                          {0, 10, UI_kapai_detailed::tishi_no_money}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        start();
        own({{1, c.lv}});
        ps().set_money_tianfu(c.money);
        UI_kapai_detailed* panel = open_card(1);
        ASSERT_NE(panel, nullptr);
        click(*panel->btn_study);
        EXPECT_EQ(notices(c.notice), 0);
        // The confirm action goes to the focused control, so the button needs the focus before the
        // tap.
        panel->btn_study->grab_focus();
        tree().advance_frames(1);
        tap("ui_queren");
        EXPECT_EQ(notices(c.notice), 1);
        EXPECT_EQ(ps().money_tianfu(), c.money);
        EXPECT_EQ(game::handbook::kapai_level(ps(), 1), c.lv);
        // A refusal starts no sparkle, so the panel goes on taking presses.
        EXPECT_TRUE(panel->caozuo);
        EXPECT_FALSE(panel->add_exp);
    }
}

}  // namespace
