/*
 * Copies a window's pixels out of the X server by taking the display and window handles from SDL
 * and calling Xlib functions found at run time, giving an empty result when a step fails.
 */
#include "engine/x_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace test {

std::vector<uint32_t> x_window_pixels(SDL_Window* window, int w, int h) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL requires the version to be filled in before the query, which fails otherwise.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    // SDL has Xlib loaded; its functions are looked up, so the tests link no X library.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return {};
    auto sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(xlib, "XSync"));
    auto get_image = reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned,
                                                  unsigned long, int)>(dlsym(xlib, "XGetImage"));
    std::vector<uint32_t> out;
    if (sync && get_image) {
        // Waits until the server has handled the requests already sent, so the image includes
        // them.
        sync(wm.info.x11.display, 0);
        if (XImage* image = get_image(wm.info.x11.display, wm.info.x11.window, 0, 0, unsigned(w),
                                      unsigned(h), AllPlanes, ZPixmap)) {
            out.resize(std::size_t(w) * std::size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                        0xff000000u | (uint32_t(XGetPixel(image, x, y)) & 0xffffffu);
            XDestroyImage(image);
        }
    }
    // Gives back only the reference dlopen added; SDL's own keeps Xlib loaded.
    dlclose(xlib);
    return out;
#else
    (void)window, (void)w, (void)h;
    return {};
#endif
}

}  // namespace test
