// The title screen and the opening: continue only with a usable save, new game
// with and without one (the overwrite prompt from either input), the focus
// marker, exit and the storefront's service, the opening's single hand-over to
// level 1, and the game binary starting on the title.
#include <gtest/gtest.h>

#include "engine/headless/script.h"
#include "engine/ui/gui.h"
#include "game/menus/screens/AndroidOption.h"
#include "game/menus/screens/animation_kaichang.h"
#include "game/menus/screens/denglu.h"
#include "game/menus/screens/denglu_tag.h"
#include "game/menus/screens/play_time_service.h"
#include "game/menus/screens/register_screens.h"
#include "run_game.h"
#include "screens_fixture.h"

namespace {

using game::animation_kaichang;
using game::denglu;
namespace fs = std::filesystem;
using screens_test::FakeService;
using state_test::LogCapture;

// Plays the title screen end to end in a headless scene tree. A test first puts the save file and
// the service log in the state it needs, then calls title(), sends taps or clicks, advances
// simulated time and reads back the scene path, the focus and the save file. The order matters:
// title() calls start() again, so what a test did earlier reaches the menu through the save file
// and not through live state. Many tests loop over pointer and keyboard, because both inputs must
// end in the same result.
class TitleTest : public state_test::StateTest {
protected:
    // A new run on the title, its start-up frame done.
    denglu* title() {
        start();
        game::register_screen_scenes(tree());
        if (service_log) tree().add_singleton(std::make_unique<FakeService>(service_log));
        EXPECT_TRUE(tree().change_scene(denglu::scene_path));
        tree().advance_frames(2);
        // Gives null when another scene is current, so a test that dereferences the result relies
        // on the scene change having worked.
        return dynamic_cast<denglu*>(tree().current_scene());
    }
    // Returns void because ASSERT_TRUE needs it. A failed save therefore leaves only this helper,
    // and the calling test goes on with its failure recorded.
    void saved_at(int level, engine::Vec2 where) {
        start();
        ASSERT_TRUE(ps().save_game(level, where).ok());
    }
    void tap(const char* action) { engine::tap_action(tree(), action, 7); }
    void click(engine::Button* b) { screens_test::click_button(tree(), b); }
    engine::Control* focused() { return engine::Gui::of(tree()).focused(); }
    std::string scene() { return tree().current_scene_path(); }
    // While this is null, title() adds no service. A test that wants the calls recorded points it
    // at its own vector before title(), since the service has to exist before the scene opens.
    std::vector<std::string>* service_log = nullptr;
};

TEST_F(TitleTest, WithoutASaveContinueIsOffAndNewGamePlaysTheOpeningThenLevelOne) {
    denglu* t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Btn_cundang->disabled);
    EXPECT_FALSE(t->cundang_armed);
    EXPECT_EQ(focused(), t->tag_start);
    // Without a save the menu starts on New game, so Continue is focused by hand. The confirm must
    // then be refused without locking the menu, hence the check that caozuo stays true.
    t->tag_cundang->grab_focus();
    tree().advance_frames(1);
    tap("ui_queren");
    // The same wait is long enough to reach the next scene further down, so still being on the
    // title means that no change was begun.
    tree().advance_seconds(1.5);
    EXPECT_EQ(scene(), denglu::scene_path);  // continue did nothing
    EXPECT_TRUE(t->caozuo);

    click(t->Btn_start);
    click(t->Btn_start);  // caught by the veil
    tree().advance_seconds(1.5);
    EXPECT_EQ(scene(), animation_kaichang::scene_path);
    auto* opening = dynamic_cast<animation_kaichang*>(tree().current_scene());
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->get_property("id")->as_int(), 0);
    // Cancel is the short way out of the opening; the test of the overwrite prompt's Yes lets it
    // run to its end instead.
    tap("ui_cancel");
    tree().advance_seconds(1.5);
    EXPECT_EQ(scene(), "scenes/guanqia/Guanqia_1");
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(0, 0));
}

TEST_F(TitleTest, ContinueStartsTheSavedLevelAtTheSavedPlace) {
    saved_at(3, {85, 42.5});
    denglu* t = title();
    EXPECT_FALSE(t->Btn_cundang->disabled);
    EXPECT_EQ(focused(), t->tag_cundang);
    // Set to true beforehand so that reading false later proves that continuing clears it.
    ps().movie = true;
    tap("ui_queren");
    tap("ui_queren");  // a second confirm is refused
    tree().advance_seconds(0.6);
    // This is the flag of the player state, not the menu's own t->caozuo.
    EXPECT_FALSE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
    tree().advance_seconds(1.0);
    EXPECT_EQ(scene(), "scenes/guanqia/Guanqia_3");
    EXPECT_EQ(ps().start_zuobiao, engine::Vec2(85, 42.5));
}

