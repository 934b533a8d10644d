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
#include "game/level/main_ui_buttons.h"
#include "game/menus/dialogue/UI_tishi.h"
#include "game/menus/screens/save_game.h"
#include "game/menus/travel/UI_Worldmap.h"
#include "game/menus/travel/UI_chuansong.h"
#include "game/state/JsonShuju.h"
#include "game/state/scene_links.h"
#include "game/story/movie_story.h"
#include "support/log_capture.h"

namespace {

using namespace composed_test;

class ComposedLocksTest : public ComposedGame {
protected:
    std::vector<int> notices() {
        std::vector<int> out;
        for (engine::Node* n : nodes_of_kind(game::UI_tishi::kind_name))
            out.push_back(static_cast<int>(n->get_property("tishi_type")->as_int()));
        return out;
    }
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
        const bool caozuo_with_menu = ps().caozuo;
        if (c.change_running) {
            ASSERT_TRUE(loading()._chuxian(tree().current_scene_path(), {}));
        }
        tap("ui_queren");  // the focused destination
        tree().advance_frames(2);

        if (!c.change_running) {
            EXPECT_GT(log.count("Guanqia_10004"), 0);
            EXPECT_FALSE(loading().is_changing());
            EXPECT_EQ(notices(), std::vector<int>{22});  // "DEMO版本暂无法使用此功能"
            // everything as it was: the menu open, the HUD shown, nothing pending
            EXPECT_EQ(nodes_of_kind(game::UI_chuansong::kind_name).size(), 1u);
            EXPECT_TRUE(hud_shown());
            EXPECT_EQ(ps().caozuo, caozuo_with_menu);
            EXPECT_EQ(ps().screen_luocha_id, 0);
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
    engine::Task<void> run() override { co_await engine::wait_seconds(1000.0); }
    bool has_dialogue() const override { return false; }
    void end() { give_back(game::play_in_full); }
};

TEST_F(ComposedLocksTest, EveryWayOutOfAnOverlayOrACutsceneGivesPlayBackInFull) {
    using Menu = game::UI_chuansong;
    using Map = game::UI_Worldmap;
    struct Case {
        const char* what;
        const char* opened_by;  // the HUD action: the teleport menu or the world map
        const char* kind;
        bool via_cutscene;  // the teleport menu hands its hold to a cutscene first
        // The overlay is null once it has handed its hold over.
        std::function<void(engine::Node*, WaitingCutscene*)> end;
    };
    const Case cases[] = {
        {"menu cancelled", "ui_save", Menu::kind_name, false,
         [&](engine::Node*, WaitingCutscene*) { tap("ui_cancel"); }},
        {"menu closed", "ui_save", Menu::kind_name, false,
         [](engine::Node* m, WaitingCutscene*) { static_cast<Menu*>(m)->close(); }},
        {"menu freed", "ui_save", Menu::kind_name, false,
         [](engine::Node* m, WaitingCutscene*) { m->queue_free(); }},
        {"map closed", "ui_map", Map::kind_name, false,
         [&](engine::Node* m, WaitingCutscene*) { click(*static_cast<Map*>(m)->btn_close); }},
        {"map freed", "ui_map", Map::kind_name, false,
         [](engine::Node* m, WaitingCutscene*) { m->queue_free(); }},
        {"cutscene ends", "ui_save", Menu::kind_name, true,
         [](engine::Node*, WaitingCutscene* s) { s->end(); }},
        {"cutscene freed", "ui_save", Menu::kind_name, true,
         [](engine::Node*, WaitingCutscene* s) { s->queue_free(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        ps().set_jiesuo_worldmap(true);  // as the map's unlock leaves it
        tree().advance_frames(1);
        tap(c.opened_by);
        ASSERT_TRUE(run_until([&] { return nodes_of_kind(c.kind).size() == 1u; }, 1.0));
        engine::Node* overlay = nodes_of_kind(c.kind).front();
        ASSERT_FALSE(player_can_act());
        level()->world_env->effects.dof_blur_enabled = true;
        WaitingCutscene* story = nullptr;
        if (c.via_cutscene) {
            story = static_cast<WaitingCutscene*>(
                level()->add_child(std::make_unique<WaitingCutscene>()));
            story->take_over(std::move(static_cast<Menu*>(overlay)->hold));
            overlay->queue_free();
            overlay = nullptr;
            tree().advance_frames(2);
            EXPECT_TRUE(nodes_of_kind(c.kind).empty());
            EXPECT_FALSE(player_can_act()) << "the cutscene holds play now";
        }
        c.end(overlay, story);
        ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 4.0))
            << "state " << player()->state << " caozuo " << ps().caozuo;
        EXPECT_FALSE(level()->world_env->effects.dof_blur_enabled);
        EXPECT_TRUE(nodes_of_kind(c.kind).empty());
        EXPECT_TRUE(step_moves());
    }
}

TEST_F(ComposedLocksTest, EveryHudShortcutActsExactlyWhileItsButtonIsShown) {
    using B = game::main_ui_buttons;
    struct Shortcut {
        const char* what;
        int key;             // a keyboard key, or 0
        const char* action;  // else a controller action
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
        return std::vector<int>{player()->state,
                                ps().caozuo,
                                hud().onoff_smallmap(),
                                level()->ui_tishi_on,
                                static_cast<int>(nodes_of_kind("dialog_next").size()),
                                static_cast<int>(hud().children().size()),
                                static_cast<int>(tree().current_scene()->children().size()),
                                fs::exists(save_file())};
    };
    for (const bool unlocked : {false, true}) {
        for (const auto& s : shortcuts) {
            SCOPED_TRACE(std::string(s.what) + (unlocked ? ", unlocked" : ", locked"));
            fs::remove(save_file());
            start();
            ps().set_jiesuo_skill_1(unlocked);
            ps().set_jiesuo_tree(unlocked);
            ps().set_jiesuo_smallmap(unlocked);
            ps().set_jiesuo_worldmap(unlocked);
            tree().advance_frames(1);
            const engine::Control* button = s.button(hud());
            ASSERT_NE(button, nullptr);
            const bool shown = button->is_visible_in_tree();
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
            EXPECT_EQ(signature() != before, shown);
        }
    }
}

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
        tree().advance_frames(2);
    }
    ASSERT_TRUE(run_until([&] { return notices().empty(); }, 5.0));
    EXPECT_TRUE(player_can_act());
    EXPECT_TRUE(step_moves());
}

TEST_F(ComposedLocksTest, TheSaveDialogsGlowFadesInAndOutBeforeTheQuestionOpens) {
    start();
    // as the save stone opens it, over the running level
    auto dialog = tree().registry().instance(game::save_game::scene_path);
    ASSERT_NE(dialog, nullptr);
    auto* d = static_cast<game::save_game*>(game::add_to_running_scene(tree(), std::move(dialog)));
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->cover, nullptr);
    std::vector<float> alpha;
    while (d->cover->visible() && alpha.size() < 60) {
        tree().advance_frames(1);
        if (d->cover->visible()) alpha.push_back(d->cover->modulate.a);
    }
    ASSERT_GE(alpha.size(), 20u);  // about half a second at 60 frames
    EXPECT_FALSE(d->cover->visible());
    EXPECT_LT(alpha.front(), 0.3f);                                  // it starts faint,
    EXPECT_GT(*std::max_element(alpha.begin(), alpha.end()), 0.9f);  // swells,
    EXPECT_LT(alpha.back(), 0.3f);                                   // and ebbs before it goes
    EXPECT_GE(std::set<float>(alpha.begin(), alpha.end()).size(), 10u);

    ASSERT_TRUE(run_until([&] { return d->caozuo; }, 2.0));
    tap("ui_cancel");  // no: nothing is written
    ASSERT_TRUE(run_until([&] { return player_can_act() && hud_shown(); }, 3.0));
    EXPECT_FALSE(fs::exists(save_file()));
    EXPECT_TRUE(step_moves());
}

}  // namespace
