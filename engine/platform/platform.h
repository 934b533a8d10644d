// Platform: the window (or none, headless), its events, drawing the tree each
// frame and screenshots. The headless runner uses the null implementation: no
// window, no audio device, screenshots through the off-screen renderer.
//
// What a caller must know:
// - create() fails, with a message for the player, when a window is asked for
//   and there is no display; the caller prints it and exits non-zero.
// - poll_events() hands every SDL event to the event hook (input mapping) and
//   turns the window's close button into `close_requested`; the game decides
//   whether to quit. A termination signal from the system comes as
//   `terminate_requested` instead, never as a close.
// - The picture is 1280x720 logical pixels, scaled to fit the window with bars.
// - wait_next_frame() paces the loop (vsync, the fps cap) and returns the real
//   seconds since the previous call; headless it returns 1/60 at once. A
//   renderer without vsync of its own has it simulated by SDL, or by the
//   canvas where it copies its frame to the window instead of swapping.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/renderer.h"

union SDL_Event;

namespace engine {

class SceneTree;

struct PlatformOptions {
    bool headless = false;
    bool vsync = true;
    int fps_cap = 0;        // frames per second, 0 for none beyond vsync
    std::string font_path;  // empty: fontconfig's Chinese font, then Debian's default
    std::string window_title = "jiyi";
    std::string data_root;  // pictures resolve below it; empty keeps the current root
    bool fullscreen = false;
};

class Platform;

struct PlatformResult {
    std::unique_ptr<Platform> platform;
    std::string error;  // set when platform is null
    explicit operator bool() const { return platform != nullptr; }
};

class Platform {
public:
    static constexpr int kLogicalWidth = 1280;
    static constexpr int kLogicalHeight = 720;

    static PlatformResult create(const PlatformOptions& options);
    virtual ~Platform();

    virtual bool headless() const = 0;

    using EventHook = std::function<void(const SDL_Event& event)>;
    // Receives every SDL event after the window's own handling.
    void set_event_hook(EventHook hook) { event_hook_ = std::move(hook); }
    virtual void poll_events() = 0;
    // The window's close button: the game may ask the player first.
    Signal<> close_requested;
    // SIGTERM or SIGINT from the system (windowed runs): end the run now, as a
    // normal quit does. Emitted once, from poll_events.
    Signal<> terminate_requested;

    virtual void set_fullscreen(bool on) = 0;  // off: back to a 1280x720 window
    virtual bool is_fullscreen() const = 0;
    virtual void maximize() = 0;
    // The window's size in window units (1280x720 headless).
    virtual Vec2 window_size() const { return {kLogicalWidth, kLogicalHeight}; }

    // Draws the tree and presents it.
    virtual void render(SceneTree& tree) = 0;
    // Writes the tree's current frame as PNG (same renderer as the window).
    bool screenshot(SceneTree& tree, const std::string& png_path);

    virtual double wait_next_frame() = 0;

    // Window pixels and normalised touch positions to logical pixels. SDL events
    // need neither: with the logical size set, SDL already gives mouse positions in
    // logical pixels and touch positions as 0..1 of the 1280x720 picture.
    virtual Vec2 window_to_logical(Vec2 window_px) const = 0;
    virtual Vec2 touch_to_logical(Vec2 normalized) const = 0;

    Renderer& renderer() { return renderer_; }

protected:
    Platform();
    void dispatch_event(const SDL_Event& event);

    Renderer renderer_;
    EventHook event_hook_;

private:
    std::unique_ptr<class OffscreenTarget> shots_;
};

// The null platform alone (tests, tools).
std::unique_ptr<Platform> make_null_platform(const PlatformOptions& options = {});

}  // namespace engine