TEST_F(TitleTest, ABrokenSaveFileCannotBeContinuedAndIsLeftInPlace) {
    // The file exists but does not parse, so the title has to judge the content and not just the
    // presence of a save.
    state_test::write_file(save_path(), "{ not json");
    denglu* t = title();
    EXPECT_TRUE(t->Btn_cundang->disabled);
    click(t->Btn_start);  // no prompt: nothing worth keeping is overwritten here
    EXPECT_FALSE(t->Tishi_oldgame->visible());
    tree().advance_seconds(1.5);
    EXPECT_EQ(scene(), animation_kaichang::scene_path);
    // Only Yes on the prompt removes a save. Here no prompt was shown, so the file must outlast
    // the start of a new game.
    EXPECT_TRUE(fs::exists(save_path()));
}

TEST_F(TitleTest, NoOnTheOverwritePromptKeepsTheSaveAndTheMenuUsable) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "pointer");
        saved_at(2, {0, 42.5});
        const std::string before = state_test::read_file(save_path());
        denglu* t = title();
        if (keyboard) {
            // With a usable save the focus starts on Continue, so it has to be moved before
            // confirm can mean New game.
            t->tag_start->grab_focus();
            tree().advance_frames(1);
            tap("ui_queren");
            // The prompt opens with No focused, so a second confirm in a row declines and cannot
            // erase the save.
            EXPECT_EQ(focused(), t->btn_no);
            tap("ui_queren");
        } else {
            click(t->Btn_start);
            EXPECT_FALSE(t->caozuo);  // locked while the prompt is up
            click(t->btn_no);
        }
        EXPECT_FALSE(t->Tishi_oldgame->visible());
        EXPECT_TRUE(t->caozuo);
        EXPECT_EQ(focused(), t->tag_start);
        EXPECT_EQ(state_test::read_file(save_path()), before);
        tap("ui_down");
        EXPECT_EQ(focused(), t->tag_cundang);  // the menu answers the keys again
    }
}

TEST_F(TitleTest, YesOnTheOverwritePromptStartsANewGameFromTheDefaultRecord) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "pointer");
        start();
        // 777 marks the old run. It is saved, survives the restart inside title(), and must be
        // gone once the new game has begun.
        ps().set_money_tianfu(777);
        ASSERT_TRUE(ps().save_game(4, {85, 42.5}).ok());
        denglu* t = title();
        ASSERT_EQ(ps().money_tianfu(), 777);
        // These are moved off their defaults after the title has loaded, so only the answer Yes
        // can be what puts them back.
        archive().type_3_tishi = false;
        archive().type_9_tishi = false;
        archive().ui_tishi = {1, 2, 0, 0, 3, 0};
        if (keyboard) {
            t->tag_start->grab_focus();
            tree().advance_frames(1);
            tap("ui_queren");
            // No holds the focus when the prompt opens, so the keyboard has to move to Yes first.
            t->btn_yes->grab_focus();
            tree().advance_frames(1);
            tap("ui_queren");
        } else {
            click(t->Btn_start);
            click(t->btn_yes);
            EXPECT_TRUE(t->btn_no->disabled);
        }
        // Read before the long wait: the save is removed and the hints are reset by the answer
        // itself, not by the later scene change.
        EXPECT_FALSE(fs::exists(save_path()));
        EXPECT_TRUE(archive().type_3_tishi && archive().type_9_tishi);
        EXPECT_EQ(archive().ui_tishi, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
        tree().advance_seconds(1.5);
        ASSERT_EQ(scene(), animation_kaichang::scene_path);
        auto* opening = dynamic_cast<animation_kaichang*>(tree().current_scene());
        tree().advance_seconds(opening->length_s() + 1.5);  // played to its end
        EXPECT_EQ(scene(), "scenes/guanqia/Guanqia_1");
        // The expected amount comes from the default record. If that record lacked the key, the
        // fallback -1 would be compared; the next check also rules out a default that happens to
        // be 777.
        EXPECT_EQ(ps().money_tianfu(), js().save_data.get_int("money_tianfu", -1));
        EXPECT_NE(ps().money_tianfu(), 777);
    }
}

TEST_F(TitleTest, AnOldSaveThatCannotBeRemovedShowsItsFailureAndKeepsTheMenu) {
    saved_at(2, {0, 42.5});
    const std::string before = state_test::read_file(save_path());
    denglu* t = title();
    // Set only after the save was written and the title opened, so the removal is the one step
    // that fails.
    files_->set_write_fault(engine::Files::WriteStep::Remove);  // a read-only save folder
    click(t->Btn_start);
    click(t->btn_yes);
    EXPECT_FALSE(t->Tishi_oldgame->visible());
    ASSERT_TRUE(t->Tishi_failed->visible());
    EXPECT_EQ(focused(), t->btn_failed);
    tree().advance_seconds(1.5);
    EXPECT_EQ(scene(), denglu::scene_path);  // no new game over the old save
    // The failure notice holds the focus on its button, so a plain confirm closes it and gives the
    // menu back to New game.
    tap("ui_queren");
    EXPECT_FALSE(t->Tishi_failed->visible());
    EXPECT_TRUE(t->caozuo);
    EXPECT_EQ(focused(), t->tag_start);
    EXPECT_EQ(state_test::read_file(save_path()), before);
    tap("ui_down");
    EXPECT_EQ(focused(), t->tag_cundang);
}

