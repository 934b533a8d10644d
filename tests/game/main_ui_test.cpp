// The HUD: exploration rate, award count-up, key panels, its fade, its layout,
// and a headless screenshot of level 1 with the HUD laid out.
#include "game/level/main_ui.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/level/UI_touch/ctl_joybtn.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/level/minimap.h"
#include "run_game.h"
#include "state_fixture.h"

namespace {

using game::MainUi;
namespace fs = std::filesystem;
using state_test::write_file;

// Fixture for the HUD over a minimal level, without the player level that the button tests use. A
// test calls start_in() before it touches hud or the state.
class MainUiTest : public state_test::StateTest {
protected:
    // A run whose first scene is level `id` (0: the title).
    void start_in(int id) {
        // Each call builds a new tree, so nodes from an earlier call must not be used afterwards.
        tree_ = std::make_unique<engine::SceneTree>();
        // Level paths 1 to 9 are made known to the registry. The title, id 0, is not registered
        // and can only be the first scene.
        for (int i = 1; i <= 9; ++i)
            tree_->registry().register_scene(game::JsonShuju::level_path(i), [i] {
                return std::make_unique<state_test::TinyLevel>(i);
            });
        // The state singletons go in before the HUD, which shows their values, and before the
        // first scene.
        game::install_state_singletons(*tree_, *files_);
        tree_->set_current_scene(std::make_unique<state_test::TinyLevel>(id), "level");
        hud = game::install_main_ui(*tree_);
        tree_->advance_frames(1);
    }
    // Owned by the tree, so it is valid only until the next start_in().
    MainUi* hud = nullptr;
};

// A level without cells must read zero and not divide by its count.
TEST(MainUiRules, ExplorationRateDropsTheFractionAndReadsZeroWithoutCells) {
    struct Case {
        int tansuolv, total_gezi, percent;
    };
    // 2 of 3 is 66.67 and shows 66, not 67; 81 of 108 is exactly 75. A total of 0 or -1 gives 0
    // even with 5 cells revealed.
    const Case cases[] = {{2, 3, 66}, {0, 3, 0}, {3, 3, 100}, {81, 108, 75}, {5, 0, 0}, {5, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tansuolv) + "/" + std::to_string(c.total_gezi));
        EXPECT_EQ(MainUi::tansuolv_percent(c.tansuolv, c.total_gezi), c.percent);
    }
}

TEST(MainUiRules, TheAwardCounterRoundsHalvesAwayFromZero) {
    struct Case {
        double number;
        long shown;
    };
    // 2.5 is the telling case: away from zero it gives 3, while rounding halves to the even number
    // would give 2. 0.49 and 1.49 stay just below the step.
    const Case cases[] = {{0.0, 0}, {0.49, 0}, {0.5, 1}, {1.49, 1}, {2.5, 3}, {7.0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MainUi::award_rounded(c.number), c.shown);
    }
}

TEST_F(MainUiTest, AssigningTheCellCountRefreshesTheRateAndNothingElseDoes) {
    start_in(1);
    ps().tansuolv = 2;
    // Going through the property runs its setter, and the setter works out the text from tansuolv
    // as it stands now: 2 of 3.
    ASSERT_TRUE(hud->set_property("total_gezi", engine::Value(3)));
    EXPECT_EQ(hud->obj_tansuolv->text, "66%");
    ps().tansuolv = 3;
    EXPECT_EQ(hud->obj_tansuolv->text, "66%") << "a revealed cell waits for the next level start";
    // Three cells are revealed by now, yet a total of zero must still read 0%.
    hud->set_property("total_gezi", engine::Value(0));
    EXPECT_EQ(hud->obj_tansuolv->text, "0%");
}

