// The achievements page over the real achievement table: which entry each chain
// shows, progress and claimability, the claim and its gate, the badges, and the
// tab buttons by pointer and keyboard.
#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "game/menus/archive/UI_archive.h"
#include "game/menus/archive/UI_archive_one.h"
#include "game/menus/archive/archive_biaoqian.h"
#include "game/menus/archive/register_archive.h"
#include "state_fixture.h"

namespace {

using game::Json;
using game::UI_archive;
using game::UI_archive_one;
using state_test::StateTest;
using state_test::TinyLevel;

// The page inside a stand-in of the total menu that counts its badge refreshes.
class ArchivePageTest : public StateTest {
protected:
    void open(const std::string& claims = "{}") {
        start();
        game::register_archive_scenes(tree().registry());
        tree().set_current_scene(std::make_unique<TinyLevel>(1), "scenes/guanqia/Guanqia_1");
        ps().set_jiesuo_archive(true);
        Json pages = Json::parse(claims);
        for (int t = 1; t <= 6; ++t)
            if (!pages.contains(std::to_string(t)) && t != 6)
                pages[std::to_string(t)] = Json::object();
        *archive().complete_archive = pages;
        archive()._choose_shuju();
        auto frame = std::make_unique<engine::Node2D>("UI_Total");
        frame->add_method("_tab_tishi", [this](const engine::Array&) { ++tab_tishi_calls; });
        frame_ = tree().current_scene()->add_child(std::move(frame));
        page_ = static_cast<UI_archive*>(
            frame_->add_child(tree().registry().instance(UI_archive::scene_path)));
        tree().advance_frames(1);
    }
    // Ids shown, in grid order; finished entries as negative ids.
    std::vector<int> shown() {
        std::vector<int> ids;
        for (auto* e : page_->entries()) ids.push_back(e->choose_end ? -e->id : e->id);
        return ids;
    }
    UI_archive_one* entry(int id) {
        for (auto* e : page_->entries())
            if (e->id == id) return e;
        return nullptr;
    }
    void click(engine::Control& c) { archive_test::click(tree(), c); }
    void confirm() { archive_test::tap(tree(), "ui_queren"); }
    void run_s(double s) { tree().advance_seconds(s); }

    engine::Node* frame_ = nullptr;
    UI_archive* page_ = nullptr;
    int tab_tishi_calls = 0;
};

TEST_F(ArchivePageTest, EachChainShowsItsNextEntryOrItsFinishedOne) {
    struct Case {
        const char* claims;
        int tab;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"{}", 1, {101, 401}},
        {R"({"1": {"1": {"now_id": 101, "end": 0}}})", 1, {102, 401}},
        {R"({"1": {"1": {"now_id": 103, "end": 1}, "2": {"now_id": 401, "end": 0}}})",
         1,
         {-103, 402}},
        {R"({"2": {"2": {"now_id": 702, "end": 0}}})", 2, {201, 703}},
        // a chain whose next entry is not in the table shows nothing
        {R"({"1": {"1": {"now_id": 9999, "end": 0}}})", 1, {401}},
        // tab 6 has no dictionary in the record: nothing is claimed there yet
        {"{}", 6, {301}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claims);
        open(c.claims);
        page_->_on_Button_from_id(c.tab);
        tree().advance_frames(1);
        EXPECT_EQ(shown(), c.ids);
    }
}

TEST_F(ArchivePageTest, ProgressStopsAtTheThresholdAndDecidesWhetherAnEntryCanBeClaimed) {
    struct Case {
        int kills;
        std::string text;
        bool claimable;
    };
    for (const Case& c : {Case{12, "10/10", true}, Case{10, "10/10", true}, Case{3, "3/10", false},
                          Case{0, "0/10", false}}) {
        SCOPED_TRACE(c.kills);
        open();
        archive().set_kill_monster_total(c.kills);
        page_->_on_Button_from_id(1);
        tree().advance_frames(1);
        UI_archive_one* e = entry(101);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->progress_text->text, c.text);
        EXPECT_EQ(e->progress->value, std::min(c.kills, 10));
        EXPECT_EQ(e->disabled, !c.claimable);
        EXPECT_EQ(e->claim_mark->visible(), c.claimable);
        EXPECT_FALSE(e->end_mark->visible());
    }
}

TEST_F(ArchivePageTest, AClaimPaysRecordsHoldsTheGateAndMovesTheChainOn) {
    open();
    archive().set_kill_monster_total(12);  // announced: badge counter 1
    ASSERT_EQ(archive().ui_tishi[0], 1);
    ps().set_archive_cp(3);
    ps().set_money_tianfu(7);
    const int tf_total = archive().tianfu_value_total();
    page_->_on_Button_from_id(1);
    tree().advance_frames(1);

    click(*entry(101));
    EXPECT_FALSE(ps().caozuo_ui_tab);
    EXPECT_EQ(ps().archive_cp(), 8);
    EXPECT_EQ(ps().money_tianfu(), 27);
    EXPECT_EQ(archive().tianfu_value_total(), tf_total);  // claimed currency is no deed
    EXPECT_EQ((*archive().complete_archive)["1"]["1"], Json::parse(R"({"now_id": 101, "end": 0})"));
    EXPECT_EQ(*archive().complete_id, Json::parse("[101]"));
    EXPECT_EQ(archive().ui_tishi[0], 0);
    EXPECT_EQ(archive().need_monster_total, 25);
    EXPECT_TRUE(archive().type_1_tishi);

    // a second press during "award", and the other entry, do nothing
    click(*entry(101));
    page_->tab_button(2)->pressed.emit();
    EXPECT_EQ(ps().archive_cp(), 8);
    EXPECT_EQ(page_->shown_tab(), 1);

    run_s(1.2);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_EQ(page_->update_snd_tab, 1);
    EXPECT_EQ(shown(), (std::vector<int>{102, 401}));
    EXPECT_TRUE(entry(102)->disabled);  // 12 of 25
    EXPECT_EQ(tab_tishi_calls, 1);
}

