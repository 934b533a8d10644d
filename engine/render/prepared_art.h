// PreparedArt: kept pictures painted ahead of their first use, on a worker, by
// SDL's software renderer. A window's first frame then uploads them instead of
// painting them through a render target, which a graphics driver may first have
// to compile its pipelines for (Mesa's llvmpipe takes milliseconds per state).
//
// What a caller must know:
// - prepare() takes the key, bounds and paint of a Canvas::draw_cached call; the
//   picture is the one draw_cached keeps at on-screen scale 1, pixel for pixel
//   what a software canvas paints there.
// - paint runs on the worker: it may draw shapes and art-kit pieces, but read
//   nothing another thread changes (no text, no pictures from files).
// - take() waits for the picture and hands it over once; later calls with that
//   key find nothing. clear() drops what was not taken.
// - give_back() frees an uploaded picture on a worker (megabytes of pages going
//   back to the system): the first frame does not wait for it.
#pragma once

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine {

class Canvas;

class PreparedArt {
public:
    static PreparedArt& shared();
    PreparedArt() = default;
    ~PreparedArt();
    PreparedArt(const PreparedArt&) = delete;
    PreparedArt& operator=(const PreparedArt&) = delete;

    void prepare(std::string key, Rect2 bounds, std::function<void(Canvas&)> paint);
    // The picture of draw_cached's key at scale 1 (`key` as given to prepare(),
    // followed by "@0"), ARGB8888 of w x h pixels; null when none was prepared or it
    // has another size. The caller frees it, or gives it back.
    SDL_Surface* take(std::string_view cached_key, int w, int h);
    void give_back(SDL_Surface* picture);
    void clear();
    bool empty();

    // Paints as draw_cached does into a fresh target: a transparent w x h picture,
    // `bounds` scaled by q onto it. Null when the software renderer cannot start.
    static SDL_Surface* paint_picture(Rect2 bounds, double q,
                                      const std::function<void(Canvas&)>& paint);

private:
    struct Entry {
        std::string key;  // with the scale suffix
        std::shared_future<SDL_Surface*> picture;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<std::future<void>> freeing_;
};

}  // namespace engine