// The three awards cover the smallest step, a fraction and a larger count. All take the same time,
// since the animation and not the amount sets the pace.
TEST_F(MainUiTest, TheAwardCounterCountsUpOverOneSecond) {
    start_in(1);
    struct Case {
        double award;
        const char* end;
    };
    for (const Case& c : {Case{1.0, "+1"}, Case{2.5, "+3"}, Case{40.0, "+40"}}) {
        SCOPED_TRACE(c.end);
        // The award is set before the animation starts, because the count runs up to it.
        hud->exp_value = c.award;
        hud->award_animation->play("ui_award_exp");
        tree().advance_frames(1);
        EXPECT_TRUE(hud->award_quyu->visible());
        long last = 0;
        for (int i = 0; i < 70; ++i) {
            // The first character is the plus sign: "+12" is read as 12. Text without a number
            // would throw and fail the test.
            const long now = std::stol(hud->award_exp_text->text.substr(1));
            EXPECT_GE(now, last) << "never counts down";
            last = now;
            tree().advance_frames(1);
        }
        // 70 frames take the count past its end, so the text must now rest on the rounded award:
        // 2.5 ends as +3.
        EXPECT_EQ(hud->award_exp_text->text, c.end);
        // The area hides itself after the count, which also leaves the next case a hidden area to
        // start from.
        tree().advance_frames(60);
        EXPECT_FALSE(hud->award_quyu->visible());
    }
}

// Items 1 to 3 feed the surface panel, 5 and 6 the other-world one. An item that is missing from
// the dictionary must show 0, not an old or empty text.
TEST_F(MainUiTest, KeyPanelsSwitchAndMissingCountsReadZero) {
    start_in(1);
    auto& items = *ps().save_item_dictionary;
    items["1"] = 2;
    items["2"] = 1;
    // Erased, not set to zero, so that the missing key itself is tested.
    items.erase("3");
    items["5"] = 4;
    items.erase("6");
    hud->call("_update_ui_value");
    EXPECT_EQ(hud->obj_whitekey_text->text, "2");
    EXPECT_EQ(hud->obj_redkey_text->text, "1");
    EXPECT_EQ(hud->obj_yellowkey_text->text, "0");
    EXPECT_EQ(hud->obj_yiwhitekey_text->text, "4");
    EXPECT_EQ(hud->obj_yiredkey_text->text, "0");

    // True shows the other-world keys together with their hint and hides the surface keys; false
    // turns all three round.
    hud->call("_choose_keys_area", {engine::Value(true)});
    EXPECT_FALSE(hud->obj_biaoshijie_keys->visible());
    EXPECT_TRUE(hud->obj_yishijie_keys->visible());
    EXPECT_TRUE(hud->obj_tishi_yishijie->visible());
    hud->call("_choose_keys_area", {engine::Value(false)});
    EXPECT_TRUE(hud->obj_biaoshijie_keys->visible());
    EXPECT_FALSE(hud->obj_yishijie_keys->visible());
    EXPECT_FALSE(hud->obj_tishi_yishijie->visible());
}

TEST_F(MainUiTest, ThePanelIsHiddenOnTheTitleAndComesBackWithTheFade) {
    // Id 0 is the title, where the panel starts hidden.
    start_in(0);
    EXPECT_FALSE(hud->ui_panel->visible());
    EXPECT_FALSE(hud->obj_yishijie_chongzhi->visible());
    // On the title the switch is stored and its icon follows; nothing is hidden.
    ps().set_jiesuo_smallmap(true);
    // The unlock is set first because the setter looks at it when it chooses the icon.
    hud->set_property("onoff_smallmap", engine::Value(true));
    EXPECT_TRUE(hud->onoff_smallmap());
    EXPECT_EQ(hud->btn_minimap_icon->texture, MainUi::map_on_icon);
    ps().set_jiesuo_smallmap(false);
    // Assigning the same value again still runs the setter: with the map locked, the icon goes to
    // off and the button is hidden although the switch is on.
    hud->set_property("onoff_smallmap", engine::Value(true));
    EXPECT_FALSE(hud->btn_minimap->visible());
    EXPECT_EQ(hud->btn_minimap_icon->texture, MainUi::map_off_icon);

    // The animation fades the panel out when played forwards, so playing it backwards brings the
    // panel in.
    hud->animation->play_backwards("ui_xiaoshi");
    tree().advance_frames(2);
    EXPECT_TRUE(hud->ui_panel->visible()) << "visible while it fades in";
    tree().advance_frames(30);
    // The fade must end at full opacity, not merely near it.
    EXPECT_FLOAT_EQ(hud->ui_panel->modulate.a, 1.0f);
    hud->animation->play("ui_xiaoshi");
    tree().advance_frames(30);
    EXPECT_FALSE(hud->ui_panel->visible());
}

