// The quest screen, opened as the total menu's quest tab: the main-quest page,
// the side-quest list and its entries, the treasure-map list, the quest tabs and
// the gate a treasure map's card holds.
#include <gtest/gtest.h>

#include "game/menus/total/UI_quest_cbt.h"
#include "game/menus/total/UI_quest_total.h"
#include "game/menus/total/UI_quest_zhixian.h"
#include "game/menus/total/UI_quest_zhuxian.h"
#include "game/menus/total/quest_award_one.h"
#include "total_fixture.h"

namespace {

using engine::Value;
using game::Json;
using game::UI_quest_total;
using total_test::TotalTest;

// Drives the quest screen from the game's quest state and reads the result from its nodes. A test
// that needs quests or treasure maps puts them into the state first, then calls open_quests, which
// opens the menu and steps to its quest tab; taps and clicks change the page from there. shown
// finds the page that is up, entries collects its list items and rows turns reward nodes into
// strings. Expected texts come from the js() tables where they are not written out.
class TotalQuestTest : public TotalTest {
protected:
    // The menu on its quest tab.
    UI_quest_total* open_quests() {
        menu_ = open();
        if (!menu_) return nullptr;
        tap("ui_total_tag_left");  // 1 -> 8
        return dynamic_cast<UI_quest_total*>(page(*menu_));
    }
    engine::Node* shown(UI_quest_total& s) {
        engine::Node* out = nullptr;
        // A replaced page stays a child until it is freed, so pages queued for deletion are passed
        // over.
        for (engine::Node* n : s.obj_content->children())
            if (!n->is_queued_for_deletion()) out = n;
        return out;
    }
    void accept(int q) {
        // add_to_questdoing takes no arguments, so the quest has to be put into these fields
        // before the call.
        quest().id = q;
        quest().mubiao_count = static_cast<int>(js().quest_data.get_int(q, "mubiao_count"));
        quest().add_to_questdoing();
    }
    template <class Entry>
    std::vector<Entry*> entries(game::quest_list_page& p) {
        std::vector<Entry*> out;
        // Keeps the order of the children, which the checks on ascending order rely on; other
        // nodes in the grid are skipped.
        for (engine::Node* n : p.obj_grid->children())
            if (auto* e = dynamic_cast<Entry*>(n)) out.push_back(e);
        return out;
    }
    // Gives each reward as "type:name number", so a row of type 1 reads "1:狂猎装·上衣 X1" and a whole
    // panel can be compared in one go.
    static std::vector<std::string> rows(engine::Node& parent) {
        std::vector<std::string> out;
        for (engine::Node* n : parent.children())
            if (auto* r = dynamic_cast<game::quest_award_one*>(n))
                out.push_back(std::to_string(r->type) + ":" + r->label_name->text + " " +
                              r->label_number->text);
        return out;
    }

    game::UI_Total* menu_ = nullptr;
};

TEST_F(TotalQuestTest, TheMainQuestPageShowsTheQuestOrOnlyItsEmptyText) {
    start();
    // 0 means that there is no main quest, so the page has only its empty text to show.
    ps().quest_zhuid = 0;
    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    auto* p = dynamic_cast<game::UI_quest_zhuxian*>(shown(*s));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->obj_empty->visible());
    EXPECT_FALSE(p->obj_details->visible());
    EXPECT_FALSE(p->obj_caption->visible());

    struct Case {
        int quest;
        std::vector<std::string> rows;
    };
    // Built after the first start, since js() needs a running level; the names are copied into
    // strings and so outlast the later starts.
    const Case cases[] = {
        {3003, {"1:狂猎装·上衣 X1"}},
        {3104,
         {"2:" + js().tianfu_list_data.get_text(5, "name") + " X 1",
          "3:" + js().shuling_data.get_text(2, "name") + " X 1"}},
        {3106, {}},  // treasure maps are not listed on this page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        // Starts a new level and HUD, so `s` and `p` from the case before are stale and are
        // fetched again.
        start();
        ps().quest_zhuid = c.quest;
        s = open_quests();
        ASSERT_NE(s, nullptr);
        p = dynamic_cast<game::UI_quest_zhuxian*>(shown(*s));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->obj_empty->visible());
        EXPECT_EQ(p->label_desc->text, js().quest_data.get_text(c.quest, "desc"));
        EXPECT_EQ(p->label_npc->text, js().quest_data.get_text(c.quest, "npc"));
        EXPECT_EQ(p->label_lingqi->text,
                  "X" + std::to_string(js().quest_data.get_int(c.quest, "lingqi_number")));
        EXPECT_EQ(p->icon->texture(), js().quest_data.get_text(c.quest, "icon"));
        EXPECT_EQ(rows(*p->obj_awards), c.rows);
    }
}

