// Soft-locks and wrong feedback found in play, on the composed game: a real
// level with the real HUD, menus and dialogs, driven by clicks, keys and
// controller actions. Each ends with the player able to act again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "composed_fixture.h"
#include "engine/core/log.h"
#include "engine/render/screen_environment.h"
#include "engine/scene/camera.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/level/reset_dialog.h"
#include "game/menus/archive/UI_archive_shop.h"
#include "game/menus/archive/UI_award_jiyi.h"
#include "game/menus/dialogue/UI_tishi.h"
#include "game/menus/gear/UI_award_suitone.h"
#include "game/menus/gear/UI_shuling_equip.h"
#include "game/menus/gear/UI_zhuanchang.h"
#include "game/menus/gear/cangbaotu.h"
#include "game/menus/handbook/UI_award_screen.h"
#include "game/menus/handbook/UI_award_tianfu.h"
#include "game/menus/screens/UI_option.h"
#include "game/menus/screens/save_game.h"
#include "game/menus/total/UI_Total.h"
#include "game/menus/total/UI_quest_card.h"
#include "game/menus/travel/UI_Worldmap.h"
#include "game/menus/travel/UI_chuansong.h"
#include "game/menus/travel/UI_jitan_queren.h"
#include "game/state/JsonShuju.h"
#include "game/state/scene_links.h"
#include "game/story/movie_story.h"
#include "support/log_capture.h"

namespace {

using namespace composed_test;

class ComposedLocksTest : public ComposedGame {
protected:
    // Gives the tishi_type of every notice in the tree. Comparing the whole list with a single
    // number therefore checks two things at once: which notice shows, and that it is the only one.
    std::vector<int> notices() {
        std::vector<int> out;
        for (engine::Node* n : nodes_of_kind(game::UI_tishi::kind_name))
            out.push_back(static_cast<int>(n->get_property("tishi_type")->as_int()));
        return out;
    }
    // Counts sound nodes now in the tree that match both stream and volume. A node stays as long
    // as its sound plays, so a caller interested in one press has to compare the count before and
    // after it.
    int sounds_of(const std::string& stream, double volume_db) {
        int n = 0;
        for (engine::Node* s : nodes_of_kind("dialog_next"))
            if (s->get_property("stream")->as_string() == stream &&
                s->get_property("volume_db")->as_real() == volume_db)
                ++n;
        return n;
    }
    // The HUD's save button opens the teleport menu on a level it has just saved.
    void open_teleport_menu() {
        click(*hud().btn_save);
        tree().advance_frames(2);
        ASSERT_EQ(nodes_of_kind(game::UI_chuansong::kind_name).size(), 1u);
    }
};

// A refused travel must not leave half of a departure behind, such as a closed menu, a hidden HUD
// or a pending destination. Both rows refuse for different reasons and then meet in the same final
// checks: the old level, no menu, and a player who can take a step.
TEST_F(ComposedLocksTest, ARefusedTravelKeepsTheMenuOpenAndThePlayerCanPlayOn) {
    struct Case {
        const char* what;
        bool change_running;  // else the shrine hub, level 10004, is not built
    };
    for (const Case c :
         {Case{"the hub level does not exist", false}, Case{"a change is already running", true}}) {
        SCOPED_TRACE(c.what);
        start();
        open_teleport_menu();
        LogCapture log;
        // Read while the menu is open, because the refusal has to restore the state the menu had,
        // which need not be the one of normal play.
        const bool caozuo_with_menu = ps().caozuo;
        if (c.change_running) {
            // Starts a change to the scene already running, so the travel chosen next collides
            // with it and the game still ends up in the same level.
            ASSERT_TRUE(loading()._chuxian(tree().current_scene_path(), {}));
        }
        tap("ui_queren");  // the focused destination
        tree().advance_frames(2);

        if (!c.change_running) {
            // The missing level's name in the log shows that the travel was really tried, and that
            // the tap did not simply miss the destination.
            EXPECT_GT(log.count("Guanqia_10004"), 0);
            EXPECT_FALSE(loading().is_changing());
            EXPECT_EQ(notices(), std::vector<int>{22});  // "DEMO版本暂无法使用此功能"
            // everything as it was: the menu open, the HUD shown, nothing pending
            EXPECT_EQ(nodes_of_kind(game::UI_chuansong::kind_name).size(), 1u);
            EXPECT_TRUE(hud_shown());
            EXPECT_EQ(ps().caozuo, caozuo_with_menu);
            EXPECT_EQ(ps().screen_luocha_id, 0);
            // Cancelling is left to this row. In the other one the change already under way
            // rebuilds the level, and the menu goes with it.
            tap("ui_cancel");  // the menu still answers
        } else {
            EXPECT_GT(log.count("refused: a change is already running"), 0);
        }
        ASSERT_TRUE(run_until([&] { return !loading().is_changing(); }, 3.0));
        ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 4.0))
            << "state " << player()->state << " caozuo " << ps().caozuo;
        EXPECT_TRUE(nodes_of_kind(game::UI_chuansong::kind_name).empty());
        EXPECT_EQ(tree().current_scene_path(), "scenes/guanqia/Guanqia_2");
        EXPECT_TRUE(step_moves());
    }
}