// Overlays and the level's timer hide and show the panel without asking how it
// stands: a second hide or show must not flash it.
TEST_F(MainUiTest, HidingAHiddenPanelOrShowingAShownOneDoesNotFlashIt) {
    start_in(1);
    int finished = 0;
    hud->animation->animation_finished.connect([&](const std::string&) { ++finished; });
    struct Case {
        const char* what;
        bool backwards;
        bool visible;
    };
    // The order matters: each case starts with the panel as the one before left it, and the first
    // relies on a level starting with it shown.
    const Case cases[] = {
        {"show while shown", true, true},       {"hide", false, false},
        {"hide while hidden", false, false},    {"show", true, true},
        {"show while shown again", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the play call, to tell a real fade from a request that changes nothing.
        const bool was = hud->ui_panel->visible();
        const int before = finished;
        if (c.backwards)
            hud->animation->play_backwards("ui_xiaoshi");
        else
            hud->animation->play("ui_xiaoshi");
        // Stays true for real fades, whose in-between frames are not checked; for the others, one
        // frame with a different visibility or opacity makes it false for good.
        bool steady = true;
        for (int i = 0; i < 30; ++i) {
            tree().advance_frames(1);
            if (was == c.visible)  // nothing to fade: it must not move at all
                steady = steady && hud->ui_panel->visible() == was &&
                         hud->ui_panel->modulate.a == (was ? 1.0f : 0.0f);
        }
        EXPECT_TRUE(steady);
        EXPECT_EQ(hud->ui_panel->visible(), c.visible);
        // The finished signal must come exactly once per request, even when there was nothing to
        // fade, or code waiting for it would hang.
        EXPECT_EQ(finished, before + 1) << "whoever waits on the fade goes on";
    }
}

TEST_F(MainUiTest, InALevelTheMinimapSwitchSetsTheButtonIcon) {
    start_in(1);
    EXPECT_TRUE(hud->ui_panel->visible());
    // The icon shows on only while the map is both unlocked and switched on.
    ps().set_jiesuo_smallmap(true);
    hud->set_property("onoff_smallmap", engine::Value(true));
    EXPECT_EQ(hud->btn_minimap_icon->texture, MainUi::map_on_icon);
    hud->set_property("onoff_smallmap", engine::Value(false));
    EXPECT_EQ(hud->btn_minimap_icon->texture, MainUi::map_off_icon);
    ps().set_jiesuo_smallmap(false);
    hud->set_property("onoff_smallmap", engine::Value(true));
    EXPECT_FALSE(hud->btn_minimap->visible()) << "on but locked hides the button";
}

// ---- layout -----------------------------------------------------------------

engine::Rect2 screen_rect(const engine::Control& c) {
    // The size is taken as it is, without scale or rotation, so the result fits controls that are
    // drawn unscaled.
    return {c.global_position(), c.size};
}

bool overlaps(const engine::Rect2& a, const engine::Rect2& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10
    // and one starting at 10 fail the test 10 < 10.
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// What the eye reads: labels, bars and pictures, wherever they sit in the HUD.
void collect_displays(engine::Node& n, std::vector<engine::Control*>& out) {
    // Buttons are not collected themselves, but the labels and icons inside them are. Visibility
    // is not asked, so hidden displays must find a free place too.
    if (dynamic_cast<engine::Label*>(&n) || dynamic_cast<engine::ProgressBar*>(&n) ||
        dynamic_cast<game::HudIcon*>(&n))
        out.push_back(static_cast<engine::Control*>(&n));
    for (engine::Node* c : n.children()) collect_displays(*c, out);
}

// The two key panels take turns in one place.
bool alternatives(const engine::Node* a, const engine::Node* b, const MainUi& hud) {
    // True for the panel itself and for anything below it.
    auto under = [](const engine::Node* n, const engine::Node* p) {
        return p == n || p->is_ancestor_of(n);
    };
    // Asked both ways round because the pair can come in either order. Two displays in the same
    // panel are not alternatives and must still keep apart.
    return (under(a, hud.obj_yishijie_keys) && under(b, hud.obj_biaoshijie_keys)) ||
           (under(b, hud.obj_yishijie_keys) && under(a, hud.obj_biaoshijie_keys));
}

TEST_F(MainUiTest, NoTwoDisplaysOverlapAndAllFitTheScreen) {
    start_in(1);
    // The fullest menu row: hidden buttons give up their place to the shown ones.
    ps().set_jiesuo_smallmap(true);
    ps().set_jiesuo_worldmap(true);
    // The row is laid out again during a frame, so the positions are read only after one has run.
    tree().advance_frames(1);
    std::vector<engine::Control*> shown;
    collect_displays(*hud->ui_panel, shown);
    // The award area has to lie outside ui_panel: a display collected twice would be reported as
    // overlapping itself.
    collect_displays(*hud->award_quyu, shown);
    // Guards the loops below, which would pass on an empty list without checking a thing.
    ASSERT_GT(shown.size(), 30u);
    const engine::Rect2 screen{{0, 0}, {1280, 720}};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect2 a = screen_rect(*shown[i]);
        EXPECT_TRUE(a.position.x >= 0 && a.position.y >= 0 && a.position.x + a.size.x <= 1280 &&
                    a.position.y + a.size.y <= 720)
            << shown[i]->name() << " leaves the screen";
        (void)screen;
        // Starts after i, so each pair is compared once and no display with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (alternatives(shown[i], shown[j], *hud)) continue;
            EXPECT_FALSE(overlaps(a, screen_rect(*shown[j])))
                << shown[i]->name() << " overlaps " << shown[j]->name();
        }
    }
    // The reset dialog opens over the middle, clear of the status and menu rows.
    const engine::Rect2 dialog = screen_rect(*hud->obj_yishijie_chongzhi);
    // Only the health bar and the menu row are held against the dialog, since it may cover other
    // displays while it is open.
    for (engine::Control* c : {static_cast<engine::Control*>(hud->progress_hp),
                               static_cast<engine::Control*>(hud->menu_column)})
        EXPECT_FALSE(overlaps(dialog, screen_rect(*c))) << c->name();
    // The level's minimap frame owns the top right corner.
    const engine::Rect2 minimap{
        {game::Minimap::kScreenWidthPx - game::Minimap::kMarginPx - game::Minimap::kFrameWidthPx,
         game::Minimap::kMarginPx},
        {game::Minimap::kFrameWidthPx, game::Minimap::kFrameHeightPx}};
    for (engine::Control* c : shown)
        EXPECT_FALSE(overlaps(minimap, screen_rect(*c))) << c->name() << " is under the minimap";
    // A finger on the direction controls never lands on a HUD button, or the other way round.
    game::ctl_move_anjian controls;
    // These controls stand alone, outside the tree, so their own position is compared directly
    // with screen positions.
    std::vector<engine::Control*> pads{controls.joybtn};
    for (auto* b : controls.move_btns) pads.push_back(b);
    std::vector<engine::Control*> buttons;
    // A std::function, because the lambda calls itself for the children. Hidden buttons are
    // collected as well, since they can appear later in the same place.
    std::function<void(engine::Node&)> find_buttons = [&](engine::Node& n) {
        if (auto* b = dynamic_cast<engine::Button*>(&n)) buttons.push_back(b);
        for (engine::Node* c : n.children()) find_buttons(*c);
    };
    find_buttons(*hud->ui_panel);
    for (engine::Control* pad : pads) {
        const engine::Rect2 r{pad->position, pad->size};
        EXPECT_TRUE(r.position.x >= 0 && r.position.y >= 0 && r.position.x + r.size.x <= 1280 &&
                    r.position.y + r.size.y <= 720)
            << pad->name() << " leaves the screen";
        for (engine::Control* c : shown)
            EXPECT_FALSE(overlaps(r, screen_rect(*c))) << pad->name() << " covers " << c->name();
        for (engine::Control* b : buttons)
            EXPECT_FALSE(overlaps(r, screen_rect(*b))) << pad->name() << " covers " << b->name();
    }
}

