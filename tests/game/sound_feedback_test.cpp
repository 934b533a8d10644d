// The game heard and the feedback seen: every sound path the game's code plays
// has a kit sound of the right length through the game's own audio service; a
// refused step knocks and bumps the figure once per press; a save through the
// HUD says so.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "composed_fixture.h"
#include "engine/audio/audio.h"
#include "game/app/sound_kit_paths.h"
#include "game/level/corner_notice.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/step_refused.h"

namespace composed_test {
namespace {

// Every "audio/....mp3" the game's sources name.
std::set<std::string> paths_in_sources() {
    std::set<std::string> out;
    const std::regex path(R"(audio/[A-Za-z0-9_/]+\.mp3)");
    for (const auto& f : fs::recursive_directory_iterator(fs::path(JIYI_SOURCE_DIR) / "game")) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), path);
             it != std::sregex_iterator(); ++it)
            out.insert(it->str());
    }
    return out;
}

class SoundFeedbackTest : public ComposedGame {
protected:
    // A direction whose next cell the player cannot stand on, or -1.
    int wall_direction() {
        for (int d = Player::LEFT; d <= Player::DOWN; ++d)
            if (!player()->is_walkable(player()->cell() + game::step_geometry(d).map_step))
                return d;
        return -1;
    }
    static const char* action_of(int d) {
        switch (d) {
            case Player::LEFT:
                return "ui_left";
            case Player::RIGHT:
                return "ui_right";
            case Player::UP:
                return "ui_up";
            default:
                return "ui_down";
        }
    }
    int knocks() {
        int n = 0;
        for (engine::Node* s : nodes_of_kind("dialog_next"))
            if (s->get_property("stream")->as_string() == game::step_refused::sound) ++n;
        return n;
    }
};

TEST_F(SoundFeedbackTest, EverySoundPathTheGamePlaysHasAKitSoundOfItsLength) {
    start();
    const std::set<std::string> used = paths_in_sources();
    ASSERT_GT(used.size(), 30u);  // the scan found the sources
    std::set<std::string> listed;
    for (const auto& [path, kit] : game::kit_sound_paths()) {
        SCOPED_TRACE(path);
        listed.insert(path);
        EXPECT_TRUE(used.count(path)) << "listed but played nowhere (a typo?)";
        EXPECT_FALSE(fs::exists(fs::path(JIYI_SOURCE_DIR) / "data" / path));
        // Through the game's own service, as the one-shot sound and music ask.
        const bool music = std::holds_alternative<engine::sound::Music>(kit);
        const engine::PlayResult r = music ? engine::audio().play_music(path, 0, false)
                                           : engine::audio().play_sound(path, -5, 0.7, false);
        const double pitch = music ? 1.0 : 0.7;
        EXPECT_NEAR(r.silent_s, engine::sound::length_s(kit) / pitch, 1e-9);
        EXPECT_GT(r.silent_s, 0.04);
    }
    for (const std::string& path : used) EXPECT_TRUE(listed.count(path)) << path << " is silent";
}

TEST_F(SoundFeedbackTest, ARefusedStepKnocksAndBumpsOncePerPressAndPlayGoesOn) {
    start();
    // Up the trail out of the fern hollow to (0, -3), where the way is one cell wide.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(step_moves("ui_up"));
    const int d = wall_direction();
    ASSERT_GE(d, 0) << "the trail above level 2's hollow has a wall beside it";
    const engine::Cell before = player()->cell();
    auto* bump = dynamic_cast<game::step_refused*>(player()->get_node("step_refused"));
    ASSERT_NE(bump, nullptr);

    // Held against the wall for half a second: one knock, one bump.
    tree().input().action_press(action_of(d), 100);
    tree().advance_frames(3);
    EXPECT_EQ(knocks(), 1);  // counted while it sounds: the node goes with its sound
    const engine::Vec2 out = player()->body->position;
    EXPECT_GT(out.length(), 1.0) << "the figure leans toward the wall";
    EXPECT_GT(out.x * game::pixel_step(d).x + out.y * game::pixel_step(d).y, 0.0);
    tree().advance_frames(27);
    EXPECT_EQ(bump->bumps, 1);
    EXPECT_EQ(knocks(), 0);  // one knock, not one a frame
    EXPECT_EQ(player()->body->position, (engine::Vec2{0, 0}));
    EXPECT_EQ(player()->cell(), before);
    tree().input().action_release(action_of(d), 100);
    tree().advance_frames(1);

    // A second press is a second refusal.
    tap(action_of(d));
    tree().advance_frames(20);
    EXPECT_EQ(bump->bumps, 2);
    EXPECT_TRUE(player_can_act());

    // The figure is back at rest and a free direction still walks.
    for (const char* a : {"ui_up", "ui_down", "ui_left", "ui_right"}) {
        if (a == std::string(action_of(d))) continue;
        if (step_moves(a)) {
            EXPECT_EQ(player()->body->position, (engine::Vec2{0, 0}));
            return;
        }
    }
    ADD_FAILURE() << "no direction walks from the start";
}

TEST_F(SoundFeedbackTest, TheHudSaveButtonSaysItSavedAndTheNoticeGoesAway) {
    start();
    click(*hud().btn_save);
    tree().advance_frames(2);
    ASSERT_TRUE(fs::exists(save_file()));
    auto notices = nodes_of_kind(game::corner_notice::kind_name);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(static_cast<game::corner_notice*>(notices[0])->label->text, game::saved_text);
    int chimes = 0;
    for (engine::Node* s : nodes_of_kind("dialog_next"))
        if (s->get_property("stream")->as_string() == game::save_sound) ++chimes;
    EXPECT_EQ(chimes, 1);
    tree().advance_seconds(game::corner_notice::show_s + game::corner_notice::fade_s + 0.3);
    EXPECT_TRUE(nodes_of_kind(game::corner_notice::kind_name).empty());
}

}  // namespace
}  // namespace composed_test
