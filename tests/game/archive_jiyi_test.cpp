// The memory book on a running fixture level: collection rates, replays and the
// menu gate, the book tabs by pointer and by the tab actions, the memory award
// card, and the hold-to-skip control.
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "engine/ui/gui.h"
#include "game/menus/archive/Btn_jiyi.h"
#include "game/menus/archive/UI_award_jiyi.h"
#include "game/menus/archive/UI_jiyi_booktotal.h"
#include "game/menus/archive/UI_jiyi_one.h"
#include "game/menus/archive/archive_biaoqian.h"
#include "game/menus/archive/register_archive.h"
#include "game/ui/Ctl_esc.h"
#include "player_fixture.h"

namespace {

using game::Json;
using game::Player;
using game::UI_jiyi_booktotal;
using game::UI_jiyi_one;
using player_test::PlayerLevelTest;

// Opens the memory book page on a running level. The order matters: start() registers the scenes,
// open_page() fills page_, and button() reads page_. The raw pointers are borrowed, since the tree
// owns the nodes.
class JiyiBookTest : public PlayerLevelTest {
protected:
    // An owned memory is an entry of 1 in the item dictionary, keyed by its id as text. Passing
    // false for with_slideshow leaves the replay scene unregistered.
    void start(std::initializer_list<int> owned, bool with_slideshow = true) {
        start_level();
        game::register_archive_scenes(tree().registry());
        if (with_slideshow)
            tree().registry().register_scene("storygroup/screens/memory/jiyi_1", [this] {
                // The fake begins with play_in_screen true, so a later false shows that the replay
                // button changed it.
                auto n = std::make_unique<player_test::FakeObject>(
                    "slideshow",
                    std::map<std::string, engine::Value>{{"play_in_screen", engine::Value(true)}},
                    std::vector<std::string>{}, false);
                // Kept before ownership goes to the caller. slideshow_ is null until a replay
                // instantiates the scene, so null proves that no replay began.
                slideshow_ = n.get();
                return n;
            });
        for (int id : owned) (*ps().save_item_dictionary)[std::to_string(id)] = 1;
    }
    UI_jiyi_booktotal* open_page() {
        page_ = static_cast<UI_jiyi_booktotal*>(
            level()->add_child(tree().registry().instance(UI_jiyi_booktotal::scene_path)));
        tree().advance_frames(1);
        return page_;
    }
    // number counts from 1, so button(1) is buttons()[0]. There is no range check, and open_page()
    // must have run.
    game::Btn_jiyi* button(int number) { return page_->book()->buttons()[number - 1]; }
    void tap(const char* action) { archive_test::tap(tree(), action); }