TEST_F(TitleTest, TheButterflyStandsBesideTheFocusedEntry) {
    denglu* t = title();
    struct Case {
        game::denglu_tag* tag;
        engine::Vec2 at;
    };
    // Exit comes first because New game already has the focus without a save, so every grab is a
    // real change. The entries are 70 apart: 480, 550, 620. Ending on Continue leaves New game
    // unfocused for the checks after the loop.
    const Case cases[] = {
        {t->tag_exit, {1045, 620}}, {t->tag_start, {1045, 480}}, {t->tag_cundang, {1045, 550}}};
    for (const auto& c : cases) {
        c.tag->grab_focus();
        tree().advance_frames(1);
        EXPECT_EQ(t->icon_hudie->position, c.at);
        EXPECT_TRUE(c.tag->mark->visible());
    }
    EXPECT_FALSE(t->tag_start->mark->visible());
    // An unfocused mark is also folded to zero width at full height, not merely hidden.
    EXPECT_EQ(t->tag_start->mark->scale, engine::Vec2(0, 1));
}

TEST_F(TitleTest, ExitTellsTheServiceThenQuitsFromEitherInput) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "pointer");
        std::vector<std::string> told;
        service_log = &told;
        denglu* t = title();
        game::PlayTimeService::find(tree())->passed.emit();  // the start veil goes
        if (keyboard) {
            t->tag_exit->grab_focus();
            tree().advance_frames(1);
            tap("ui_queren");
        } else {
            click(t->Btn_exit);
        }
        EXPECT_TRUE(tree().quit_requested());
        // The whole list is compared, so an extra or repeated call to the service fails as well as
        // a wrong order.
        EXPECT_EQ(told, (std::vector<std::string>{"start jiyi-demo", "leave"}));
    }
}

TEST_F(TitleTest, TheServiceLiftsTheVeilOnPassAndQuitsOnCode2005) {
    std::vector<std::string> told;
    service_log = &told;
    denglu* t = title();
    auto* service = game::PlayTimeService::find(tree());
    EXPECT_TRUE(t->Start_zhezhao->visible());
    service->passed.emit();
    EXPECT_FALSE(t->Start_zhezhao->visible());
    // An ordinary code is only displayed; 2005 is the one that ends the game here.
    service->code.emit(1001);
    EXPECT_EQ(t->label_code->text, "code1001");
    EXPECT_FALSE(tree().quit_requested());
    service->code.emit(2005);
    EXPECT_TRUE(tree().quit_requested());
}

TEST_F(TitleTest, TheExitConfirmationOnTheTitleHandsTheMenuItsFocusBack) {
    denglu* t = title();
    auto* back = tree().singleton_as<game::AndroidOption>(game::AndroidOption::singleton_name);
    // The request must report true, meaning that it was taken. The dialog then moves the focus
    // away, and cancelling it has to restore the entry focused before.
    ASSERT_TRUE(back->go_back_request());
    tree().advance_frames(1);
    EXPECT_NE(focused(), t->tag_start);
    tap("ui_cancel");
    EXPECT_EQ(focused(), t->tag_start);
    EXPECT_FALSE(tree().quit_requested());
}

TEST_F(TitleTest, CancellingTheOpeningNearItsEndChangesTheSceneOnce) {
    start();
    game::register_screen_scenes(tree());
    ASSERT_TRUE(tree().change_scene(animation_kaichang::scene_path));
    tree().advance_frames(2);
    auto* opening = dynamic_cast<animation_kaichang*>(tree().current_scene());
    ASSERT_NE(opening, nullptr);
    LogCapture log;
    // Stops 0.05 s short of the end, so the cancel and the natural ending fall almost together. A
    // second scene change would be turned down and logged as refused, which is what the log check
    // looks for.
    tree().advance_seconds(opening->length_s() - 0.05);
    tap("ui_cancel");
    tree().advance_seconds(2.0);
    EXPECT_EQ(scene(), "scenes/guanqia/Guanqia_1");
    EXPECT_FALSE(log.has("refused"));
}

TEST(TitleRun, TheGameStartsOnTheTitleWithoutAScene) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("jiyi_title_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path dump = dir / "dump.json";
    fs::create_directories(dir);
    RunResult r = run_game("--headless --user-dir " + (dir / "user").string() +
                           " --seconds 0.2 --dump " + dump.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = nlohmann::json::parse(state_test::read_file(dump));
    EXPECT_EQ(j["scene"], denglu::scene_path);
    EXPECT_EQ(j["id"], 0);
    fs::remove_all(dir);
}

}  // namespace