TEST_F(ArchivePageTest, ClaimingTheLastEntryLeavesTheChainFinished) {
    open(R"({"1": {"1": {"now_id": 102, "end": 0}}})");
    archive().complete_id->push_back(101);
    archive().complete_id->push_back(102);
    archive()._choose_shuju();
    archive().set_kill_monster_total(60);
    page_->_on_Button_from_id(1);
    tree().advance_frames(1);
    click(*entry(103));
    run_s(1.2);
    EXPECT_EQ(shown(), (std::vector<int>{-103, 401}));
    UI_archive_one* done = entry(103);
    EXPECT_TRUE(done->disabled);
    EXPECT_TRUE(done->end_mark->visible());
    EXPECT_FALSE(done->claim_mark->visible());
    EXPECT_EQ(archive().need_monster_total, game::ArchiveShuju::finished_chain);
    const int badges = archive().ui_tishi[0];
    archive().set_kill_monster_total(80);
    EXPECT_EQ(archive().ui_tishi[0], badges);  // never announced again
}

// The next entry of a claimed chain, already reached, lights its tab's badge
// once: not again at every showing of the tab, nor again when the counter moves.
TEST_F(ArchivePageTest, AnAlreadyReachedNextEntryLightsItsBadgeOnce) {
    open();
    archive().set_kill_monster_total(30);
    page_->_on_Button_from_id(1);
    tree().advance_frames(1);
    click(*entry(101));
    run_s(1.2);
    UI_archive_one* next = entry(102);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->disabled);
    EXPECT_EQ(archive().ui_tishi[0], 1);
    EXPECT_TRUE(page_->tab_button(1)->badge->visible());

    page_->_on_Button_from_id(2);
    page_->_on_Button_from_id(1);
    tree().advance_frames(1);
    EXPECT_EQ(archive().ui_tishi[0], 1);
    archive().set_kill_monster_total(31);
    EXPECT_EQ(archive().ui_tishi[0], 1);

    click(*entry(102));
    run_s(1.2);
    EXPECT_EQ(archive().ui_tishi[0], 0);
}

// Talent currency is announced on badge counter 1 though its chain stands on
// tab 2: the claim puts out the badge that was lit, and no counter goes below 0.
TEST_F(ArchivePageTest, AClaimPutsOutTheBadgeItsAnnouncementLit) {
    open();
    archive().set_tianfu_value_total(150);
    ASSERT_EQ(archive().ui_tishi[0], 1);
    page_->_on_Button_from_id(2);
    tree().advance_frames(1);
    click(*entry(201));
    run_s(1.2);
    for (int n : archive().ui_tishi) EXPECT_EQ(n, 0);
    EXPECT_FALSE(page_->tab_button(1)->badge->visible());
}

TEST_F(ArchivePageTest, TabButtonsShowTheirTabOnlyWhileTheGateIsOpen) {
    open();
    EXPECT_EQ(page_->shown_tab(), 1);
    EXPECT_TRUE(page_->tab_button(1)->now_choose);
    ps().caozuo_ui_tab = false;
    click(*page_->tab_button(5));
    EXPECT_EQ(page_->shown_tab(), 1);
    ps().caozuo_ui_tab = true;
    click(*page_->tab_button(5));
    EXPECT_EQ(page_->shown_tab(), 5);
    EXPECT_EQ(shown(), (std::vector<int>{801, 901}));
    EXPECT_TRUE(page_->tab_button(5)->highlight->visible());
    EXPECT_FALSE(page_->tab_button(1)->now_choose);
    EXPECT_FALSE(page_->tab_button(1)->highlight->visible());

    // keyboard: focus the tab 2 button and confirm
    page_->tab_button(2)->grab_focus();
    tree().advance_frames(1);
    confirm();
    EXPECT_EQ(page_->shown_tab(), 2);
}

TEST_F(ArchivePageTest, TheConfirmActionClaimsTheFocusedEntry) {
    open();
    archive().set_baoxiang_open(3);
    page_->_on_Button_from_id(2);
    tree().advance_frames(1);
    entry(701)->grab_focus();
    tree().advance_frames(1);
    confirm();
    EXPECT_EQ(*archive().complete_id, Json::parse("[701]"));
    run_s(1.2);
    EXPECT_EQ(shown(), (std::vector<int>{201, 702}));
}

}  // namespace
