// The window: SDL2 video, a renderer with vsync (or the fps cap), letterboxed
// 1280x720 logical pixels.
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/sdl_canvas.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL would turn SIGTERM and SIGINT into the quit event that the window's close
// button also sends, and the game then asks the player first. A request from
// the system is no player's click, so we take the signals ourselves.
volatile sig_atomic_t g_terminate = 0;

void on_terminate_signal(int) {
    g_terminate = 1;
}

void take_terminate_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_terminate_signal;
    sigemptyset(&sa.sa_mask);
    sigset_t ours;
    sigemptyset(&ours);
    for (int sig : {SIGTERM, SIGINT}) {
        sigaction(sig, &sa, nullptr);
        sigaddset(&ours, sig);
    }
    // a launcher may have blocked them, which would leave the request pending forever
    sigprocmask(SIG_UNBLOCK, &ours, nullptr);
}

std::string no_display_message(const std::string& why) {
    // The caller puts the program's name in front.
    return "cannot open a window: " + why +
           ".\n  Run with --headless for a run without a window, or start the game under a "
           "virtual display, e.g.: xvfb-run -a ./build/jiyi";
}

// Video drivers with a framebuffer of their own for a software renderer to show.
bool has_window_pixels(const char* video_driver) {
    if (!video_driver) return false;
    for (const char* d : {"x11", "offscreen", "dummy"})
        if (std::strcmp(video_driver, d) == 0) return true;
    return false;
}

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override {
        canvas_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        // The controller subsystem stays up: the input mapping may still hold
        // controllers and closes them itself.
        SDL_QuitSubSystem(kSubsystems);
    }

    static PlatformResult open(const PlatformOptions& o) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        if (!(driver && *driver) && !(x && *x) && !(wl && *wl))
            return {nullptr,
                    no_display_message("no display (DISPLAY and WAYLAND_DISPLAY are unset)")};
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(kSubsystems) != 0)
            return {nullptr, no_display_message(SDL_GetError())};
        take_terminate_signals();
        std::unique_ptr<SdlPlatform> p(new SdlPlatform());
        p->options_ = o;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            log_warning(std::string("window: no game controllers (") + SDL_GetError() + ")");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        p->window_ = SDL_CreateWindow(o.window_title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, kLogicalWidth, kLogicalHeight, flags);
        if (!p->window_) return {nullptr, no_display_message(SDL_GetError())};
        // A software renderer shows its frame through the window's own pixels where
        // the video driver has them; left to itself SDL would start the GL driver
        // just to upload that frame (about 90 MB on a software GL). Elsewhere
        // (Wayland, KMS) that upload is the only way to show it, so SDL decides.
        // SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
        if (has_window_pixels(SDL_GetCurrentVideoDriver()))
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        p->sdl_ = SDL_CreateRenderer(p->window_, -1, rflags);
        if (!p->sdl_) {
            log_warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                        "); drawing in software");
            p->sdl_ = SDL_CreateRenderer(p->window_, -1,
                                         SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!p->sdl_) return {nullptr, no_display_message(SDL_GetError())};
        SDL_RenderSetLogicalSize(p->sdl_, kLogicalWidth, kLogicalHeight);
        // Where the renderer cannot wait for vsync (the software fallback), SDL
        // then waits for it, so the loop does not spin a core.
        if (o.vsync) SDL_RenderSetVSync(p->sdl_, 1);
        p->canvas_ = std::make_unique<SdlCanvas>(p->sdl_, Vec2{kLogicalWidth, kLogicalHeight});
        p->canvas_->set_vsync(o.vsync);
        p->last_counter_ = SDL_GetPerformanceCounter();
        return {std::move(p), {}};
    }

    bool headless() const override { return false; }

    void poll_events() override {
        if (g_terminate && !terminating_) {
            terminating_ = true;
            terminate_requested.emit();
        }
        SDL_Event e;
        // Closing the last window queues both a window close and a quit: one
        // click is one request, or a confirmation would open twice.
        bool closed = false;
        while (SDL_PollEvent(&e)) {
            bool window_close =
                e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
            if (window_close || (e.type == SDL_QUIT && !closed)) {
                closed = true;
                close_requested.emit();
            }
            dispatch_event(e);
        }
    }

    void set_fullscreen(bool on) override {
        if (on) {
            if (!is_fullscreen()) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        // Windowed is always the 1280x720 window, also after a resize or maximise.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_RestoreWindow(window_);
        SDL_SetWindowSize(window_, kLogicalWidth, kLogicalHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // From the window itself: the window manager may switch it too.
    bool is_fullscreen() const override {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    Vec2 window_size() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {double(w), double(h)};
    }
    void maximize() override { SDL_MaximizeWindow(window_); }

    void render(SceneTree& tree) override {
        canvas_->paint(tree, renderer_);
        canvas_->present();
    }

    double wait_next_frame() override {
        Uint64 freq = SDL_GetPerformanceFrequency();
        if (options_.fps_cap > 0) {
            Uint64 frame = freq / Uint64(options_.fps_cap);
            Uint64 elapsed = SDL_GetPerformanceCounter() - last_counter_;
            if (elapsed < frame) SDL_Delay(Uint32((frame - elapsed) * 1000 / freq));
            while (SDL_GetPerformanceCounter() - last_counter_ < frame) {
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last_counter_) / double(freq);
        last_counter_ = now;
        return std::clamp(dt, 0.0, 0.25);  // a stall (dragging the window) is not a time jump
    }

    Vec2 window_to_logical(Vec2 w) const override {
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(sdl_, int(w.x), int(w.y), &lx, &ly);
        return {lx, ly};
    }

    Vec2 touch_to_logical(Vec2 n) const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return window_to_logical({n.x * w, n.y * h});
    }

private:
    SdlPlatform() = default;

    PlatformOptions options_;
    bool terminating_ = false;  // one request is one signal, however many arrive
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    Uint64 last_counter_ = 0;
};

}  // namespace

PlatformResult open_sdl_platform(const PlatformOptions& options) {
    return SdlPlatform::open(options);
}

}  // namespace engine
