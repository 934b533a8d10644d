// Triangles of one colour written straight into the pixels of an ARGB8888
// surface, exactly as SDL's software renderer fills them: its coverage rule
// (corners cut to whole pixels, pixel centres, top-left edges) and, blended, its
// rounding. A row is filled as one span worked out from the edges instead of
// testing every pixel of the triangle's box, and a blended triangle needs no
// scratch surface.
#pragma once

#include <cstdint>

struct SDL_FPoint;

namespace engine {

struct SoftPixels {
    uint32_t* pixels = nullptr;
    int pitch_px = 0;  // pixels from one row to the next
    int w = 0, h = 0;
};

// True where soft_fill_triangle draws it exactly (every corner a number of
// moderate size); others go to SDL.
bool soft_triangle_fits(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c);

// `clip` (x0, y0, x1, y1) or null; `argb` the colour as the surface holds it;
// `blend` as SDL_BLENDMODE_BLEND, else the colour is written as it is.
void soft_fill_triangle(const SoftPixels& to, const int* clip, const SDL_FPoint& a,
                        const SDL_FPoint& b, const SDL_FPoint& c, uint32_t argb, bool blend);

}  // namespace engine
