// The chest: reveal and record, the four rewards and their overlays, one opening
// per chest, the chest an event brings out, a misconfigured chest, and a reward
// whose overlay is not built yet.
#include "engine/render/canvas_layer.h"
#include "engine/render/screen_environment.h"
#include "engine/tilemap/tile_map.h"
#include "tests/game/pickups_fixture.h"

namespace pickups_test {
namespace {

using game::jiguan_baoxiang;

// Card popups are made under the HUD, while the two item screens are made under the level; the
// table test below checks both parents.
constexpr const char* kCardPopup = jiguan_baoxiang::award_tianfu;
constexpr const char* kMapCard = "storygroup/screens/cangbaotu/cbt_1";

class ChestTest : public PickupsTest {
protected:
    // Points at the chest of the level entered last. Each entry sets it anew, so it must not be
    // read across a new start().
    jiguan_baoxiang* chest = nullptr;
    game::Guanqia_1* enter_with_chest(int from_list, int award, Cell c = {4, 3},
                                      bool special = false) {
        // The values are written inside the callback because the level checks its chests while it
        // loads; set after the entry, they would come too late for the message the misconfigured
        // cases expect.
        return enter_level([&](game::Guanqia_1& lv) {
            chest = put<jiguan_baoxiang>(lv, c, "chest");
            chest->from_list = from_list;
            chest->award_item_id = award;
            chest->specal_chuxian = special;
        });
    }
    // The record is keyed by the chest's position text and is null until the chest has been
    // revealed, so callers assert that it exists before they read it. It then holds 1 for revealed
    // and 2 for opened.
    const game::Json* entry() {
        return level()->baoxiang.find(level()->node_position_text(*chest));
    }
    int icon_under_chest() {
        return level()->minimap_diejia->get_cell(level()->cell_of(chest->position));
    }
    // A level without an environment counts as not blurred.
    bool blur() { return level()->world_env && level()->world_env->effects.dof_blur_enabled; }
    // The HUD steps out with the direction controls.
    bool hud_is_out() { return !player()->ctl_move_anjian->visible(); }
};

TEST_F(ChestTest, TheSightRevealsItClosedAndRecordsItOnce) {
    start();
    // The player starts on (4, 4), so a chest on row 0 is out of sight at first; two steps up
    // bring the player to (4, 2).
    ASSERT_NE(enter_with_chest(2, 1, {4, 0}), nullptr);
    EXPECT_EQ(chest->chushi(), 0);
    EXPECT_FALSE(chest->sprite_visible);
    EXPECT_EQ(entry(), nullptr);
    ASSERT_TRUE(step("ui_up"));  // the sight now reaches row 0
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(chest->chushi(), 1);
    EXPECT_TRUE(chest->sprite_visible);
    EXPECT_TRUE(chest->frames_visible);
    EXPECT_EQ(chest->texture, jiguan_baoxiang::close_texture);
    EXPECT_EQ(icon_under_chest(), 12);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(*entry(), 1);
}

// Source 1 leads to one of two screens depending on the item, source 2 to the card popup and
// source 4 to the map card. Each pass opens a fresh chest right above the start cell, so a single
// bump reaches it.
TEST_F(ChestTest, EachSourceGrantsItsRewardAndOpensItsOverlay) {
    struct Case {
        int from_list, award;
        std::string overlay, member;
        bool under_hud, hud_out, snd_tishi;
    };
    const Case cases[] = {
        {1, 601, jiguan_baoxiang::award_screen, "huoqu_id", false, true, true},
        {1, 201, jiguan_baoxiang::award_suitone, "id", false, true, false},
        {2, 3, kCardPopup, "id", true, false, false},
        {4, 1, kMapCard, "id", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        // All four overlays are registered on every pass, and the new start also clears the count
        // that made() reads, so 1 means this chest's overlay alone.
        start(
            {jiguan_baoxiang::award_screen, jiguan_baoxiang::award_suitone, kCardPopup, kMapCard});
        ASSERT_NE(enter_with_chest(c.from_list, c.award), nullptr);
        // Openings are compared as a difference, so the test does not depend on where the counter
        // stands.
        const int opened_before = ar().baoxiang_open();
        bump("ui_up");

        EXPECT_EQ(chest->chushi(), 2);
        EXPECT_EQ(chest->texture, jiguan_baoxiang::open_texture);
        EXPECT_FALSE(chest->frames_visible);
        EXPECT_EQ(icon_under_chest(), 13);
        ASSERT_NE(entry(), nullptr);
        EXPECT_EQ(*entry(), 2);
        EXPECT_EQ(ar().baoxiang_open(), opened_before + 1);
        ASSERT_EQ(made(c.overlay), 1);
        FakeObject* overlay = last(c.overlay);
        EXPECT_EQ(overlay->get(c.member), c.award);
        // The casts give both branches one type; the HUD and the level are different classes and
        // the conditional needs a common pointer.
        EXPECT_EQ(overlay->parent(), c.under_hud ? static_cast<engine::Node*>(hud_)
                                                 : static_cast<engine::Node*>(level()));
        EXPECT_EQ(ps().ui_snd_tishi, c.snd_tishi);
        // the overlay gives control back when it closes
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ(hud_is_out(), c.hud_out);
        EXPECT_EQ(blur(), c.hud_out);
    }
    // what the chest itself keeps for a card and a map
    EXPECT_EQ((*ps().cbt_group)["1"], game::Json::array({1, 0}));
}

TEST_F(ChestTest, ACardChestAddsTheCardAsOwnedNotLearned) {
    start({kCardPopup});
    ASSERT_NE(enter_with_chest(2, 3), nullptr);
    // Card 3 is removed first, so the entry found after the bump can only come from the chest. It
    // is the card's id followed by 0.
    ps().own_tianfu->erase("3");
    bump("ui_up");
    EXPECT_EQ((*ps().own_tianfu)["3"], game::Json::array({3, 0}));
}

TEST_F(ChestTest, AnOpenedChestIgnoresBumpsAndCountsOnce) {
    start({kCardPopup});
    ASSERT_NE(enter_with_chest(2, 1), nullptr);
    const int opened_before = ar().baoxiang_open();
    bump("ui_up");
    ASSERT_EQ(made(kCardPopup), 1);
    // The overlay here is a stub that never closes itself, so the test hands control back.
    // Otherwise the second bump could be stopped by the player's lock instead of by the opened
    // chest.
    player()->let_go();  // the popup closed
    ps().caozuo = true;
    bump("ui_up");
    EXPECT_EQ(made(kCardPopup), 1);
    EXPECT_EQ(ar().baoxiang_open(), opened_before + 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(ChestTest, AnOpenedChestStaysOpenedAfterASaveAndReEntry) {
    start({kCardPopup});
    ASSERT_NE(enter_with_chest(2, 1), nullptr);
    bump("ui_up");
    // The level's own state is stored before the game is saved, so the save includes the opened
    // chest.
    level()->save_dikuai();
    ASSERT_TRUE(ps().save_game(901, player()->position).ok());
    start({kCardPopup});
    ASSERT_NE(enter_with_chest(2, 1), nullptr);
    EXPECT_EQ(chest->chushi(), 2);
    EXPECT_EQ(chest->texture, jiguan_baoxiang::open_texture);
    bump("ui_up");
    // The count began again with the second start, so 0 shows that the restored chest gave
    // nothing.
    EXPECT_EQ(made(kCardPopup), 0);
}

TEST_F(ChestTest, AChestAnEventBringsOutIsNeitherSeenNorBumpedBefore) {
    start({kCardPopup});
    // Monitoring off hides the chest from the sight, and the disabled shape hides it from the bump
    // ray; both must be off for the player to walk through.
    ASSERT_NE(enter_with_chest(2, 1, {4, 2}, true), nullptr);
    EXPECT_FALSE(chest->is_monitoring());
    EXPECT_TRUE(chest->shape->is_disabled());
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(chest->chushi(), 0);  // the sight passed over it
    EXPECT_FALSE(chest->sprite_visible);
    ASSERT_TRUE(step("ui_up"));  // through it: the ray did not meet it
    EXPECT_EQ(player()->cell(), (Cell{4, 2}));
    EXPECT_EQ(made(kCardPopup), 0);
    // Back on (4, 3), the chest's cell lies ahead again and can be bumped once it appears.
    ASSERT_TRUE(step("ui_down"));

    chest->set_property("chushi", Value(1));  // the event shows it
    tree().advance_frames(1);
    EXPECT_TRUE(chest->is_monitoring());
    EXPECT_FALSE(chest->shape->is_disabled());
    EXPECT_TRUE(chest->sprite_visible);
    bump("ui_up");
    EXPECT_EQ(made(kCardPopup), 1);
    EXPECT_EQ(chest->chushi(), 2);
}

TEST_F(ChestTest, AMisconfiguredChestIsNamedGivesNothingAndGivesControlBack) {
    struct Case {
        int from_list, award;
        std::string said;
    };
    // Each case fails at a different point: the source itself, the item's type, then the lookup in
    // the card table.
    const Case cases[] = {
        {3, 1, "from_list 3 is not 1, 2 or 4"},
        {1, 102, "item 102 of item.json has type 4, not 13 or 14"},
        {2, 9999, "award_item_id 9999 is not in tianfu_list.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        start({kCardPopup});
        ASSERT_NE(enter_with_chest(c.from_list, c.award, {4, 2}), nullptr);
        // named as the level loads, not first when bumped
        EXPECT_EQ(log.count({"Guanqia_901: jiguan_baoxiang \"chest\"", c.said}), 1);
        ASSERT_TRUE(step("ui_up"));
        const int opened_before = ar().baoxiang_open();
        bump("ui_up");
        EXPECT_EQ(player()->state, Player::DAIJI);
        EXPECT_TRUE(ps().caozuo);
        // The chest stays revealed but closed, in its record too, and the opening is not counted.
        EXPECT_EQ(chest->chushi(), 1);
        ASSERT_NE(entry(), nullptr);
        EXPECT_EQ(*entry(), 1);
        EXPECT_EQ(ar().baoxiang_open(), opened_before);
    }
}

TEST_F(ChestTest, WithoutItsAwardScreenTheItemIsKeptAndControlComesBack) {
    start();
    ASSERT_NE(enter_with_chest(1, 602), nullptr);
    bump("ui_up");
    EXPECT_TRUE(log.has(jiguan_baoxiang::award_screen));
    // The item is granted whether or not its screen can be made; only the sound flag, the lock and
    // the HUD's exit depend on the screen.
    EXPECT_EQ(item_count("602"), 1);
    EXPECT_FALSE(ps().ui_snd_tishi);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(hud_is_out());
}

TEST_F(ChestTest, WithoutItsPopupTheCardIsKeptAndControlComesBack) {
    start();
    ASSERT_NE(enter_with_chest(2, 2), nullptr);
    bump("ui_up");
    EXPECT_EQ((*ps().own_tianfu)["2"], game::Json::array({2, 0}));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
}

TEST_F(ChestTest, APlacedChestTakesItsValuesFromTheMap) {
    start({kCardPopup}, kPlaced);
    ASSERT_NE(enter_level(), nullptr);
    // No callback places this chest; it comes with the map, so it is looked up by name after the
    // entry.
    chest = dynamic_cast<jiguan_baoxiang*>(level()->find_child("chest"));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(level()->cell_of(chest->position), (Cell{4, 2}));
    EXPECT_EQ(chest->sprite_position, (Vec2{20, -30}));  // fangxiang 1: mirrored
    EXPECT_TRUE(chest->sprite_flip);
    ASSERT_TRUE(step("ui_up"));
    bump("ui_up");
    ASSERT_EQ(made(kCardPopup), 1);
    // The award id was never set in the test, so this 1 comes from the map's data.
    EXPECT_EQ(last(kCardPopup)->get("id"), 1);
}

}  // namespace
}  // namespace pickups_test