// Any cutscene: it waits until it is ended from outside, as a talk waits for
// its dialogue.
class WaitingCutscene : public game::movie_story {
public:
    WaitingCutscene() : movie_story("WaitingCutscene") {}
    // Far longer than any wait in these tests, the longest being 8 s, so this cutscene never ends
    // by itself and a pass can only come from end() or from freeing it.
    engine::Task<void> run() override { co_await engine::wait_seconds(1000.0); }
    bool has_dialogue() const override { return false; }
    // Ends the cutscene the regular way, giving play back in full. Freeing the node instead is the
    // other way out, and the table tries both.
    void end() { give_back(game::play_in_full); }
};

// One table row is one way for an overlay or cutscene to end; the loop below runs them all through
// the same steps and the same final checks. A new overlay needs only rows: how it opens, its kind,
// who holds play, and how it ends.
TEST_F(ComposedLocksTest, EveryWayOutOfAnOverlayOrACutsceneGivesPlayBackInFull) {
    using Menu = game::UI_chuansong;
    using Map = game::UI_Worldmap;
    // How an overlay comes up: by its HUD action, or added to the level the way
    // its opener adds it (play taken and the HUD out first).
    auto by_hud = [this](const char* action) { return [this, action] { tap(action); }; };
    // Returns a closure that opens the overlay later, once the loop has started a fresh game.
    // Nothing is built while the table is being filled, when no level is running.
    auto added = [this](const char* path, std::function<void(engine::Node&)> setup = {},
                        bool hides_hud = true) {
        // Path and setup are captured by value: the closure runs long after this call has
        // returned, and references to its parameters would be dead by then.
        return [this, path, setup, hides_hud] {
            game::take_play(tree());
            if (hides_hud) game::hud_out(tree(), true);
            auto node = tree().registry().instance(path);
            ASSERT_NE(node, nullptr) << path;
            // Setup comes before the node joins the level, so that ids such as the quest or card
            // number are in place when the overlay starts up.
            if (setup) setup(*node);
            game::add_to_running_scene(tree(), std::move(node));
        };
    };
    // A press on the overlay's button once the overlay takes presses.
    auto press = [this](std::function<engine::Button*(engine::Node*)> button) {
        return [this, button](engine::Node* o, WaitingCutscene*) {
            ASSERT_TRUE(run_until(
                [&] {
                    // An overlay without a caozuo property counts as ready at once; one that has
                    // it is ready when it turns true. Pressing earlier would hit an overlay that
                    // still ignores input.
                    const auto ready = o->get_property("caozuo");
                    return !ready || ready->as_bool();
                },
                8.0));
            tree().advance_frames(2);
            // The button is looked up only now, through the overlay at hand, since neither existed
            // when the table was written.
            click(*button(o));
        };
    };
    // Waits for the same readiness as press, then leaves by the cancel action, so that both the
    // button and the key path of an overlay are covered.
    auto cancel = [this](engine::Node* o, WaitingCutscene*) {
        ASSERT_TRUE(run_until(
            [&] {
                const auto ready = o->get_property("caozuo");
                return !ready || ready->as_bool();
            },
            4.0));
        tree().advance_frames(2);
        tap("ui_cancel");
    };
    // Takes the overlay away without any of its closing code being asked for. Play must come back
    // all the same, which ties giving it back to the node's end and not to a button handler.
    auto freed = [](engine::Node* o, WaitingCutscene*) { o->queue_free(); };
    // This and the next one use only the cutscene, as the overlay pointer is null by the time they
    // run.
    auto cutscene_ends = [](engine::Node*, WaitingCutscene* s) { s->end(); };
    auto cutscene_freed = [](engine::Node*, WaitingCutscene* s) { s->queue_free(); };
    enum class Story {
        none,
        takes_hold,  // the overlay's hold is handed to a cutscene, the overlay freed
        runs_under,  // a cutscene runs below the overlay; closing hands play to it
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        const char* kind;
        // Decides when the cutscene is made: not at all, after the overlay has opened, or before
        // it opens.
        Story story;
        // The overlay is null once it has handed its hold over.
        std::function<void(engine::Node*, WaitingCutscene*)> end;
        // the part of the way out that happens in the overlay, before the cutscene ends
        std::function<void(engine::Node*, WaitingCutscene*)> close_first = {};
        // The loop switches the blur on itself for these rows. Rows with false leave it off, and
        // the final check expects no blur for either.
        bool blurred = true;  // its opener blurs the level, so the way out clears the blur
    };
    // These accessors cast without checking, so each may be used only in a row whose kind is the
    // class it names; the loop finds the overlay by that kind.
    auto total_close = [](engine::Node* o) { return static_cast<game::UI_Total*>(o)->btn_close; };
    auto option_close = [](engine::Node* o) { return static_cast<game::UI_option*>(o)->btn_close; };
    auto shop_close = [](engine::Node* o) {
        return static_cast<game::UI_archive_shop*>(o)->btn_close;
    };
    auto memory_close = [](engine::Node* o) {
        return static_cast<game::UI_award_jiyi*>(o)->btn_close;
    };
    auto card_close = [](engine::Node* o) {
        return static_cast<game::UI_award_tianfu*>(o)->btn_close;
    };
    auto altar_close = [](engine::Node* o) {
        return static_cast<game::UI_shuling_equip*>(o)->btn_close;
    };
    auto save_no = [](engine::Node* o) { return static_cast<game::save_game*>(o)->btn_no; };
    auto map_card_button = [](engine::Node* o) {
        return static_cast<game::cangbaotu*>(o)->look.button;
    };
    auto quest_accept = [](engine::Node* o) {
        return static_cast<game::UI_quest_card*>(o)->btn_jieshou;
    };
    auto quest = [](engine::Node& n) { n.set_property("id", engine::Value(3101)); };
    const char* quest_kind = game::UI_quest_card::kind_name;
    using Altar = game::UI_jitan_queren;
    auto stage = [](engine::Node& n) { n.set_property("screen_id", engine::Value(2001)); };
    // its presses wait for the action flag, which it turns on once it has appeared
    auto confirmation_close = [this](engine::Node* o, WaitingCutscene*) {
        // This overlay signals readiness through the global action flag and not through a property
        // of its own, so the common press helper would click too early.
        ASSERT_TRUE(run_until([&] { return ps().caozuo; }, 4.0));
        click(*static_cast<Altar*>(o)->btn_close);
    };
    // as a chest opens them
    auto region_item = [this](engine::Node& n) {
        // The flag is raised as it would be when the award opens, so that the check at the end of
        // the loop can see it lowered again even though the screen was freed and not closed.
        ps().ui_snd_tishi = true;
        n.set_property("huoqu_id", engine::Value(601));
    };
    auto suit_piece = [](engine::Node& n) { n.set_property("id", engine::Value(301)); };
    auto memory = [](engine::Node& n) { n.set_property("first_huoqu", engine::Value(502)); };
    auto card = [](engine::Node& n) { n.set_property("id", engine::Value(2)); };
    // Takes a pointer to a MainUi member, not a button: every row starts a new game with a new
    // HUD, so the button has to be resolved when it is pressed.
    auto reset_button = [this](engine::Button* game::MainUi::*b) {
        return [this, b](engine::Node*, WaitingCutscene*) {
            tree().advance_frames(2);
            click(*(hud().*b));
        };
    };
    // The rows store this very pointer, and the loop recognises the reset dialog by comparing
    // pointers, not text. A row that spelled the name out again could miss those branches.
    const char* reset_kind = "reset_dialog";
    // Rows for cutscenes handed the hold come in pairs, ended and freed, because a cutscene that
    // disappears must release the hold it took over just as one that ends does.
    const Case cases[] = {
        {"teleport menu cancelled", by_hud("ui_save"), Menu::kind_name, Story::none,
         [&](engine::Node*, WaitingCutscene*) { tap("ui_cancel"); }},
        {"teleport menu closed", by_hud("ui_save"), Menu::kind_name, Story::none,
         [](engine::Node* m, WaitingCutscene*) { static_cast<Menu*>(m)->close(); }},
        {"teleport menu freed", by_hud("ui_save"), Menu::kind_name, Story::none, freed},
        {"world map closed", by_hud("ui_map"), Map::kind_name, Story::none,
         [&](engine::Node* m, WaitingCutscene*) { click(*static_cast<Map*>(m)->btn_close); }},
        {"world map freed", by_hud("ui_map"), Map::kind_name, Story::none, freed},
        {"teleport menu handed over, cutscene ends", by_hud("ui_save"), Menu::kind_name,
         Story::takes_hold, cutscene_ends},
        {"teleport menu handed over, cutscene freed", by_hud("ui_save"), Menu::kind_name,
         Story::takes_hold, cutscene_freed},
        {"total menu closed", by_hud(game::action_menu), game::UI_Total::kind_name, Story::none,
         press(total_close)},
        {"total menu cancelled", by_hud(game::action_menu), game::UI_Total::kind_name, Story::none,
         cancel},
        {"total menu freed", by_hud(game::action_menu), game::UI_Total::kind_name, Story::none,
         freed},
        {"options closed", by_hud(game::action_option), game::UI_option::kind_name, Story::none,
         press(option_close)},
        {"options cancelled", by_hud(game::action_option), game::UI_option::kind_name, Story::none,
         cancel},
        {"options freed", by_hud(game::action_option), game::UI_option::kind_name, Story::none,
         freed},
        // the save stone hides the HUD and leaves the level unblurred
        {"save dialog declined",
         added(game::save_game::scene_path),
         game::save_game::kind_name,
         Story::none,
         press(save_no),
         {},
         false},
        {"save dialog cancelled",
         added(game::save_game::scene_path),
         game::save_game::kind_name,
         Story::none,
         cancel,
         {},
         false},
        {"save dialog freed",
         added(game::save_game::scene_path),
         game::save_game::kind_name,
         Story::none,
         freed,
         {},
         false},
        {"achievement shop closed", added(game::UI_archive_shop::scene_path), "UI_archive_shop",
         Story::none, press(shop_close)},
        {"achievement shop cancelled", added(game::UI_archive_shop::scene_path), "UI_archive_shop",
         Story::none, cancel},
        {"achievement shop freed", added(game::UI_archive_shop::scene_path), "UI_archive_shop",
         Story::none, freed},
        {"memory card closed", added(game::UI_award_jiyi::scene_path, memory), "UI_award_jiyi",
         Story::none, press(memory_close)},
        {"memory card freed", added(game::UI_award_jiyi::scene_path, memory), "UI_award_jiyi",
         Story::none, freed},
        {"new card closed",
         added(game::UI_award_tianfu::scene_path, card),
         "UI_award_tianfu",
         Story::none,
         press(card_close),
         {},
         false},
        {"new card freed",
         added(game::UI_award_tianfu::scene_path, card),
         "UI_award_tianfu",
         Story::none,
         freed,
         {},
         false},
        {"new card handed over to its cutscene", added(game::UI_award_tianfu::scene_path, card),
         "UI_award_tianfu", Story::runs_under, cutscene_ends, press(card_close)},
        {"tree-spirit altar closed", added(game::UI_shuling_equip::scene_path), "UI_shuling_equip",
         Story::none, press(altar_close)},
        {"tree-spirit altar freed", added(game::UI_shuling_equip::scene_path), "UI_shuling_equip",
         Story::none, freed},
        {"treasure-map card accepted", added(game::cangbaotu::scene_path), "cangbaotu", Story::none,
         press(map_card_button)},
        {"treasure-map card freed", added(game::cangbaotu::scene_path), "cangbaotu", Story::none,
         freed},
        {"quest card accepted",
         added(game::UI_quest_card::scene_path, quest),
         quest_kind,
         Story::none,
         press(quest_accept),
         {},
         false},
        {"quest card freed",
         added(game::UI_quest_card::scene_path, quest),
         quest_kind,
         Story::none,
         freed,
         {},
         false},
        // an altar's confirmation leaves the HUD as it is
        {"altar confirmation closed",
         added(Altar::scene_path, stage, false),
         Altar::kind_name,
         Story::none,
         confirmation_close,
         {},
         false},
        {"altar confirmation freed",
         added(Altar::scene_path, stage, false),
         Altar::kind_name,
         Story::none,
         freed,
         {},
         false},
        {"region award screen freed", added(game::UI_award_screen::scene_path, region_item),
         "UI_award_screen", Story::none, freed},
        {"suit-piece award freed", added(game::UI_award_suitone::scene_path, suit_piece),
         "UI_award_suitone", Story::none, freed},
        // the save button's flash over the shown HUD
        {"time-rewind flash ends",
         added(game::UI_zhuanchang::scene_path, {}, false),
         "UI_zhuanchang",
         Story::none,
         [](engine::Node*, WaitingCutscene*) {},
         {},
         false},
        {"time-rewind flash freed",
         added(game::UI_zhuanchang::scene_path, {}, false),
         "UI_zhuanchang",
         Story::none,
         freed,
         {},
         false},
        {"reset dialog continued",
         [this] { hud().ui_chongzhi(); },
         reset_kind,
         Story::none,
         reset_button(&game::MainUi::obj_btn_yishijie_jixu),
         {},
         false},
        {"reset dialog handed over to the scene change",
         [this] { hud().ui_chongzhi(); },
         reset_kind,
         Story::none,
         reset_button(&game::MainUi::obj_btn_yishijie_chongzhi),
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A whole new game per row, so that a hold, blur or flag left behind by one way out cannot
        // hide or cause a failure in the next.
        start();
        ps().set_jiesuo_worldmap(true);  // as the map's unlock leaves it
        tree().advance_frames(1);
        WaitingCutscene* story = nullptr;
        // Added before the overlay opens, so the cutscene already runs underneath and is there to
        // receive play when the overlay closes.
        if (c.story == Story::runs_under)
            story = static_cast<WaitingCutscene*>(
                level()->add_child(std::make_unique<WaitingCutscene>()));
        c.open();
        ASSERT_TRUE(run_until([&] { return nodes_of_kind(c.kind).size() == 1u; }, 1.0));
        engine::Node* overlay = nodes_of_kind(c.kind).front();
        // The reset dialog's node stays in the tree while closed, so finding one of its kind does
        // not yet mean that it opened.
        if (c.kind == reset_kind) {
            ASSERT_TRUE(static_cast<game::reset_dialog*>(overlay)->is_open());
        }
        // The row has to start from a blocked player. If opening took nothing away, the final
        // check would succeed without the way out having done anything.
        ASSERT_FALSE(player_can_act());
        // Set by hand because the overlay is opened here without the opener that would blur the
        // level. That the blur is off at the end is then the work of the way out.
        if (c.blurred) level()->world_env->effects.dof_blur_enabled = true;
        if (c.story == Story::takes_hold) {
            story = static_cast<WaitingCutscene*>(
                level()->add_child(std::make_unique<WaitingCutscene>()));
            // The hold moves from the menu to the cutscene, leaving the menu without one. Freeing
            // the menu afterwards must therefore not give play back, which the check three lines
            // on confirms.
            story->take_over(std::move(static_cast<Menu*>(overlay)->hold));
            overlay->queue_free();
            // The menu is about to be deleted; a null pointer keeps the ending step from using it.
            overlay = nullptr;
            tree().advance_frames(2);
            EXPECT_TRUE(nodes_of_kind(c.kind).empty());
            EXPECT_FALSE(player_can_act()) << "the cutscene holds play now";
        }
        // Empty for most rows. When set, the overlay closes first and the player must still be
        // blocked, since play passes to the cutscene below; only c.end then frees the player.
        if (c.close_first) {
            c.close_first(overlay, story);
            ASSERT_TRUE(run_until([&] { return nodes_of_kind(c.kind).empty(); }, 2.0));
            tree().advance_frames(2);
            EXPECT_FALSE(player_can_act()) << "the cutscene holds play now";
            overlay = nullptr;
        }
        c.end(overlay, story);
        // Also the whole wait for an overlay that ends by itself, such as the time-rewind flash,
        // whose ending step does nothing.
        ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 6.0))
            << "state " << player()->state << " caozuo " << ps().caozuo;
        // Two more frames catch a late second release or a new hold that would show only after the
        // first moment of freedom.
        tree().advance_frames(2);
        EXPECT_TRUE(player_can_act()) << "given back once, not taken again";
        EXPECT_FALSE(ps().movie);
        EXPECT_FALSE(ps().ui_snd_tishi) << "no popup waits for an award screen that is gone";
        EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
        if (player()->camera) {
            EXPECT_EQ(player()->camera->global_position(), player()->global_position());
        }
        // Closed is the right end for this one, not gone: its node belongs to the HUD and is
        // reused, while every other overlay must have left the tree.
        if (c.kind == reset_kind) {
            EXPECT_FALSE(
                static_cast<game::reset_dialog*>(nodes_of_kind(c.kind).front())->is_open());
        } else {
            EXPECT_TRUE(nodes_of_kind(c.kind).empty());
        }
        // Flags alone could look right with input still blocked, so each row ends with a real step
        // to another cell.
        EXPECT_TRUE(step_moves());
    }
}

