// The boss bar: what it reads of its monster at the start, the health slide
// that starts from the last aim, the energy pips, and the calls of the boss and
// of other monsters that reach it or do not.
#include "boss_fixture.h"
#include "game/menus/boss/UI_boss_state.h"

namespace boss_test {
namespace {

using game::UI_boss_state;

class BossBarTest : public BossLevelTest {
protected:
    UI_boss_state* add_bar(int id = 12) {
        // The id is set before the bar enters the level, because the bar reads its monster's
        // record at the start.
        auto bar = std::make_unique<UI_boss_state>();
        bar->id = id;
        auto* b = static_cast<UI_boss_state*>(level()->add_child(std::move(bar)));
        tree().advance_frames(1);
        return b;
    }
    static std::vector<bool> pips(const UI_boss_state& b) {
        return {b.nengliang_1->visible(), b.nengliang_2->visible(), b.nengliang_3->visible()};
    }
};

TEST_F(BossBarTest, ItShowsItsMonstersRecordAndAnUnknownIdShowsOneOfOne) {
    UI_boss_state* bar = add_bar(12);
    EXPECT_EQ(bar->obj_hp->text, "80/80");
    EXPECT_EQ(bar->obj_atk->text, "10");
    EXPECT_EQ(bar->obj_def->text, "2");
    EXPECT_EQ(bar->obj_lv->text, "Lv8");
    EXPECT_EQ(bar->obj_tx->texture, "sprite/ui/ui_boss/tx_yezhuwang.png");
    // The progress bar counts in tenths of a health point, 80 becoming 800, so a slide can move by
    // less than one point.
    EXPECT_EQ(bar->obj_hp_progress->max_value, 800);
    EXPECT_EQ(bar->obj_hp_progress->value, 800);
    EXPECT_EQ(bar->obj_nengliang->max_value, 30);
    EXPECT_EQ(bar->obj_nengliang->value, 0);
    EXPECT_EQ(pips(*bar), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(tree().first_node_in_group("UI_boss_state"), bar);

    UI_boss_state* stray = add_bar(999);
    EXPECT_EQ(stray->obj_hp->text, "1/1");
    EXPECT_EQ(stray->obj_atk->text, "0");
}

TEST_F(BossBarTest, HealthSlidesFromTheLastAimAndOtherMonstersLeaveItAlone) {
    UI_boss_state* bar = add_bar(12);
    // The call names monster 1 while the bar belongs to 12, so neither the text nor the aim may
    // change.
    bar->_progress_hp_change(1, 3);  // a wolf cub's health
    EXPECT_EQ(bar->obj_hp->text, "80/80");
    EXPECT_EQ(bar->old_hp, 800);

    bar->_progress_hp_change(12, 70);
    EXPECT_EQ(bar->obj_hp->text, "70/80");
    // old_hp holds the aim of the slide, not the value drawn: it is 700 at once, while the bar is
    // still on its way down from 800.
    EXPECT_EQ(bar->old_hp, 700);
    tree().advance_frames(3);  // mid-slide
    const double mid = bar->obj_hp_progress->value;
    EXPECT_GT(mid, 700);
    // The new aim comes before the first slide is over, so the bar jumps from above 700 to 700 and
    // slides on from there to 600.
    bar->_progress_hp_change(12, 60);
    tree().advance_frames(1);
    // the second slide starts at 700, below where the bar stood
    EXPECT_LE(bar->obj_hp_progress->value, 700.5);
    EXPECT_GT(bar->obj_hp_progress->value, 600);
    tree().advance_frames(20);
    EXPECT_DOUBLE_EQ(bar->obj_hp_progress->value, 600);
    EXPECT_EQ(bar->obj_hp->text, "60/80");
}

TEST_F(BossBarTest, EnergyShowsZeroToThreePipsAndIgnoresOtherValues) {
    UI_boss_state* bar = add_bar();
    struct Case {
        int n;
        std::vector<bool> shown;
    };
    // The order matters, since an ignored value shows as no change: 4 leaves the three pips of the
    // 3 before it, and -1 leaves the single pip of the 1.
    const Case cases[] = {
        {2, {true, true, false}},  {3, {true, true, true}},    {4, {true, true, true}},
        {1, {true, false, false}}, {-1, {true, false, false}}, {0, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        bar->_nengliang_change(c.n);
        EXPECT_EQ(pips(*bar), c.shown);
    }
}

TEST_F(BossBarTest, TheBossCountdownAndItsHealthReachTheBar) {
    UI_boss_state* bar = add_bar();
    Boss_yezhu* boss = add_boss({0, 0}, Boss_yezhu::DOWN);
    const std::vector<bool> want[] = {
        {true, false, false}, {true, true, false}, {true, true, true}, {false, false, false}};
    for (int k = 0; k < 4; ++k) {
        // Each count taken off the boss lights one more pip; the fourth clears them all and starts
        // the cast.
        boss->set_property("shifa_daojishi", Value(boss->shifa_daojishi() - 1));
        EXPECT_EQ(pips(*bar), want[k]);
    }
    EXPECT_EQ(boss->state, 103);  // the fourth started the cast
    // The test changes only the boss, so the new text shows that set_hp itself reaches the bar.
    boss->set_hp(55);
    EXPECT_EQ(bar->obj_hp->text, "55/80");
}

}  // namespace
}  // namespace boss_test
