// Windows on SDL's OpenGL renderer under X11 (e.g. under xvfb-run), for tests
// of the window's own drawing; they skip where there are none.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace test_support {

class GlWindows {
public:
    GlWindows() = default;
    GlWindows(const GlWindows&) = delete;
    GlWindows& operator=(const GlWindows&) = delete;
    ~GlWindows() {
        for (SDL_Renderer* r : renderers)
            if (r) SDL_DestroyRenderer(r);
        for (SDL_Window* w : windows)
            if (w) SDL_DestroyWindow(w);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Empty where windows can be opened here, else why not.
    std::string start() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return "no X display";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        video_ = true;
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11") return "not X11";
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl")
                gl_ = i;
        }
        return gl_ < 0 ? "no OpenGL renderer" : "";
    }
    // A w x h window at (x, 0) and its renderer; null when either fails. The
    // renderer queues its drawing as the game's does (SDL queues only when no
    // driver was named). A window is on the screen only when `shown`: tests run
    // side by side on one display, and a shown window may cover another's.
    SDL_Renderer* open(const char* title, int x, int w = 320, int h = 200, bool shown = false) {
        windows.push_back(
            SDL_CreateWindow(title, x, 0, w, h, shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
        const char* was = SDL_GetHint(SDL_HINT_RENDER_BATCHING);
        const std::string before = was ? was : "";
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderers.push_back(
            windows.back() ? SDL_CreateRenderer(windows.back(), gl_, SDL_RENDERER_TARGETTEXTURE)
                           : nullptr);
        if (was)
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, before.c_str());
        else
            SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
        return renderers.back();
    }
    std::vector<SDL_Window*> windows;
    std::vector<SDL_Renderer*> renderers;

private:
    bool video_ = false;
    int gl_ = -1;
};

class GlWindow : public ::testing::Test, protected GlWindows {
protected:
    void SetUp() override {
        const std::string why = start();
        if (!why.empty()) GTEST_SKIP() << why;
    }
};

}  // namespace test_support
