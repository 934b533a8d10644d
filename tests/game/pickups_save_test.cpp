// The save point: heal and refill on a bump, the save dialog or the choice
// dialogue half a second later, saving without the dialog while it is not built
// (and a failed write reported as a failure), the carried road, and its reveal
// kept through re-entry and a save.
#include <fstream>

#include "tests/game/pickups_fixture.h"

namespace pickups_test {
namespace {

using game::jiguan_save;

// The stone stands by default on (4, 3), right above the player, so "ui_up" bumps into it. Which
// scenes are passed to start() decides what the stone can open, and the tests without its dialogs
// rely on that.
class SavePointTest : public PickupsTest {
protected:
    // Does not own the stone, which is a child in the level; each entry points it at the new one.
    jiguan_save* stone = nullptr;
    game::Guanqia_1* enter_with_stone(Cell c = {4, 3}, bool carried = false) {
        return enter_level([&](game::Guanqia_1& lv) {
            stone = put<jiguan_save>(lv, c, "stone");
            if (carried) {
                // With the collision layer at 0 a step up is not blocked, so the player ends on
                // the stone's cell instead of bumping into it.
                stone->carried_road = true;
                stone->collision_layer = 0;  // as on a moving floor: the ray does not meet it
            }
        });
    }
    std::string saved_file() {
        // A missing file leaves the stream failed, which yields an empty string and not an error.
        std::ifstream in(save_path());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SavePointTest, BumpHealsRefillsTheSpiritThenOpensTheSaveDialogAfterHuifu) {
    start({jiguan_save::save_game_scene, game::pickups::eff_hp_huifu});
    ASSERT_NE(enter_with_stone(), nullptr);
    // This flag picks what opens after the heal: false leads to the save dialog, true to the
    // choice dialogue.
    ps().jiesuo_fly = false;
    ps().set_hp(3);
    ps().set_mp(10);
    ps().set_equip_shuling1(1);
    ps().equip_shuling1_cishu = 0;

    bump("ui_up");
    EXPECT_EQ(ps().hp(), ps().max_hp());
    EXPECT_EQ(ps().mp(), ps().max_mp());
    // The uses go from 0 to the full 3, and the HUD label follows in the same bump.
    EXPECT_EQ(ps().equip_shuling1_cishu, 3);
    EXPECT_EQ(hud_->shuling1_text->text, "3/3");
    ASSERT_EQ(made(game::pickups::eff_hp_huifu), 1);
    EXPECT_EQ(last(game::pickups::eff_hp_huifu)->parent(), player());
    // Control is taken at the bump itself, well before the dialog exists, so the player cannot
    // walk off during the wait.
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_EQ(made(jiguan_save::save_game_scene), 0);

    run_s(0.6);  // the half second, then "huifu"
    EXPECT_EQ(made(jiguan_save::save_game_scene), 0);
    // 36 more frames, 72 in all. The dialog was still absent after the first 36, which shows that
    // it waits for "huifu" and not just for the half second.
    run_s(0.6);
    ASSERT_EQ(made(jiguan_save::save_game_scene), 1);
    EXPECT_EQ(last(jiguan_save::save_game_scene)->parent(), level());
    // the dialog saves and gives control back, not the stone
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(fs::exists(save_path()));
}

TEST_F(SavePointTest, WithoutASpiritInSlotOneTheUsesAndTheirLabelAreLeftAlone) {
    start({jiguan_save::save_game_scene});
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().set_equip_shuling1(0);
    ps().equip_shuling1_cishu = 2;
    // A text the game would not write by itself, so any refresh of the label would show.
    hud_->shuling1_text->text = "keep";
    bump("ui_up");
    EXPECT_EQ(ps().equip_shuling1_cishu, 2);
    EXPECT_EQ(hud_->shuling1_text->text, "keep");
}

TEST_F(SavePointTest, ASpiritThatShulingJsonLacksIsNamedAndItsUsesAreLeftAlone) {
    start({jiguan_save::save_game_scene});
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().set_equip_shuling1(99);
    ps().equip_shuling1_cishu = 2;
    ps().set_hp(3);
    bump("ui_up");
    // The unknown spirit stops only its own refill; the heal of the same bump still happens.
    EXPECT_EQ(ps().hp(), ps().max_hp());
    EXPECT_EQ(ps().equip_shuling1_cishu, 2);
    EXPECT_TRUE(log.has("tree spirit 99 is not in shuling.json"));
}

TEST_F(SavePointTest, InTimeRewindModeTheStoneOnlyShowsNotice15) {
    start({jiguan_save::save_game_scene, Player::ui_tishi_scene});
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().set_mode_time_1(1);
    ps().set_hp(3);
    bump("ui_up");
    // Longer than the 1.2 seconds in which the dialog opens in normal mode, so its absence below
    // is not just a matter of waiting too briefly.
    run_s(1.5);
    EXPECT_EQ(ps().hp(), 3);
    EXPECT_EQ(made(jiguan_save::save_game_scene), 0);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(SavePointTest, WithTravelUnlockedTheChoiceDialogueOpensUnderTheStoneInstead) {
    start({jiguan_save::save_game_scene, jiguan_save::ui_duihua_scene});
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().jiesuo_fly = true;
    ps().set_hp(3);
    bump("ui_up");
    run_s(1.5);
    EXPECT_EQ(made(jiguan_save::save_game_scene), 0);
    ASSERT_EQ(made(jiguan_save::ui_duihua_scene), 1);
    FakeObject* box = last(jiguan_save::ui_duihua_scene);
    EXPECT_EQ(box->parent(), stone);
    // The overlay starts each of these fields at -1, so the values read here were set when the box
    // was opened.
    EXPECT_EQ(box->get("dialog_id"), 8004);
    EXPECT_EQ(box->get("xuanxiang_btn"), 4);
    EXPECT_TRUE(box->values["dialog_xuanxiang"].as_bool());
    EXPECT_TRUE(box->values["auto_play"].as_bool());
    EXPECT_EQ(box->get("layer"), 102);
    EXPECT_FALSE(hud_->ui_panel->visible());  // the HUD went out with the box
    // declining later still leaves the refill
    EXPECT_EQ(ps().hp(), ps().max_hp());
}

TEST_F(SavePointTest, WithoutTheSaveDialogTheStoneSavesAndGivesControlBack) {
    // No overlay scenes are registered, so the save dialog cannot be created and the stone has to
    // save by itself.
    start();
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().jiesuo_fly = false;
    // Set by hand so that the check for false below proves the flag was cleared.
    ps().movie = true;
    bump("ui_up");
    run_s(1.5);
    EXPECT_TRUE(log.has(jiguan_save::save_game_scene));
    EXPECT_TRUE(log.has("game saved"));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
    const std::string file = saved_file();
    ASSERT_FALSE(file.empty());
    const auto saved = game::Json::parse(file);
    const auto& at = saved["saveload_zuobiao"];
    ASSERT_TRUE(at.is_array());
    // The saved place is an array of level number, x and y. The number 901 is that of the level
    // Guanqia_901, and it is also the text key of the level's state.
    EXPECT_EQ(at[0].get<double>(), 901);
    EXPECT_EQ(at[1].get<double>(), player()->position.x);
    EXPECT_EQ(at[2].get<double>(), player()->position.y);
    EXPECT_TRUE(saved["guanqia_state"].contains("901"));
}

TEST_F(SavePointTest, WithoutTheDialogueBoxTravelUnlockedStillSaves) {
    start();
    ASSERT_NE(enter_with_stone(), nullptr);
    // Takes the branch of the choice dialogue, whose scene does not exist here either, and must
    // end in the same save.
    ps().jiesuo_fly = true;
    bump("ui_up");
    run_s(1.5);
    EXPECT_TRUE(log.has(jiguan_save::ui_duihua_scene));
    EXPECT_TRUE(log.has("game saved"));
    EXPECT_TRUE(fs::exists(save_path()));
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(SavePointTest, AFailedWriteIsLoggedAsAFailureAndKeepsTheOldFile) {
    start();
    ASSERT_NE(enter_with_stone(), nullptr);
    ps().jiesuo_fly = false;
    // a directory where the file goes: the write cannot replace it
    fs::create_directories(save_path() / "x");
    bump("ui_up");
    run_s(1.5);
    EXPECT_TRUE(log.has("save failed"));
    EXPECT_FALSE(log.has("game saved"));
    EXPECT_TRUE(fs::is_directory(save_path()));
    // Control comes back after a failed write too; otherwise the player would stay locked at the
    // stone.
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
}

TEST_F(SavePointTest, CarriedOntoTheStoneThePlayerStopsAndIsHealedAtTheEndOfTheStep) {
    start({jiguan_save::save_game_scene});
    ASSERT_NE(enter_with_stone({4, 3}, true), nullptr);
    ps().jiesuo_fly = false;
    ps().set_hp(3);
    // The step must run to its end, which it can only do because the stone does not block it.
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(player()->cell(), (Cell{4, 3}));
    EXPECT_TRUE(ps().movie);
    EXPECT_EQ(player()->state, Player::MOVIE);
    // Polled instead of checked at once, because the heal follows the end of the step and not a
    // key press.
    ASSERT_TRUE(run_until([&] { return ps().hp() == ps().max_hp(); }, 1.0));
    ASSERT_TRUE(run_until([&] { return made(jiguan_save::save_game_scene) == 1; }, 2.0));
}

TEST_F(SavePointTest, CarriedOntoTheStoneAClosedChoiceDialogueClearsTheStopFlag) {
    start({jiguan_save::ui_duihua_scene});
    ASSERT_NE(enter_with_stone({4, 3}, true), nullptr);
    ps().jiesuo_fly = true;
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(run_until([&] { return made(jiguan_save::ui_duihua_scene) == 1; }, 2.0));
    // The flag stays set as long as the box is open and is cleared only after the box is gone and
    // control is back.
    EXPECT_TRUE(ps().movie);
    // the function menu's close choice: control back, the box freed
    last(jiguan_save::ui_duihua_scene)->queue_free();
    player()->let_go();
    tree().advance_frames(1);
    EXPECT_FALSE(ps().movie);
    // so the next step ends idle instead of locking the player
    ASSERT_TRUE(step("ui_up"));
    tree().advance_frames(2);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(SavePointTest, ItsRevealIsKeptThroughReEntryAndThroughASave) {
    start();
    // Three cells above the player, the stone is not yet revealed; the first step, to (4, 3),
    // brings it within two cells.
    ASSERT_NE(enter_with_stone({4, 1}), nullptr);
    ps().jiesuo_fly = false;
    EXPECT_EQ(stone->chushi(), 0);
    EXPECT_TRUE(stone->look->visible());  // the scene's own look until revealed
    ASSERT_TRUE(step("ui_up"));
    ASSERT_EQ(stone->chushi(), 1);
    ASSERT_EQ(level()->zs_zhoubian_array.size(), 1u);
    // The level remembers a revealed stone by its position, so the stone has to stand on the same
    // spot to be recognised later.
    EXPECT_EQ(level()->zs_zhoubian_array[0].as_vec2(), stone->position);

    // saving at the stone writes the reveal; a fresh run reads it from the file
    ASSERT_TRUE(step("ui_up"));
    bump("ui_up");
    run_s(1.5);
    ASSERT_TRUE(log.has("game saved"));
    start();
    ASSERT_NE(enter_with_stone({4, 1}), nullptr);
    // The player is back on (4, 4) and has not moved, a distance at which the stone was unrevealed
    // before. The 1 can therefore only come from the save.
    EXPECT_EQ(stone->chushi(), 1);
    EXPECT_TRUE(stone->look->visible());
}

}  // namespace
}  // namespace pickups_test
