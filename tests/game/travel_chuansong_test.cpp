// The teleport menu: which return points it lists and focuses, travel through
// the shrine hub with what it leaves in PlayerShuju, and closing, also when it
// was opened by the HUD's save button.
#include <gtest/gtest.h>

#include "game/menus/travel/UI_Worldmap.h"
#include "game/menus/travel/UI_chuansong.h"
#include "game/menus/travel/btn_chuansong.h"
#include "travel_fixture.h"

namespace travel_test {

namespace {

// Drives the teleport menu with key presses in the running road level and reads the outcome from
// its buttons, its embedded map and PlayerShuju. A test calls start_travel and enter first, then
// writes the known and pending return points, and opens the menu last, so that the menu finds
// those records when it builds its list. Most tests lock the player and the HUD by hand before
// that; the last one leaves the locking to the HUD's save button.
class ChuansongTest : public TravelTest {
protected:
    // Searches the tree again on each call and skips nodes queued for deletion, so it turns null
    // as soon as the menu has freed itself. Closing is awaited through it for that reason; a
    // stored pointer could not tell.
    game::UI_chuansong* menu() { return first_of_kind<game::UI_chuansong>("UI_chuansong"); }
    // Returns void because gtest's ASSERT macros need it; a failed one leaves this helper alone,
    // not the calling test. The caller fetches the menu through menu().
    void open_menu() {
        auto node = tree().registry().instance(game::UI_chuansong::scene_path);
        ASSERT_NE(node, nullptr);
        tree().current_scene()->add_child(std::move(node));
        tree().advance_frames(2);
        ASSERT_NE(menu(), nullptr);
    }
    // Keeps the order of buttons(), so a comparison with the expected ids checks the order as well
    // as the content. The menu must be open.
    std::vector<int> listed() {
        std::vector<int> ids;
        for (auto* b : menu()->buttons()) ids.push_back(b->_id);
        return ids;
    }
    // As the save point's travel choice leaves things: locked, HUD hidden.
    void lock_as_the_function_menu_does() {
        // Exactly what free_to_act() and the HUD checks look at later: closing has to undo these
        // three steps.
        player()->hold_still();
        ps().caozuo = false;
        game::hud_out(tree(), true);
    }
};

}  // namespace

TEST_F(ChuansongTest, ListsKnownReturnPointsInTableOrderAndFocusesThePendingOne) {
    struct Case {
        const char* what;
        std::vector<int> known;
        int pending;
        std::vector<int> listed;
        int focused;
    };
    // In the second row 9 is dropped because the table lacks it, and 4, 1 comes out as 1, 4
    // because the table sets the order. A pending id takes the focus only if it is listed: 4 does
    // in the third row, while 3 in the last row falls back to the first button, 1.
    const Case cases[] = {
        {"default record", {1, 2}, 0, {1, 2}, 1},
        {"learnt out of order, one not in the table", {4, 9, 1}, 0, {1, 4}, 1},
        {"entered the hub through tree 4", {1, 3, 4}, 4, {1, 3, 4}, 4},
        {"pending tree not listed", {1, 2}, 3, {1, 2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        enter(road, centre({1, 0}));
        // Comes after enter() because it holds the player of the level that was just entered.
        lock_as_the_function_menu_does();
        *ps().worldmap_luochaid = game::Json(c.known);
        ps().screen_luocha_id = c.pending;
        open_menu();
        EXPECT_EQ(listed(), c.listed);
        auto* f = dynamic_cast<game::btn_chuansong*>(focused());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->_id, c.focused);
        // The button's text is the table's name for the id behind four spaces, so the padding is
        // part of the comparison.
        EXPECT_EQ(f->text, "    " + js().luocha_screen_id_data.get_text(c.focused, "name"));
        EXPECT_EQ(f->font.color, engine::Color::rgb8(0xe2, 0xb8, 0x14));
        // the embedded map marks the focused tree and keeps its close button away
        game::UI_Worldmap* m = menu()->worldmap;
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->on_chuansong);
        EXPECT_FALSE(m->btn_close->visible());
        EXPECT_TRUE(m->icon_choose->visible());
    }
}

// No return point is set as pending here, so the focus starts on the first button and one step
// down lands on id 2.
TEST_F(ChuansongTest, FocusMovesTheHighlightAndTheMapsChoiceMarker) {
    start_travel();
    enter(road, centre({1, 0}));
    lock_as_the_function_menu_does();
    *ps().worldmap_luochaid = game::Json({1, 2, 3});
    open_menu();
    auto buttons = menu()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    tap("ui_down");
    EXPECT_EQ(focused(), buttons[1]);
    EXPECT_FALSE(buttons[0]->xuanzhong->visible());
    EXPECT_EQ(buttons[0]->font.color, engine::Color::rgb8(0xff, 0xff, 0xff));
    EXPECT_TRUE(buttons[1]->xuanzhong->visible());
    game::UI_Worldmap* m = menu()->worldmap;
    // The map's areas and trees share one parent; the cast skips other kinds of node and luocha_id
    // picks the tree.
    game::mapinfo* tree2 = nullptr;
    for (engine::Node* n : m->quyu->children())
        if (auto* a = dynamic_cast<game::mapinfo*>(n); a && a->luocha_id == 2) tree2 = a;
    ASSERT_NE(tree2, nullptr);
    // The marker's own position is put on the tree's centre: a tree at (100, 40) with size (20,
    // 10) would give (110, 45).
    EXPECT_EQ(m->icon_choose->position, tree2->position + tree2->size * 0.5);
}

TEST_F(ChuansongTest, ConfirmingTravelsThroughTheHubOnceAndLeavesTheReturnPointPending) {
    start_travel();
    enter(road, centre({1, 0}));
    lock_as_the_function_menu_does();
    *ps().worldmap_luochaid = game::Json({1, 2, 3});
    ps().screen_luocha_id = 3;  // standing at tree 3 still travels through the hub
    // These four values differ from what is expected after the confirm, so each reset can be seen,
    // such as 7 becoming 0 for tansuolv.
    ps().set_screen_atkbuff_onoff(true);
    ps().screen_mp_wuxian = true;
    ps().movie = true;
    ps().tansuolv = 7;
    open_menu();
    auto* chosen = dynamic_cast<game::btn_chuansong*>(focused());
    ASSERT_NE(chosen, nullptr);
    // Copied now because the button goes away with the menu, while the id is still compared after
    // the hub has loaded.
    const int id = chosen->_id;
    EXPECT_EQ(id, 3);
    tap("ui_queren");
    EXPECT_TRUE(loading().is_changing());
    EXPECT_EQ(ps().screen_luocha_id, id);
    EXPECT_EQ(ps().fangxiang, 2);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    EXPECT_FALSE(ps().screen_atkbuff_onoff());
    EXPECT_FALSE(ps().screen_mp_wuxian);
    EXPECT_EQ(ps().start_zuobiao, Vec2(340, -297.5));
    tree().advance_frames(1);
    EXPECT_EQ(menu(), nullptr) << "the menu frees itself at once";
    // Two waits, since the hub can already be the current scene while the change is still running.
    ASSERT_TRUE(run_until([&] { return tree().current_scene_path() == hub; }, 3.0));
    ASSERT_TRUE(run_until([&] { return !loading().is_changing(); }, 3.0));
    EXPECT_EQ(ps().screen_luocha_id, id) << "only the hub's teleport point consumes it";
}

TEST_F(ChuansongTest, CancelClosesOnceAndGivesControlBack) {
    struct Case {
        const char* what;
        std::vector<int> known;
    };
    // With an empty list there is no button to confirm, so the confirm key must start no travel,
    // yet cancel still has to work.
    const Case cases[] = {{"with destinations", {1, 2}}, {"with none listed", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        enter(road, centre({1, 0}));
        lock_as_the_function_menu_does();
        *ps().worldmap_luochaid = game::Json(c.known);
        // Switched on by hand, so that finding it off at the end shows that closing cleared it.
        level()->world_env->effects.dof_blur_enabled = true;
        open_menu();
        if (c.known.empty()) {
            EXPECT_TRUE(menu()->buttons().empty());
            tap("ui_queren");
            EXPECT_FALSE(loading().is_changing());
        }
        tap("ui_cancel");
        // Arrives while the menu is closing. The menu still exists then with its own caozuo off,
        // and the player stays held until it has gone.
        tap("ui_cancel");
        EXPECT_FALSE(menu()->caozuo);
        EXPECT_TRUE(player()->state == Player::MOVIE);
        ASSERT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
        EXPECT_TRUE(free_to_act());
        EXPECT_FALSE(blur_on());
        tree().advance_seconds(0.5);  // the HUD's fade back
        EXPECT_TRUE(hud_->ui_panel->visible());
        EXPECT_FALSE(loading().is_changing());
    }
}

TEST_F(ChuansongTest, OpenedByTheSaveButtonItHoldsThePlayerUntilItCloses) {
    start_travel();
    enter(road, centre({1, 0}));
    // Shows that the player was free before, so the hold checked below comes from the button and
    // not from the set-up.
    ASSERT_TRUE(free_to_act());
    hud_->btn_save->pressed.emit();
    tree().advance_frames(2);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    const Vec2 before = player()->position;
    // Held for 0.6 seconds rather than tapped, long enough for a player who was not held to move
    // visibly.
    press("ui_right");
    tree().advance_seconds(0.6);
    release_all();
    EXPECT_EQ(player()->position, before) << "the keys move the list, not the player";
    tap("ui_cancel");
    ASSERT_TRUE(run_until([&] { return menu() == nullptr; }, 2.0));
    EXPECT_TRUE(free_to_act());
}

}  // namespace travel_test