// Ties a shortcut to what the player sees: a press must change something if its button is visible,
// and nothing if it is not. With the world map locked, for example, the button is hidden, and M
// must leave the signature as it was.
TEST_F(ComposedLocksTest, EveryHudShortcutActsExactlyWhileItsButtonIsShown) {
    using B = game::main_ui_buttons;
    struct Shortcut {
        const char* what;
        // Exactly one of the two inputs is used: a non-zero key is sent as a key event, and with 0
        // the action is pressed instead.
        int key;             // a keyboard key, or 0
        const char* action;  // else a controller action
        // A function and not a pointer, since every round starts a new game and with it a new HUD.
        std::function<engine::Control*(game::MainUi&)> button;
    };
    const std::vector<Shortcut> shortcuts = {
        {"J skill", B::key_skill, nullptr, [](game::MainUi& h) { return h.skill_quyu; }},
        {"X skill", 0, game::action_skill, [](game::MainUi& h) { return h.skill_quyu; }},
        {"K tree spirit", B::key_shuling, nullptr,
         [](game::MainUi& h) { return h.equip_shuling1; }},
        {"Y tree spirit", 0, game::action_item, [](game::MainUi& h) { return h.equip_shuling1; }},
        {"N minimap", B::key_minimap, nullptr, [](game::MainUi& h) { return h.btn_minimap; }},
        {"stick minimap", 0, game::action_minimap, [](game::MainUi& h) { return h.btn_minimap; }},
        {"M world map", B::key_worldmap, nullptr, [](game::MainUi& h) { return h.btn_worldmap; }},
        {"Back world map", 0, game::action_map, [](game::MainUi& h) { return h.btn_worldmap; }},
        {"I total menu", B::key_totalui, nullptr, [](game::MainUi& h) { return h.btn_totalui; }},
        {"Start total menu", 0, game::action_menu, [](game::MainUi& h) { return h.btn_totalui; }},
        {"O options", B::key_option, nullptr, [](game::MainUi& h) { return h.btn_option; }},
        {"options action", 0, game::action_option, [](game::MainUi& h) { return h.btn_option; }},
        {"P save", B::key_save, nullptr, [](game::MainUi& h) { return h.btn_save; }},
    };
    // What any press changes: the player, the flags, or what the tree holds.
    auto signature = [this] {
        // The values are compared only as a whole, before against after. An effect that touched
        // none of them would go unnoticed, so a shortcut with a new kind of effect needs an entry
        // here.
        return std::vector<int>{player()->state,
                                ps().caozuo,
                                hud().onoff_smallmap(),
                                level()->ui_tishi_on,
                                static_cast<int>(nodes_of_kind("dialog_next").size()),
                                static_cast<int>(hud().children().size()),
                                static_cast<int>(tree().current_scene()->children().size()),
                                fs::exists(save_file())};
    };
    // Thirteen shortcuts in two unlock states make 26 rounds, each on a game of its own, so an
    // opened menu never reaches the next round.
    for (const bool unlocked : {false, true}) {
        for (const auto& s : shortcuts) {
            SCOPED_TRACE(std::string(s.what) + (unlocked ? ", unlocked" : ", locked"));
            // A file left by an earlier save would make the last entry of the signature 1 both
            // before and after the press, and hide a save made in this round.
            fs::remove(save_file());
            start();
            ps().set_jiesuo_skill_1(unlocked);
            ps().set_jiesuo_tree(unlocked);
            ps().set_jiesuo_smallmap(unlocked);
            ps().set_jiesuo_worldmap(unlocked);
            // One frame lets the HUD follow the unlock flags before its buttons are looked at.
            tree().advance_frames(1);
            const engine::Control* button = s.button(hud());
            ASSERT_NE(button, nullptr);
            // Read before the press, because opening a menu may hide the HUD and with it the
            // button.
            const bool shown = button->is_visible_in_tree();
            // Only the world map's button is pinned to the unlock flag. For the others the test
            // accepts the visibility it finds and checks that the shortcut agrees with it.
            if (s.button(hud()) == hud().btn_worldmap) {
                EXPECT_EQ(shown, unlocked);
            }

            const auto before = signature();
            if (s.key != 0) {
                engine::InputEvent ev;
                ev.type = engine::InputEvent::Type::Key;
                ev.pressed = true;
                ev.key = s.key;
                tree().input().push_event(ev);
            } else {
                tree().input().action_press(s.action, 9);
            }
            tree().advance_frames(1);  // a missing sound frees itself the frame after
            // Both sides are booleans, so this fails in either direction: a shown button whose
            // shortcut is dead, and a hidden one whose shortcut still acts.
            EXPECT_EQ(signature() != before, shown);
        }
    }
}

