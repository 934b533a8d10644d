// The achievement shop on a running fixture level with the real HUD: the goods
// and their stock, buying and its refusals, the points-spent achievement, and
// closing, by pointer, keyboard and the cancel action.
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "engine/render/screen_environment.h"
#include "game/level/main_ui.h"
#include "game/menus/archive/UI_archive_shop.h"
#include "game/menus/archive/UI_archiveshop_one.h"
#include "game/menus/archive/register_archive.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/ui/archive_look.h"
#include "player_fixture.h"

namespace {

using game::Json;
using game::Player;
using game::UI_archive_shop;
using player_test::PlayerLevelTest;

// Runs the shop over a real level and HUD. open() must come first in each test, as the helpers
// read shop_ and the level's singletons.
class ArchiveShopTest : public PlayerLevelTest {
protected:
    // The level with the HUD and the shop opened as the function menu opens it:
    // player locked, HUD out, near blur on.
    void open(const char* shop_table = nullptr, const char* ownlist = "{}") {
        // The shop is added last: the HUD, the scenes, the table and the bought counts must be in
        // place before it builds its goods.
        start_level();
        hud_ = game::install_main_ui(tree());
        game::register_archive_scenes(tree().registry());
        // Stands in for the announcement toast and counts how often one is created.
        tree().registry().register_scene("scenes/UI/Tishi_archive", [this] {
            ++toasts;
            auto n = std::make_unique<engine::Node>("toast");
            n->add_to_group("Tishi_archive");
            return n;
        });
        // A null shop_table keeps the table the game loaded; otherwise the given text replaces it
        // before the shop reads it.
        if (shop_table) js().archiveshop_data.load_text(shop_table);
        *ps().archive_shop_ownlist = Json::parse(ownlist);
        tree().advance_frames(1);
        player()->hold_still();
        ps().caozuo = false;
        // Non-zero story values, so that closing the shop can be seen to clear them.
        ps().story_id = 7;
        level()->main_story = 3;
        // A level may have no world environment, hence the check here and in the closing test.
        if (level()->world_env) level()->world_env->effects.dof_blur_enabled = true;
        shop_ = static_cast<UI_archive_shop*>(
            level()->add_child(tree().registry().instance(UI_archive_shop::scene_path)));
        tree().advance_frames(1);
    }
    game::JsonShuju& js() { return *tree().singleton_as<game::JsonShuju>("JsonShuju"); }
    game::ArchiveShuju& archive() {
        return *tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
    }
    // Looks the good up by id and returns null when it is not on show. Tests call it afresh
    // instead of keeping the pointer.
    game::UI_archiveshop_one* good(int id) {
        for (auto* g : shop_->goods())
            if (g->id == id) return g;
        return nullptr;
    }
    int item_count(const char* id) {
        const Json& d = *ps().save_item_dictionary;
        // contains() comes first because operator[] on a const object must not be given a missing
        // key. An item never owned counts as 0.
        return d.contains(id) ? d[id].get<int>() : 0;
    }
    void click(engine::Control& c) { archive_test::click(tree(), c); }
    void tap(const char* action) { archive_test::tap(tree(), action); }
    // Searches the current scene by name, because shop_ must not be used once the shop has closed.
    bool shop_alive() { return tree().current_scene()->find_child("UI_archive_shop") != nullptr; }

