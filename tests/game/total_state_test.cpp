// The attribute page, opened as the total menu's first tab: the four values and
// the suit picture as they stood when the page opened, and the bow skill's card,
// unlocked or locked.
#include <gtest/gtest.h>

#include "game/menus/total/UI_state.h"
#include "total_fixture.h"

namespace {

using game::UI_state;
using total_test::TotalTest;

class TotalStateTest : public TotalTest {
protected:
    UI_state* open_page() {
        game::UI_Total* m = open();
        return m ? dynamic_cast<UI_state*>(page(*m)) : nullptr;
    }
};

TEST_F(TotalStateTest, ShowsTheValuesAndTheWornSuitAsTheyStoodWhenItOpened) {
    start();
    ps().set_max_hp(140);
    ps().set_max_mp(90);
    ps().set_atk(7);
    ps().set_def(3);
    ps().set_now_suit(2);  // the suit adds 2 attack
    UI_state* p = open_page();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label_hp->text, "140");
    EXPECT_EQ(p->label_mp->text, "90");
    EXPECT_EQ(p->label_atk->text, std::to_string(ps().real_atk));
    EXPECT_EQ(p->label_atk->text, "9");
    EXPECT_EQ(p->label_def->text, "3");
    EXPECT_EQ(p->suit_picture->texture(), "sprite/ui/ui_suit/state_suit_2.png");
    EXPECT_TRUE(p->suit_picture->shows_fallback());  // the data root has no such picture

    ps().set_atk(20);  // not shown until the page opens again
    tree().advance_frames(2);
    EXPECT_EQ(p->label_atk->text, "9");
}

TEST_F(TotalStateTest, TheBowSkillCardShowsItsFullCostRangeAndPower) {
    struct Case {
        int mode;
        int reduction;
        double factor;
        std::string cost, power;
    };
    const Case cases[] = {
        {0, 0, 0.8, "25", "80"},      // the defaults
        {1, 0, 0.8, "25", "80"},      // time rewind halves the cast, not the card
        {0, 5, 1.25, "20", "125"},    // talents lower the cost and raise the power
        {0, 0, 0.333, "25", "33.3"},  // no floating-point tail
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        start();
        ps().set_jiesuo_skill_1(true);
        ps().set_mode_time_1(c.mode);
        ps().tf_skill1_mp_int = c.reduction;
        ps().skill1_value_1 = c.factor;
        UI_state* p = open_page();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->skill_text->visible());
        EXPECT_FALSE(p->skill_locked->visible());
        EXPECT_TRUE(p->skill_icon_rect->visible());
        EXPECT_EQ(p->skill_icon_rect->texture(), UI_state::skill_icon);
        EXPECT_EQ(p->skill_frame->texture(), UI_state::frame_unlocked);
        EXPECT_EQ(p->skill_name->text, "弓箭术");
        EXPECT_EQ(p->skill_mp->text, c.cost);
        EXPECT_EQ(p->skill_fanwei->text, "射程：正前方3格");
        EXPECT_EQ(p->skill_weili->text, "威力：对命中的敌人造成伤害为普攻伤害的" + c.power + "%");
    }
}

TEST_F(TotalStateTest, ALockedBowSkillShowsOnlyTheLockedFrameAndText) {
    start();
    ps().set_jiesuo_skill_1(false);
    UI_state* p = open_page();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->skill_frame->texture(), UI_state::frame_locked);
    EXPECT_TRUE(p->skill_locked->is_visible_in_tree());
    EXPECT_FALSE(p->skill_text->is_visible_in_tree());
    EXPECT_FALSE(p->skill_icon_rect->is_visible_in_tree());
    EXPECT_TRUE(p->skill_name->text.empty());
}

}  // namespace