// Presses the tree-spirit key twice with nothing equipped. The first press brings notice 12 and
// its sound; the second comes while that notice still shows and must add neither a notice nor a
// sound.
TEST_F(ComposedLocksTest, ANoticeRaisedThroughThePlayerPlaysItsSoundAndADroppedOneStaysSilent) {
    start();
    ps().set_jiesuo_tree(true);  // the slot shows; nothing is equipped
    ASSERT_EQ(ps().equip_shuling1(), 0);
    const char* sound = "audio/UI/tishi_anxia.mp3";
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press == 0 ? "shown" : "dropped while the first shows");
        // A sound node lives as long as its sound: count the ones this press adds.
        const int sounding = sounds_of(sound, -15);
        engine::InputEvent ev;
        ev.type = engine::InputEvent::Type::Key;
        ev.pressed = true;
        ev.key = game::main_ui_buttons::key_shuling;
        tree().input().push_event(ev);
        tree().advance_frames(1);
        EXPECT_EQ(notices(), std::vector<int>{12});  // "未装备树灵"
        EXPECT_EQ(sounds_of(sound, -15) - sounding, press == 0 ? 1 : 0);
        // Kept to two frames so that the first notice is still on screen when the second press
        // comes.
        tree().advance_frames(2);
    }
    ASSERT_TRUE(run_until([&] { return notices().empty(); }, 5.0));
    EXPECT_TRUE(player_can_act());
    EXPECT_TRUE(step_moves());
}

