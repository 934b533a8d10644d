// Suits: the sheet's slots and rate over six, the book's two tabs by key and by
// pointer, and the suit award: the landing that records the piece, when it may
// close and whom it hands control to.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/level/level_timer.h"
#include "game/menus/gear/UI_award_suitone.h"
#include "game/menus/gear/UI_suit_booktotal.h"
#include "game/menus/gear/UI_suit_one_info.h"
#include "game/menus/gear/suit_tag.h"
#include "game/menus/handbook/handbook_look.h"
#include "gear_fixture.h"

namespace {

using engine::Value;
using game::UI_award_suitone;
using game::UI_suit_booktotal;
using game::suit_tag;
using gear_test::FakeStory;
using gear_test::GearTest;

// Checks the suit sheet, the book's tabs and the award against the saved item dictionary. A
// piece's key is its suit times 100 plus its place, so 203 is the third piece of suit 2 and
// belongs in slot index 2. The award runs in steps: it appears, lands the piece, records it, waits
// on a timer, and then takes one close, so the award tests wait out each step before checking the
// next.
class GearSuitTest : public GearTest {
protected:
    // Stores the count under the id written as text. A count of 0 still creates the key, and the
    // key alone makes a piece owned.
    void own(std::initializer_list<int> items, int count = 1) {
        for (int i : items) (*ps().save_item_dictionary)[std::to_string(i)] = count;
    }
    bool owns(int item) { return ps().save_item_dictionary->contains(std::to_string(item)); }
    UI_suit_booktotal* open_book() {
        auto book = tree().registry().instance(UI_suit_booktotal::scene_path);
        EXPECT_NE(book, nullptr);
        if (!book) return nullptr;
        auto* b = static_cast<UI_suit_booktotal*>(level()->add_child(std::move(book)));
        tree().advance_frames(1);
        return b;
    }
    // The piece id is set before the award enters the tree. The parent matters: an award put under
    // the region page hands control back to that page.
    UI_award_suitone* award(int piece, engine::Node* parent = nullptr) {
        auto a = tree().registry().instance(UI_award_suitone::scene_path);
        EXPECT_NE(a, nullptr);
        a->set_property("id", Value(piece));
        return static_cast<UI_award_suitone*>((parent ? parent : level())->add_child(std::move(a)));
    }
};

TEST_F(GearSuitTest, TheSheetShowsOwnedPiecesAndTheRateOverSix) {
    struct Case {
        int suit;
        std::vector<int> owned;
        int count;  // stored under each key
        std::string rate;
    };
    // The rate is the owned pieces over six with the fraction dropped: 1 of 6 is 16.67 and shows
    // 16, 5 of 6 is 83.33 and shows 83.
    const Case cases[] = {
        {2, {}, 1, "收集率:0%"},
        {2, {201}, 1, "收集率:16%"},
        {2, {201, 204, 206}, 0, "收集率:50%"},  // a key holding 0 still owns its piece
        {2, {201, 202, 203, 204, 205}, 1, "收集率:83%"},
        {2, {201, 202, 203, 204, 205, 206}, 1, "收集率:100%"},
        {3, {301, 302, 303, 304, 305}, 1, "收集率:83%"},  // five of five is never 100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate + " suit " + std::to_string(c.suit));
        start();
        for (int i : c.owned) own({i}, c.count);
        UI_suit_booktotal* book = open_book();
        // The book opens on suit 2, so a click is needed just for suit 3, which is the second tab.
        if (c.suit == 3) click(*book->tags[1]);
        auto* sheet = book->sheet;
        EXPECT_EQ(sheet->id, c.suit);
        EXPECT_EQ(sheet->text_rate->text, c.rate);
        EXPECT_EQ(sheet->text_name->text, js().suit_data.get_text(c.suit, "name"));
        EXPECT_EQ(sheet->text_atk->text, std::to_string(js().suit_data.get_int(c.suit, "atk")));
        EXPECT_EQ(sheet->text_def->text, std::to_string(js().suit_data.get_int(c.suit, "def")));
        EXPECT_EQ(sheet->sskill1_name->text, js().suit_data.get_text(c.suit, "sskill1_name"));
        EXPECT_EQ(sheet->total_icon->texture, js().suit_data.get_text(c.suit, "total_icon"));
        for (int k = 0; k < 6; ++k) {
            // Suit 2 with k = 3 gives 204. For suit 3 the last k gives 306, which no case owns, so
            // that slot must stay hidden.
            const int piece = c.suit * 100 + k + 1;
            const bool have = std::find(c.owned.begin(), c.owned.end(), piece) != c.owned.end();
            EXPECT_EQ(sheet->slots[k]->visible(), have) << k;
            if (have) {
                EXPECT_EQ(sheet->slots[k]->texture,
                          js().item_data.get_text(piece, "model_path"));
            }
        }
    }
}

TEST_F(GearSuitTest, TheBookOpensOnSuitTwoAndTheTabKeysWrapWithTheTabSound) {
    start();
    UI_suit_booktotal* book = open_book();
    // Gives the type of the one chosen tab, or -1 when none or several are chosen, so each check
    // also proves that the old tab was let go.
    auto chosen = [&] {
        int n = 0, which = 0;
        for (engine::Node* node : tree().get_nodes_in_group(suit_tag::group)) {
            auto* t = dynamic_cast<suit_tag*>(node);
            if (t && t->now_choose && t->choose()) ++n, which = t->quest_type;
        }
        return n == 1 ? which : -1;
    };
    EXPECT_EQ(book->sheet->id, 2);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(book->tags[0]->label->text, "狂猎装");
    EXPECT_EQ(book->tags[0]->label->style.color, game::handbook::hex_colour("#00e1ff"));
    EXPECT_EQ(book->tags[1]->label->style.color, game::handbook::hex_colour("#ffffff"));
    EXPECT_TRUE(book->tags[0]->highlight->visible());
    EXPECT_FALSE(book->tags[1]->highlight->visible());
    struct Step {
        const char* action;
        int id;
    };
    // From tab 1, down goes to 2 and wraps to 1, then up wraps to 2 and returns to 1.
    const Step steps[] = {{"ui_tag_down", 2}, {"ui_tag_down", 1}, {"ui_tag_up", 2}, {"ui_tag_up", 1}};
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        tap(s.action);
        EXPECT_EQ(book->id, s.id);
        // Tab numbers start at 1 and suits at 2, so the sheet is one ahead of the tab.
        EXPECT_EQ(book->sheet->id, s.id + 1);
        EXPECT_EQ(chosen(), s.id);
        EXPECT_EQ(sounds(suit_tag::sound_tab), ++n);
    }
    // A pointer choice leaves the keys' tab where it was.
    click(*book->tags[1]);
    EXPECT_EQ(book->sheet->id, 3);
    EXPECT_EQ(book->id, 1);
    EXPECT_EQ(sounds(suit_tag::sound_tab), ++n);
    click(*book->tags[1]);  // already chosen: nothing
    EXPECT_EQ(sounds(suit_tag::sound_tab), n);
    // Counted from the keys' tab 1, down gives 2. Counted from the clicked tab 2 it would have
    // wrapped to 1, so this shows which of the two the keys follow.
    tap("ui_tag_down");
    EXPECT_EQ(book->id, 2);
    EXPECT_EQ(book->sheet->id, 3);
    EXPECT_EQ(chosen(), 2);
}