// Locked buttons leave no hole: the shown ones close up against the right edge.
TEST_F(MainUiTest, TheMenuRowClosesUpAroundHiddenButtons) {
    start_in(1);
    auto row = [&] {
        std::vector<std::string> names;
        // The right edge the next button has to reach. It starts at the end of the column and
        // moves to the left side of each shown button.
        double right = hud->menu_column->size.x;
        // Listed from right to left, the order in which the row is walked and the names are
        // returned.
        for (engine::Node* n : {static_cast<engine::Node*>(hud->btn_totalui),
                                static_cast<engine::Node*>(hud->btn_worldmap),
                                static_cast<engine::Node*>(hud->btn_minimap),
                                static_cast<engine::Node*>(hud->btn_option),
                                static_cast<engine::Node*>(hud->btn_save)}) {
            auto* b = static_cast<engine::Control*>(n);
            if (!b->visible()) continue;
            // The 20 pixels leave room for the normal spacing between buttons. A hidden button is
            // skipped without moving the edge, so an empty place kept for it adds its whole width
            // to the distance.
            EXPECT_NEAR(b->position.x + b->size.x, right, 20.0) << b->name() << " leaves a gap";
            right = b->position.x;
            names.push_back(b->name());
        }
        return names;
    };
    using V = std::vector<std::string>;
    // Both map buttons start locked and therefore hidden.
    EXPECT_EQ(row(), (V{"btn_totalui", "btn_option", "btn_save"}));
    ps().set_jiesuo_smallmap(true);
    tree().advance_frames(1);
    EXPECT_EQ(row(), (V{"btn_totalui", "btn_minimap", "btn_option", "btn_save"}));
    // The world map comes in between two shown buttons, so those to its left must move over.
    ps().set_jiesuo_worldmap(true);
    tree().advance_frames(1);
    EXPECT_EQ(row(), (V{"btn_totalui", "btn_worldmap", "btn_minimap", "btn_option", "btn_save"}));
}

