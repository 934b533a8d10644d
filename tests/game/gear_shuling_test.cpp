// Tree spirits: the page's list, choice and info panel, equipping and taking off
// from the panel and from an entry's inline buttons, the locked slot 2, and the
// altar's equip screen giving play back.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/menus/gear/Equip_one.h"
#include "game/menus/gear/UI_shuling.h"
#include "game/menus/gear/UI_shuling_equip.h"
#include "game/menus/gear/gear_look.h"
#include "game/menus/handbook/handbook_look.h"
#include "gear_fixture.h"

namespace {

using engine::Value;
using game::Equip_one;
using game::Json;
using game::UI_shuling;
using game::UI_shuling_equip;
using gear_test::GearTest;

// Opens the spirit page over a prepared saved state, clicks its entries and panel buttons, then
// compares the saved slots and uses with what the page and the HUD show. The saved state has to be
// written before the page opens, because entering is when the page sorts the list, builds its
// entries and chooses the first. Most tests open the page directly; the last one reaches it
// through the altar's screen.
class GearShulingTest : public GearTest {
protected:
    // Replaces the whole owned list and keeps the order given, so a test can store it unsorted. A
    // slot left at 0 is empty. A slot may name a spirit that is not in the list.
    void own(std::initializer_list<int> ids, int slot1 = 0, int slot2 = 0) {
        *ps().own_shuling = Json::array();
        for (int id : ids) ps().own_shuling->push_back(id);
        ps().set_equip_shuling1(slot1);
        ps().equip_shuling2 = slot2;
    }
    UI_shuling* open_page(bool onoff_caozuo) {
        auto page = tree().registry().instance(UI_shuling::scene_path);
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        // Set before the page enters the tree, so it is in place when the page builds itself; the
        // frame after that lets the page settle before a test reads it.
        page->set_property("onoff_caozuo", Value(onoff_caozuo));
        auto* p = static_cast<UI_shuling*>(level()->add_child(std::move(page)));
        tree().advance_frames(1);
        return p;
    }
    // Looks an entry up by spirit id, since its place in the list depends on the sorting. Gives
    // null for a spirit the page does not list.
    Equip_one* entry(UI_shuling& p, int id) {
        for (Equip_one* e : p.entries())
            if (e->id == id) return e;
        return nullptr;
    }
    // A missing label gives "?", so it cannot be mistaken for the empty text expected after taking
    // off.
    std::string hud_uses() {
        auto* l = dynamic_cast<engine::Label*>(game::hud_node(tree(), "shuling1_text"));
        return l ? l->text : "?";
    }
};

TEST_F(GearShulingTest, EnteringSortsTheSpiritsChoosesTheFirstAndShowsOrHidesTheButtons) {
    for (bool equip_screen : {true, false}) {
        SCOPED_TRACE(equip_screen);
        start();
        // Stored as 2, 1 with spirit 2 in slot 1: after sorting, spirit 1 is chosen while spirit 2
        // is equipped, so the chosen mark and the "E1" mark must fall on different entries.
        own({2, 1}, 2);
        UI_shuling* p = open_page(equip_screen);
        ASSERT_NE(p, nullptr);
        // The sorting is written back to the saved list, not just shown on the page.
        EXPECT_EQ(*ps().own_shuling, Json::parse("[1, 2]"));
        ASSERT_EQ(p->entries().size(), 2u);
        EXPECT_EQ(p->entries()[0]->id, 1);
        EXPECT_EQ(p->id, 1);
        EXPECT_TRUE(entry(*p, 1)->xuanzhong->visible());
        EXPECT_FALSE(entry(*p, 2)->xuanzhong->visible());
        EXPECT_FALSE(entry(*p, 1)->obj_equip_text->visible());
        EXPECT_TRUE(entry(*p, 2)->obj_equip_text->visible());
        EXPECT_EQ(entry(*p, 2)->obj_equip_text->text, "E1");
        EXPECT_EQ(p->text_name->text, "林愈");
        EXPECT_EQ(p->text_cishu->text, "剩余次数：3");
        EXPECT_EQ(p->text_desc->text, js().shuling_data.get_text(1, "desc"));
        EXPECT_TRUE(p->nowequip_1_icon->visible());
        EXPECT_EQ(p->nowequip_1_icon->texture, "sprite/ui/ui_shuling/shuling_2.png");
        EXPECT_EQ(p->btn_equip1->visible(), equip_screen);
        EXPECT_EQ(p->btn_equip2->visible(), equip_screen);
        EXPECT_FALSE(p->btn_xiexia->visible());
        EXPECT_EQ(p->text_tishi->visible(), !equip_screen);
        if (!equip_screen) {  // choosing still shows, never offers
            click(*entry(*p, 2));
            EXPECT_EQ(p->id, 2);
            EXPECT_EQ(p->text_name->text, "灵泉");
            EXPECT_FALSE(p->btn_xiexia->visible());
            EXPECT_FALSE(entry(*p, 1)->xuanzhong->visible());
            // A second click on a chosen entry is what opens its inline buttons on the equip
            // screen; here it must open nothing.
            click(*entry(*p, 2));
            EXPECT_FALSE(entry(*p, 2)->obj_btn->visible());
        }
    }
}

TEST_F(GearShulingTest, WithNoSpiritTheListIsEmptyAndThePanelKeepsItsTexts) {
    start();
    // Slot 1 names a spirit although the list is empty, which separates the slot's icon from the
    // list and the panel.
    own({}, 1);
    UI_shuling* p = open_page(true);
    EXPECT_TRUE(p->entries().empty());
    EXPECT_EQ(p->id, 0);
    EXPECT_EQ(p->text_name->text, "未选择树灵");
    EXPECT_TRUE(p->nowequip_1_icon->visible());  // slot 1 still shows its spirit
    click(*p->btn_equip1);
    EXPECT_EQ(ps().equip_shuling1(), 1);  // nothing chosen: nothing to equip
}

TEST_F(GearShulingTest, ThePanelEquipsRefillsTheUsesAndTakesOff) {
    start();
    own({1, 2}, 2);
    // Uses start at 0, so the 3 after equipping can come only from the refill.
    ps().equip_shuling1_cishu = 0;
    UI_shuling* p = open_page(true);
    // The page opened with spirit 1 chosen, so this puts it in slot 1 in place of spirit 2,
    // without a take off first.
    click(*p->btn_equip1);
    EXPECT_EQ(ps().equip_shuling1(), 1);
    EXPECT_EQ(ps().equip_shuling1_cishu, 3);
    EXPECT_EQ(hud_uses(), "3/3");
    EXPECT_TRUE(entry(*p, 1)->obj_equip_text->visible());
    EXPECT_FALSE(entry(*p, 2)->obj_equip_text->visible());
    EXPECT_EQ(p->nowequip_1_icon->texture, "sprite/ui/ui_shuling/shuling_1.png");
    EXPECT_TRUE(p->btn_xiexia->visible());
    EXPECT_FALSE(p->btn_equip1->visible());

    ps().equip_shuling1_cishu = 1;  // one use spent in play
    click(*entry(*p, 1));
    EXPECT_EQ(p->text_cishu->text, "剩余次数：3");  // the uses per fill, not what is left

    // Taking off empties the slot and its uses together: 1 use left becomes 0, and equipping again
    // gives 3, not the 1 from before.
    click(*p->btn_xiexia);
    EXPECT_EQ(ps().equip_shuling1(), 0);
    EXPECT_EQ(ps().equip_shuling1_cishu, 0);
    EXPECT_EQ(hud_uses(), "");
    EXPECT_FALSE(entry(*p, 1)->obj_equip_text->visible());
    EXPECT_FALSE(p->nowequip_1_icon->visible());
    EXPECT_TRUE(p->btn_equip1->visible());

    click(*p->btn_equip1);  // back on: the uses are full again
    EXPECT_EQ(ps().equip_shuling1_cishu, 3);
    EXPECT_EQ(hud_uses(), "3/3");
}

TEST_F(GearShulingTest, InlineEquipTakesTheConfirmActionOnlyAndLeavesThePanelAsItWas) {
    start();
    own({1, 2});
    UI_shuling* p = open_page(true);
    Equip_one* e = entry(*p, 2);
    // The page opens on spirit 1, so spirit 2 needs two clicks: one to choose it, one to show its
    // buttons.
    click(*e);      // chosen
    click(*e);      // again: its inline buttons
    ASSERT_TRUE(e->obj_btn->visible());
    EXPECT_EQ(focused(), e->btn_equip1);
    click(*e->btn_equip1);  // the pointer does not equip from the grid
    EXPECT_EQ(ps().equip_shuling1(), 0);
    // The confirm action acts on the focused button, so focus is put there by hand after the
    // pointer click.
    e->btn_equip1->grab_focus();
    tap("ui_queren");
    EXPECT_EQ(ps().equip_shuling1(), 2);
    // Spirit 2 brings 2 uses where spirit 1 brings 3: the refill amount belongs to the spirit.
    EXPECT_EQ(ps().equip_shuling1_cishu, 2);
    EXPECT_TRUE(e->obj_equip_text->visible());
    EXPECT_FALSE(e->obj_btn->visible());
    // The inline buttons have just been hidden, so focus has to return to the entry for key play
    // to go on.
    EXPECT_EQ(focused(), e);
    EXPECT_TRUE(p->btn_equip1->visible());  // the panel is not refilled

    click(*e);  // the inline take off acts on the pointer too
    ASSERT_TRUE(e->btn_xiexia->visible());
    click(*e->btn_xiexia);
    EXPECT_EQ(ps().equip_shuling1(), 0);
    EXPECT_FALSE(e->obj_equip_text->visible());
    EXPECT_FALSE(e->obj_btn->visible());
}

TEST_F(GearShulingTest, SlotTwoIsLockedAndASpiritSavedThereStaysThere) {
    start();
    // Spirit 2 sits in slot 2, as a save could hold it, and slot 1 is empty.
    own({1, 2}, 0, 2);
    UI_shuling* p = open_page(true);
    Equip_one* one = entry(*p, 1);
    // One click is enough here, because spirit 1 was already chosen when the page opened.
    click(*one);
    ASSERT_TRUE(one->obj_btn->visible());
    one->btn_equip2->grab_focus();
    tap("ui_queren");
    EXPECT_EQ(notices(UI_shuling::locked_notice), 1);
    EXPECT_EQ(ps().equip_shuling2, 2);
    click(*p->btn_equip2);  // the panel's slot-2 button has no action
    EXPECT_EQ(notices(UI_shuling::locked_notice), 1);

    click(*entry(*p, 2));
    // A spirit in slot 2 counts as equipped for the panel, so take off is offered and both equip
    // buttons go.
    EXPECT_TRUE(p->btn_xiexia->visible());
    EXPECT_FALSE(p->btn_equip1->visible());
    EXPECT_FALSE(p->btn_equip2->visible());
    // The press leaves slot 2 as it was, so the panel keeps offering take off.
    click(*p->btn_xiexia);
    EXPECT_EQ(ps().equip_shuling2, 2);
    EXPECT_TRUE(p->btn_xiexia->visible());
}

TEST_F(GearShulingTest, TheEquipScreenClosesOnlyOnceAppearedAndGivesPlayBack) {
    start();
    own({1});
    lock_player();
    // Hidden first, so that seeing it again at the end proves that closing brought it back.
    if (level()->ui_qianjing) level()->ui_qianjing->set_visible(false);
    auto screen = tree().registry().instance(UI_shuling_equip::scene_path);
    ASSERT_NE(screen, nullptr);
    auto* s = static_cast<UI_shuling_equip*>(level()->add_child(std::move(screen)));
    engine::NodeRef<UI_shuling_equip> ref(s);
    tree().advance_frames(2);
    // Emitted directly, so the screen's own check is tested without depending on where the pointer
    // lands.
    s->btn_close->pressed.emit();  // still appearing
    run_s(0.5);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(s->page->btn_equip1->visible());  // the altar's page equips
    click(*s->page->btn_equip1);
    EXPECT_EQ(ps().equip_shuling1(), 1);
    click(*s->btn_close);
    s->btn_close->pressed.emit();  // a second press is not taken
    run_s(0.5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(given_back());
    if (level()->ui_qianjing) {
        EXPECT_TRUE(level()->ui_qianjing->visible());
    }
    // Three presses were made, one too early and one too late, and one close sound is heard.
    EXPECT_EQ(sounds(UI_shuling_equip::sound_close), 1);
}

}  // namespace