TEST_F(TotalQuestTest, SideQuestsListInOneAscendingOrderWithTheirGoalsAndState) {
    start();
    // Accepted from the highest id down to the lowest, so the ascending list cannot come from the
    // order of acceptance.
    accept(3105);  // item goal: 3 of item 120
    accept(3104);  // kill goal: 4 of monster 3, and a second goal
    accept(3103);  // level goal
    accept(3101);  // kill goal: 3 of monster 2
    for (int i = 0; i < 3; ++i) quest().update_type_kill(2);  // 3101 is ready to hand in
    quest().update_type_item("120", 1);
    for (int i = 0; i < 4; ++i)
        quest().update_type_kill(3);  // 3104's first goal met, not its second

    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    tap("ui_tag_down");  // the side-quest tab
    auto* p = dynamic_cast<game::UI_quest_zhixian*>(shown(*s));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->obj_empty->visible());
    auto list = entries<game::UI_zhixian_one>(*p);
    ASSERT_EQ(list.size(), 4u);

    // `mark` stands for three things that go together: the complete icon, a green state and a
    // green first goal. `second` is whether the second goal's label shows.
    struct Want {
        int id;
        std::string goal, state;
        bool mark, second;
    };
    const Want want[] = {
        {3101, "(3/3)", "可交付", true, false},
        {3103, "(0/1)", "进行中……", false, false},  // a level goal counts 0 until complete
        {3104, "(4/4)", "进行中……", false, true},   // its first goal met, the quest not yet
        {3105, "(1/3)", "进行中……", false, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(want[i].id);
        game::UI_zhixian_one& e = *list[i];
        EXPECT_EQ(e.id, want[i].id);
        EXPECT_EQ(e.label_mubiao1->text,
                  js().quest_data.get_text(e.id, "type1_desc") + want[i].goal);
        EXPECT_EQ(e.label_state->text, want[i].state);
        EXPECT_EQ(e.icon_complete->visible(), want[i].mark);
        EXPECT_EQ(e.label_mubiao2->visible(), want[i].second);
        EXPECT_EQ(e.label_npc->text, "交付场景:" + js().quest_data.get_text(e.id, "npc"));
        const engine::Color green = game::total_look::colour("#00ff00");
        // Comparing with `mark` checks both directions: 3101 must be green, and 3104 must not be,
        // though its first goal stands at (4/4).
        EXPECT_EQ(e.label_state->style.color == green, want[i].mark);
        EXPECT_EQ(e.label_mubiao1->style.color == green, want[i].mark);
    }
    // the reward panel goes with the focus: the first entry has it, the arrows move it
    EXPECT_TRUE(list[0]->obj_award->visible());
    EXPECT_FALSE(list[1]->obj_award->visible());
    tap("ui_right");
    EXPECT_FALSE(list[0]->obj_award->visible());
    EXPECT_TRUE(list[1]->obj_award->visible());
    click(*list[0]);  // and the pointer
    EXPECT_TRUE(list[0]->obj_award->visible());
    EXPECT_FALSE(list[1]->obj_award->visible());
    // Entry 2 is quest 3104. Its rows are filled although the click has left the focus on entry 0.
    EXPECT_EQ(rows(*list[2]->obj_award_rows),
              (std::vector<std::string>{"2:" + js().tianfu_list_data.get_text(5, "name") + " X 1",
                                        "3:" + js().shuling_data.get_text(2, "name") + " X 1"}));
}

TEST_F(TotalQuestTest, AHandedInQuestLeavesTheListAndNoQuestsShowTheEmptyText) {
    start();
    accept(3107);
    // The quest is worked and handed in before the screen opens, so the list is built without it.
    quest().update_type_kill(1);
    quest().hand_in(3107);
    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    tap("ui_tag_up");  // 1 -> 2, wrapping
    auto* p = dynamic_cast<game::UI_quest_zhixian*>(shown(*s));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->obj_empty->visible());
    EXPECT_FALSE(p->obj_list->visible());
    EXPECT_TRUE(entries<game::UI_zhixian_one>(*p).empty());
}