// ---- headless screenshot of level 1 ------------------------------------------

struct Shot {
    // Owned by this struct and freed with it. Pass a Shot by reference, since a copy would free
    // the same surface again.
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s) SDL_FreeSurface(s);
    }
    uint32_t px(int x, int y) const {
        // The pitch counts bytes and can be larger than four times the width, so the row offset is
        // added before the cast to 32-bit pixels. The coordinates are not checked; callers must
        // stay inside the image.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 y * s->pitch)[x];
    }
};

// The HUD's text is cream with a dark outline; nothing else in its boxes is that light.
bool texty(uint32_t argb) {
    // Takes the channels from an ARGB value: 0xFFF0E0C0 gives 240, 224 and 192 and counts as text,
    // while a mid grey of 128 does not.
    const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
    return r > 200 && g > 190 && b > 160;
}

// Counts the light pixels in a rectangle, which must lie inside the image. The start is cut to a
// whole pixel and the end is not: from 10.5 with a width of 4, the columns 10 to 14 are read.
int text_pixels(const Shot& shot, const engine::Rect2& r) {
    int n = 0;
    for (int y = static_cast<int>(r.position.y); y < r.position.y + r.size.y; ++y)
        for (int x = static_cast<int>(r.position.x); x < r.position.x + r.size.x; ++x)
            n += texty(shot.px(x, y));
    return n;
}

