// What an X11 window shows, read back from the X server (not from the
// renderer's buffers). Kept apart because Xlib's headers define many short macros.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace test {

// 0xAARRGGBB, w x h from the window's top left; empty where the window is not
// on X11 or Xlib cannot be found.
std::vector<uint32_t> x_window_pixels(SDL_Window* window, int w, int h);

}  // namespace test
