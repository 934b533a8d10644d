// The quest card on a running fixture level with the real HUD: accept mode,
// the claim and what it pays, the popups that take over, the follow-up story
// and the two ways the card ends (the cutscene's next step, or play given back).
#include <gtest/gtest.h>

#include "game/menus/total/UI_quest_card.h"
#include "game/menus/total/quest_award_one.h"
#include "game/state/ArchiveShuju.h"
#include "total_fixture.h"

namespace {

using engine::Value;
using game::Json;
using game::Player;
using game::UI_quest_card;
using player_test::FakeObject;
using total_test::TotalTest;

class TotalCardTest : public TotalTest {
protected:
    void SetUp() override {
        TotalTest::SetUp();
        start();
        // the caller (a cutscene or an NPC talk) has locked the player and hidden the HUD
        player()->hold_still();
        ps().caozuo = false;
    }
    UI_quest_card* open_card(int quest, bool complete, bool zhu = false, int story = 0) {
        auto node = tree().registry().instance(UI_quest_card::scene_path);
        if (!node) return nullptr;
        node->set_property("id", Value(quest));
        node->set_property("complete", Value(complete));
        node->set_property("quest_zhu", Value(zhu));
        node->set_property("award_teshu_story", Value(story));
        auto* card = static_cast<UI_quest_card*>(level()->add_child(std::move(node)));
        last_ = card;
        tree().advance_frames(1);
        return card;
    }
    FakeObject* running_cutscene() {
        auto* movie = static_cast<FakeObject*>(level()->add_child(
            std::make_unique<FakeObject>("movie", std::map<std::string, Value>{{"jindu", Value(2)}},
                                         std::vector<std::string>{}, false)));
        movie->add_to_group("movie_story");
        return movie;
    }
    // A popup scene that only counts how often it was made.
    int* stand_in(const std::string& path) {
        int* made = &made_[path];
        tree().registry().register_scene(path, [made] {
            ++*made;
            return std::make_unique<FakeObject>("popup",
                                                std::map<std::string, Value>{{"id", Value(0)}},
                                                std::vector<std::string>{}, false);
        });
        return made;
    }
    // A quest record of our own beside the table's, for rewards the table has none of.
    void add_quest(int id, const Json& fields) {
        Json table = js().quest_data.data();
        Json record = table["3001"];
        for (const auto& [k, v] : fields.items()) record[k] = v;
        table[std::to_string(id)] = record;
        js().quest_data.load_text(table.dump());
    }
    // The card last opened is freed or on its way out (never read through a freed pointer).
    bool gone() { return !last_ || last_->is_queued_for_deletion(); }
    bool claim_when_ready(UI_quest_card* card) {
        if (!run_until([&] { return card->caozuo; }, 3.0)) return false;
        tap("ui_queren");  // the claim button has the focus
        return true;
    }
    int item(const std::string& key) {
        return ps().save_item_dictionary->contains(key)
                   ? (*ps().save_item_dictionary)[key].get<int>()
                   : -1;
    }
    std::map<std::string, int> made_;
    engine::NodeRef<UI_quest_card> last_;
};

TEST_F(TotalCardTest, AcceptShowsTheQuestAndClosesAtOnceEvenDuringItsAnimation) {
    FakeObject* movie = running_cutscene();
    UI_quest_card* card = open_card(3106, false);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->label_name->text, "树妹的请求");
    EXPECT_EQ(card->label_lingqi->text, "X30");
    ASSERT_EQ(card->obj_awards->child_count(), 1u);  // the card lists treasure maps too
    auto* row = dynamic_cast<game::quest_award_one*>(card->obj_awards->child(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type, 4);
    EXPECT_EQ(row->label_name->text, js().cbt_group_data.get_text(4, "award_name"));
    EXPECT_EQ(row->label_number->text, "X 1");
    EXPECT_TRUE(card->btn_jieshou->visible());
    EXPECT_TRUE(card->obj_tishi->visible());
    EXPECT_FALSE(card->btn_lingqu->visible());
    EXPECT_TRUE(card->btn_jieshou->has_focus());
    EXPECT_FALSE(card->caozuo);  // still appearing

    click(*card->btn_jieshou);
    EXPECT_TRUE(gone());
    EXPECT_EQ(movie->get("jindu"), 3);  // the cutscene's next step
    EXPECT_FALSE(ps().caozuo);          // the cutscene gives play back itself
}

TEST_F(TotalCardTest, TheMainQuestServiceOpensTheCardAsAMainQuest) {
    quest()._choose_zhuxian(3002, false, 0);
    tree().advance_frames(1);
    UI_quest_card* card = nullptr;
    for (engine::Node* n : level()->children())
        if (auto* c = dynamic_cast<UI_quest_card*>(n)) card = c;
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->quest_zhu);
    EXPECT_FALSE(card->complete);
    EXPECT_EQ(card->label_name->text, "湖上白影");
    EXPECT_EQ(ps().quest_zhuid, 3002);
}