// The picture comes from a separate run of the game, and the rectangles to look at come from a HUD
// built in this process. The test relies on both having the same layout.
TEST_F(MainUiTest, LevelOneScreenshotShowsTheHudLaidOut) {
    const fs::path script = root_ / "shot.txt";
    const fs::path png = root_ / "shot.png";
    const fs::path dump = root_ / "dump.json";
    // The steps run in order, so the dump is written right after the picture, and quit ends the
    // run only when both exist.
    write_file(script,
               "wait 1.6\npress ui_up\nframes 1\nrelease ui_up\nwait 1.4\nscreenshot " +
                   png.string() + "\ndump " + dump.string() + "\nquit\n");
    const RunResult run = run_game("--headless --user-dir " + user_dir().string() +
                                   " --scene scenes/guanqia/Guanqia_1 --script " + script.string());
    // Checked before either file is read, with the run's output as the message, as a failed run
    // may have left no files.
    ASSERT_EQ(run.status, 0) << run.output;

    const auto state = nlohmann::json::parse(state_test::read_file(dump));
    const auto& ui = state.at("MainUi");
    EXPECT_EQ(ui["visible"]["ui_panel"], true);
    // The text and the bar's maximum are checked separately, since each could be wrong alone.
    EXPECT_EQ(ui["labels"]["obj_text_hp"], "40/40");
    EXPECT_EQ(ui["bars"]["progress_hp"]["max_value"], 40.0);

    Shot shot;
    {
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The loaded format depends on the file; px() and texty() need 32-bit ARGB.
        shot.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        // The conversion made a new surface, so the loaded one can go at once.
        SDL_FreeSurface(loaded);
    }
    // The rectangles are laid out for 1280 by 720. Any other size would make them point at the
    // wrong pixels or outside the image.
    ASSERT_EQ(shot.s->w, 1280);
    ASSERT_EQ(shot.s->h, 720);

    // The same layout in process, for the rects.
    start_in(1);
    for (engine::Control* c : {static_cast<engine::Control*>(hud->obj_text_hp),
                               static_cast<engine::Control*>(hud->obj_text_mp),
                               static_cast<engine::Control*>(hud->obj_text_atk),
                               static_cast<engine::Control*>(hud->obj_exp_text),
                               static_cast<engine::Control*>(hud->obj_tansuolv),
                               static_cast<engine::Control*>(hud->obj_whitekey_text)}) {
        // More than 15 light pixels are asked for, so a few stray ones do not pass as text, while
        // a short one such as a single digit should.
        EXPECT_GT(text_pixels(shot, screen_rect(*c)), 15) << c->name() << " shows no text";
    }
    // Inside the bars (short of their border) there is fill and no text.
    for (engine::ProgressBar* bar : {hud->progress_hp, hud->progress_mp}) {
        // Shrunk by 4 on each side: a bar of 200 by 20 at (10, 10) leaves 192 by 12 at (14, 14).
        engine::Rect2 inner = screen_rect(*bar);
        inner.position += engine::Vec2{4, 4};
        inner.size -= engine::Vec2{8, 8};
        EXPECT_EQ(text_pixels(shot, inner), 0) << bar->name() << " has text over it";
        // One pixel from the middle of the bar, where the fill must show when the value is at its
        // maximum.
        const uint32_t mid = shot.px(static_cast<int>(inner.position.x + inner.size.x / 2),
                                     static_cast<int>(inner.position.y + inner.size.y / 2));
        const engine::Color f = bar->fill_color;
        // The fill colour runs from 0 to 1 and the pixel from 0 to 255, so the colour is scaled
        // first. A channel of 0.5 becomes 127.5 and accepts 88 to 167, which leaves room for
        // shading.
        auto near = [](int got, float want) { return std::abs(got - want * 255) < 40; };
        EXPECT_TRUE(near((mid >> 16) & 0xff, f.r) && near((mid >> 8) & 0xff, f.g) &&
                    near(mid & 0xff, f.b))
            << bar->name() << " is not drawn full";
    }
}

}  // namespace