TEST_F(GearSuitTest, TheAwardLandsThePieceRecordsItAndClosesOnlyAfterItsTimer) {
    start();
    // Two of six gives 33% at first, and the new piece makes three, 50%.
    own({201, 202});
    lock_player();
    UI_award_suitone* a = award(203);
    engine::NodeRef<UI_award_suitone> ref(a);
    tree().advance_frames(1);
    EXPECT_EQ(a->text_rate->text, "收集率:33%");
    EXPECT_EQ(a->text_name->text, "狂猎装");
    EXPECT_TRUE(a->slots[0]->visible());
    EXPECT_FALSE(a->slots[2]->visible());
    run_s(0.45);  // "chuxian" over: the piece is landing
    EXPECT_TRUE(a->slots[2]->visible());
    EXPECT_EQ(a->slots[2]->texture, "sprite/ui/ui_suit/piece_203.png");
    EXPECT_TRUE(a->sparkle->is_playing());
    // The sparkle's position is its corner, so half its size is added to compare its centre with
    // the slot's place.
    EXPECT_EQ(a->sparkle->position + a->sparkle->size * 0.5, UI_award_suitone::sparkle_place(2));
    EXPECT_EQ(sounds(UI_award_suitone::sound_land), 1);
    // The piece can already be seen in its slot but is not saved until the slot's animation ends.
    EXPECT_FALSE(owns(203));
    run_s(0.65);  // the slot's animation is over
    EXPECT_EQ((*ps().save_item_dictionary)["203"], 1);
    EXPECT_EQ(a->text_rate->text, "收集率:50%");
    a->btn_close->pressed.emit();  // tip and timer: presses do nothing
    tree().advance_frames(1);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(a->caozuo);
    run_s(1.0);
    EXPECT_TRUE(a->caozuo);
    click(*a->btn_close);
    // The flag drops at the click itself, while the award is still closing, so a further press
    // finds it off.
    EXPECT_FALSE(a->caozuo);
    run_s(0.5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(given_back());
    EXPECT_EQ(sounds(UI_award_suitone::sound_close), 1);
}

TEST_F(GearSuitTest, TheClosedAwardHandsOnToTheCutsceneOrTheRegionPageOrGivesBack) {
    enum class To { story, page, player };
    // Each round calls start() again, so the story or page of one round cannot steer the next.
    for (To to : {To::story, To::page, To::player}) {
        SCOPED_TRACE(static_cast<int>(to));
        start();
        lock_player();
        FakeStory* story = nullptr;
        // The fake joins the "movie_story" group when it enters the tree, and its step counter
        // starts at 0, so a 1 at the end is the award's doing.
        if (to == To::story)
            story = static_cast<FakeStory*>(level()->add_child(std::make_unique<FakeStory>()));
        engine::Node* parent = nullptr;
        game::LevelTimer* page_timer = nullptr;
        if (to == To::page) {
            ps().ui_snd_tishi = true;
            parent = level()->add_child(std::make_unique<engine::Node2D>("UI_shouce_screen_senlin"));
            page_timer = parent->add_new_child<game::LevelTimer>("timer");
            // The test never starts this timer, so finding it running means the award did. Ten
            // seconds is long enough that it cannot run out before the check.
            page_timer->wait_time_s = 10;
        }
        UI_award_suitone* a = award(301, parent);
        engine::NodeRef<UI_award_suitone> ref(a);
        run_s(2.5);
        ASSERT_TRUE(a->caozuo);
        a->btn_close->pressed.emit();
        run_s(0.5);
        EXPECT_FALSE(ref);
        EXPECT_TRUE(owns(301));
        if (story) {
            EXPECT_EQ(story->jindu, 1);
        }
        if (page_timer) {
            EXPECT_FALSE(page_timer->is_stopped());
        }
        // The player is freed in the last case alone; with a story or a page waiting, the lock
        // stays for them to lift.
        EXPECT_EQ(given_back(), to == To::player);
    }
}

TEST_F(GearSuitTest, AnOwnedPieceCountsTwiceAndAStrayPieceIsStillRecordedAndClosable) {
    start();
    // The piece is owned before its award: 1 of 6 shows 16%, and landing it again adds one to the
    // shown rate, 33%, though the dictionary has a single key for it.
    own({301});
    UI_award_suitone* a = award(301);
    tree().advance_frames(1);
    EXPECT_EQ(a->text_rate->text, "收集率:16%");
    run_s(2.5);
    EXPECT_EQ(a->text_rate->text, "收集率:33%");

    start();
    // A designer's slip: a piece naming suit 2 that suit 2 does not list.
    js().item_data.load_text(
        R"({"301": {"id": 301, "name": "林影装·兜帽", "type": 14, "value": 2,
                    "model_path": "sprite/ui/ui_suit/piece_301.png"}})");
    // The piece's value of 2 puts the award on suit 2, while its id belongs to suit 3, so no slot
    // there matches it.
    UI_award_suitone* stray = award(301);
    engine::NodeRef<UI_award_suitone> ref(stray);
    run_s(2.0);
    EXPECT_TRUE(owns(301));
    // The rate still goes up by one piece, from none to 1 of 6, although no slot lights up.
    EXPECT_EQ(stray->text_rate->text, "收集率:16%");
    for (auto* s : stray->slots) EXPECT_FALSE(s->visible());
    // With no slot to land in, the award must still reach the point where it accepts a close, or
    // the player would be stuck behind it.
    ASSERT_TRUE(stray->caozuo);
    stray->btn_close->pressed.emit();
    run_s(0.5);
    EXPECT_FALSE(ref);
}

}  // namespace
