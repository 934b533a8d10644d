// The memories: the slideshows' taps and hold-to-skip, in a cutscene and as a
// replay; the memory cutscenes' hand-over to the award card; the lead-ins.
#include <gtest/gtest.h>

#include "game/menus/archive/UI_award_jiyi.h"
#include "game/story/scenes/jiyi_memory.h"
#include "game/ui/Ctl_esc.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

// Plays the memory slideshows as replays under the tree root and as parts of story cutscenes. The
// tests drive a slideshow through its button's signals and wait for caozuo, which is true while a
// page accepts a tap. They follow it through ref, which reads null once the node is gone. A
// Recorder takes the award card's place, so the cutscene test can read the values handed to it.
class MemoryTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        tree().registry().register_scene(game::UI_award_jiyi::scene_path, [this] {
            auto n = std::make_unique<story_test::Recorder>(std::map<std::string, Value>{
                {"first_huoqu", Value(0)}, {"jiyi_sctn_id", Value(1)}});
            // A bare pointer for reading only: the unique_ptr goes to the caller, so the entry is
            // good for as long as that node lives.
            awards.push_back(n.get());
            return n;
        });
    }
    // Builds a slideshow outside any story. A scene of another type gives nullptr, is destroyed on
    // return and leaves ref as it was.
    game::jiyi_slideshow* replay(const std::string& path) {
        auto n = tree().registry().instance(path);
        auto* s = dynamic_cast<game::jiyi_slideshow*>(n.get());
        if (!s) return nullptr;
        ref = s;
        tree().root()->add_child(std::move(n));
        return s;
    }
    // Taps whenever the page has ended, until the slideshow is gone; the taps.
    int tap_through(game::jiyi_slideshow* s, double max_s = 40.0) {
        int taps = 0;
        run_until(
            [&] {
                // Read through ref at each poll, because the last tap ends the slideshow and the
                // plain pointer s would then dangle.
                game::jiyi_slideshow* live = ref.get();
                if (!live) return true;
                if (live->caozuo) {
                    live->button->pressed.emit();
                    ++taps;
                }
                // Keeps run_until polling. A timeout is not reported here, so callers notice it by
                // the count or by their own next check.
                return false;
            },
            max_s);
        (void)s;
        return taps;
    }
    engine::NodeRef<game::jiyi_slideshow> ref;
    std::vector<story_test::Recorder*> awards;
};

TEST_F(MemoryTest, EachSlideshowEndsAfterItsTapsAndGivesTheMenuBack) {
    struct Case {
        const char* path;
        int taps;
        bool hint_after_first_tap;
    };
    const Case cases[] = {{game::jiyi_1_scene, 5, false},
                          {game::jiyi_2_scene, 6, false},
                          {game::jiyi_3_scene, 7, false},
                          {game::jiyi_4_scene, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared by hand, so that the true expected at the end shows that the slideshow gave the
        // menu back.
        ps().caozuo_ui_tab = false;
        game::jiyi_slideshow* s = replay(c.path);
        ASSERT_NE(s, nullptr);
        s->button->pressed.emit();  // during the flash: nothing
        ASSERT_TRUE(run_until([&] { return s->caozuo; }, 5.0));
        // Still page 1, so the tap during the flash was dropped and not kept for later.
        EXPECT_EQ(s->jindu, 1);
        s->button->pressed.emit();
        s->button->pressed.emit();  // a second tap while the page plays is ignored
        EXPECT_EQ(s->esc->hint->visible(), c.hint_after_first_tap);
        ASSERT_TRUE(run_until([&] { return s->caozuo; }, 5.0));
        EXPECT_EQ(s->jindu, 2);
        EXPECT_FALSE(ps().caozuo_ui_tab);
        // One tap was accepted above and the rest are counted here: jiyi_1 gives 1 + 4 = 5, jiyi_4
        // gives 1 + 1 = 2. The two ignored taps are not in the sum.
        EXPECT_EQ(1 + tap_through(s), c.taps);
        EXPECT_TRUE(ps().caozuo_ui_tab);
    }
}

TEST_F(MemoryTest, HoldingSkipsFromAnyPageAndLettingGoResetsTheBar) {
    game::jiyi_slideshow* s = replay(game::jiyi_2_scene);
    ASSERT_TRUE(run_until([&] { return s->caozuo; }, 5.0));
    s->button->button_down.emit();
    // Long enough past the delay for the bar to replace the hint, too short to complete the skip.
    seconds(s->hold_delay_s + 1.0);
    EXPECT_TRUE(s->esc->bar->visible());
    EXPECT_FALSE(s->esc->hint->visible());
    s->button->button_up.emit();
    EXPECT_FALSE(s->esc->bar->visible());
    EXPECT_DOUBLE_EQ(s->esc->bar->value, 0.0);
    // Only button_down and button_up were emitted, never pressed, so a broken-off hold must not
    // turn the page.
    EXPECT_EQ(s->jindu, 1);
    EXPECT_NE(ref.get(), nullptr);

    s->button->button_down.emit();
    // The first hold ended 1.0 s past the delay. This one lasts 2.8 s past it without a break,
    // which covers the skip and the removal of the slideshow.
    seconds(s->hold_delay_s + 2.0 + 0.8);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ps().caozuo_ui_tab);
}