// Samples the glow's opacity frame by frame and checks the shape of the curve, not exact values:
// faint, nearly full, faint again, and then hidden before the dialog takes an answer.
TEST_F(ComposedLocksTest, TheSaveDialogsGlowFadesInAndOutBeforeTheQuestionOpens) {
    start();
    // as the save stone opens it, over the running level
    auto dialog = tree().registry().instance(game::save_game::scene_path);
    ASSERT_NE(dialog, nullptr);
    auto* d = static_cast<game::save_game*>(game::add_to_running_scene(tree(), std::move(dialog)));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->cover, nullptr);
    std::vector<float> alpha;
    // The limit of 60 samples, one second of frames, keeps a glow that never ends from hanging the
    // test; the visibility check after the loop then fails.
    while (d->cover->visible() && alpha.size() < 60) {
        tree().advance_frames(1);
        // Visibility is asked again after the frame, because the glow may have been hidden during
        // it, and that frame's opacity is no longer part of what the player sees.
        if (d->cover->visible()) alpha.push_back(d->cover->modulate.a);
    }
    ASSERT_GE(alpha.size(), 20u);  // about half a second at 60 frames
    EXPECT_FALSE(d->cover->visible());
    EXPECT_LT(alpha.front(), 0.3f);                                  // it starts faint,
    EXPECT_GT(*std::max_element(alpha.begin(), alpha.end()), 0.9f);  // swells,
    EXPECT_LT(alpha.back(), 0.3f);                                   // and ebbs before it goes
    // A glow that merely jumped between a few levels could pass the three checks above; at least
    // ten different values show a gradual fade.
    EXPECT_GE(std::set<float>(alpha.begin(), alpha.end()).size(), 10u);

    // The question answers only once its caozuo is set, which comes after the glow. A cancel sent
    // earlier would be lost and the next wait would time out.
    ASSERT_TRUE(run_until([&] { return d->caozuo; }, 2.0));
    tap("ui_cancel");  // no: nothing is written
    ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 3.0));
    EXPECT_FALSE(fs::exists(save_file()));
    EXPECT_TRUE(step_moves());
}

}  // namespace
