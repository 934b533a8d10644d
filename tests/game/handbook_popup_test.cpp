// The new card popup: opened by award_tianfu_tishi into the HUD, what it shows,
// when its close button acts, and whom it hands control to: the running
// cutscene, the player, or the region handbook page it sits in.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/level/main_ui.h"
#include "handbook_fixture.h"

namespace {

using engine::Value;
using game::Player;
using game::UI_award_tianfu;
using handbook_test::HandbookTest;
using player_test::FakeObject;

class HandbookPopupTest : public HandbookTest {
protected:
    void start_with_hud() {
        start();
        hud_ = game::install_main_ui(tree());
        ASSERT_NE(hud_, nullptr);
        tree().advance_frames(1);
        player()->hold_still();
    }
    // Gives a card as a chest does: entered at level 0, then the popup.
    UI_award_tianfu* give(int id) {
        game::handbook::set_kapai_level(ps(), id, 0);
        ps().set_award_tianfu_tishi(id);
        UI_award_tianfu* last = nullptr;
        for (auto& c : hud_->children())
            if (auto* p = dynamic_cast<UI_award_tianfu*>(c); p && p->id == id) last = p;
        return last;
    }
    bool gone(UI_award_tianfu* p) {
        for (auto& c : hud_->children())
            if (c == p) return false;
        return true;
    }
    game::MainUi* hud_ = nullptr;
};

TEST_F(HandbookPopupTest, ACardGivenOutsideAStoryCountsOnceAndGivesControlBackWhenClosed) {
    start_with_hud();
    const int before = archive().kapai_count();
    UI_award_tianfu* popup = give(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ps().caozuo);
    tree().advance_frames(1);
    EXPECT_EQ(popup->text_name->text, "利爪");
    EXPECT_EQ(popup->text_lv->text, "0/3");
    EXPECT_TRUE(popup->icon_art->visible());
    EXPECT_FALSE(popup->dragon->visible());

    click(*popup->btn_close);  // during the appear animation: nothing
    EXPECT_EQ(archive().kapai_count(), before);
    run_s(0.5);
    EXPECT_EQ(archive().kapai_count(), before + 1);
    EXPECT_TRUE(popup->caozuo);
    click(*popup->btn_close);
    click(*popup->btn_close);  // a second press while it fades: nothing more
    EXPECT_FALSE(popup->caozuo);
    run_s(0.5);
    EXPECT_TRUE(gone(popup));
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(archive().kapai_count(), before + 1);
}

TEST_F(HandbookPopupTest, InsideACutsceneEveryPopupRaisesItsStepOnceAndLeavesThePlayerLocked) {
    start_with_hud();
    FakeObject* movie = place({-30, -30}, "movie", {{"jindu", Value(4)}}, {}, false);
    movie->add_to_group("movie_story");
    const int before = archive().kapai_count();
    // A quest that gives two cards opens two popups at once.
    UI_award_tianfu* a = give(5);
    UI_award_tianfu* b = give(6);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    run_s(0.5);
    EXPECT_EQ(archive().kapai_count(), before + 2);
    a->btn_close->grab_focus();
    tree().advance_frames(1);
    tap("ui_queren");  // keyboard and controller confirm the focused close button
    run_s(0.5);
    EXPECT_EQ(movie->get("jindu"), 5);
    click(*b->btn_close);
    run_s(0.5);
    EXPECT_EQ(movie->get("jindu"), 6);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
}

TEST_F(HandbookPopupTest, InsideTheRegionAwardScreenItStartsThePagesTimer) {
    start_with_hud();
    ps().ui_snd_tishi = true;
    FakeObject* page = place({-30, -30}, "UI_shouce_screen_award_tishi", {}, {}, false);
    auto* timer = page->add_child(std::make_unique<FakeObject>(
        "timer", std::map<std::string, Value>{}, std::vector<std::string>{"start"}, false));
    auto popup = tree().registry().instance(UI_award_tianfu::scene_path);
    popup->set_property("id", Value(2));
    auto* p = static_cast<UI_award_tianfu*>(page->add_child(std::move(popup)));
    run_s(0.5);
    click(*p->btn_close);
    run_s(0.5);
    EXPECT_TRUE(static_cast<FakeObject*>(timer)->called("start"));
    EXPECT_EQ(player()->state, Player::MOVIE);  // the award screen gives control back
}

TEST_F(HandbookPopupTest, AnAnimatedCardShowsItsSkeletonInPlaceOfThePicture) {
    start_with_hud();
    UI_award_tianfu* popup = give(20);
    ASSERT_NE(popup, nullptr);
    tree().advance_frames(1);
    EXPECT_TRUE(popup->dragon->visible());
    EXPECT_FALSE(popup->icon_art->visible());
    EXPECT_EQ(popup->dragon->figure, "sprite/drogon/kapai/kapai_20/kapai_20_ske.json");
    EXPECT_DOUBLE_EQ(popup->dragon->scale.x, 0.6);
    EXPECT_TRUE(popup->dragon->is_playing("daiji"));
    EXPECT_EQ(popup->text_lv->text, "0/3");
}

}  // namespace