    game::MainUi* hud_ = nullptr;
    UI_archive_shop* shop_ = nullptr;
    int toasts = 0;
};

TEST_F(ArchiveShopTest, GoodsShowTheirStockAndTheCloseButtonWaitsForTheStartTimer) {
    // One of good 2 is already bought. Stock left is the table's count less the bought count: 1 -
    // 1 = 0 for good 2, 3 - 0 = 3 for good 1.
    open(nullptr, R"({"2": 1})");
    ASSERT_EQ(shop_->goods().size(), 2u);
    EXPECT_EQ(good(1)->count_label->text, "剩余:3");
    EXPECT_EQ(good(1)->price_label->text, "10");
    EXPECT_FALSE(good(1)->sold_out->visible());
    EXPECT_EQ(good(2)->count_label->text, "剩余:0");
    EXPECT_TRUE(good(2)->sold_out->visible());
    EXPECT_FALSE(shop_->info_shown());
    EXPECT_FALSE(shop_->caozuo);
    EXPECT_TRUE(shop_->btn_close->disabled);
    // Called directly, since a disabled button would swallow a click; this checks that the handler
    // itself refuses before the timer ends.
    shop_->_on_btn_close_pressed();
    EXPECT_TRUE(shop_alive());
    tree().advance_seconds(UI_archive_shop::start_delay_s + 0.1);
    EXPECT_TRUE(shop_->caozuo);
    EXPECT_FALSE(shop_->btn_close->disabled);
}

TEST_F(ArchiveShopTest, BuyingAKeyWithExactlyThePriceSpendsEverythingAndCountsIt) {
    open();
    // Good 1 costs 10, so this is the boundary where the points just suffice and end at 0.
    ps().set_archive_cp(10);
    // The starting key count is read instead of assumed, so the test holds whatever the level
    // begins with.
    const int keys = item_count("1");
    click(*good(1));
    ASSERT_TRUE(shop_->info_shown());
    EXPECT_EQ(shop_->info_name->text, "白钥匙");
    EXPECT_EQ(shop_->info_count->text, "剩余:3");
    EXPECT_FALSE(shop_->btn_buy->disabled);
    EXPECT_FALSE(shop_->info_refuse->visible());
    click(*shop_->btn_buy);
    EXPECT_FALSE(shop_->info_shown());
    EXPECT_EQ(ps().archive_cp(), 0);
    EXPECT_EQ(hud_->find_child("obj_cp_text")->get_property("text")->as_string(), "0");
    EXPECT_EQ(shop_->cp_label->text, "0");
    // The spent total rises by the price, apart from the balance. The points achievement is
    // measured on this total.
    EXPECT_EQ(archive().cp_xiaohao_total(), 10);
    EXPECT_EQ((*ps().archive_shop_ownlist)["1"], 1);
    EXPECT_EQ(item_count("1"), keys + 1);
    EXPECT_EQ(hud_->obj_whitekey_text->text, std::to_string(keys + 1));
    EXPECT_EQ(good(1)->count_label->text, "剩余:2");
}

TEST_F(ArchiveShopTest, TheLastOfAGoodSellsOutAndBuyingIsRefusedWithoutPointsOrStock) {
    open();
    ps().set_archive_cp(100);
    click(*good(2));
    click(*shop_->btn_buy);
    // Good 2 costs 60, so 100 points leave 40, and its single piece is gone.
    EXPECT_EQ(ps().archive_cp(), 40);
    EXPECT_EQ(item_count("304"), 1);  // not a key: only its count changes
    EXPECT_TRUE(good(2)->sold_out->visible());
    // A sold-out good can still be opened to read its details; just the buy button is off.
    click(*good(2));
    EXPECT_EQ(shop_->info_count->text, "剩余:0");
    EXPECT_TRUE(shop_->btn_buy->disabled);

    click(*shop_->btn_cancel);
    // One point short of the price of 10, so the refusal comes from the points and not from the
    // stock.
    ps().set_archive_cp(9);
    click(*good(1));
    EXPECT_TRUE(shop_->btn_buy->disabled);
    EXPECT_EQ(shop_->info_price->style.color, game::archive_look::hex("#ff0000"));
    ps().set_archive_cp(10);
    // Fills the open panel again after the points change: 10 now covers the price of 10 and the
    // price turns white.
    shop_->_choose_item_info();
    EXPECT_EQ(shop_->info_price->style.color, game::archive_look::hex("#ffffff"));
}

// The points may drop while the panel is open (the panel was filled before):
// the press is checked again and the refusal shows, nothing is taken or given.
TEST_F(ArchiveShopTest, ABuyThePointsNoLongerCoverIsRefusedAndShown) {
    open();
    ps().set_archive_cp(10);
    click(*good(1));
    ASSERT_FALSE(shop_->btn_buy->disabled);
    ps().set_archive_cp(4);
    // The panel was filled at 10 points and its button is still enabled, so the handler must
    // compare the price with the 4 points held now.
    shop_->_on_btn_buy_pressed();
    EXPECT_EQ(ps().archive_cp(), 4);
    // The bought list has no entry at all, not even one of zero.
    EXPECT_FALSE(ps().archive_shop_ownlist->contains("1"));
    EXPECT_EQ(archive().cp_xiaohao_total(), 0);
    EXPECT_TRUE(shop_->info_shown());
    EXPECT_TRUE(shop_->btn_buy->disabled);
    EXPECT_EQ(shop_->info_price->style.color, game::archive_look::hex("#ff0000"));
}

// A good whose source is not an item (or whose item is missing) has nothing to
// give: it is never sold, so no points go for nothing.
TEST_F(ArchiveShopTest, AGoodTheShopCannotGiveIsNeverSold) {
    // Capturing starts before open(), so that messages about the table given there are caught.
    state_test::LogCapture log;
    open(R"({"1": {"id": 1, "from_data": 2, "item_id": 1, "price": 5, "count": 2},
             "2": {"id": 2, "from_data": 1, "item_id": 77777, "price": 5, "count": 2}})");
    // Points and stock are ample (50 against a price of 5, count 2), so neither can be the reason
    // for the refusal.
    ps().set_archive_cp(50);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        click(*good(id));
        ASSERT_TRUE(shop_->info_shown());
        EXPECT_TRUE(shop_->btn_buy->disabled);
        EXPECT_TRUE(shop_->info_refuse->visible());
        shop_->_on_btn_buy_pressed();
        EXPECT_EQ(ps().archive_cp(), 50);
        // The panel is closed before the next good is clicked.
        click(*shop_->btn_cancel);
    }
    EXPECT_TRUE(log.has("archiveshop.json: record \"1\": field \"from_data\""));
    EXPECT_TRUE(log.has("archiveshop.json: record \"2\": field \"item_id\" 77777"));
}

