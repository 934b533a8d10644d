// The save dialog over a running level: what yes writes and when control comes
// back, what no leaves alone, presses refused while it opens or saves, and a
// failed write that the player is told about.
#include <gtest/gtest.h>

#include "game/level/corner_notice.h"
#include "game/menus/screens/save_game.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using game::save_game;
using state_test::read_file;
using state_test::write_file;

class SaveGameTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        start_screens();
        player()->hold_still();  // the save point has locked the player
        ps().caozuo = false;
        ps().movie = true;
    }
    fs::path save_path() const { return root_ / "user" / game::JsonShuju::save_file; }
    save_game* open_dialog() {
        auto* d = open<save_game>(save_game::scene_path);
        dialog = d;
        return d;
    }
    engine::NodeRef<engine::Node> dialog;
};

TEST_F(SaveGameTest, YesSavesHereAndGivesControlBackWhenTheSavingAnimationEnds) {
    player()->position = {255, -42.5};
    auto* d = open_dialog();
    ASSERT_NE(d, nullptr);
    tree().advance_frames(1);
    EXPECT_EQ(hud->animation->current_animation(), "ui_xiaoshi");  // the HUD fades out

    // While "huifu" and "chuxian" play, presses do nothing.
    d->btn_yes->pressed.emit();
    d->btn_no->pressed.emit();
    EXPECT_FALSE(fs::exists(save_path()));
    EXPECT_TRUE(alive(dialog));

    tree().advance_seconds(1.0);
    ASSERT_TRUE(d->caozuo);
    EXPECT_EQ(focused(), d->btn_yes);  // the keyboard answers yes at once
    tap("ui_queren");

    ASSERT_TRUE(fs::exists(save_path()));
    const auto saved = nlohmann::json::parse(read_file(save_path()));
    EXPECT_EQ(saved["saveload_zuobiao"], nlohmann::json::array({901, 255.0, -42.5}));
    EXPECT_TRUE(saved["guanqia_state"].contains("901"));
    EXPECT_FALSE(d->ui_tishi_cundang->visible());
    // The player is told it went to disk.
    tree().advance_frames(1);
    const auto notices = tree().get_nodes_in_group(game::corner_notice::kind_name);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(static_cast<game::corner_notice*>(notices[0])->label->text, game::saved_text);

    // Saving: the player stays locked, and a second yes or a no is refused.
    const std::string written = read_file(save_path());
    player()->position = {340, 0};
    d->btn_yes->pressed.emit();
    d->btn_no->pressed.emit();
    tree().advance_seconds(0.5);
    EXPECT_EQ(read_file(save_path()), written);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);

    tree().advance_seconds(1.0);
    EXPECT_FALSE(alive(dialog));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
    EXPECT_TRUE(hud->ui_panel->visible());
}

TEST_F(SaveGameTest, NoWritesNothingAndThePlayerCanActAtOnce) {
    write_file(save_path(), "{\"old\": true}");
    const std::string record_before = js().save_data.to_line();
    auto* d = open_dialog();
    tree().advance_seconds(1.0);
    click(d->btn_no);  // the pointer road
    EXPECT_EQ(read_file(save_path()), "{\"old\": true}");
    EXPECT_EQ(js().save_data.to_line(), record_before);
    EXPECT_FALSE(alive(dialog));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(ps().movie);
}

TEST_F(SaveGameTest, CancelAnswersNo) {
    open_dialog();
    tree().advance_seconds(1.0);
    tap("ui_cancel");
    EXPECT_FALSE(fs::exists(save_path()));
    EXPECT_FALSE(alive(dialog));
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(SaveGameTest, AFailedWriteIsShownAndKeepsTheOldFile) {
    write_file(save_path(), "{\"old\": true}");
    data_files_->set_write_fault(engine::Files::WriteStep::Rename);
    auto* d = open_dialog();
    tree().advance_seconds(1.0);
    tap("ui_queren");

    EXPECT_EQ(read_file(save_path()), "{\"old\": true}");
    EXPECT_TRUE(d->save_failed);
    EXPECT_TRUE(d->ui_save_failed->visible());
    EXPECT_EQ(d->failed_label->text, save_game::failed_text);
    EXPECT_FALSE(d->animation->is_playing("savinggame"));  // nothing looks like success
    EXPECT_EQ(player()->state, Player::MOVIE);

    EXPECT_EQ(focused(), d->btn_failed);
    tap("ui_queren");
    EXPECT_FALSE(alive(dialog));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);
}

}  // namespace
}  // namespace screens_test
