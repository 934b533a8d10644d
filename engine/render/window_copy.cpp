#include "engine/render/window_copy.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {
namespace {

// GL and GLX names, looked up through SDL so the game links no GL library.
constexpr unsigned kGlRenderer = 0x1F01;
constexpr int kGlxScreen = 0x800C;

bool has_word(const char* list, const char* word) {
    if (!list) return false;
    const std::size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

template <class Fn>
Fn proc(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}

uint64_t now_ns() {
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// SDL makes a renderer's context current only when it draws; with more than
// one window the last one drawn may hold it. Making a texture is drawing enough.
bool make_current(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RenderFlush(renderer);
    if (SDL_GL_GetCurrentWindow() != window) {
        if (SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, 1, 1))
            SDL_DestroyTexture(t);
    }
    return SDL_GL_GetCurrentWindow() == window && SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace

WindowCopy::~WindowCopy() {
    if (window_id_) SDL_DelEventWatch(&WindowCopy::on_event, this);
}

// Any event of the window may mean its pixels were lost or redone (uncovered,
// shown again, resized); such events are rare, so each one copies the whole.
int WindowCopy::on_event(void* self, SDL_Event* e) {
    auto* copy = static_cast<WindowCopy*>(self);
    if ((e->type == SDL_WINDOWEVENT && e->window.windowID == copy->window_id_) ||
        e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
        copy->window_lost_ = true;
    return 1;
}

bool WindowCopy::probe(SDL_Renderer* renderer) {
    if (probed_) return available();
    probed_ = true;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return false;
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || !make_current(renderer, window)) return false;
    if (SDL_GL_GetSwapInterval() != 0) return false;  // the driver waits for vsync: keep its swap
    auto gl_string = proc<const char* (*)(unsigned)>("glGetString");
    const char* name = gl_string ? gl_string(kGlRenderer) : nullptr;
    if (!name || !(std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"))) return false;
    auto display = proc<CurrentDisplay>("glXGetCurrentDisplay");
    auto drawable = proc<CurrentDrawable>("glXGetCurrentDrawable");
    auto context = proc<void* (*)()>("glXGetCurrentContext");
    auto query_context = proc<int (*)(void*, void*, int, int*)>("glXQueryContext");
    auto extensions = proc<const char* (*)(void*, int)>("glXQueryExtensionsString");
    auto copy = proc<CopySubBuffer>("glXCopySubBufferMESA");
    if (!display || !drawable || !context || !query_context || !extensions || !copy) return false;
    void* dpy = display();
    int screen = 0;
    if (!dpy || !drawable() || query_context(dpy, context(), kGlxScreen, &screen) != 0)
        return false;
    if (!has_word(extensions(dpy, screen), "GLX_MESA_copy_sub_buffer")) return false;
    display_ = display;
    drawable_ = drawable;
    copy_ = copy;
    window_id_ = SDL_GetWindowID(window);
    SDL_AddEventWatch(&WindowCopy::on_event, this);
    return true;
}

bool WindowCopy::show(SDL_Renderer* renderer, const int* part, int w, int h, bool vsync) {
    if (!copy_) return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (!window || !make_current(renderer, window)) return false;
    void* dpy = display_();
    const unsigned long target = drawable_();
    if (!dpy || !target) return false;
    int box[4] = {0, 0, w, h};
    if (!window_lost_.exchange(false)) {
        box[0] = std::max(part[0], 0), box[1] = std::max(part[1], 0);
        box[2] = std::min(part[2], w), box[3] = std::min(part[3], h);
    }
    // GLX counts rows from the bottom.
    if (box[0] < box[2] && box[1] < box[3])
        copy_(dpy, target, box[0], h - box[3], box[2] - box[0], box[3] - box[1]);
    if (!vsync) return true;
    // Keep to the display's refresh: a frame waits for the next beat of a
    // fixed clock, as a swap waits for the next vblank; after a stall of over a
    // second the clock starts again from now.
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    const uint64_t interval = 1'000'000'000ull / uint64_t(hz);
    uint64_t now = now_ns();
    if (last_shown_ns_ && now - last_shown_ns_ < interval) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(interval - (now - last_shown_ns_)));
        now = now_ns();
    }
    const uint64_t since = now - last_shown_ns_;
    if (!last_shown_ns_ || since > 1'000'000'000ull)
        last_shown_ns_ = now;
    else
        last_shown_ns_ += since / interval * interval;
    return true;
}

}  // namespace engine