TEST_F(TotalCardTest, CancelOnTheFocusedAcceptButtonGivesPlayBackWithoutACutscene) {
    UI_quest_card* card = open_card(3001, false);
    ASSERT_NE(card, nullptr);
    tree().advance_seconds(0.5);
    tap("ui_cancel");
    EXPECT_TRUE(gone());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(TotalCardTest, AClaimWaitsForTheCompletionAndPaysTheTalentCurrency) {
    struct Case {
        bool zhu;
        int side_quests_added;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.zhu ? "main quest" : "side quest");
        SetUp();
        auto* archive = tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
        const int money = ps().money_tianfu(), gained = archive->tianfu_value_total(),
                  sides = archive->side_quest_total();
        UI_quest_card* card = open_card(3001, true, c.zhu);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->btn_lingqu->visible());
        EXPECT_FALSE(card->btn_jieshou->visible());
        tap("ui_queren");  // too early: the completion animation has not ended
        EXPECT_FALSE(gone());
        EXPECT_EQ(ps().money_tianfu(), money);

        ASSERT_TRUE(claim_when_ready(card));
        EXPECT_TRUE(gone());
        EXPECT_EQ(ps().money_tianfu(), money + 20);
        EXPECT_EQ(archive->tianfu_value_total(), gained + 20);
        EXPECT_EQ(archive->side_quest_total(), sides + c.side_quests_added);
        EXPECT_EQ(hud_->exp_value, 20);
        // only currency and no follow-up: play comes back at once
        EXPECT_TRUE(ps().caozuo);
        EXPECT_EQ(player()->state, Player::DAIJI);
    }
}

TEST_F(TotalCardTest, ClaimedItemsAddToTheCountsAndCountForItemGoals) {
    add_quest(9001, {{"gift", {1, 101, 120}}, {"gift_number", {2, 3, 3}}});
    const int white = item("1");
    ASSERT_FALSE(ps().save_item_dictionary->contains("101"));
    quest().id = 3105;  // a side quest that wants 3 of item 120
    quest().mubiao_count = 1;
    quest().add_to_questdoing();
    FakeObject* movie = running_cutscene();

    UI_quest_card* card = open_card(9001, true, true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    EXPECT_EQ(item("1"), white + 2);  // present: added to
    EXPECT_EQ(item("101"), 3);        // new and not a suit piece: created
    EXPECT_EQ(item("120"), 3);
    EXPECT_EQ(quest().quest_complete_int(), Json::array({3105}));
    EXPECT_EQ(movie->get("jindu"), 3);
}

// The snake-speaker's trial (3104) lists tree spirit 2 beside its card: the
// claim gives it, and a spirit already owned stays owned once.
TEST_F(TotalCardTest, AClaimedTreeSpiritIsOwnedOnce) {
    struct Case {
        Json owned_before;
        Json owned_after;
    };
    const Case cases[] = {
        {Json::array(), Json::array({2})},
        {Json::array({1}), Json::array({1, 2})},
        {Json::array({2, 1}), Json::array({2, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned_before.dump());
        *ps().own_shuling = c.owned_before;
        UI_quest_card* card = open_card(3104, true);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(claim_when_ready(card));
        EXPECT_EQ(*ps().own_shuling, c.owned_after);
        tree().advance_frames(2);
    }
}

TEST_F(TotalCardTest, AnItemWithoutItsCountInTheTableCountsOneAndIsNamed) {
    state_test::LogCapture log;
    add_quest(9004, {{"gift", {101}}, {"gift_number", Json::array()}});
    UI_quest_card* card = open_card(9004, true, true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    EXPECT_EQ(item("101"), 1);
    EXPECT_EQ(log.count({"quest.json", "9004", "gift_number"}), 1);
}

TEST_F(TotalCardTest, RewardsWithPopupsLeaveTheEndToThePopups) {
    add_quest(9002,
              {{"gift", {205}}, {"gift_number", {1}}, {"gift_kapai", {3}}, {"gift_cbt", {2}}});
    int* suit = stand_in(UI_quest_card::suit_award_scene);
    int* tianfu = stand_in(UI_quest_card::tianfu_award_scene);
    int* map = stand_in(js().cbt_group_data.get_text(2, "path"));
    FakeObject* movie = running_cutscene();

    UI_quest_card* card = open_card(9002, true, true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    EXPECT_EQ(*suit, 1);
    EXPECT_EQ(*tianfu, 1);
    EXPECT_EQ(*map, 1);
    EXPECT_EQ(item("205"), -1);  // the suit piece is entered by its popup
    EXPECT_EQ((*ps().own_tianfu)["3"], Json::array({3, 0}));
    EXPECT_EQ((*ps().cbt_group)["2"], Json::array({2, 0}));
    EXPECT_EQ(movie->get("jindu"), 2);  // each popup continues when it closes
    EXPECT_TRUE(gone());
}

TEST_F(TotalCardTest, RewardsWhosePopupCannotOpenDoNotStrandThePlayer) {
    add_quest(9003, {{"gift", {205}}, {"gift_number", {1}}, {"gift_kapai", {3}}});
    UI_quest_card* card = open_card(9003, true, true);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    EXPECT_EQ((*ps().own_tianfu)["3"], Json::array({3, 0}));  // still granted
    EXPECT_TRUE(ps().caozuo);                                 // no popup would ever give play back
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(TotalCardTest, AFollowUpStoryStartsUnderThePlayerAndKeepsTheHudHidden) {
    FakeObject* movie = running_cutscene();
    UI_quest_card* card = open_card(3001, true, true, 1);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    ASSERT_EQ(made(story_scene), 1);
    EXPECT_EQ(counters_[story_scene].last.back()->parent(), player());
    EXPECT_EQ(movie->get("jindu"), 2);
    EXPECT_FALSE(ps().caozuo);

    // a follow-up whose scene does not exist: play goes on
    state_test::LogCapture log;
    card = open_card(3001, true, true, 2);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(claim_when_ready(card));
    EXPECT_TRUE(log.has("follow-up story 2"));
    EXPECT_EQ(movie->get("jindu"), 3);
}

}  // namespace
