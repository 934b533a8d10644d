// Level 1 as played, painted frame by frame on a target that redraws only what
// changed and on one that draws every frame whole: the two must agree exactly
// while the HUD's values change, the player walks and the camera follows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "composed_fixture.h"
#include "engine/render/offscreen.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_canvas.h"
#include "engine/ui/progress_bar.h"
#include "game/level/main_ui.h"
#include "support/gl_windows.h"

namespace {

using composed_test::ComposedGame;

// Level 1 from its start to where the player may act, and a step played frame
// by frame, each frame checked by the fixture's own comparison.
class LevelOnePlay : public ComposedGame {
protected:
    void reach_play() {
        start("scenes/guanqia/Guanqia_1");
        tree().advance_seconds(1.6);
        tap("ui_up");  // past the wake-up lines
        ASSERT_TRUE(run_until([&] { return player_can_act(); }, 3.0));
    }
    // The player walks and the camera follows; then the player may act again.
    template <class Compare>
    void step_frame_by_frame(Compare frame_and_compare) {
        const engine::Cell from = player()->cell();
        tree().input().action_press("ui_down", 100);
        for (int f = 0; f < 40; ++f) {
            SCOPED_TRACE(f);
            ASSERT_EQ(frame_and_compare(), 0);
        }
        tree().input().action_release("ui_down", 100);
        for (int f = 0; f < 30; ++f) {
            SCOPED_TRACE(f);
            ASSERT_EQ(frame_and_compare(), 0);
        }
        EXPECT_NE(player()->cell(), from);
        EXPECT_TRUE(player_can_act());
    }
};

class PartRedrawTest : public LevelOnePlay {
protected:
    engine::OffscreenTarget part, whole;
    engine::Renderer renderer;

    // Rows of the two surfaces that differ, after one more frame of play.
    int frame_and_compare() {
        tree().advance_frames(1);
        part.paint(tree(), renderer);
        // Something drawn outside a frame makes the next one whole: the
        // reference never reuses what its last frame left.
        whole.canvas().draw_rect({-8, -8, 2, 2}, engine::Color{0, 0, 0, 1});
        whole.paint(tree(), renderer);
        EXPECT_EQ(whole.canvas().last_redrawn_pixels(), 1280u * 720u);
        SDL_Surface* a = part.surface();
        SDL_Surface* b = whole.surface();
        int rows = 0;
        for (int y = 0; y < a->h; ++y)
            rows += std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                static_cast<const char*>(b->pixels) + y * b->pitch,
                                std::size_t(a->w) * 4) != 0;
        return rows;
    }
};

TEST_F(PartRedrawTest, LevelOneLooksTheSameAsFullFramesWhileTheHudChangesAndThePlayerWalks) {
    ASSERT_NO_FATAL_FAILURE(reach_play());
    ASSERT_TRUE(part.ok() && whole.ok());
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(frame_and_compare(), 0);
    }
    // Idle frames of a still HUD redraw a small part of the screen at most.
    EXPECT_LT(part.canvas().last_redrawn_pixels(), 1280u * 720u / 10);

    // The health bar drops: the next frame shows it as a full frame would.
    const engine::ProgressBar& hp_bar = *hud().progress_hp;
    const engine::Rect2 bar{hp_bar.global_position(), hp_bar.size};
    const uint32_t before = part.pixel(int(bar.end().x) - 8, int(bar.center().y));
    ps().set_hp(ps().hp() / 2);
    for (int f = 0; f < 40; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(frame_and_compare(), 0);
    }
    EXPECT_NE(part.pixel(int(bar.end().x) - 8, int(bar.center().y)), before)
        << "the bar's right end is no longer filled";

    // A step: the player walks and the camera follows.
    step_frame_by_frame([this] { return frame_and_compare(); });
}

// The same play in two OpenGL windows of the game's size, where a CPU
// rasteriser keeps the back buffer and copies it to the window: the part
// redraws there must match whole frames too. Skipped without such a display.
class PartRedrawGlTest : public LevelOnePlay {
protected:
    test_support::GlWindows gl;
};

TEST_F(PartRedrawGlTest, LevelOneInAnOpenGlWindowLooksTheSameAsFullFramesWhileThePlayerWalks) {
    const std::string why = gl.start();
    if (!why.empty()) GTEST_SKIP() << why;
    SDL_Renderer* sdl[2] = {gl.open("part", 0, 1280, 720), gl.open("whole", 0, 1280, 720)};
    if (!sdl[0] || !sdl[1]) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(reach_play());
    engine::SdlCanvas part(sdl[0], {1280, 720}), whole(sdl[1], {1280, 720});
    engine::Renderer renderer;
    std::vector<uint32_t> shown[2] = {std::vector<uint32_t>(1280 * 720),
                                      std::vector<uint32_t>(1280 * 720)};
    engine::SdlCanvas* canvases[2] = {&part, &whole};
    // Pixels of the two back buffers that differ, after one more frame of play.
    auto frame_and_compare = [&] {
        tree().advance_frames(1);
        whole.set_keeps_pixels(false);  // the reference never reuses its last frame
        for (int i = 0; i < 2; ++i) {
            canvases[i]->paint(tree(), renderer);
            canvases[i]->present();
            SDL_RenderReadPixels(sdl[i], nullptr, SDL_PIXELFORMAT_ARGB8888, shown[i].data(),
                                 1280 * 4);
        }
        EXPECT_EQ(whole.last_redrawn_pixels(), 1280u * 720u);
        int differ = 0;
        for (std::size_t p = 0; p < shown[0].size(); ++p) differ += shown[0][p] != shown[1][p];
        return differ;
    };
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(frame_and_compare(), 0);
    }
    if (part.last_redrawn_pixels() == 1280u * 720u) GTEST_SKIP() << "this driver swaps";
    EXPECT_LT(part.last_redrawn_pixels(), 1280u * 720u / 10);

    step_frame_by_frame(frame_and_compare);
}

}  // namespace