TEST_F(ArchiveShopTest, SpendingUpToThePointsThresholdAnnouncesTheAchievement) {
    open();
    ps().set_jiesuo_archive(true);
    // The test relies on a threshold equal to the price of good 1: one purchase takes the spent
    // total from 0 to 10 and reaches it exactly.
    ASSERT_EQ(archive().need_cp_xiaohao, 10);
    ps().set_archive_cp(20);
    click(*good(1));
    click(*shop_->btn_buy);
    EXPECT_EQ(archive().ui_tishi[0], 1);
    EXPECT_FALSE(archive().type_3_tishi);
    EXPECT_EQ(toasts, 1);
}

TEST_F(ArchiveShopTest, ClosingGivesControlBackAndClearsThePendingStory) {
    open();
    // Past the start timer, so the refusal below is due to the open panel and not to the timer.
    tree().advance_seconds(UI_archive_shop::start_delay_s + 0.1);
    click(*good(1));
    shop_->_on_btn_close_pressed();  // the detail panel is open
    EXPECT_TRUE(shop_alive());
    tap("ui_cancel");  // backs out of the panel first
    EXPECT_FALSE(shop_->info_shown());
    EXPECT_TRUE(shop_alive());
    click(*shop_->btn_close);
    EXPECT_FALSE(shop_alive());
    // open() set these to 7 and 3; closing must reset both, along with the player's lock and the
    // blur.
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    if (level()->world_env) {
        EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
    }
}

TEST_F(ArchiveShopTest, TheKeyboardChoosesBuysAndLeaves) {
    open();
    ps().set_archive_cp(30);
    tree().advance_seconds(UI_archive_shop::start_delay_s + 0.1);
    ASSERT_TRUE(good(1)->has_focus());
    tap("ui_queren");
    ASSERT_TRUE(shop_->info_shown());
    // Focus follows the flow: from the good to the buy button when the panel opens, and back to
    // the good after the purchase, so no pointer is needed.
    EXPECT_TRUE(shop_->btn_buy->has_focus());
    tap("ui_queren");
    EXPECT_EQ(ps().archive_cp(), 20);
    EXPECT_TRUE(good(1)->has_focus());
    tap("ui_cancel");
    EXPECT_FALSE(shop_alive());
}

}  // namespace
