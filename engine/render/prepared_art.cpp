/*
 * Paints pictures on worker threads and hands each one over once. prepare() starts the work and
 * files its future under the key, take() removes the entry and waits for the result, and
 * give_back() frees a surface on another worker. The mutex guards only the two lists; waiting for
 * a picture happens outside it, so a slow one does not block other callers.
 */
#include "engine/render/prepared_art.h"

#include <SDL.h>

#include <cmath>
#include <system_error>

#include "engine/render/sdl_canvas.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"

namespace engine {

PreparedArt& PreparedArt::shared() {
    static PreparedArt art;
    return art;
}

PreparedArt::~PreparedArt() {
    clear();
}

SDL_Surface* PreparedArt::paint_picture(Rect2 bounds, double q,
                                        const std::function<void(Canvas&)>& paint) {
    // Rounded up so a fractional edge keeps its pixels: 10.2 units at q = 1 need 11. Empty bounds
    // give null.
    const int w = int(std::ceil(bounds.size.x * q)), h = int(std::ceil(bounds.size.y * q));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        // Its own stores: the worker shares nothing with the canvases of the game.
        ImageStore images;
        FontLibrary fonts;
        SdlCanvas canvas(renderer, {double(w), double(h)}, images, fonts);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Moves the corner of bounds to pixel (0, 0): with position (-5, -5) and q = 2 the offset
        // is (10, 10), so (-5, -5) lands at -10 + 10 = 0.
        canvas.set_transform(Transform2D::make(-bounds.position * q, 0.0, {q, q}));
        paint(canvas);
        SDL_RenderFlush(renderer);
    }
    // The canvas has gone out of scope by now; its textures belong to the renderer and must go
    // first.
    SDL_DestroyRenderer(renderer);
    return surface;
}

void PreparedArt::prepare(std::string key, Rect2 bounds, std::function<void(Canvas&)> paint) {
    std::shared_future<SDL_Surface*> picture =
        std::async(std::launch::async, [bounds, paint = std::move(paint)] {
            return paint_picture(bounds, 1.0, paint);
        }).share();
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(key) + "@0", std::move(picture)});
}

SDL_Surface* PreparedArt::take(std::string_view cached_key, int w, int h) {
    std::shared_future<SDL_Surface*> picture;
    {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key != cached_key) continue;
            picture = std::move(it->picture);
            entries_.erase(it);
            break;
        }
    }
    if (!picture.valid()) return nullptr;
    SDL_Surface* s = picture.get();
    // The entry is already removed, so a picture of the wrong size is freed here and cannot be
    // asked for again.
    if (s && (s->w != w || s->h != h)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

void PreparedArt::give_back(SDL_Surface* picture) {
    if (!picture) return;
    std::lock_guard lock(mutex_);
    try {
        // The future is kept because one from std::async waits in its destructor; dropping it here
        // would make the caller wait for the free after all.
        freeing_.push_back(std::async(std::launch::async, [picture] { SDL_FreeSurface(picture); }));
    } catch (const std::system_error&) {
        SDL_FreeSurface(picture);  // no thread to spare: here, then
    }
}

void PreparedArt::clear() {
    std::vector<Entry> dropped;
    std::vector<std::future<void>> freeing;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
        freeing.swap(freeing_);
    }
    // get() waits for paints still running, so no surface is left behind.
    for (Entry& e : dropped)
        if (SDL_Surface* s = e.picture.get()) SDL_FreeSurface(s);
    for (auto& f : freeing) f.get();
}

bool PreparedArt::empty() {
    std::lock_guard lock(mutex_);
    return entries_.empty();
}

}  // namespace engine
