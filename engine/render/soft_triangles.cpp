#include "engine/render/soft_triangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners in half pixels, as the renderer holds them.
struct Fixed {
    int x, y;
};

int64_t cross(Fixed a, Fixed b, int64_t cx, int64_t cy) {
    return int64_t(b.x - a.x) * (cy - a.y) - int64_t(b.y - a.y) * (cx - a.x);
}

bool top_left(Fixed a, Fixed b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floor_div(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The renderer's per-pixel blend of a colour with alpha 1..254 over a pixel.
uint32_t blend_over(uint32_t dst, uint32_t src, uint32_t alpha) {
    const uint32_t keep = 255 - alpha;
    auto ch = [&](int shift, uint32_t s) {
        const uint32_t d = (dst >> shift) & 0xffu;
        return (((s * alpha) >> 8) + ((d * keep) >> 8)) << shift;
    };
    return ch(0, src & 0xffu) | ch(8, (src >> 8) & 0xffu) | ch(16, (src >> 16) & 0xffu) |
           ch(24, 255u);
}

}  // namespace

bool soft_triangle_fits(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    // Near enough that the renderer's own int sums do not overflow (then both
    // agree); false for NaN.
    constexpr float kLimit = 8192.0f;
    for (const SDL_FPoint* p : {&a, &b, &c})
        if (!(std::abs(p->x) < kLimit && std::abs(p->y) < kLimit)) return false;
    return true;
}

void soft_fill_triangle(const SoftPixels& to, const int* clip, const SDL_FPoint& a,
                        const SDL_FPoint& b, const SDL_FPoint& c, uint32_t argb, bool blend) {
    const uint32_t alpha = argb >> 24;
    if (blend && alpha == 0) return;
    if (blend && alpha == 255) blend = false;  // the renderer copies an opaque pixel
    // Cut toward zero, as the renderer turns its float corners into ints.
    const Fixed d0{int(a.x) * 2, int(a.y) * 2}, d1{int(b.x) * 2, int(b.y) * 2},
        d2{int(c.x) * 2, int(c.y) * 2};
    int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;  // flat where it lands
    // Its box as the renderer takes it: the corner, then the width (so the
    // last column or row may be left out), then the surface and the clip.
    const int min_x = std::min({d0.x, d1.x, d2.x}), max_x = std::max({d0.x, d1.x, d2.x});
    const int min_y = std::min({d0.y, d1.y, d2.y}), max_y = std::max({d0.y, d1.y, d2.y});
    int x0 = min_x >> 1, y0 = min_y >> 1;
    int x1 = x0 + ((max_x - min_x) >> 1), y1 = y0 + ((max_y - min_y) >> 1);
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, to.w), y1 = std::min(y1, to.h);
    if (clip) {
        x0 = std::max(x0, clip[0]), y0 = std::max(y0, clip[1]);
        x1 = std::min(x1, clip[2]), y1 = std::min(y1, clip[3]);
    }
    if (x0 >= x1 || y0 >= y1) return;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    // Edge sums at the centre of the box's first pixel, their steps along x
    // and y, each with its top-left bias folded in.
    const int64_t px = int64_t(x0) * 2 + 1, py = int64_t(y0) * 2 + 1;
    int64_t row[3] = {sign * cross(d1, d2, px, py), sign * cross(d2, d0, px, py),
                      sign * cross(d0, d1, px, py)};
    row[0] += top_left(d1, d2, clockwise) ? 0 : -1;
    row[1] += top_left(d2, d0, clockwise) ? 0 : -1;
    row[2] += top_left(d0, d1, clockwise) ? 0 : -1;
    const int64_t step_x[3] = {sign * 2 * (d1.y - d2.y), sign * 2 * (d2.y - d0.y),
                               sign * 2 * (d0.y - d1.y)};
    const int64_t step_y[3] = {sign * 2 * (d2.x - d1.x), sign * 2 * (d0.x - d2.x),
                               sign * 2 * (d1.x - d0.x)};
    const int64_t last = x1 - x0 - 1;
    for (int y = y0; y < y1; ++y) {
        // The pixels where every edge sum is at least zero: one run.
        int64_t lo = 0, hi = last;
        for (int e = 0; e < 3 && lo <= hi; ++e) {
            const int64_t w = row[e], s = step_x[e];
            if (s > 0)
                lo = std::max(lo, -floor_div(w, s));  // w + x s >= 0
            else if (s < 0)
                hi = std::min(hi, floor_div(w, -s));
            else if (w < 0)
                hi = -1;
        }
        if (lo <= hi) {
            uint32_t* p = to.pixels + std::ptrdiff_t(y) * to.pitch_px + x0;
            if (!blend) {
                std::fill(p + lo, p + hi + 1, argb);
            } else {
                for (int64_t x = lo; x <= hi; ++x) p[x] = blend_over(p[x], argb, alpha);
            }
        }
        for (int e = 0; e < 3; ++e) row[e] += step_y[e];
    }
}

}  // namespace engine
