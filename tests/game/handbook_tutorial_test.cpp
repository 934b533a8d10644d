// The handbook tutorial of the camp's story, played on the real HUD, the real total
// menu with its real handbook page, the real cards and the real cutscene, with the
// keys a player presses.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/gui.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/menus/handbook/UI_tianfu.h"
#include "game/menus/handbook/register_handbook.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "total_fixture.h"

namespace total_test {
namespace {

using game::UI_Total;

engine::Node* find_live(engine::Node& root, const std::string& name) {
    if (root.name() == name && !root.is_queued_for_deletion()) return &root;
    for (engine::Node* c : root.children())
        if (engine::Node* n = find_live(*c, name)) return n;
    return nullptr;
}

class HandbookTutorialTest : public TotalTest {
protected:
    void SetUp() override {
        TotalTest::SetUp();
        start({3, 4, 5, 6, 7});  // the handbook page is the real one
        game::register_handbook_scenes(tree().registry());
        game::register_story_scenes(tree().registry());
        game::register_dialogue(tree().registry());
    }
    engine::Node* find(const std::string& name) { return find_live(*tree().root(), name); }
    UI_Total* tutorial_menu() { return dynamic_cast<UI_Total*>(find("UI_Total")); }
    // Confirms every 0.7 s until `done` holds.
    bool confirm_until(const std::function<bool()>& done, double max_s) {
        for (double t = 0; t < max_s; t += 0.7) {
            if (done()) return true;
            tap("ui_queren");
            run_until([] { return false; }, 0.7);
        }
        return done();
    }
    void wait(double s) {
        run_until([] { return false; }, s);
    }
};

TEST_F(HandbookTutorialTest, TheCampStoryTeachesACardAndGivesPlayBack) {
    ps().main_jindu = 2;
    ps().caozuo = false;
    level()->main_story = 39;
    player()->hold_still();
    ASSERT_NE(game::start_story_scene(tree(), 39, *player()), nullptr);

    // the dialogues and both pages of the handbook card lead into the tutorial menu
    ASSERT_TRUE(confirm_until([&] { return tutorial_menu() != nullptr; }, 40.0));
    UI_Total* m = tutorial_menu();
    EXPECT_TRUE(m->yindao);
    wait(1.0);
    tap("ui_cancel");
    wait(0.5);
    EXPECT_EQ(tutorial_menu(), m) << "no way out before a card is learned";

    tap("ui_total_tag_right");  // the handbook's tab
    ASSERT_TRUE(run_until([&] { return find("yindao_ui_kapai") != nullptr; }, 3.0));
    auto* book = dynamic_cast<game::UI_tianfu*>(page(*m));
    ASSERT_NE(book, nullptr) << "the real handbook page";
    EXPECT_FALSE(book->caozuo);
    wait(1.0);
    tap("ui_queren");  // the card tutorial's card
    wait(0.5);
    EXPECT_EQ(find("yindao_ui_kapai"), nullptr);
    EXPECT_TRUE(book->caozuo) << "the cards open once the card tutorial is dismissed";
    engine::Node* arrow = book->find_child("obj_jiantou");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->visible());
    auto* focused = engine::Gui::of(tree()).focused();
    ASSERT_NE(focused, nullptr) << "a keyboard or pad can reach the cards";
    EXPECT_TRUE(book->is_ancestor_of(focused));

    tap("ui_queren");  // opens the card under the focus
    wait(0.6);
    tap("ui_queren");  // learns it
    wait(1.0);
    EXPECT_EQ((*ps().own_tianfu)["1"], game::Json::array({1, 1}));
    tap("ui_cancel");  // closes the card's panel; the experience runs in
    ASSERT_TRUE(run_until([&] { return find("yindao_ui_book") != nullptr; }, 3.0));
    wait(1.0);
    tap("ui_queren");  // the book tutorial's card
    wait(1.0);
    tap("ui_cancel");  // now the menu closes
    ASSERT_TRUE(run_until([&] { return tutorial_menu() == nullptr; }, 2.0));

    // the last dialogue, the camera on the save stone and the save card
    ASSERT_TRUE(confirm_until([&] { return find("movie_jiesuo_heitu") == nullptr; }, 20.0));
    EXPECT_EQ(ps().main_jindu, 3);
    EXPECT_TRUE(ps().jiesuo_book);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, game::Player::DAIJI);
    const auto from = player()->position;
    ASSERT_TRUE(step("ui_right") || step("ui_left") || step("ui_up") || step("ui_down"));
    EXPECT_NE(player()->position, from) << "a step moves the player";
}

}  // namespace
}  // namespace total_test