TEST_F(MemoryTest, ReleaseReArmsTheHoldEvenDuringTheFlash) {
    game::jiyi_slideshow* s = replay(game::jiyi_4_scene);
    // There is no wait for caozuo here, so the release arrives during the flash. It must still set
    // caozuo_esc, or the hold that follows could not skip.
    s->button->button_up.emit();
    EXPECT_TRUE(s->caozuo_esc);
    s->button->button_down.emit();
    seconds(s->hold_delay_s + 2.0 + 0.8);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(MemoryTest, ConfirmTapsAndTheFocusGoesBackToTheBookAtTheEnd) {
    auto* entry = static_cast<engine::Button*>(
        tree().root()->add_child(std::make_unique<engine::Button>("entry")));
    entry->focus_mode = engine::FocusMode::All;
    // The entry button must hold the focus before the slideshow opens, as this is the focus that
    // has to come back.
    entry->grab_focus();
    game::jiyi_slideshow* s = replay(game::jiyi_4_scene);
    ASSERT_TRUE(run_until([&] { return s->caozuo; }, 5.0));
    for (int tap = 0; tap < 2 && ref.get(); ++tap) {
        press("ui_queren");
        frames(1);
        release("ui_queren");
        // Waits for the next page or for the end, since the second tap leaves no slideshow to ask.
        run_until([&] { return !ref.get() || ref.get()->caozuo; }, 5.0);
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine::Gui::of(tree()).focused(), entry);
}

TEST_F(MemoryTest, MemoryCutsceneSpeaksShowsAndHandsOverToItsBook) {
    struct Case {
        int story;
        int item;
        int book;
    };
    for (const Case c : {Case{48, 501, 1}, Case{51, 521, 2}}) {
        SCOPED_TRACE(c.story);
        ps().movie = true;
        ASSERT_NE(start_story(c.story), nullptr);
        ASSERT_TRUE(run_until(
            [&] {
                // The cutscene adds the slideshow as its own child at some later frame, so its
                // children are searched again at each poll.
                for (auto* n : story()->children())
                    if (auto* s = dynamic_cast<game::jiyi_slideshow*>(n)) ref = s;
                return ref.get() != nullptr;
            },
            2.0));
        EXPECT_EQ(boxes.back()->opened, 1);
        EXPECT_TRUE(ref.get()->play_in_screen);
        // The list keeps the first case's card, so the second case has to compare against the
        // count before it.
        const size_t before = awards.size();
        tap_through(ref.get());
        ASSERT_TRUE(run_until([&] { return story_gone(); }, 2.0));
        EXPECT_EQ(boxes.back()->opened, 2);
        ASSERT_EQ(awards.size(), before + 1);
        EXPECT_EQ(awards.back()->get("first_huoqu"), c.item);
        EXPECT_EQ(awards.back()->get("jiyi_sctn_id"), c.book);
        EXPECT_TRUE(blur());
        EXPECT_FALSE(ps().movie);
        EXPECT_EQ(ps().story_id, 0);
        EXPECT_EQ(player()->state, Player::MOVIE);  // the card gives back
        // The cutscene leaves the blur on. It is switched off here so that the next case's blur()
        // check cannot pass on this one's.
        level()->world_env->effects.dof_blur_enabled = false;
    }
}

TEST_F(MemoryTest, LeadInWalksOntoThePickUpAndStartsItsMemory) {
    ASSERT_NE(start_story(46), nullptr);
    ASSERT_TRUE(run_until([&] { return player()->story_move; }, 4.0));
    // Set in the middle of the walk: the lead-in looks at story_id when the walk ends, finds 48
    // instead of its own 46 and starts that memory.
    ps().story_id = 48;  // the pick-up the walk ends on
    ASSERT_TRUE(run_until([&] { return !player()->story_move; }, 2.0));
    frames(1);
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(story()->name(), "jiyi_player_1");
    EXPECT_EQ(story()->parent(), player());
}

TEST_F(MemoryTest, LeadInWithoutAPickUpGivesBackInsteadOfStartingItselfAgain) {
    // Nothing changes story_id during this walk. The lead-in must then end with the id at 0 and
    // the player free, not run 47 once more.
    ASSERT_NE(start_story(47), nullptr);
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 6.0));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ps().story_id, 0);
}

}  // namespace
}  // namespace scenes_test
