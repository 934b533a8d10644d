// WindowCopy: shows an OpenGL window's frame by copying its back buffer to the
// window instead of swapping, so the back buffer still holds that frame when
// the next one is drawn and only what changed needs drawing again.
//
// Used only where it pays and loses nothing: Mesa's CPU rasterisers under GLX
// (llvmpipe, softpipe), which report the copy (GLX_MESA_copy_sub_buffer) and
// have no vsync of their own. There every drawn pixel costs, and a swap leaves
// the back buffer's pixels undefined. On a graphics card a whole frame costs
// about what a copy does, and its swap keeps the real vsync, so it swaps.
#pragma once

#include <atomic>
#include <cstdint>

struct SDL_Renderer;
union SDL_Event;

namespace engine {

class WindowCopy {
public:
    WindowCopy() = default;
    ~WindowCopy();
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;

    // Looks the driver up once; false where the window must swap.
    bool probe(SDL_Renderer* renderer);
    bool available() const { return copy_ != nullptr; }

    // Copies the part x0, y0 (inclusive) to x1, y1 (exclusive) of the w x h
    // back buffer to the window, after SDL's queued drawing; the back buffer
    // keeps its pixels. The window holds the rest from earlier copies, except
    // after a window event (uncovered, shown, resized...), when the whole
    // buffer is copied. With vsync wanted, waits for the display's next refresh
    // as SDL does for a driver without vsync. False (nothing shown) where the
    // renderer's context cannot be made current.
    bool show(SDL_Renderer* renderer, const int* part, int w, int h, bool vsync);

private:
    static int on_event(void* self, SDL_Event* e);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    bool probed_ = false;
    CurrentDisplay display_ = nullptr;
    CurrentDrawable drawable_ = nullptr;
    CopySubBuffer copy_ = nullptr;
    uint32_t window_id_ = 0;
    std::atomic<bool> window_lost_{true};  // the window may not hold the last copy
    uint64_t last_shown_ns_ = 0;
};

}  // namespace engine