TEST_F(TotalQuestTest, TabActionsMoveBetweenMainAndSideOnlyAndCountFromTheScreensTab) {
    start();
    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    // Looks the page up on each call, because a tab change puts another node there; with no page
    // it gives an empty string, which matches no kind.
    auto kind = [&] { return shown(*s) ? shown(*s)->kind() : std::string(); };
    EXPECT_EQ(kind(), "UI_quest_zhuxian");
    EXPECT_TRUE(s->heading(1)->tab_image->visible());
    tap("ui_tag_down");
    EXPECT_EQ(kind(), "UI_quest_zhixian");
    EXPECT_TRUE(s->heading(2)->now_choose);
    EXPECT_FALSE(s->heading(1)->now_choose);
    tap("ui_tag_down");
    EXPECT_EQ(kind(), "UI_quest_zhuxian");  // 2 wraps to 1, never 3

    click(*s->heading(3)->btn);
    EXPECT_EQ(kind(), "UI_quest_cbt");
    // `id` is the tab the actions count from; the click on tab 3 leaves it alone.
    EXPECT_EQ(s->id, 1);
    tap("ui_tag_down");  // from the screen's tab 1, not after 3
    EXPECT_EQ(kind(), "UI_quest_zhixian");
    EXPECT_FALSE(s->obj_tishi->visible());

    ps().caozuo_ui_tab = false;  // an overlay holds the gate
    // Both inputs would change the page if the gate were open: down leads from 2 to 1, the button
    // to 3.
    tap("ui_tag_down");
    click(*s->heading(3)->btn);
    EXPECT_EQ(kind(), "UI_quest_zhixian");
}

TEST_F(TotalQuestTest, TreasureMapsListAscendingAndOpenTheirCardHoldingTheGate) {
    start();
    int made = 0;
    engine::Node* card = nullptr;
    // Only map 1 gets a card scene. The factory counts its calls and keeps a raw pointer, since
    // ownership of the card goes to the caller.
    tree().registry().register_scene("storygroup/screens/cangbaotu/cbt_1", [&] {
        auto n = std::make_unique<player_test::FakeObject>(
            "cbt_card", std::map<std::string, Value>{{"id", Value(0)}, {"type", Value(0)}},
            std::vector<std::string>{}, false);
        ++made;
        card = n.get();
        return n;
    });
    (*ps().cbt_group)["2"] = Json::array({2, 0});
    (*ps().cbt_group)["1"] = Json::array({1, 1});
    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    click(*s->heading(3)->btn);
    auto* p = dynamic_cast<game::UI_quest_cbt*>(shown(*s));
    ASSERT_NE(p, nullptr);
    auto list = entries<game::UI_cbt_one>(*p);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, 1);
    EXPECT_EQ(list[0]->label_name->text, "藏宝图·隐形之桥");
    EXPECT_EQ(list[0]->label_numb->text, "1");
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_TRUE(list[0]->has_focus());

    // map 2 has no card scene yet: nothing opens and the gate stays open
    click(*list[1]);
    EXPECT_TRUE(ps().caozuo_ui_tab);

    tap("ui_left");  // the click took the focus to map 2; back to map 1
    tap("ui_queren");
    // `card` is null until the factory has run, so this must stop the test before the lines below
    // read it.
    ASSERT_EQ(made, 1);
    EXPECT_EQ(card->parent(), list[0]);
    // The card is made with 0 for both properties, so a 1 shows that they were set on opening.
    EXPECT_EQ(static_cast<player_test::FakeObject*>(card)->get("id"), 1);
    EXPECT_EQ(static_cast<player_test::FakeObject*>(card)->get("type"), 1);
    EXPECT_FALSE(ps().caozuo_ui_tab);
    tap("ui_cancel");
    tap("ui_total_tag_right");
    tree().advance_seconds(0.5);
    EXPECT_EQ(menu(), menu_);  // neither closed nor switched: the card stays with its page
    // The same pointer as before, so the page was not rebuilt either.
    EXPECT_EQ(shown(*s), p);
}

TEST_F(TotalQuestTest, NoTreasureMapsShowTheEmptyText) {
    start();
    // Cleared here, so the result does not depend on the maps a level starts with.
    ps().cbt_group->clear();
    UI_quest_total* s = open_quests();
    ASSERT_NE(s, nullptr);
    click(*s->heading(3)->btn);
    auto* p = dynamic_cast<game::UI_quest_cbt*>(shown(*s));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->obj_empty->visible());
    EXPECT_FALSE(p->obj_list->visible());
}

}  // namespace