    UI_jiyi_booktotal* page_ = nullptr;
    player_test::FakeObject* slideshow_ = nullptr;
};

TEST_F(JiyiBookTest, TheRateCountsTheOwnedMemoriesOfTheBook) {
    struct Case {
        std::vector<int> owned;
        std::string rate;
    };
    // The rate is the owned share of the book's six memories, cut to a whole percent: 1 of 6 is
    // 16.67 and shows 16%, 4 of 6 is 66.67 and shows 66%.
    const Case cases[] = {
        {{}, "0%"},
        {{501}, "16%"},
        {{501, 502, 521}, "33%"},  // 521 stands in book 2
        {{501, 502, 503, 504}, "66%"},
        {{501, 502, 503, 504, 505, 506}, "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        start({});
        // The ids are granted after the level starts and before the page opens, so the book is
        // built with them in place.
        for (int id : c.owned) (*ps().save_item_dictionary)[std::to_string(id)] = 1;
        open_page();
        EXPECT_EQ(page_->book()->rate_label->text, c.rate);
        // The comparison is worth 1 in the 33% case alone: three ids are owned there, but 521
        // belongs to the other book, so 3 - 1 = 2 are expected.
        EXPECT_EQ(page_->book()->shoujilv, static_cast<int>(c.owned.size()) - (c.rate == "33%"));
        if (c.owned.empty()) {
            for (auto* b : page_->book()->buttons()) {
                EXPECT_TRUE(b->padlock->visible());
                EXPECT_TRUE(b->disabled);
            }
            auto* focused = engine::Gui::of(tree()).focused();
            // Either nothing has focus or some control other than a memory button has it, because
            // with no memory owned they are all disabled.
            EXPECT_TRUE(!focused || !dynamic_cast<game::Btn_jiyi*>(focused));
        }
    }
}

TEST_F(JiyiBookTest, AnOwnedMemoryReplaysWhileTheGateHoldsAndLockedOnesNever) {
    start({501});
    open_page();
    EXPECT_TRUE(button(1)->has_focus());
    EXPECT_EQ(button(1)->name_label->text, "记忆·猎刀");

    // Memory 502 is not owned, so the press must neither take the gate off nor instantiate the
    // slideshow.
    archive_test::click(tree(), *button(2));  // locked
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_EQ(slideshow_, nullptr);

    tap("ui_queren");  // the focused, owned memory
    ASSERT_NE(slideshow_, nullptr);
    EXPECT_EQ(slideshow_->parent(), button(1));
    // The fallback is true, so a false result can only come from the property itself.
    EXPECT_FALSE(slideshow_->get_property("play_in_screen")->as_bool(true));
    EXPECT_FALSE(ps().caozuo_ui_tab);

    // a tab key during the replay changes nothing; once it ends, it steps the book
    tap("ui_tag_down");
    EXPECT_EQ(page_->id, 1);
    EXPECT_EQ(page_->book()->book, 1);
    // The fake slideshow does not hand the gate back, so the test sets it by hand before trying
    // the tab key again.
    ps().caozuo_ui_tab = true;  // the slideshow's end
    tap("ui_tag_down");
    EXPECT_EQ(page_->id, 2);
    EXPECT_EQ(page_->book()->book, 2);
    EXPECT_TRUE(page_->tab_button(2)->now_choose);
    EXPECT_FALSE(page_->tab_button(1)->now_choose);
}

// Without its slideshow scene a replay cannot start: the gate stays on, so the
// total menu can still close.
TEST_F(JiyiBookTest, AMissingSlideshowLeavesTheMenuGateOpen) {
    start({501}, false);
    open_page();
    // Memory 501 is owned, so the lock does not stop this press and it gets as far as the
    // unregistered scene.
    archive_test::click(tree(), *button(1));
    EXPECT_TRUE(ps().caozuo_ui_tab);
}

TEST_F(JiyiBookTest, TheTabKeysStepFromThePagesOwnBookNotTheTabPressed) {
    start({});
    open_page();
    archive_test::click(tree(), *page_->tab_button(2));
    EXPECT_EQ(page_->book()->book, 2);
    // The pointer changes the book on show but not the page's id. Stepping up from id 1 wraps to
    // 2; had the step started from the shown book 2, the next tap would give 1.
    EXPECT_EQ(page_->id, 1);
    tap("ui_tag_up");  // from 1, wrapping to 2
    EXPECT_EQ(page_->id, 2);
    tap("ui_tag_up");
    EXPECT_EQ(page_->id, 1);
    EXPECT_EQ(page_->book()->book, 1);
}

// Adds the award card to the book fixture. The card runs on timers, so its tests advance the clock
// to each stage and check what has changed by then.
class JiyiAwardTest : public JiyiBookTest {
protected:
    game::UI_award_jiyi* open_card(int first, int book = 1) {
        // The player is held and control is off before the card opens, so the test can see that
        // closing it restores both.
        player()->hold_still();
        ps().caozuo = false;
        auto node = tree().registry().instance(game::UI_award_jiyi::scene_path);
        auto* card = static_cast<game::UI_award_jiyi*>(node.get());
        // Both fields are set while the node is still outside the tree, so the card has them when
        // it enters. card stays usable after the move because the level then owns the node.
        card->first_huoqu = first;
        card->jiyi_sctn_id = book;
        level()->add_child(std::move(node));
        tree().advance_frames(1);
        return card;
    }
    // Looks the card up by name, since a pointer to it must not be used once it has closed.
    bool card_alive() { return level()->find_child("UI_award_jiyi") != nullptr; }
};

TEST_F(JiyiAwardTest, TheNewMemoryIsCountedAfterItsRevealAndTheCardClosesAfterItsInfo) {
    start({501, 502});
    auto* card = open_card(502);
    UI_jiyi_one* book = card->book();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->book, 1);
    // Both memories are owned already, but the new one, 502, is held back: the card starts at 1 of
    // 6 and goes to 2 of 6, 33%, later.
    EXPECT_EQ(book->rate_label->text, "16%");
    EXPECT_TRUE(book->buttons()[1]->padlock->visible());
    for (auto* b : book->buttons()) EXPECT_EQ(b->focus_mode, engine::FocusMode::None);

    card->_on_btn_close_pressed();  // before the info: ignored
    tree().advance_seconds(0.5);    // "chuxian" has ended: the reveal
    EXPECT_FALSE(book->buttons()[1]->padlock->visible());
    EXPECT_EQ(book->buttons()[1]->name_label->text, "记忆·雪坡");
    // The reveal and the count are separate steps: the padlock is gone, yet the rate waits for
    // huoqu_delay_s.
    EXPECT_EQ(book->rate_label->text, "16%");
    tree().advance_seconds(book->huoqu_delay_s);
    EXPECT_EQ(book->rate_label->text, "33%");
    // The card takes no closing input until another half second has passed after the count.
    EXPECT_FALSE(card->caozuo);
    tree().advance_seconds(0.5);
    EXPECT_TRUE(card->caozuo);
    EXPECT_TRUE(card_alive());

    archive_test::click(tree(), *card->btn_close);
    EXPECT_TRUE(card_alive());  // "xiaoshi" plays first
    tree().advance_seconds(0.5);
    EXPECT_FALSE(card_alive());
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
}

TEST_F(JiyiAwardTest, BookTwoIsShownForAMemoryOfBookTwo) {
    start({521});
    auto* card = open_card(521, 2);
    ASSERT_NE(card->book(), nullptr);
    EXPECT_EQ(card->book()->book, 2);
    // The one owned memory is the new one, so the count starts at 0 of 6 and becomes 1 of 6, 16%.
    EXPECT_EQ(card->book()->rate_label->text, "0%");
    tree().advance_seconds(0.5 + card->book()->huoqu_delay_s);
    EXPECT_EQ(card->book()->rate_label->text, "16%");
    tap("ui_cancel");  // no key action of its own
    tree().advance_seconds(1.0);
    EXPECT_TRUE(card_alive());
}

TEST_F(JiyiBookTest, TheSkipBarFillsAfterItsTimerAndEmptiesWhenLetGo) {
    start({});
    auto* ctl =
        static_cast<game::Ctl_esc*>(level()->add_child(tree().registry().create_kind("Ctl_esc")));
    int filled = 0;
    // The connection is tied to the control's life, and the counter shows how often the bar
    // completes.
    ctl->filled.connect(ctl->life(), [&] { ++filled; });
    ctl->start();
    tree().advance_seconds(ctl->wait_time_s * 0.5);
    EXPECT_FALSE(ctl->bar->visible());
    tree().advance_seconds(ctl->wait_time_s * 0.5 + 1.5);
    EXPECT_TRUE(ctl->bar->visible());
    // The bar is 1.5 s into its fill here and should stand about halfway, with 3 points of
    // tolerance for frame steps.
    EXPECT_NEAR(ctl->bar->value, 50, 3);
    ctl->stop();
    EXPECT_EQ(ctl->bar->value, 0);
    // Longer than the rest of the fill would take, so a stop() that only hid the progress would
    // show up as a filled signal.
    tree().advance_seconds(5);
    EXPECT_EQ(filled, 0);
    ctl->start();
    // After a stop the whole wait and the whole fill run again; the extra 0.1 s covers rounding to
    // frames. The signal comes once and the bar stays at 100.
    tree().advance_seconds(ctl->wait_time_s + ctl->fill_time_s + 0.1);
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(ctl->bar->value, 100);
}

}  // namespace
