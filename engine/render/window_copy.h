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

#include <cstdint>

struct SDL_Renderer;

namespace engine {

class WindowCopy {
public:
    // Looks the driver up once; false where the window must swap. The
    // renderer's GL context must be current (it is after SDL has drawn).
    bool probe(SDL_Renderer* renderer);
    bool available() const { return copy_ != nullptr; }

    // Copies the whole back buffer (w x h) to the window, after SDL's queued
    // drawing; the back buffer keeps its pixels. With vsync wanted, waits for
    // the display's next refresh as SDL does for a driver without vsync.
    // False (nothing shown) where the renderer's context is not current.
    bool show(SDL_Renderer* renderer, int w, int h, bool vsync);

private:
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    bool probed_ = false;
    CurrentDisplay display_ = nullptr;
    CurrentDrawable drawable_ = nullptr;
    CopySubBuffer copy_ = nullptr;
    uint64_t last_shown_ns_ = 0;
};

}  // namespace engine
