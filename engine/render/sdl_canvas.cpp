/*
 * Draws the engine's frames with SDL's 2D renderer. During paint(), shapes gather in group_ until
 * flush_shapes() ends the group, which must happen before a picture is drawn or the clip or target
 * changes, or the drawing order is lost. Unless screen effects are on, flushed groups and pictures
 * become FrameOps in a list; send_frame() compares it with the last frame's and redraws only the
 * parts that differ, if the old pixels are still there. Text, art and groups drawn alike again are
 * kept as textures in least-recently-used caches. Drawing outside paint() clears last_valid_,
 * which forces a full redraw.
 */
#include "engine/render/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/picture_art.h"
#include "engine/render/prepared_art.h"

namespace engine {
namespace {

// Each cache is bounded by count and by pixels: shapes that move or animate
// make new keys every frame, and a graphics driver may hold a copy of each.
constexpr std::size_t kMaxTextTextures = 1024;
// A pixel is counted as four bytes, hence the division of the byte budget.
constexpr std::size_t kMaxTextPixels = SdlCanvas::kTextBudgetBytes / 4;
constexpr std::size_t kMaxArtTextures = 512;
constexpr std::size_t kMaxArtPixels = SdlCanvas::kArtBudgetBytes / 4;
// Pictures with a longer side are painted directly by draw_cached() instead of being kept.
constexpr int kMaxArtSide = 2048;
constexpr std::size_t kMaxKeptGroups = 1024;
constexpr std::size_t kMaxKeptPixels = SdlCanvas::kKeptBudgetBytes / 4;
// Larger groups are drawn as shapes each time; reading them back and keeping them would cost too
// much memory for one entry.
constexpr int kMaxGroupSide = 1024;
constexpr uint64_t kRepeatedUnusedFrames = 120;  // then dropped
constexpr std::size_t kMaxRepeated = 4096;

// Red goes in the top byte and alpha in the lowest, so opaque red is 0xff0000ff. replay() tests
// the low byte to find opaque shapes. The pixel buffers in this file use ARGB order instead, so
// the two must not be mixed.
uint32_t pack(SDL_Color c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

SDL_Color unpack(uint32_t v) {
    return {Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
}

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The clamp comes first because a
// tint above 1 would otherwise wrap round to a dark value.
Uint8 to_byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color to_sdl(Color c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

// A few values onto the end: cheaper than a range insert for three or four.
template <class T>
void append(std::vector<T>& v, std::initializer_list<T> items) {
    for (const T& x : items) v.push_back(x);
}

// Compares the turning direction at every corner: a square turns one way throughout, while the
// notch of an arrowhead turns the other way and ends the loop. Corners on a straight line (cross
// product near zero) have no direction and are passed over.
bool is_convex(const std::vector<Vec2>& p) {
    int sign = 0;
    std::size_t n = p.size();
    if (n < 3) return true;
    for (std::size_t i = 0; i < n; ++i) {
        // The next two corners, wrapping round without a division per corner.
        const std::size_t j = i + 1 < n ? i + 1 : i + 1 - n;
        const std::size_t k = i + 2 < n ? i + 2 : i + 2 - n;
        double cr = (p[j] - p[i]).cross(p[k] - p[j]);
        if (std::abs(cr) < 1e-9) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Works for either winding: a point is outside only when it lies left of one edge and right of
// another. A point on an edge gives zero there and counts as inside, so a corner touching a
// candidate ear stops it from being cut off.
bool point_in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    double d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

// Writes index triples into p. A convex outline becomes a fan from corner 0, so a square gives 0 1
// 2 and 0 2 3; any other has ears cut off one at a time. With fewer than three points out is left
// empty, and the callers' later steps draw nothing for empty indices.
void triangulate(const std::vector<Vec2>& p, std::vector<int>& out) {
    out.clear();
    int n = static_cast<int>(p.size());
    if (n < 3) return;
    if (is_convex(p)) {
        out.resize(std::size_t(3 * (n - 2)));
        for (int i = 1; i + 1 < n; ++i) {
            int* t = &out[std::size_t(3 * (i - 1))];
            t[0] = 0, t[1] = i, t[2] = i + 1;
        }
        return;
    }
    double area = 0.0;
    for (int i = 0; i < n; ++i) area += p[i].cross(p[(i + 1) % n]);
    // The sum is twice the signed area. Its sign tells which way the outline runs, and multiplying
    // by it lets the corner test below treat both directions alike.
    double orient = area >= 0 ? 1.0 : -1.0;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    int guard = 0;
    while (v.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            // The candidate ear is corner b with its neighbours in the ring v of corners still
            // left, not in p.
            int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
            // Zero is refused as well, so an ear has some area.
            if ((p[b] - p[a]).cross(p[c] - p[b]) * orient <= 0) continue;  // reflex corner
            bool empty = true;
            for (int k : v)
                if (k != a && k != b && k != c && point_in_triangle(p[k], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            append(out, {a, b, c});
            v.erase(v.begin() + i);
            // The ring has changed, so m and the neighbours worked out from it are stale and the
            // search starts again. One corner goes per round, which makes n - 3 rounds enough for
            // an outline that can be clipped; the n * n guard is only a ceiling.
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-touching outline: fan out the rest
    }
    // In the usual case three corners are left and this adds the last triangle.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) append(out, {v[0], v[i], v[i + 1]});
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Vec2 screen_size, ImageStore& images,
                     FontLibrary& fonts)
    : renderer_(renderer),
      screen_size_(screen_size),
      fonts_(fonts),
      textures_(renderer, images),
      images_(images),
      images_generation_(images.generation()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Only a software window gains from redrawing in part: there every pixel
    // costs, while a graphics card draws a whole frame for about the price of
    // copying one (measured with Mesa's llvmpipe; see bench_render).
    const bool info_ok = SDL_GetRendererInfo(renderer_, &info) == 0;
    // Frames are redrawn in part through a kept target, so this needs both a software renderer and
    // target support. soft_raster_ lets replay() leave out triangles that fill nothing,
    // soft_blend_ lets it blend many in one copy, and shapes_white_ makes other renderers draw the
    // first painted frame's shapes through a white texture.
    can_target_ = info_ok && (info.flags & SDL_RENDERER_TARGETTEXTURE) &&
                  (info.flags & SDL_RENDERER_SOFTWARE);
    soft_raster_ = info_ok && (info.flags & SDL_RENDERER_SOFTWARE);
    soft_blend_ = can_target_;
    shapes_white_ = info_ok && !soft_raster_;
}

// The renderer is not owned here, but it has to outlive the canvas: destroying an SDL renderer
// frees its textures too, and these calls would then be given dead pointers.
SdlCanvas::~SdlCanvas() {
    for (auto& [key, t] : text_lru_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : art_lru_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, g] : group_lru_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    if (scratch_target_) SDL_DestroyTexture(scratch_target_);
    if (blend_target_) SDL_DestroyTexture(blend_target_);
    for (SDL_Texture* t : targets_)
        if (t) SDL_DestroyTexture(t);
    if (adjusted_) SDL_DestroyTexture(adjusted_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (white_) SDL_DestroyTexture(white_);
}

// The square root of the area scale: stretching by 2 and 8 gives 4. Rotation and mirroring do not
// change it, since they leave the determinant's size alone.
double SdlCanvas::pixel_scale() const {
    return std::sqrt(std::abs(transform_.a * transform_.d - transform_.b * transform_.c));
}

// Evicted textures go through here because record() mixes texture addresses into the op keys. An
// old op and a new one could then have equal keys for different pictures, so the flag makes
// send_frame() redraw everything once.
void SdlCanvas::dropped_texture(SDL_Texture* t) {
    if (t) SDL_DestroyTexture(t);
    texture_dropped_ = true;  // a new texture may come back at the same address
}

// Sends the triangles built up in verts_ and indices_ and empties both. Outside paint() the target
// then holds something no frame list knows of, so the next frame cannot be patched from the last.
void SdlCanvas::submit(SDL_Texture* texture) {
    if (verts_.empty() || indices_.empty()) return;
    if (!painting_) last_valid_ = false;
    SDL_RenderGeometry(renderer_, texture, verts_.data(), static_cast<int>(verts_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    verts_.clear();
    indices_.clear();
}

// Takes points already in target pixels and a colour already tinted. The triangles are built in
// the shared verts_ and indices_, which both ways out, add_triangles() and submit(), empty again.
void SdlCanvas::fill_screen_polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3 || color.a <= 0.0f) return;
    SDL_Color c = to_sdl(color);
    triangulate(pts, indices_);
    verts_.clear();
    for (Vec2 p : pts) verts_.push_back({{float(p.x), float(p.y)}, c, {0, 0}});
    if (gathering_) return add_triangles(color);
    submit(nullptr);
}

// Turns a path in target pixels into a band of quads with mitred corners, or into one-pixel lines
// when it is at most 1.25 pixels wide. Neighbouring points that coincide are dropped first, since
// a segment of no length has no direction to build a normal from.
void SdlCanvas::stroke_screen(const std::vector<Vec2>& in, Color color, double width_px,
                              bool closed) {
    if (color.a <= 0.0f) return;
    std::vector<Vec2>& pts = scratch_;
    pts.clear();
    for (Vec2 p : in)
        if (pts.empty() || !pts.back().is_equal_approx(p, 1e-6)) pts.push_back(p);
    // A closed path that repeats its first point at the end would have such an empty segment at
    // the join.
    if (closed && pts.size() > 2 && pts.front().is_equal_approx(pts.back(), 1e-6)) pts.pop_back();
    std::size_t n = pts.size();
    if (n < 2) return;
    SDL_Color c = to_sdl(color);
    if (width_px <= 1.25) {
        if (gathering_) return add_lines(pts, closed, color);
        if (!painting_) last_valid_ = false;
        std::vector<SDL_FPoint> line;
        for (Vec2 p : pts) line.push_back({float(p.x), float(p.y)});
        if (closed) line.push_back(line.front());
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(renderer_, line.data(), static_cast<int>(line.size()));
        return;
    }
    double hw = width_px * 0.5;
    // Unit vector at right angles to the segment from a to b.
    auto normal = [&](std::size_t a, std::size_t b) {
        Vec2 d = (pts[b] - pts[a]).normalized();
        return Vec2{-d.y, d.x};
    };
    verts_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        Vec2 n_in = has_prev ? normal((i + n - 1) % n, i) : normal(i, i + 1);
        Vec2 n_out = has_next ? normal(i, (i + 1) % n) : n_in;
        // m points midway between the normals of the two segments that meet here. Going out by hw
        // alone would thin the band at the corner, so hw is divided by the cosine of half the
        // turn. For a right angle and width 4 that is 2 / 0.707, about 2.83. The floor of 0.3
        // keeps a spike within 3.33 half widths.
        Vec2 m = (n_in + n_out).normalized();
        double len = hw;
        // Where the path doubles back on itself the two normals cancel out and leave no middle
        // direction, so the outgoing normal is used at plain half width.
        if (m.length_squared() < 1e-12)
            m = n_out;
        else
            len = hw / std::max(0.3, m.dot(n_out));  // miter, limited at sharp turns
        Vec2 l = pts[i] + m * len, r = pts[i] - m * len;
        verts_.push_back({{float(l.x), float(l.y)}, c, {0, 0}});
        verts_.push_back({{float(r.x), float(r.y)}, c, {0, 0}});
    }
    // Point s owns vertices 2s and 2s + 1, one on each side of the path. Each segment joins its
    // two pairs with two triangles, and the modulo ties the last point of a closed path back to
    // point 0.
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t s = 0; s < segs; ++s) {
        int a = int(2 * s), b = int(2 * ((s + 1) % n));
        append(indices_, {a, b, b + 1, a, b + 1, a + 1});
    }
    if (gathering_) return add_triangles(color);
    submit(nullptr);
}

// The screen points go in a buffer kept between calls: shapes are drawn by the
// thousand every frame.
void SdlCanvas::draw_polygon(const std::vector<Vec2>& points, Color color) {
    std::vector<Vec2>& pts = on_screen_;
    pts.clear();
    for (Vec2 p : points) pts.push_back(transform_.apply(p));
    fill_screen_polygon(pts, color * modulate_);
}

void SdlCanvas::draw_polyline(const std::vector<Vec2>& points, Color color, double width,
                              bool closed) {
    // Not the same buffer as scratch_: stroke_screen() fills that one while it is still reading
    // this one.
    std::vector<Vec2>& pts = on_screen_;
    pts.clear();
    for (Vec2 p : points) pts.push_back(transform_.apply(p));
    // The width follows the on-screen scale, so width 2 at scale 0.5 becomes one pixel and takes
    // the thin line way.
    stroke_screen(pts, color * modulate_, width * pixel_scale(), closed);
}

void SdlCanvas::draw_rect(Rect2 rect, Color color, bool filled, double width) {
    Vec2 p = rect.position, e = rect.end();
    std::vector<Vec2>& corners = corners_;
    // Kept apart from on_screen_, which draw_polygon() and draw_polyline() clear and fill while
    // reading these corners.
    corners.assign({p, {e.x, p.y}, e, {p.x, e.y}});
    if (filled) {
        Color c = color * modulate_;
        // Without rotation or skew the rect stays a rect on the target and needs no triangles; min
        // and abs below set it upright under a mirroring scale. A fully transparent colour fails
        // this test and goes to draw_polygon(), which drops it.
        if (transform_.b == 0.0 && transform_.c == 0.0 && c.a > 0.0f) {
            Vec2 a = transform_.apply(p), b = transform_.apply(e);
            SDL_FRect r{float(std::min(a.x, b.x)), float(std::min(a.y, b.y)),
                        float(std::abs(b.x - a.x)), float(std::abs(b.y - a.y))};
            if (gathering_) return add_fill_rect(r.x, r.y, r.w, r.h, c);
            if (!painting_) last_valid_ = false;
            SDL_Color sc = to_sdl(c);
            SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        draw_polygon(corners, color);
    } else {
        draw_polyline(corners, color, width, true);
    }
}

void SdlCanvas::draw_circle(Vec2 center, double radius, Color color) {
    if (radius <= 0.0) return;
    double r_px = radius * pixel_scale();
    // More pieces for bigger circles, from 10 up to 72: a radius of 20 pixels gives 16 + 8 = 24,
    // and 80 pixels reaches the top. The number is used as an index into circles_, so that table
    // needs a place for 72.
    int segs = std::clamp(int(r_px * 0.8) + 8, 10, 72);
    // The corners of a unit circle in so many pieces, worked out once.
    std::vector<Vec2>& unit = circles_[std::size_t(segs)];
    if (unit.empty())
        for (int i = 0; i < segs; ++i) {
            double a = 2.0 * std::numbers::pi * i / segs;
            unit.push_back(Vec2{std::cos(a), std::sin(a)});
        }
    std::vector<Vec2>& pts = on_screen_;
    pts.clear();
    for (Vec2 u : unit) pts.push_back(transform_.apply(center + u * radius));
    fill_screen_polygon(pts, color * modulate_);
}

// Looks in the same order as draw_image(): a loaded texture, then a picture drawn by code, then
// the placeholder, so that layout and drawing agree on the size.
Vec2 SdlCanvas::image_size(const std::string& path) {
    if (SDL_Texture* t = textures_.get(path)) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {double(w), double(h)};
    }
    if (const PictureArt* art = PictureArtBook::shared().find(path)) return art->size;
    return ImageStore::kPlaceholderSize;
}

void SdlCanvas::draw_image(const std::string& path, Rect2 src, Rect2 dst, Color tint, bool flip_h,
                           bool flip_v) {
    // A capture can hold gathered shapes and nothing else, so one that meets a picture is marked
    // as not repeatable.
    if (capture_) capture_->broken = true;
    SDL_Texture* t = textures_.get(path);
    if (!t) {
        if (PictureArtBook::shared().find(path)) {
            const Transform2D as_given = transform_;
            const Vec2 c = dst.center();
            // Mirrors about the middle of dst: the centre moves to the origin, the axis is
            // negated, and the centre moves back. With the centre at x 50, a point at 10 becomes
            // -40, then 40, then 90.
            if (flip_h || flip_v)
                set_transform(
                    as_given *
                    Transform2D::make(c, 0.0, {flip_h ? -1.0 : 1.0, flip_v ? -1.0 : 1.0}) *
                    Transform2D::make(-c, 0.0, {1.0, 1.0}));
            const Color kept = modulate_;
            // Pictures drawn by code take no tint of their own, so it is carried in modulate_ for
            // the length of the call and put back after.
            modulate_ = modulate_ * tint;
            draw_picture_art(*this, path, dst);
            modulate_ = kept;
            set_transform(as_given);
            return;
        }
        draw_missing_picture(*this, dst);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // An empty source rect stands for the whole picture.
    if (src.size.x <= 0.0 || src.size.y <= 0.0) src = {0, 0, double(w), double(h)};
    draw_texture(t, {double(w), double(h)}, src, dst, tint * modulate_, flip_h, flip_v, false);
}

// Pictures, text and cached art all end up here. An axis-aligned transform makes a plain copy, any
// other a textured quad. While recording, either becomes a FrameOp and is sent later; otherwise it
// is drawn at once.
void SdlCanvas::draw_texture(SDL_Texture* t, Vec2 tex_size, Rect2 src, Rect2 dst, Color tint,
                             bool flip_h, bool flip_v, bool snap) {
    if (capture_) capture_->broken = true;
    if (tint.a <= 0.0f) return;
    // Shapes gathered so far were drawn before this picture and must land beneath it.
    flush_shapes();
    SDL_Color c = to_sdl(tint);
    if (transform_.b == 0.0 && transform_.c == 0.0) {
        Vec2 a = transform_.apply(dst.position), b = transform_.apply(dst.end());
        // A mirroring transform puts the second corner before the first. The rect below is made
        // upright and the mirroring moves into the flip flags; toggling them lets a flipped
        // picture under a mirrored node come out unflipped.
        if (b.x < a.x) flip_h = !flip_h;
        if (b.y < a.y) flip_v = !flip_v;
        SDL_FRect d{float(std::min(a.x, b.x)), float(std::min(a.y, b.y)),
                    float(std::abs(b.x - a.x)), float(std::abs(b.y - a.y))};
        // Text asks for whole-pixel placement, since linear filtering would smear its edges at a
        // fractional position.
        if (snap) {
            d.x = std::round(d.x);
            d.y = std::round(d.y);
        }
        // Wholly off the target: sent anyway, every copy of a large level costs
        // the driver memory and time each frame.
        SDL_Rect vp;
        SDL_RenderGetViewport(renderer_, &vp);
        if (d.x > float(vp.w) + 1 || d.y > float(vp.h) + 1 || d.x + d.w < -1 || d.y + d.h < -1)
            return;
        SDL_Rect s{int(std::lround(src.position.x)), int(std::lround(src.position.y)),
                   int(std::lround(src.size.x)), int(std::lround(src.size.y))};
        if (recording_) {
            FrameOp op;
            op.kind = FrameOp::Copy;
            op.texture = t;
            // Bit 1 is horizontal and bit 2 vertical; run_op() reads them back the same way.
            op.flip = uint8_t((flip_h ? 1 : 0) | (flip_v ? 2 : 0));
            op.src[0] = s.x, op.src[1] = s.y, op.src[2] = s.w, op.src[3] = s.h;
            op.dst[0] = d.x, op.dst[1] = d.y, op.dst[2] = d.w, op.dst[3] = d.h;
            op.color = pack(c);
            return record(op);
        }
        if (!painting_) last_valid_ = false;
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // The tint sits in the vertices here. A colour left on the texture by an earlier copy would
    // multiply with it, so it is set back to white.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    // Texture coordinates are fractions of the whole picture: a source starting at pixel 16 of a
    // 64 wide texture begins at 0.25.
    float u0 = float(src.position.x / tex_size.x), v0 = float(src.position.y / tex_size.y);
    float u1 = float(src.end().x / tex_size.x), v1 = float(src.end().y / tex_size.y);
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    Vec2 p = dst.position, e = dst.end();
    std::array<Vec2, 4> q = {transform_.apply(p), transform_.apply({e.x, p.y}), transform_.apply(e),
                             transform_.apply({p.x, e.y})};
    const SDL_Vertex quad[4] = {{{float(q[0].x), float(q[0].y)}, c, {u0, v0}},
                                {{float(q[1].x), float(q[1].y)}, c, {u1, v0}},
                                {{float(q[2].x), float(q[2].y)}, c, {u1, v1}},
                                {{float(q[3].x), float(q[3].y)}, c, {u0, v1}}};
    if (recording_) {
        FrameList& list = frames_[now_];
        FrameOp op;
        op.kind = FrameOp::Quad;
        op.texture = t;
        // The op stores the index of its first vertex rather than a pointer, because quad_verts
        // may move as it grows.
        op.index = int(list.quad_verts.size());
        list.quad_verts.insert(list.quad_verts.end(), quad, quad + 4);
        return record(op);
    }
    verts_.assign(quad, quad + 4);
    indices_ = {0, 1, 2, 0, 2, 3};
    submit(t);
}

// Finds or makes the picture of one line of text and puts it at the front of the list, where the
// most recently used entries are. List iterators survive splicing, so text_index_ needs no update
// on a hit. The result belongs to the cache and may go when a later call evicts entries.
const SdlCanvas::TextTexture* SdlCanvas::text_texture(std::string_view line, const TextStyle& style,
                                                      bool outline) {
    // Everything up to the first '|' is style, so a line that itself holds digits or bars cannot
    // be taken for another style; bold "Hi" at size 16 is "16b|Hi". The colours are left out
    // because draw_text() applies them as a tint, so one picture serves all colours.
    std::string key = std::to_string(style.size_px) + (style.bold ? "b" : "") +
                      (style.italic ? "i" : "") + (style.underline ? "u" : "") +
                      (outline ? "o" + std::to_string(std::lround(style.outline_px)) : "") + '|' +
                      std::string(line);
    auto it = text_index_.find(key);
    if (it != text_index_.end()) {
        text_lru_.splice(text_lru_.begin(), text_lru_, it->second);
        return &it->second->second;
    }
    TextTexture tt;
    if (SDL_Surface* s = fonts_.render_line(line, style, outline)) {
        tt.texture = SDL_CreateTextureFromSurface(renderer_, s);
        tt.w = s->w;
        tt.h = s->h;
        SDL_FreeSurface(s);
        if (tt.texture) {
            SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tt.texture, SDL_ScaleModeLinear);
        }
    }
    const std::size_t pixels = std::size_t(tt.w) * std::size_t(tt.h);
    // Drops the least recently used entries until the new one fits both limits. A picture larger
    // than the whole budget empties the list and then goes in by itself.
    while (!text_lru_.empty() &&
           (text_lru_.size() >= kMaxTextTextures || text_pixels_ + pixels > kMaxTextPixels)) {
        auto& old = text_lru_.back();
        text_pixels_ -= std::size_t(old.second.w) * std::size_t(old.second.h);
        dropped_texture(old.second.texture);
        text_index_.erase(old.first);
        text_lru_.pop_back();
    }
    text_lru_.emplace_front(key, tt);
    text_index_[key] = text_lru_.begin();
    text_pixels_ += pixels;
    return tt.texture ? &text_lru_.front().second : nullptr;
}

Vec2 SdlCanvas::measure_text(const std::string& utf8, const TextStyle& style) {
    return fonts_.measure(utf8, style);
}

void SdlCanvas::draw_text(Vec2 pos, const std::string& utf8, const TextStyle& style) {
    if (capture_) capture_->broken = true;
    if (utf8.empty()) return;
    auto lines = split_lines(utf8);
    double lh = fonts_.line_height(style);
    // Without a font the glyphs' boxes are outlined, so the text still shows where it is and how
    // long its lines are.
    if (!fonts_.available()) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (Rect2 box : fallback_glyph_boxes(lines[i], style)) {
                box.position += pos + Vec2{0.0, lh * double(i)};
                draw_rect(box, style.color, false, std::max(1.0, style.size_px / 16.0));
            }
        return;
    }
    // Render at the on-screen size so that zoomed and scaled text stays sharp.
    TextStyle rs = style;
    double scale = pixel_scale();
    if (std::abs(scale - 1.0) > 0.02 && scale > 0.0) {
        // At size 16 and scale 1.5 the line is rendered at 24, and k below becomes 16 / 24. Each
        // texel then covers 0.667 local units, which the scale of 1.5 turns back into one screen
        // pixel. Scales within 2% of 1 reuse the unscaled text, so a slight zoom does not fill the
        // cache.
        rs.size_px = std::max(4, int(std::lround(style.size_px * scale)));
        rs.outline_px = float(style.outline_px * double(rs.size_px) / std::max(1, style.size_px));
    }
    double k = double(std::max(1, style.size_px)) / double(rs.size_px);  // local units per texel
    bool axis_aligned = transform_.b == 0.0 && transform_.c == 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        Vec2 at = pos + Vec2{0.0, lh * double(i)};
        // List nodes stay put when the cache reorders, so both pointers stay valid.
        const TextTexture* body = text_texture(lines[i], rs, false);
        if (!body) continue;
        const TextTexture* ring =
            style.outline_px > 0.0f ? text_texture(lines[i], rs, true) : nullptr;
        auto put = [&](const TextTexture* t, Vec2 p, Color c) {
            Vec2 size{double(t->w), double(t->h)};
            draw_texture(t->texture, size, {{0, 0}, size}, {p, size * k}, c * modulate_, false,
                         false, axis_aligned);
        };
        double o = ring ? (ring->w - body->w) * 0.5 * k : 0.0;  // the ring's extra margin
        // From back to front: the shadow's ring, the shadow, the ring, then the letters. The ring
        // picture is larger by the same margin on every side, so it is moved back by o to centre
        // on the letters.
        if (style.shadow) {
            if (ring) put(ring, at + style.shadow_offset - Vec2{o, o}, style.shadow_color);
            put(body, at + style.shadow_offset, style.shadow_color);
        }
        if (ring) put(ring, at - Vec2{o, o}, style.outline_color);
        put(body, at, style.color);
    }
}

// Clips are kept in target pixels, so a later change of transform does not move them. Under
// rotation the clip is the box around the turned rect, not the turned rect itself. The shapes
// gathered so far are flushed because they belong to the outer clip.
void SdlCanvas::push_clip_rect(Rect2 rect) {
    if (capture_) capture_->broken = true;
    flush_shapes();
    Vec2 p = rect.position, e = rect.end();
    Vec2 c[4] = {transform_.apply(p), transform_.apply({e.x, p.y}), transform_.apply(e),
                 transform_.apply({p.x, e.y})};
    double x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (Vec2 q : c) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // Rounded outwards so that partly covered pixels stay in: an extent from 10.4 to 20.2 becomes
    // 10 to 21, a width of 11.
    SDL_Rect r{int(std::floor(x0)), int(std::floor(y0)), 0, 0};
    r.w = std::max(0, int(std::ceil(x1)) - r.x);
    r.h = std::max(0, int(std::ceil(y1)) - r.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        // Cut down by the clip around it, so the top of the stack alone describes what may be
        // drawn. If they do not meet, an empty rect is still pushed, which keeps each later pop
        // matched to its push.
        if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = {r.x, r.y, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    apply_clip();
}

void SdlCanvas::apply_clip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty SDL clip rect would switch clipping off, so clip to a pixel off-screen.
    SDL_Rect r = clips_.back();
    SDL_Rect use = r.w > 0 && r.h > 0 ? r : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &use);
}

// The flush comes before the pop, so that shapes drawn inside the clip are still recorded or drawn
// with it. A pop on an empty stack does nothing.
void SdlCanvas::pop_clip_rect() {
    if (capture_) capture_->broken = true;
    flush_shapes();
    if (clips_.empty()) return;
    clips_.pop_back();
    apply_clip();
}

// Paints something once into a texture and draws that texture on later calls with the same key at
// about the same zoom. As paint is then not run, the key has to name everything its result depends
// on, bounds included; transform and tint are applied when drawing. Rotated, mirrored or empty
// areas, and sizes not worth keeping, are painted directly each time.
void SdlCanvas::draw_cached(const std::string& key, Rect2 bounds,
                            const std::function<void(Canvas&)>& paint, bool replaces) {
    if (capture_) capture_->broken = true;
    flush_shapes();  // what came before goes to the screen, not into the picture
    const Transform2D& t = transform_;
    if (t.b != 0.0 || t.c != 0.0 || t.a <= 0.0 || t.d <= 0.0 || bounds.size.x <= 0.0 ||
        bounds.size.y <= 0.0) {
        paint(*this);
        return;
    }
    // Kept at a quarter-octave step of the on-screen scale, so zooming reuses pictures.
    int step = int(std::lround(std::log2(std::sqrt(t.a * t.d)) * 4.0));
    // At scale 3, log2 is 1.585, times 4 rounds to step 6, and q is 2 to the power 1.5, about
    // 2.83. A side of 100 units then makes a picture 283 pixels wide, and the draw at the end
    // stretches it the rest of the way.
    double q = std::exp2(step / 4.0);
    int w = int(std::ceil(bounds.size.x * q)), h = int(std::ceil(bounds.size.y * q));
    if (w > kMaxArtSide || h > kMaxArtSide || w * h < 16) {
        paint(*this);
        return;
    }
    // The key is built in a buffer kept between calls (tiles come by the
    // thousand), and copied only for a new picture, whose painting may come here again.
    cached_key_.assign(key).append(1, '@').append(std::to_string(step));
    SDL_Texture* tex = nullptr;
    if (auto it = art_index_.find(cached_key_); it != art_index_.end()) {
        art_lru_.splice(art_lru_.begin(), art_lru_, it->second);
        tex = it->second->second.texture;
    } else {
        // paint may call draw_cached() for something else and overwrite cached_key_, so the key
        // the entry is stored under has to be a copy.
        const std::string full = cached_key_;
        // Painted ahead on a worker: uploaded, not painted through a target.
        if (SDL_Surface* ready = PreparedArt::shared().take(full, w, h)) {
            tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    w, h);
            if (tex) SDL_UpdateTexture(tex, nullptr, ready->pixels, ready->pitch);
            // The surface goes back whether or not a texture could be made from it; without one,
            // the picture is painted through a target as if nothing had been ready.
            PreparedArt::shared().give_back(ready);
        }
        const bool prepared = tex != nullptr;
        if (!prepared)
            tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    w, h);
        if (!tex) {
            paint(*this);
            return;
        }
        // A picture that replaces what lies under it is copied with its alpha, without blending.
        SDL_SetTextureBlendMode(tex, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        if (!prepared) {
            // Everything that describes the screen is set aside while the picture is painted:
            // target, transform, tint and clips, which are in screen pixels. Gathering and
            // recording are switched off too, or the shapes would join the frame's list instead of
            // landing in this texture.
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, tex);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            Transform2D saved_t = transform_;
            Color saved_m = modulate_;
            std::vector<SDL_Rect> saved_clips;
            saved_clips.swap(clips_);
            // Puts the corner of bounds on texel 0. With bounds starting at x 10 and q 2, a point
            // at 15 lands at 15 * 2 - 20 = 10.
            transform_ = Transform2D::make(-bounds.position * q, 0.0, {q, q});
            modulate_ = Color{};  // the tint goes on when the picture is drawn
            const bool was_gathering = std::exchange(gathering_, false);
            const bool was_recording = std::exchange(recording_, false);
            paint(*this);
            gathering_ = was_gathering;
            recording_ = was_recording;
            transform_ = saved_t;
            modulate_ = saved_m;
            clips_.swap(saved_clips);
            SDL_SetRenderTarget(renderer_, previous);
            if (!clips_.empty()) apply_clip();
        }
        const std::size_t pixels = std::size_t(w) * std::size_t(h);
        while (!art_lru_.empty() &&
               (art_lru_.size() >= kMaxArtTextures || art_pixels_ + pixels > kMaxArtPixels)) {
            auto& old = art_lru_.back();
            art_pixels_ -= std::size_t(old.second.w) * std::size_t(old.second.h);
            dropped_texture(old.second.texture);
            art_index_.erase(old.first);
            art_lru_.pop_back();
        }
        art_lru_.emplace_front(full, TextTexture{tex, w, h});
        art_index_[full] = art_lru_.begin();
        art_pixels_ += pixels;
    }
    // The size is w / q and h / q rather than bounds.size, because w and h were rounded up. For
    // 100 units at q 2.83 the 283 texels cover 100.06 units, and the drawing inside keeps its
    // exact scale.
    draw_texture(tex, {double(w), double(h)}, {0, 0, double(w), double(h)},
                 {bounds.position, {w / q, h / q}}, modulate_, false, false, false);
}

// Hands out numbered render targets, remade when the size asked for changes. paint() keeps the
// world in number 0 and blurred() uses 2 and up. The result is null if SDL cannot make one, and
// the next call tries again.
SDL_Texture* SdlCanvas::target(int index, int w, int h) {
    if (int(targets_.size()) <= index) targets_.resize(index + 1, nullptr);
    SDL_Texture*& t = targets_[index];
    if (t) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) return t;
        SDL_DestroyTexture(t);
    }
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Reads the world's pixels back, changes them in memory and uploads them to a texture of its own.
// If a step before the upload fails, the world comes back as it was and the frame is shown without
// the adjustment.
SDL_Texture* SdlCanvas::adjusted(SDL_Texture* world, const ScreenEffects& fx) {
    int w = int(screen_size_.x), h = int(screen_size_.y);
    if (!adjusted_) {
        adjusted_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!adjusted_) return world;
        SDL_SetTextureScaleMode(adjusted_, SDL_ScaleModeLinear);
    }
    pixels_.resize(std::size_t(w) * h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, world);
    int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4);
    // The previous target is put back before the result is checked, so a failed read leaves the
    // renderer as it was found.
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) return world;
    // brightness and contrast per channel through a table; saturation around the luma
    std::array<uint8_t, 256> lut;
    // All 256 possible channel values are worked out once instead of per pixel. Contrast stretches
    // around the middle: 204 is 0.8, and at contrast 0.5 it becomes 0.65, stored as 166.
    for (int v = 0; v < 256; ++v) {
        double x = v / 255.0 * fx.brightness;
        x = (x - 0.5) * fx.contrast + 0.5;
        lut[v] = uint8_t(std::lround(std::clamp(x, 0.0, 1.0) * 255.0));
    }
    // Saturation in fixed point, with 256 for unchanged. The luma weights below add up to 256 as
    // well, so a grey pixel keeps its value. With a luma of 100 and saturation 0.5, red 200
    // becomes 100 + (100 * 128 >> 8) = 150.
    int sat = int(std::lround(fx.saturation * 256.0));
    for (uint32_t& px : pixels_) {
        int r = lut[(px >> 16) & 0xff], g = lut[(px >> 8) & 0xff], b = lut[px & 0xff];
        if (sat != 256) {
            int l = (r * 77 + g * 150 + b * 29) >> 8;
            r = std::clamp(l + (((r - l) * sat) >> 8), 0, 255);
            g = std::clamp(l + (((g - l) * sat) >> 8), 0, 255);
            b = std::clamp(l + (((b - l) * sat) >> 8), 0, 255);
        }
        px = (px & 0xff000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    SDL_UpdateTexture(adjusted_, nullptr, pixels_.data(), w * 4);
    return adjusted_;
}

SDL_Texture* SdlCanvas::blurred(SDL_Texture* world, const ScreenEffects& fx) {
    // A pyramid down and back up with linear filtering: a cheap, soft blur.
    int levels =
        std::clamp(1 + int(std::lround(std::clamp(fx.dof_blur_amount, 0.0, 1.0) * 2.0)), 1, 3);
    int w = int(screen_size_.x), h = int(screen_size_.y);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Texture* src = world;
    std::vector<SDL_Texture*> chain;
    for (int i = 1; i <= levels; ++i) {
        // An amount of 0.5 gives two levels and 1 gives three, each half the size of the one
        // before: a 1280 wide world shrinks to 640, then 320, then 160. The shift could reach zero
        // on a tiny screen, hence the floor of 1.
        SDL_Texture* t = target(1 + i, std::max(1, w >> i), std::max(1, h >> i));
        if (!t) break;
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, src, nullptr, nullptr);
        chain.push_back(t);
        src = t;
    }
    // Goes back up by drawing each smaller picture over the next larger one, reusing the same
    // targets. It ends at the half-size picture, which paint() stretches over the screen. With one
    // level there is nothing to do here, and if no target could be made the world itself is
    // returned.
    for (int i = int(chain.size()) - 2; i >= 0; --i) {
        SDL_SetRenderTarget(renderer_, chain[i]);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, src, nullptr, nullptr);
        src = chain[i];
    }
    SDL_SetRenderTarget(renderer_, previous);
    return src;
}

void SdlCanvas::paint(SceneTree& tree, const Renderer& renderer) {
    paint(renderer.collect(tree, screen_size_), renderer);
}

// Draws one collected frame. Without effects the drawing is recorded and send_frame() puts it on
// the target at the end. With them the world is drawn into its own target as it comes, passed
// through adjusted() and blurred(), and copied back before the layers above are drawn, which
// therefore stay untouched by the effects.
void SdlCanvas::paint(const RenderFrame& frame, const Renderer& renderer) {
    ++frame_;
    // Groups are matched to last frame's by the order they are flushed in, so the count starts
    // again with each frame.
    hashed_next_ = 0;
    // The sweep for drawings no longer used runs once in 60 frames, so one may stay a little
    // longer than its limit.
    if (frame_ % 60 == 0)
        std::erase_if(repeated_, [this](const auto& r) {
            return r.second.used + kRepeatedUnusedFrames < frame_;
        });
    blended_together_ = 0;
    gathering_ = true;
    painting_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color bg = to_sdl(renderer.clear_color);
    const ScreenEffects& fx = frame.effects;
    SDL_Texture* world = nullptr;
    if (fx.adjusts() || fx.blurs()) world = target(0, int(screen_size_.x), int(screen_size_.y));
    // The effects read the world back from its own target, so that frame is drawn as it goes.
    recording_ = world == nullptr;
    frames_[now_].reset();
    if (!recording_) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (world) {
        SDL_SetRenderTarget(renderer_, world);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
    for (const auto& l : frame.below) renderer.draw_items(frame, l.items, *this);
    renderer.draw_items(frame, frame.world, *this);
    // The last shapes of the world have to reach its target before the target is switched back.
    flush_shapes();
    if (world) {
        SDL_SetRenderTarget(renderer_, previous);
        SDL_Texture* shown = world;
        if (fx.adjusts()) shown = adjusted(shown, fx);
        if (fx.blurs()) shown = blurred(shown, fx);
        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, shown, nullptr, nullptr);
    }
    for (const auto& l : frame.above) renderer.draw_items(frame, l.items, *this);
    flush_shapes();
    gathering_ = false;
    while (!clips_.empty())
        pop_clip_rect();  // a drawer that forgot to pop must not clip the next frame
    if (recording_) {
        recording_ = false;
        send_frame(pack(SDL_Color{bg.r, bg.g, bg.b, 255}));
    } else {
        // A frame with effects leaves no list behind that describes the screen, so the next one
        // starts from nothing.
        last_valid_ = false;
        redrawn_pixels_ = std::size_t(screen_size_.x) * std::size_t(screen_size_.y);
    }
    painting_ = false;
    // Groups not drawn for a second frame running are forgotten.
    std::erase_if(group_seen_, [this](const auto& kv) { return kv.second + 1 < frame_; });
    // Later frames draw shapes plainly: the first has been seen, and a plain
    // fill costs the driver less per pixel than a sampled one.
    shapes_white_ = false;
}

// ---- shapes gathered per group ----------------------------------------------

void SdlCanvas::ShapeGroup::clear() {
    verts.clear();
    indices.clear();
    points.clear();
    ops.clear();
    boxed = false;
    marked = false;
}

void SdlCanvas::ShapeGroup::grow(double x, double y, double pad) {
    const double b[4] = {x - pad, y - pad, x + pad, y + pad};
    grow_box(b);
}

// Keeps two boxes: x0 to y1 around the whole group, and mark around what came in since marked was
// last cleared. draw_repeated() clears it before a capture, so the captured part gets the extent
// of its own shapes and not that of others in the group.
void SdlCanvas::ShapeGroup::grow_box(const double* b) {
    if (!boxed) {
        boxed = true;
        x0 = b[0], y0 = b[1], x1 = b[2], y1 = b[3];
    } else {
        x0 = std::min(x0, b[0]), y0 = std::min(y0, b[1]);
        x1 = std::max(x1, b[2]), y1 = std::max(y1, b[3]);
    }
    if (!marked) {
        marked = true;
        std::copy(b, b + 4, mark);
    } else {
        mark[0] = std::min(mark[0], b[0]), mark[1] = std::min(mark[1], b[1]);
        mark[2] = std::max(mark[2], b[2]), mark[3] = std::max(mark[3], b[3]);
    }
}

// ---- drawings laid down again ------------------------------------------------

namespace {

template <class T>
std::vector<T> tail(const std::vector<T>& v, std::size_t from) {
    return std::vector<T>(v.begin() + std::ptrdiff_t(from), v.end());
}

}  // namespace

// The group from the capture's marks on becomes one part of the drawing.
void SdlCanvas::take_part(RepeatCapture& c) {
    const ShapeGroup& g = group_;
    ShapeGroup part;
    part.verts = tail(g.verts, c.verts);
    part.indices = tail(g.indices, c.indices);
    part.points = tail(g.points, c.points);
    part.ops = tail(g.ops, c.ops);
    for (ShapeOp& op : part.ops) {
        // Ops refer to the group's arrays by offset, so the offsets are made relative to the part:
        // a first vertex of 40 with the mark at 12 becomes 28. The triangle indices need no
        // change, since they count from their own op's first vertex.
        if (op.kind == ShapeOp::Triangles) {
            op.first -= int(c.verts);
            op.first_index -= int(c.indices);
        } else {
            op.first -= int(c.points);
        }
    }
    part.boxed = g.marked;
    if (g.marked)
        part.x0 = g.mark[0], part.y0 = g.mark[1], part.x1 = g.mark[2], part.y1 = g.mark[3];
    // A box that is not a number would not lay down as it grew.
    if (part.boxed &&
        !(part.x0 == part.x0 && part.y0 == part.y0 && part.x1 == part.x1 && part.y1 == part.y1))
        c.broken = true;
    c.drawing.parts.push_back(std::move(part));
    // Between parts the group is emptied by flush_shapes(), so the next part begins at the start
    // of its arrays.
    c.verts = c.indices = c.points = c.ops = 0;
}

// The reverse of take_part(): appends each part to the current group and moves the offsets up by
// what is there already, so an op starting at vertex 0 starts at 24 behind 24 others. The place
// and tint are baked into the vertices, which is why draw_repeated() checks both before coming
// here.
void SdlCanvas::lay_down(const Repeated& r) {
    for (std::size_t i = 0; i < r.parts.size(); ++i) {
        if (i > 0) flush_shapes();  // where the drawing's own code flushed
        const ShapeGroup& part = r.parts[i];
        ShapeGroup& g = group_;
        const int nv = int(g.verts.size()), ni = int(g.indices.size());
        const int np = int(g.points.size());
        g.verts.insert(g.verts.end(), part.verts.begin(), part.verts.end());
        g.indices.insert(g.indices.end(), part.indices.begin(), part.indices.end());
        g.points.insert(g.points.end(), part.points.begin(), part.points.end());
        for (ShapeOp op : part.ops) {
            if (op.kind == ShapeOp::Triangles) {
                op.first += nv;
                op.first_index += ni;
            } else {
                op.first += np;
            }
            g.ops.push_back(op);
        }
        // The part's box was padded when its shapes were added, so it is joined as it is and not
        // padded again.
        if (part.boxed) {
            const double box[4] = {part.x0, part.y0, part.x1, part.y1};
            g.grow_box(box);
        }
    }
}

// Runs paint once, keeps the shapes it gathered and lays them down again while transform, tint and
// screen size stay the same. Since paint is skipped on those calls, key has to change with
// anything else its shapes depend on. A call made inside another's capture is painted plainly and
// becomes part of that capture.
void SdlCanvas::draw_repeated(uint64_t key, const std::function<void(Canvas&)>& paint) {
    // Only gathered shapes can be laid down again; one drawing is taken down at a time.
    if (!gathering_ || capture_) return paint(*this);
    const Transform2D t = transform_;
    const Color m = modulate_;
    const double place[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    KeyOf k;
    k.add(key).add(place).add(m).add(screen_size_);
    if (auto it = repeated_.find(k.value); it != repeated_.end()) {
        Repeated& r = it->second;
        // The hash covers place and tint already; comparing them outright keeps a chance collision
        // from laying shapes down in the wrong place or colour.
        if (std::memcmp(r.place, place, sizeof place) == 0 && r.modulate == m) {
            r.used = frame_;
            return lay_down(r);
        }
    }
    RepeatCapture c;
    // Marks where the group ends now; whatever lies beyond these counts afterwards is what paint
    // added.
    c.verts = group_.verts.size(), c.indices = group_.indices.size();
    c.points = group_.points.size(), c.ops = group_.ops.size();
    group_.marked = false;
    {
        struct Taking {  // let go of the capture however paint ends
            RepeatCapture*& at;
            ~Taking() { at = nullptr; }
        } taking{capture_};
        capture_ = &c;
        paint(*this);
    }
    take_part(c);
    const Transform2D& after = transform_;
    const double place_after[6] = {after.a, after.b, after.c, after.d, after.tx, after.ty};
    // Not kept if paint drew something a capture cannot hold, or if it left the transform or tint
    // changed: laying the shapes down would not repeat that change, and what follows would be
    // drawn differently the second time.
    if (c.broken || !gathering_ || std::memcmp(place, place_after, sizeof place) != 0 ||
        !(modulate_ == m))
        return;
    // When full, everything goes at once. Drawings still in use are captured again the next time
    // they are drawn.
    if (repeated_.size() >= kMaxRepeated) repeated_.clear();
    std::memcpy(c.drawing.place, place, sizeof place);
    c.drawing.modulate = m;
    c.drawing.used = frame_;
    repeated_[k.value] = std::move(c.drawing);
}

// Moves the triangles waiting in verts_ and indices_ into the group as one op. The indices stay
// relative to the op's own first vertex, so ops can be copied between groups by changing their
// offsets alone. A margin of one pixel around the corners allows for rounding.
void SdlCanvas::add_triangles(Color color) {
    if (verts_.empty() || indices_.empty()) return;
    ShapeGroup& g = group_;
    // The box grows by the corners' extremes: the same box as growing by each
    // corner, unless a corner is not a number (then corner by corner, as before).
    float lo[2] = {verts_[0].position.x, verts_[0].position.y}, hi[2] = {lo[0], lo[1]};
    bool numbers = true;
    for (const SDL_Vertex& v : verts_) {
        const float x = v.position.x, y = v.position.y;
        numbers = numbers && x == x && y == y;
        lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
        hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    }
    if (numbers) {
        g.grow(lo[0], lo[1], 1.0);
        g.grow(hi[0], hi[1], 1.0);
    } else {
        for (const SDL_Vertex& v : verts_) g.grow(v.position.x, v.position.y, 1.0);
    }
    ShapeOp op{ShapeOp::Triangles,    int(g.verts.size()),  int(verts_.size()),
               int(g.indices.size()), int(indices_.size()), pack(to_sdl(color))};
    g.verts.insert(g.verts.end(), verts_.begin(), verts_.end());
    g.indices.insert(g.indices.end(), indices_.begin(), indices_.end());
    g.ops.push_back(op);
    verts_.clear();
    indices_.clear();
}

// Stores the points as flat x, y pairs. op.first counts floats while op.count counts points, hence
// the division by two: a closed square repeats its first corner and gives 5 points in 10 floats.
void SdlCanvas::add_lines(const std::vector<Vec2>& pts, bool closed, Color color) {
    ShapeGroup& g = group_;
    ShapeOp op{ShapeOp::Lines, int(g.points.size()), 0, 0, 0, pack(to_sdl(color))};
    for (Vec2 p : pts) {
        g.grow(p.x, p.y, 2.0);
        append(g.points, {float(p.x), float(p.y)});
    }
    if (closed) append(g.points, {float(pts.front().x), float(pts.front().y)});
    op.count = int(g.points.size() - op.first) / 2;
    g.ops.push_back(op);
}

// A rect is stored as four floats, x, y, w and h, in the array that line points use; the op's kind
// tells which it is.
void SdlCanvas::add_fill_rect(float x, float y, float w, float h, Color color) {
    ShapeGroup& g = group_;
    g.grow(x, y, 1.0);
    g.grow(x + w, y + h, 1.0);
    g.ops.push_back({ShapeOp::FillRect, int(g.points.size()), 1, 0, 0, pack(to_sdl(color))});
    append(g.points, {x, y, w, h});
}

// Draws a group's ops in order, moved by -dx and -dy, onto the current target. Triangles collect
// into runs and a run is sent when opacity changes or when a rect or line comes in between, so
// nothing overtakes anything else. It works in verts_ and indices_, which must hold nothing still
// waiting. limit, if given, is x0, y0, x1, y1 in target pixels.
void SdlCanvas::replay(const ShapeGroup& g, float dx, float dy, const int* limit) {
    // Under a limit, triangles and rects that cannot reach it are not sent.
    auto reaches = [limit](float x0, float y0, float x1, float y1) {
        return !limit || (x1 + 1.0f >= float(limit[0]) && y1 + 1.0f >= float(limit[1]) &&
                          x0 - 1.0f <= float(limit[2]) && y0 - 1.0f <= float(limit[3]));
    };
    std::vector<SDL_Vertex>& verts = verts_;
    std::vector<int>& indices = indices_;
    verts.clear();
    indices.clear();
    // Opaque shapes are written without blending: the same pixels, and the
    // software renderer then fills a triangle in place instead of blending a
    // copy of its whole box.
    bool run_opaque = false;
    auto geometry = [&] {
        if (!verts.empty() && !indices.empty()) {
            // Three ways to the same pixels: written straight into the surface, blended many at a
            // time for the software renderer, or handed to SDL.
            if (draws_direct()) {
                direct_triangles(verts, indices, !run_opaque);
            } else if (!run_opaque && soft_blend_) {
                blend_triangles(verts, indices);
            } else {
                // The renderer's draw blend mode governs untextured geometry and a texture's own
                // mode governs textured geometry, so the mode is set here as well as in
                // white_pixel().
                if (run_opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(renderer_, white_pixel(run_opaque), verts.data(),
                                   int(verts.size()), indices.data(), int(indices.size()));
                if (run_opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
        }
        verts.clear();
        indices.clear();
    };
    std::vector<SDL_FPoint> line;
    for (const ShapeOp& op : g.ops) {
        if (op.kind == ShapeOp::Triangles) {
            const bool opaque = (op.color & 0xffu) == 0xffu;
            if (opaque != run_opaque) {
                geometry();
                run_opaque = opaque;
            }
            // Runs of triangles go in one call: SDL blends them in the same order.
            const int base = int(verts.size());
            // All of the op's vertices are copied even if some triangles are left out below, so
            // that base + idx stays the right position.
            for (int i = 0; i < op.count; ++i) {
                SDL_Vertex v = g.verts[std::size_t(op.first + i)];
                v.position.x -= dx;
                v.position.y -= dy;
                verts.push_back(v);
            }
            const int* idx = g.indices.data() + op.first_index;
            const std::size_t op_start = indices.size();
            for (int i = 0; i + 2 < op.index_count; i += 3) {
                if (limit) {
                    const SDL_FPoint& a = verts[std::size_t(base + idx[i])].position;
                    const SDL_FPoint& b = verts[std::size_t(base + idx[i + 1])].position;
                    const SDL_FPoint& c = verts[std::size_t(base + idx[i + 2])].position;
                    if (!reaches(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                 std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})))
                        continue;
                }
                append(indices, {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
            }
            if (limit && soft_raster_) drop_unseen_triangles(verts, indices, op_start, limit);
            continue;
        }
        // Triangles still waiting were drawn before this rect or line and have to go first.
        geometry();
        SDL_Color c = unpack(op.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const float* p = g.points.data() + op.first;
        if (op.kind == ShapeOp::FillRect) {
            SDL_FRect r{p[0] - dx, p[1] - dy, p[2], p[3]};
            if (!reaches(r.x, r.y, r.x + r.w, r.y + r.h)) continue;
            // True when the white texture drew the rect already; otherwise SDL's own fill follows.
            if (fill_rect_white(r, c, c.a == 255)) continue;
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &r);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            continue;
        }
        line.clear();
        for (int i = 0; i < op.count; ++i) line.push_back({p[2 * i] - dx, p[2 * i + 1] - dy});
        if (!lines_white(line, c)) SDL_RenderDrawLinesF(renderer_, line.data(), int(line.size()));
    }
    geometry();
}

// Returns the texture shapes are drawn through, or null for plain untextured drawing, which
// SDL_RenderGeometry accepts. If the texture cannot be made or filled, shapes_white_ goes off and
// it is not tried again.
SDL_Texture* SdlCanvas::white_pixel(bool opaque) {
    if (!shapes_white_) return nullptr;
    if (!white_) {
        // 3x3, not 1x1: a driver may build a pipeline per power-of-two-ness of a
        // texture's sides, and the pictures and text it shares with are not.
        white_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 3, 3);
        const uint32_t white[9] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
        if (!white_ || SDL_UpdateTexture(white_, nullptr, white, 3 * 4) != 0) {
            shapes_white_ = false;
            return nullptr;
        }
    }
    // A texture's own blend mode is the one its geometry is drawn with.
    SDL_SetTextureBlendMode(white_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return white_;
}

// The rect's two triangles cover the pixels SDL's rect fill covers, in the same colour.
bool SdlCanvas::fill_rect_white(const SDL_FRect& r, SDL_Color c, bool opaque) {
    SDL_Texture* white = white_pixel(opaque);
    if (!white) return false;
    // All four corners sample the same texel, as the texture is white throughout and the colour
    // comes from the vertices.
    const SDL_Vertex quad[4] = {{{r.x, r.y}, c, {0, 0}},
                                {{r.x + r.w, r.y}, c, {0, 0}},
                                {{r.x + r.w, r.y + r.h}, c, {0, 0}},
                                {{r.x, r.y + r.h}, c, {0, 0}}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, white, quad, 4, kQuad, 6);
    return true;
}

// SDL draws a thin line on a graphics driver (unscaled, its default method) as
// one-pixel rects along its straight runs, each run short of its end point but
// the last (which is drawn unless it closes the line), and a slope as points.
// Lines of straight runs alone are those rects here; a slope is left to SDL.
bool SdlCanvas::lines_white(const std::vector<SDL_FPoint>& line, SDL_Color c) {
    // A false result means nothing has been drawn yet and the caller should let SDL draw the line.
    if (!shapes_white_ || line.size() < 2) return false;
    const char* method = SDL_GetHint(SDL_HINT_RENDER_LINE_METHOD);
    if (method && *method && std::strcmp(method, "0") != 0 && std::strcmp(method, "1") != 0)
        return false;
    float sx = 0, sy = 0;
    // The one-pixel rects match SDL's line only when a unit is a pixel, and the texture has just
    // the two blend modes tested here, so other cases are left to SDL.
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    if (sx != 1.0f || sy != 1.0f || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
        return false;
    std::vector<SDL_FRect>& rects = line_rects_;
    rects.clear();
    bool drew = false;
    const std::size_t last = line.size() - 2;
    for (std::size_t i = 0; i <= last; ++i) {
        const SDL_FPoint a = line[i], b = line[i + 1];
        const bool same_x = a.x == b.x, same_y = a.y == b.y;
        bool to_end = false;
        // Runs leave out their end point so that a shared corner is not blended twice. For (0,0),
        // (10,0), (10,5) the first run covers x 0 to 9 and the last, which takes its end, covers y
        // 0 to 5 at x 10. If the last run comes back to the start, that pixel is drawn already and
        // is left out.
        if (i == last)
            to_end = !drew || b.x != line[0].x || b.y != line[0].y;
        else if (same_x && same_y)
            continue;
        const float end = to_end ? 1.0f : 0.0f;
        if (same_x) {
            SDL_FRect r{a.x, std::min(a.y, b.y), 1.0f, std::abs(b.y - a.y) + end};
            // Running backwards, the end point is the low one. From 10 to 0 without its end, the
            // rect has to cover 1 to 10, so it moves up by one.
            if (!to_end && b.y < a.y) r.y += 1.0f;
            rects.push_back(r);
        } else if (same_y) {
            SDL_FRect r{std::min(a.x, b.x), a.y, std::abs(b.x - a.x) + end, 1.0f};
            if (!to_end && b.x < a.x) r.x += 1.0f;
            rects.push_back(r);
        } else {
            // The rects are only collected so far, so giving up here leaves no half-drawn line
            // under the one SDL will draw.
            return false;
        }
        drew = true;
    }
    for (const SDL_FRect& r : rects)
        if (r.w > 0 && r.h > 0) fill_rect_white(r, c, mode == SDL_BLENDMODE_NONE);
    return true;
}

namespace {

// Compares bytes, not values, so a NaN matches itself. If T had padding, equal elements might be
// reported as different, which costs a new hash but no wrong match.
template <class T>
bool same_words(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// The key: the shapes as placed inside their box (so the sub-pixel place counts).
// A group whose every byte matches the one hashed in its place last frame has
// that one's key.
uint64_t SdlCanvas::group_key(const ShapeGroup& g, int ox, int oy, int w, int h) {
    // The n-th group of this frame is compared with the n-th of the last one. If a group appears
    // or vanishes, those after it meet the wrong neighbour, fail the comparison and are hashed
    // anew, with the same key as before.
    if (hashed_next_ >= hashed_.size()) hashed_.emplace_back();
    HashedGroup& was = hashed_[hashed_next_++];
    const int box[4] = {ox, oy, w, h};
    auto same_ops = [&] {
        if (was.ops.size() != g.ops.size()) return false;
        for (std::size_t i = 0; i < g.ops.size(); ++i) {
            const ShapeOp &a = was.ops[i], &b = g.ops[i];
            if (a.kind != b.kind || a.first != b.first || a.count != b.count ||
                a.first_index != b.first_index || a.index_count != b.index_count ||
                a.color != b.color)
                return false;
        }
        return true;
    };
    if (was.valid && std::memcmp(was.box, box, sizeof box) == 0 && same_ops() &&
        same_words(was.verts, g.verts) && same_words(was.indices, g.indices) &&
        same_words(was.points, g.points))
        return was.key;

    uint64_t key = kKeySeed;
    const float fx = float(ox), fy = float(oy);
    for (const SDL_Vertex& v : g.verts) {
        uint32_t word[3];
        // Positions are hashed relative to the box corner, so a group moved by whole pixels keeps
        // its key and its kept picture. A corner at 103.25 in a box at 100 counts as 3.25, and
        // still does after moving 7 pixels; after moving half a pixel it does not.
        const float p[2] = {v.position.x - fx, v.position.y - fy};
        std::memcpy(word, p, sizeof p);
        std::memcpy(word + 2, &v.color, sizeof v.color);
        mix(key, word, sizeof word);
    }
    mix(key, g.indices.data(), g.indices.size() * sizeof(int));
    for (std::size_t i = 0; i < g.points.size(); ++i) {
        const float p = g.points[i] - ((i % 2) ? fy : fx);
        mix(key, &p, sizeof p);
    }
    for (const ShapeOp& op : g.ops) {
        mix(key, &op.kind, sizeof op.kind);
        mix(key, &op.count, sizeof op.count);
        mix(key, &op.color, sizeof op.color);
    }
    const int size[2] = {w, h};
    mix(key, size, sizeof size);

    // Only a group that had to be hashed is copied; when nothing changed, the copy from the
    // earlier frame still stands.
    was.verts = g.verts;
    was.indices = g.indices;
    was.points = g.points;
    was.ops = g.ops;
    std::memcpy(was.box, box, sizeof box);
    was.key = key;
    was.valid = true;
    return key;
}

// Ends the current group. One that cannot be seen is dropped; one with a kept picture becomes a
// copy of it; one drawn alike in the last frame is turned into a picture now; any other is
// recorded as shapes, or drawn at once when not recording. In each case group_ is left empty for
// what comes next.
void SdlCanvas::flush_shapes() {
    if (!gathering_ || group_.ops.empty()) return;
    // Before anything else, since the group may be dropped or moved away below while a capture
    // still needs its shapes.
    if (capture_) take_part(*capture_);
    ShapeGroup& g = group_;
    // Dropped when it cannot reach the screen or the clip.
    SDL_Rect reach{0, 0, int(screen_size_.x), int(screen_size_.y)};
    if (!clips_.empty()) reach = clips_.back();
    if (g.x1 < reach.x || g.y1 < reach.y || g.x0 > reach.x + reach.w || g.y0 > reach.y + reach.h) {
        g.clear();
        return;
    }
    // The box is rounded outwards to whole pixels: 3.4 to 9.2 gives ox 3 and a width of 7. A kept
    // picture therefore starts on a pixel boundary and is copied without resampling.
    const int ox = int(std::floor(g.x0)), oy = int(std::floor(g.y0));
    const int w = int(std::ceil(g.x1)) - ox, h = int(std::ceil(g.y1)) - oy;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Kept only where it maps to the target one pixel for one pixel.
    const bool keepable =
        sx == 1.0f && sy == 1.0f && w <= kMaxGroupSide && h <= kMaxGroupSide && w * h >= 64;
    if (!keepable && !recording_) {
        replay(g, 0.0f, 0.0f);
        g.clear();
        return;
    }
    const uint64_t key = group_key(g, ox, oy, w, h);

    // Drawn as shapes at the end of the frame; the group's storage moves to the list.
    auto record_shapes = [&] {
        FrameList& list = frames_[now_];
        // Groups from earlier frames are used again in order, and the swap below hands their old
        // storage back to group_. In a steady scene no memory is allocated here.
        if (int(list.groups.size()) <= list.group_count) list.groups.emplace_back();
        FrameOp op;
        op.kind = FrameOp::Shapes;
        op.index = list.group_count++;
        // SDL may place a thin line's pixels differently when a clip cuts it, so a group with
        // lines is marked inexact and find_damage() has it redrawn whole.
        op.exact = std::none_of(g.ops.begin(), g.ops.end(),
                                [](const ShapeOp& o) { return o.kind == ShapeOp::Lines; });
        const int place[2] = {ox, oy};
        // The group's key leaves out where it stands, as a kept picture can go anywhere. An op
        // must differ when its place does, so the place is mixed in.
        op.key = key;
        mix(op.key, place, sizeof place);
        std::swap(list.groups[std::size_t(op.index)], g);
        g.clear();
        record(op);
    };
    if (!keepable) return record_shapes();

    SDL_Texture* tex = nullptr;
    // Three cases: a kept picture is moved to the front and used; a group last seen in exactly the
    // previous frame is made into a picture; otherwise the frame is noted. A group met twice
    // within one frame is not kept yet, so shapes that change every frame are not read back for
    // nothing.
    if (auto it = group_index_.find(key); it != group_index_.end()) {
        group_lru_.splice(group_lru_.begin(), group_lru_, it->second);
        tex = it->second->second.texture;
    } else if (auto seen = group_seen_.find(key);
               seen != group_seen_.end() && seen->second + 1 >= frame_ && seen->second != frame_) {
        tex = keep_group(g, ox, oy, w, h);  // drawn alike last frame: worth keeping
    } else {
        group_seen_[key] = frame_;
    }
    if (!tex) {
        if (recording_) return record_shapes();
        replay(g, 0.0f, 0.0f);
        g.clear();
        return;
    }
    // The picture was made just now, so it is stored, after the least recently used ones are
    // dropped to make room. Its group_seen_ entry has done its work and goes.
    if (auto it = group_index_.find(key); it == group_index_.end()) {
        while (!group_lru_.empty() && (group_lru_.size() >= kMaxKeptGroups ||
                                       group_pixels_ + std::size_t(w) * h > kMaxKeptPixels)) {
            auto& old = group_lru_.back();
            group_pixels_ -= std::size_t(old.second.w) * old.second.h;
            dropped_texture(old.second.texture);
            group_index_.erase(old.first);
            group_lru_.pop_back();
        }
        group_lru_.emplace_front(key, KeptGroup{tex, w, h});
        group_index_[key] = group_lru_.begin();
        group_pixels_ += std::size_t(w) * h;
        group_seen_.erase(key);
    }
    g.clear();
    if (recording_) {
        FrameOp op;
        op.kind = FrameOp::Copy;
        op.texture = tex;
        op.src[2] = w, op.src[3] = h;
        op.dst[0] = float(ox), op.dst[1] = float(oy), op.dst[2] = float(w), op.dst[3] = float(h);
        // White leaves the picture's colours alone; the shapes' tints are in its pixels.
        op.color = 0xffffffffu;
        return record(op);
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_Rect dst{ox, oy, w, h};
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

// Draws the group over opaque black and over opaque white: the two tell each
// pixel's coverage and colour apart, so the kept picture (straight alpha, as
// SDL blends it) lays down what drawing the shapes would.
SDL_Texture* SdlCanvas::keep_group(const ShapeGroup& g, int ox, int oy, int w, int h) {
    if (!scratch_target_ || scratch_w_ < w || scratch_h_ < h) {
        if (scratch_target_) SDL_DestroyTexture(scratch_target_);
        // The scratch target only grows, so groups of different sizes can take turns without
        // remaking it.
        scratch_w_ = std::max(scratch_w_, w);
        scratch_h_ = std::max(scratch_h_, h);
        scratch_target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, scratch_w_, scratch_h_);
        if (!scratch_target_) {
            scratch_w_ = scratch_h_ = 0;
            return nullptr;
        }
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, scratch_target_) != 0) return nullptr;
    // The clip is in screen coordinates, while the group is drawn with its box corner at 0, 0.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const SDL_Rect area{0, 0, w, h};
    const std::size_t n = std::size_t(w) * h;
    back_black_.resize(n);
    back_white_.resize(n);
    bool ok = true;
    // The first pass fills black, the second white. Both have to be read back, since one picture
    // alone cannot tell a dark opaque pixel from a thin bright one.
    for (int pass = 0; pass < 2 && ok; ++pass) {
        const Uint8 v = pass == 0 ? 0 : 255;
        SDL_SetRenderDrawColor(renderer_, v, v, v, 255);
        SDL_RenderFillRect(renderer_, &area);
        replay(g, float(ox), float(oy));
        std::vector<uint32_t>& out = pass == 0 ? back_black_ : back_white_;
        ok = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4) ==
             0;
    }
    SDL_SetRenderTarget(renderer_, previous);
    // The canvas's own clip was switched off above and applies again from here, whether or not the
    // reading worked.
    apply_clip();
    if (!ok) return nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t b = back_black_[i], wh = back_white_[i];
        int cover = 0;
        int ch[3];
        for (int k = 0; k < 3; ++k) {
            const int sh = 16 - 8 * k;
            ch[k] = int((b >> sh) & 0xff);
            // White shows through by 255 minus the coverage, so each channel gives one estimate
            // and the three are averaged. Red at alpha 128 reads 128, 0, 0 over black and 255,
            // 127, 127 over white: the estimates are 128 each, so a is 128.
            cover += 255 - (int((wh >> sh) & 0xff) - ch[k]);
        }
        const int a = std::clamp((cover + 1) / 3, 0, 255);
        // Nothing was drawn on this pixel, and the division below would be by zero.
        if (a == 0) {
            back_black_[i] = 0;
            continue;
        }
        uint32_t px = uint32_t(a) << 24;
        // Over black a channel is colour times alpha, so dividing by alpha gives the colour back:
        // (128 * 255 + 64) / 128 is 255. The min holds rounding within a byte.
        for (int k = 0; k < 3; ++k)
            px |= uint32_t(std::min(255, (ch[k] * 255 + a / 2) / a)) << (16 - 8 * k);
        back_black_[i] = px;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, back_black_.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The picture is drawn one texel to one pixel, so nearest sampling returns its pixels
    // unchanged.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    return tex;
}

// ---- translucent triangles blended together ----------------------------------
//
// SDL's software renderer blends each translucent triangle through a picture
// of its own box, made, filled, copied and freed triangle by triangle; a
// figure's outlines are hundreds of small ones. Triangles whose pixels cannot
// meet are instead written unblended into one picture and blended in one copy:
// each pixel gets the same single blend it would have had. That renderer puts
// a vertex on whole pixels (cut toward zero, in half pixels) and keeps to a
// top-left rule, so two triangles whose insides are apart share no pixel.

namespace {

constexpr std::size_t kMinTogether = 8;  // fewer go the plain way

using TriShape = std::array<int, 10>;  // three points in half pixels, then the pixel box

// Cross product that tells on which side of the line from a to b the point lies, zero being on it.
// The callers keep positions below 1e8 pixels, so the differences fit an int, but their products
// need 64 bits.
int64_t side_of(const int* a, const int* b, int cx, int cy) {
    return int64_t(b[0] - a[0]) * (cy - a[1]) - int64_t(b[1] - a[1]) * (cx - a[0]);
}

// False for a triangle that draws nothing (flat where the renderer puts it).
bool shape_of(const std::vector<SDL_Vertex>& v, const int* idx, TriShape& s) {
    int lo[2] = {0, 0}, hi[2] = {0, 0};
    for (int j = 0; j < 3; ++j) {
        const SDL_FPoint& p = v[std::size_t(idx[j])].position;
        // Cuts to a whole pixel and doubles: 3.7 becomes 3 and then 6. Whole pixels are even
        // numbers in this measure and pixel centres odd ones, so both can be compared as integers.
        s[std::size_t(2 * j)] = int(p.x) * 2;
        s[std::size_t(2 * j + 1)] = int(p.y) * 2;
        for (int k = 0; k < 2; ++k) {
            const int c = s[std::size_t(2 * j + k)];
            lo[k] = j == 0 ? c : std::min(lo[k], c);
            hi[k] = j == 0 ? c : std::max(hi[k], c);
        }
    }
    // The box goes back to whole pixels, with its right and bottom edges just outside.
    s[6] = lo[0] / 2, s[7] = lo[1] / 2;
    s[8] = s[6] + (hi[0] - lo[0]) / 2, s[9] = s[7] + (hi[1] - lo[1]) / 2;
    return side_of(&s[0], &s[2], s[4], s[5]) != 0;
}

// True when a line through an edge of one has the other wholly on its far side
// (touching allowed): their insides are apart.
bool apart(const TriShape& a, const TriShape& b) {
    // Most pairs are settled by their boxes alone, before any edge is looked at.
    if (a[8] <= b[6] || b[8] <= a[6] || a[9] <= b[7] || b[9] <= a[7]) return true;
    auto split_by = [](const TriShape& p, const TriShape& q) {
        for (int i = 0; i < 3; ++i) {
            const int* e0 = &p[std::size_t(2 * i)];
            const int* e1 = &p[std::size_t(2 * ((i + 1) % 3))];
            const int* own = &p[std::size_t(2 * ((i + 2) % 3))];
            // The triangle's own third corner shows which side of the edge is its inside. The edge
            // separates the two if no corner of the other lies on that side.
            const int64_t inside = side_of(e0, e1, own[0], own[1]);
            bool all_out = true;
            for (int j = 0; j < 3 && all_out; ++j) {
                const int64_t s = side_of(e0, e1, q[std::size_t(2 * j)], q[std::size_t(2 * j + 1)]);
                all_out = inside > 0 ? s <= 0 : s >= 0;
            }
            if (all_out) return true;
        }
        return false;
    };
    // Two triangles with separate insides have a separating line along an edge of one of them, but
    // it may be either one, so both are tried.
    return split_by(a, b) || split_by(b, a);
}

bool same_color(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether the software renderer draws this triangle and the one before it as
// one rectangle fill (two shared corners, an axis-aligned rectangle, one colour).
bool drawn_as_rect(const int* prev, const int* cur, const std::vector<SDL_Vertex>& v) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]) ++shared;
    if (shared != 2) return false;
    auto at = [&v](int k) { return v[std::size_t(k)].position; };
    const int k0 = cur[0], k1 = cur[1], k2 = cur[2];
    const SDL_FPoint p0 = at(k0), p1 = at(k1), p2 = at(k2);
    int a = 0, b = 0;
    // Finds the triangle's top-left corner a and then its bottom-right corner b, the ends of the
    // rectangle's diagonal.
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = p0.x <= p2.x && p0.y <= p2.y ? k0 : k2;
    else
        a = p1.x <= p2.x && p1.y <= p2.y ? k1 : k2;
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = p0.x >= p2.x && p0.y >= p2.y ? k0 : k2;
    else
        b = p1.x >= p2.x && p1.y >= p2.y ? k1 : k2;
    auto other = [a, b](const int* t) {
        return t[0] != a && t[0] != b ? t[0] : t[1] != a && t[1] != b ? t[1] : t[2];
    };
    const int c = other(cur), c2 = other(prev);
    const SDL_FPoint pa = at(a), pb = at(b);
    for (int k : {c, c2}) {
        const SDL_FPoint pc = at(k);
        // Each remaining corner must take its x from one end of the diagonal and its y from the
        // other: for (0,0) and (10,5) those are (10,0) and (0,5).
        if (!((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x))) return false;
    }
    const SDL_Color& col = v[std::size_t(a)].color;
    return same_color(col, v[std::size_t(b)].color) && same_color(col, v[std::size_t(c)].color) &&
           same_color(col, v[std::size_t(c2)].color);
}

// The renderer's own order: a triangle pairs with the one before it into a
// rectangle fill, and those fills keep their place between the others. Items
// are pairs: a triangle, its partner or -1.
void renderer_order(const std::vector<int>& indices, const std::vector<SDL_Vertex>& verts,
                    std::vector<int>& items) {
    items.clear();
    const int n = int(indices.size() / 3);
    int prev = -1;
    // A triangle is held in prev until the next one shows whether they pair. If of four triangles
    // the second and third make a rectangle, the items are 0 -1, 1 2, 3 -1. A triangle used in a
    // pair is not offered to the next one.
    for (int t = 0; t < n; ++t) {
        if (prev < 0) {
            prev = t;
            continue;
        }
        if (drawn_as_rect(&indices[std::size_t(3 * prev)], &indices[std::size_t(3 * t)], verts)) {
            append(items, {prev, t});
            prev = -1;
            continue;
        }
        append(items, {prev, -1});
        prev = t;
    }
    if (prev >= 0) append(items, {prev, -1});
}

}  // namespace

// Turns on writing triangles straight into a surface's memory, if it needs no locking, is ARGB8888
// and has rows of whole pixels; otherwise, or for null, it turns it off. The pixel pointer is
// kept, so the surface has to outlive its use here, and the pitch is stored in pixels.
void SdlCanvas::set_direct_pixels(SDL_Surface* surface) {
    direct_ = {};
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        surface->pitch % 4 != 0)
        return;
    direct_ = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

// Surface pixels and drawing coordinates agree only on the default target, unscaled and with the
// viewport at the corner. Elsewhere, such as inside keep_group(), triangles go through SDL.
bool SdlCanvas::draws_direct() const {
    if (!direct_.pixels || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    return sx == 1.0f && sy == 1.0f && vp.x == 0 && vp.y == 0;
}

void SdlCanvas::direct_triangles(const std::vector<SDL_Vertex>& verts,
                                 const std::vector<int>& indices, bool blend) {
    SDL_RenderFlush(renderer_);  // what SDL still holds lands first
    int clip[4] = {0, 0, 0, 0};
    const int* use = nullptr;
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_Rect r{};
        SDL_RenderGetClipRect(renderer_, &r);
        clip[0] = r.x, clip[1] = r.y, clip[2] = r.x + r.w, clip[3] = r.y + r.h;
        use = clip;
    }
    // What this cannot draw exactly goes to SDL in its place in the order.
    auto by_sdl = [&](const int* tris, int count) {
        SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), tris, count);
        // SDL queues its drawing, so it is made to finish before the next triangle is written
        // straight into the surface, or the order would be lost.
        SDL_RenderFlush(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    };
    auto one = [&](int t) {
        const int* k = &indices[std::size_t(3 * t)];
        const SDL_Vertex& a = verts[std::size_t(k[0])];
        const SDL_Vertex& b = verts[std::size_t(k[1])];
        const SDL_Vertex& c = verts[std::size_t(k[2])];
        // The direct fill takes one flat colour. Triangles with differing corner colours, or
        // positions it cannot take, are handed to SDL.
        if (!same_color(a.color, b.color) || !same_color(a.color, c.color) ||
            !soft_triangle_fits(a.position, b.position, c.position))
            return by_sdl(k, 3);
        // Alpha is on top here, to match the surface's format.
        const uint32_t argb = uint32_t(a.color.a) << 24 | uint32_t(a.color.r) << 16 |
                              uint32_t(a.color.g) << 8 | a.color.b;
        soft_fill_triangle(direct_, use, a.position, b.position, c.position, argb, blend);
    };
    // Rectangle fills are left to SDL, in their place.
    std::vector<int>& items = blend_tris_;
    renderer_order(indices, verts, items);
    for (std::size_t i = 0; i < items.size(); i += 2) {
        if (items[i + 1] < 0) {
            one(items[i]);
            continue;
        }
        const int* p = &indices[std::size_t(3 * items[i])];
        const int* q = &indices[std::size_t(3 * items[i + 1])];
        // Both halves go in one call, so that SDL can again pair them into one rectangle fill.
        const int pair[6] = {p[0], p[1], p[2], q[0], q[1], q[2]};
        by_sdl(pair, 6);
    }
}

// Draws what SDL_RenderGeometry(verts, indices) draws with blending, pixel for pixel.
void SdlCanvas::blend_triangles(const std::vector<SDL_Vertex>& verts,
                                const std::vector<int>& indices) {
    const int n = int(indices.size() / 3);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    int out_w = 0, out_h = 0;
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    if (current)
        SDL_QueryTexture(current, nullptr, nullptr, &out_w, &out_h);
    else
        SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // Few triangles do not repay the extra picture. Scale or an offset viewport would break the
    // match between the shared picture and the target, and the shared picture cannot be copied
    // onto itself.
    if (n < int(kMinTogether) || sx != 1.0f || sy != 1.0f || vp.x != 0 || vp.y != 0 ||
        (blend_target_ && current == blend_target_) || out_w <= 0 || out_h <= 0) {
        SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), indices.data(),
                           int(indices.size()));
        return;
    }
    // Where anything can land: the target within the clip.
    int bounds[4] = {0, 0, out_w, out_h};
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        bounds[0] = std::max(0, clip.x), bounds[1] = std::max(0, clip.y);
        bounds[2] = std::min(out_w, clip.x + clip.w), bounds[3] = std::min(out_h, clip.y + clip.h);
    }
    std::vector<int>& items = blend_tris_;  // pairs: triangle, its partner or -1
    renderer_order(indices, verts, items);

    // chunk lists the triangles collected so far in order, while shapes holds only those that
    // reach a pixel, which are the ones that can collide. box is the area all of these cover
    // together.
    std::vector<int>& chunk = blend_chunk_;
    std::vector<TriShape>& shapes = blend_shape_;
    chunk.clear();
    shapes.clear();
    int box[4] = {0, 0, 0, 0};
    bool boxed = false;
    auto plain = [&](const int* tris, std::size_t count) {
        std::vector<int>& idx = blend_indices_;
        idx.clear();
        for (std::size_t i = 0; i < count; ++i)
            for (int j = 0; j < 3; ++j) idx.push_back(indices[std::size_t(3 * tris[i] + j)]);
        if (!idx.empty())
            SDL_RenderGeometry(renderer_, nullptr, verts.data(), int(verts.size()), idx.data(),
                               int(idx.size()));
    };
    auto flush = [&] {
        // A chunk that is too small, or that the shared picture could not be used for, is drawn
        // the plain way, so its triangles still appear.
        if (!boxed) {
            // nothing in it reaches a pixel
        } else if (chunk.size() < kMinTogether || !blend_in_one(verts, indices, chunk, box)) {
            plain(chunk.data(), chunk.size());
        } else {
            blended_together_ += chunk.size();
        }
        chunk.clear();
        shapes.clear();
        boxed = false;
    };
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const int t = items[i];
        // A rectangle pair ends the chunk and is sent by itself. plain() reads the triangle and
        // its partner from their two neighbouring places in items.
        if (items[i + 1] >= 0) {
            flush();
            plain(&items[i], 2);
            continue;
        }
        const int* k = &indices[std::size_t(3 * t)];
        const bool placeable = std::all_of(k, k + 3, [&verts](int i) {
            const SDL_FPoint& p = verts[std::size_t(i)].position;
            // Keeps the doubled coordinates within an int in shape_of().
            return std::abs(p.x) < 1e8f && std::abs(p.y) < 1e8f;  // false for NaN too
        });
        if (!placeable) {
            flush();
            plain(&t, 1);
            continue;
        }
        TriShape s{};
        bool reaches = shape_of(verts, k, s);
        // Only pixels inside the bounds count: the box becomes its part there.
        s[6] = std::max(s[6], bounds[0]), s[7] = std::max(s[7], bounds[1]);
        s[8] = std::min(s[8], bounds[2]), s[9] = std::min(s[9], bounds[3]);
        reaches = reaches && s[6] < s[8] && s[7] < s[9];
        if (reaches) {
            bool fits = true;
            // The new triangle must be apart from all those in the chunk, since sharing a pixel
            // with one of them would call for two blends where the shared picture gives one. If it
            // is not, the chunk is drawn and this triangle starts the next.
            for (std::size_t k = 0; fits && k < shapes.size(); ++k) fits = apart(shapes[k], s);
            if (!fits) flush();
            if (!boxed) {
                box[0] = s[6], box[1] = s[7], box[2] = s[8], box[3] = s[9];
                boxed = true;
            } else {
                box[0] = std::min(box[0], s[6]), box[1] = std::min(box[1], s[7]);
                box[2] = std::max(box[2], s[8]), box[3] = std::max(box[3], s[9]);
            }
            shapes.push_back(s);
        }
        chunk.push_back(t);  // one that reaches nothing still keeps its place
    }
    flush();
}

// The chunk's triangles unblended into the shared picture, which matches the
// target pixel for pixel, then the box blended onto the target in one copy.
// False when it could not be done (the caller draws them the plain way).
bool SdlCanvas::blend_in_one(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                             const std::vector<int>& tris, const int* box) {
    const int w = box[2] - box[0], h = box[3] - box[1];
    if (w <= 0 || h <= 0) return true;
    int need_w = 0, need_h = 0;
    if (SDL_Texture* current = SDL_GetRenderTarget(renderer_))
        SDL_QueryTexture(current, nullptr, nullptr, &need_w, &need_h);
    else
        SDL_GetRendererOutputSize(renderer_, &need_w, &need_h);
    // The shared picture must be at least as large as the target, because triangles are drawn in
    // it at their target positions. It grows when a larger target turns up and does not shrink.
    if (blend_target_ && (blend_w_ < need_w || blend_h_ < need_h)) {
        SDL_DestroyTexture(blend_target_);
        blend_target_ = nullptr;
    }
    if (!blend_target_) {
        blend_w_ = std::max(blend_w_, need_w);
        blend_h_ = std::max(blend_h_, need_h);
        blend_target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, blend_w_, blend_h_);
        if (!blend_target_) {
            // Without the picture the method is given up for good, and replay() sends its
            // triangles to SDL from then on.
            soft_blend_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(blend_target_, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect area{box[0], box[1], w, h};
    // The clip is read while the old target is still current, so that it can be put back on it
    // afterwards.
    const bool clipping = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, blend_target_) != 0) return false;
    // Clears just the box to transparent. With blending, a fill of alpha 0 would change nothing
    // and leave the last chunk's pixels in place.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, &area);
    // Indices of their own: no two triangles share a corner, so none pairs
    // into a rectangle here.
    blend_verts_.clear();
    blend_indices_.clear();
    for (int t : tris)
        for (int j = 0; j < 3; ++j) {
            blend_indices_.push_back(int(blend_verts_.size()));
            blend_verts_.push_back(verts[std::size_t(indices[std::size_t(3 * t + j)])]);
        }
    SDL_RenderGeometry(renderer_, nullptr, blend_verts_.data(), int(blend_verts_.size()),
                       blend_indices_.data(), int(blend_indices_.size()));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The clip has to be back before the copy, which is the one step that touches the real target.
    SDL_RenderSetClipRect(renderer_, clipping ? &clip : nullptr);
    SDL_RenderCopy(renderer_, blend_target_, &area, &area);
    return true;
}

// ---- triangles that fill no pixel of a redrawn part --------------------------
//
// A screen-wide translucent panel is a fan of long thin triangles whose boxes
// all cross a small redrawn part, and the software renderer scans each box
// there. One that fills no pixel of the part is left out: every centre of the
// part's pixels lies strictly outside one of its edges (with its vertices cut
// to whole pixels as the renderer does). A triangle the renderer would pair
// into a rectangle fill stays, and so does everything when leaving some out
// would change that pairing.

namespace {

bool fills_nothing_in(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c,
                      const int* box) {
    const SDL_FPoint pts[3] = {a, b, c};
    int p[6];
    for (int j = 0; j < 3; ++j) {
        if (!(std::abs(pts[j].x) < 1e8f && std::abs(pts[j].y) < 1e8f)) return false;
        p[2 * j] = int(pts[j].x) * 2;
        p[2 * j + 1] = int(pts[j].y) * 2;
    }
    const int64_t area = side_of(&p[0], &p[2], p[4], p[5]);
    if (area == 0) return true;  // flat where it lands: the renderer skips it
    // The centre of pixel n is 2n + 1 in half pixels, so a part covering pixels 3 to 5, stored as
    // 3 and 6, has centres from 7 to 11.
    const int cx0 = 2 * box[0] + 1, cx1 = 2 * box[2] - 1;  // pixel centres, in half pixels
    const int cy0 = 2 * box[1] + 1, cy1 = 2 * box[3] - 1;
    if (cx1 < cx0 || cy1 < cy0) return true;
    // The other centres lie within the rectangle spanned by these four, so if all four are beyond
    // an edge, the rest are too.
    const int corners[4][2] = {{cx0, cy0}, {cx1, cy0}, {cx0, cy1}, {cx1, cy1}};
    for (int i = 0; i < 3; ++i) {
        const int* e0 = &p[2 * i];
        const int* e1 = &p[2 * ((i + 1) % 3)];
        bool all_out = true;
        for (const auto& k : corners) {
            const int64_t s = side_of(e0, e1, k[0], k[1]);
            // A centre exactly on an edge counts as possibly filled, so in doubt the triangle
            // stays.
            if (area > 0 ? s >= 0 : s <= 0) {
                all_out = false;
                break;
            }
        }
        if (all_out) return true;
    }
    return false;
}

// The renderer's pairing of a run of triangles: each one's rectangle partner or -1.
void pair_as_renderer(const int* tris, int n, const std::vector<SDL_Vertex>& v,
                      std::vector<int>& partner) {
    // Pairs in the same greedy way as renderer_order(), but notes each triangle's partner instead
    // of listing items, so that two runs can be compared.
    partner.assign(std::size_t(n), -1);
    int prev = -1;
    for (int t = 0; t < n; ++t) {
        if (prev >= 0 && drawn_as_rect(tris + 3 * prev, tris + 3 * t, v)) {
            partner[std::size_t(prev)] = t;
            partner[std::size_t(t)] = prev;
            prev = -1;
            continue;
        }
        prev = t;
    }
}

}  // namespace

// Removes triangles from the run that starts at index first and leaves earlier ones alone. The run
// is replaced in one go at the end, so each early return leaves indices as it was.
void SdlCanvas::drop_unseen_triangles(const std::vector<SDL_Vertex>& verts,
                                      std::vector<int>& indices, std::size_t first,
                                      const int* box) {
    const int n = int((indices.size() - first) / 3);
    if (n == 0) return;
    const int* tris = indices.data() + first;
    pair_as_renderer(tris, n, verts, partner_);
    kept_tris_.clear();
    bool dropped = false;
    for (int t = 0; t < n; ++t) {
        const int* k = tris + 3 * t;
        if (partner_[std::size_t(t)] < 0 &&
            fills_nothing_in(verts[std::size_t(k[0])].position, verts[std::size_t(k[1])].position,
                             verts[std::size_t(k[2])].position, box)) {
            dropped = true;
            continue;
        }
        kept_tris_.insert(kept_tris_.end(), k, k + 3);
    }
    if (!dropped) return;
    // Only if the renderer pairs what is left as it paired it before.
    const int m = int(kept_tris_.size() / 3);
    pair_as_renderer(kept_tris_.data(), m, verts, kept_partner_);
    // Goes through both runs together, finding for each kept triangle its place in the old one by
    // its three indices. If one is now paired that was not before, or the other way round, nothing
    // is removed.
    for (int i = 0, t = 0; i < n && t < m; ++i) {
        if (!std::equal(tris + 3 * i, tris + 3 * i + 3, kept_tris_.data() + 3 * t)) continue;
        if ((partner_[std::size_t(i)] < 0) != (kept_partner_[std::size_t(t)] < 0)) return;
        ++t;
    }
    indices.resize(first);
    indices.insert(indices.end(), kept_tris_.begin(), kept_tris_.end());
}

// ---- the frame's list, sent at the end of paint() ----------------------------

namespace {

using Box = std::array<int, 4>;  // x0, y0, x1, y1

// Boxes are open at the right and bottom, so two that merely share an edge do not overlap.
bool overlaps(const int* a, const int* b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

bool holds(const int* outer, const int* inner) {
    return outer[0] <= inner[0] && outer[1] <= inner[1] && outer[2] >= inner[2] &&
           outer[3] >= inner[3];
}

void unite(int* a, const int* b) {
    a[0] = std::min(a[0], b[0]), a[1] = std::min(a[1], b[1]);
    a[2] = std::max(a[2], b[2]), a[3] = std::max(a[3], b[3]);
}

// Merges boxes that overlap or nearly touch, so each part of the screen is
// redrawn once and a few big boxes replace many small ones.
void merge_boxes(std::vector<Box>& boxes) {
    constexpr int kNear = 8;
    // A merged box may now reach one that was passed over earlier, so the search restarts after
    // each merge until none is found. Boxes spanning 0 to 10 and 15 to 20 are merged, as the first
    // reaches 18 with its margin; one starting at 18 would stay apart.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box grown{boxes[i][0] - kNear, boxes[i][1] - kNear, boxes[i][2] + kNear,
                                boxes[i][3] + kNear};
                if (!overlaps(grown.data(), boxes[j].data())) continue;
                unite(boxes[i].data(), boxes[j].data());
                boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
    }
}

}  // namespace

void SdlCanvas::FrameList::reset() {
    ops.clear();
    quad_verts.clear();
    // The groups themselves stay in the list and only their count goes back to zero, so that their
    // storage can be used again.
    group_count = 0;
}

// Completes an op with its box, clip and key and adds it to this frame's list, unless it cannot
// touch the screen. The clip in force now is stored with it, since the clip stack will have moved
// on by the time send_frame() runs the op.
void SdlCanvas::record(FrameOp op) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const FrameList& list = frames_[now_];
    if (op.kind == FrameOp::Copy) {
        x0 = op.dst[0], y0 = op.dst[1], x1 = op.dst[0] + op.dst[2], y1 = op.dst[1] + op.dst[3];
        // Pixel for pixel and not mirrored: a clip cuts it without moving a texel.
        op.exact = op.flip == 0 && op.src[2] == int(op.dst[2]) && op.src[3] == int(op.dst[3]);
    } else if (op.kind == FrameOp::Quad) {
        const SDL_Vertex* v = &list.quad_verts[std::size_t(op.index)];
        x0 = x1 = v[0].position.x, y0 = y1 = v[0].position.y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, double(v[i].position.x)), y0 = std::min(y0, double(v[i].position.y));
            x1 = std::max(x1, double(v[i].position.x)), y1 = std::max(y1, double(v[i].position.y));
        }
        op.exact = false;
    } else {
        const ShapeGroup& g = list.groups[std::size_t(op.index)];
        x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1;
    }
    // Far-off positions are cut to a million pixels, because turning a float outside an int's
    // range into an int is undefined.
    auto to_int = [](double v) { return int(std::clamp(v, -1e6, 1e6)); };
    // One pixel more on each side, for pixels touched by rounding or filtering; a redrawn part
    // must not miss any.
    op.box[0] = to_int(std::floor(x0)) - 1, op.box[1] = to_int(std::floor(y0)) - 1;
    op.box[2] = to_int(std::ceil(x1)) + 1, op.box[3] = to_int(std::ceil(y1)) + 1;
    const int screen[4] = {0, 0, int(screen_size_.x), int(screen_size_.y)};
    const int* reach = screen;
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        op.clipped = true;
        op.clip[0] = c.x, op.clip[1] = c.y, op.clip[2] = c.x + c.w, op.clip[3] = c.y + c.h;
        if (c.w <= 0 || c.h <= 0) return;  // clipped away
        reach = op.clip;
    }
    if (!overlaps(op.box, reach) || !overlaps(op.box, screen)) return;
    // Only the part that can be seen counts, so an object that reaches far off the screen does not
    // make the redrawn area larger.
    op.box[0] = std::max({op.box[0], reach[0], 0}), op.box[1] = std::max({op.box[1], reach[1], 0});
    op.box[2] = std::min({op.box[2], reach[2], screen[2]});
    op.box[3] = std::min({op.box[3], reach[3], screen[3]});
    // Whatever decides the op's pixels goes into the key, so that equal keys in two frames mean
    // equal drawing. Textures count by address, and changes to their content are caught apart from
    // this, in send_frame().
    uint64_t key = op.kind == FrameOp::Shapes ? op.key : kKeySeed;
    mix(key, &op.kind, sizeof op.kind);
    mix(key, &op.flip, sizeof op.flip);
    mix(key, &op.texture, sizeof op.texture);
    mix(key, op.src, sizeof op.src);
    mix(key, op.dst, sizeof op.dst);
    mix(key, &op.color, sizeof op.color);
    mix(key, &op.clipped, sizeof op.clipped);
    mix(key, op.clip, sizeof op.clip);
    if (op.kind == FrameOp::Quad) {
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& v = list.quad_verts[std::size_t(op.index + i)];
            mix(key, &v.position, sizeof v.position);
            mix(key, &v.color, sizeof v.color);
            mix(key, &v.tex_coord, sizeof v.tex_coord);
        }
    }
    op.key = key;
    frames_[now_].ops.push_back(op);
}

void SdlCanvas::set_op_clip(const int* clip) {
    if (!clip) {
        if (clip_set_) SDL_RenderSetClipRect(renderer_, nullptr);
        clip_set_ = false;
        return;
    }
    // Neighbouring ops mostly share a clip, so an unchanged one is not sent again. This relies on
    // clip_now_ matching SDL's clip; code that sets the clip directly has to clear clip_set_
    // before coming here.
    if (clip_set_ && std::equal(clip, clip + 4, clip_now_)) return;
    const SDL_Rect r{clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]};
    SDL_RenderSetClipRect(renderer_, &r);
    std::copy(clip, clip + 4, clip_now_);
    clip_set_ = true;
}

// Draws one recorded op, held within limit when only a part of the screen is redrawn.
void SdlCanvas::run_op(const FrameList& list, const FrameOp& op, const int* limit) {
    int clip[4];
    const int* use = nullptr;
    if (op.clipped || limit) {
        // Where only one of the two clips exists, a and b both point to it, and the intersection
        // below gives it back unchanged.
        const int* a = op.clipped ? op.clip : limit;
        const int* b = limit ? limit : op.clip;
        clip[0] = std::max(a[0], b[0]), clip[1] = std::max(a[1], b[1]);
        clip[2] = std::min(a[2], b[2]), clip[3] = std::min(a[3], b[3]);
        if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
        use = clip;
    }
    set_op_clip(use);
    if (op.kind == FrameOp::Shapes)
        return replay(list.groups[std::size_t(op.index)], 0.0f, 0.0f, use);
    if (op.kind == FrameOp::Quad) {
        static const int quad[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetTextureColorMod(op.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.texture, 255);
        SDL_RenderGeometry(renderer_, op.texture, &list.quad_verts[std::size_t(op.index)], 4, quad,
                           6);
        return;
    }
    const SDL_Color c = unpack(op.color);
    SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(op.texture, c.a);
    const SDL_Rect s{op.src[0], op.src[1], op.src[2], op.src[3]};
    const SDL_FRect d{op.dst[0], op.dst[1], op.dst[2], op.dst[3]};
    SDL_RenderCopyExF(renderer_, op.texture, &s, &d, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>((op.flip & 1 ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (op.flip & 2 ? SDL_FLIP_VERTICAL : 0)));
}

// The parts of the screen where this frame's list and the last one differ: an
// op of either list without its like in the other, matched in order. Outside
// them every pixel sees the same ops in the same order as last frame. Each part
// holds every inexact op it touches whole. False when most of the screen changed.
bool SdlCanvas::find_damage(const FrameList& now, const FrameList& last) {
    damage_.clear();
    last_keys_.clear();
    for (std::size_t i = 0; i < last.ops.size(); ++i)
        last_keys_.push_back({last.ops[i].key, int(i)});
    // Sorted by key and then by index, so equal ops lie together in drawing order.
    std::sort(last_keys_.begin(), last_keys_.end());
    const std::size_t limit = 64;
    int last_matched = -1;
    std::size_t matched = 0;
    for (const FrameOp& op : now.ops) {
        // Looks for the same key further on than the last match, which keeps the matches in order.
        // From A B C to A C B, A and C match; B would have to come after index 2, finds nothing
        // and is damaged in both lists. Taken entries turn negative and so sort below any index
        // searched for, which keeps the search valid.
        auto it = std::lower_bound(last_keys_.begin(), last_keys_.end(),
                                   std::pair<uint64_t, int>{op.key, last_matched + 1});
        if (it != last_keys_.end() && it->first == op.key) {
            last_matched = it->second;
            it->second = -1 - it->second;  // taken
            ++matched;
            continue;
        }
        damage_.push_back({op.box[0], op.box[1], op.box[2], op.box[3]});
        if (damage_.size() > limit) return false;
    }
    // Ops of the last frame that found no match have vanished or moved, and the place they were in
    // has to be redrawn as well.
    if (matched < last.ops.size())
        for (const auto& [key, index] : last_keys_) {
            if (index < 0) continue;
            const FrameOp& op = last.ops[std::size_t(index)];
            damage_.push_back({op.box[0], op.box[1], op.box[2], op.box[3]});
            if (damage_.size() > limit) return false;
        }
    merge_boxes(damage_);
    for (int round = 0; round < 16; ++round) {
        bool grown = false;
        for (const FrameOp& op : now.ops) {
            if (op.exact) continue;
            for (Box& b : damage_)
                if (overlaps(op.box, b.data()) && !holds(b.data(), op.box)) {
                    unite(b.data(), op.box);
                    grown = true;
                }
        }
        if (!grown) break;
        merge_boxes(damage_);
        if (round == 15) return false;
    }
    std::size_t area = 0;
    for (const Box& b : damage_) area += std::size_t(b[2] - b[0]) * std::size_t(b[3] - b[1]);
    // At half the screen or more a full redraw is no dearer: for 1280 by 720 the damage must stay
    // below 460800 pixels.
    return area * 2 < std::size_t(screen_size_.x) * std::size_t(screen_size_.y);
}

// A window's screen is gone after each present, so a window draws its frame
// in a picture of its own that stays, and copies that to the screen: where the
// window shows the game one pixel for one pixel (a bigger window draws at its
// own size, as before).
SDL_Texture* SdlCanvas::frame_texture() {
    // Returns null where the detour is not needed or not possible: the target keeps its pixels by
    // itself, targets are not to be used, or the caller is already drawing into one.
    if (keeps_pixels_ || !can_target_ || SDL_GetRenderTarget(renderer_) != nullptr) return nullptr;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const int w = int(screen_size_.x), h = int(screen_size_.y);
    if (ow != w || oh != h) return nullptr;
    if (!frame_texture_) {
        frame_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frame_texture_) {
            // Not tried again, so later frames go straight to the window.
            can_target_ = false;
            return nullptr;
        }
        SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    }
    return frame_texture_;
}

// A window whose back buffer is copied to it rather than swapped holds the
// last frame where the next is drawn, when it is the screen's size.
bool SdlCanvas::keeps_back_buffer() {
    if (keeps_pixels_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ow != int(screen_size_.x) || oh != int(screen_size_.y)) return false;
    return window_copy_.probe(renderer_);
}

// Shows what was drawn. If the back buffer keeps its pixels, only the changed area is copied to
// the window; otherwise SDL presents as usual.
void SdlCanvas::present() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const bool copied =
        back_kept_ && last_valid_ && window_copy_.show(renderer_, changed_, ow, oh, vsync_);
    // Cleared after it was used and whichever way the frame is shown, since changes add up over
    // the paints between two presents.
    std::fill(changed_, changed_ + 4, 0);
    if (copied) return;
    SDL_RenderPresent(renderer_);
    // After a normal present the back buffer's content can no longer be relied on, so the next
    // frame must not be built on it.
    if (back_kept_) last_valid_ = false;
}

// Puts the recorded frame on the target, in full or just the parts that differ from the last one.
// It first settles where the pixels are kept between frames: in the target itself, in
// frame_texture(), or in the window's back buffer.
void SdlCanvas::send_frame(uint32_t clear_color) {
    FrameList& now = frames_[now_];
    const FrameList& last = frames_[1 - now_];
    now.clear = clear_color;
    SDL_Texture* through = frame_texture();
    if (through && SDL_SetRenderTarget(renderer_, through) != 0) through = nullptr;
    back_kept_ = !through && keeps_back_buffer();
    // Whether what is drawn now will still be there for the next frame. If not, nothing from
    // before can be built on either.
    const bool kept = keeps_pixels_ || through || back_kept_;
    if (!kept) last_valid_ = false;
    // A dropped texture or a changed image store can put different pixels behind the same address,
    // which the op keys do not show. Both marks are brought up to date at once, so this costs one
    // full redraw.
    const bool same_textures = !texture_dropped_ && images_generation_ == images_.generation();
    texture_dropped_ = false;
    images_generation_ = images_.generation();
    // find_damage() comes last because it compares the lists, which only makes sense once the
    // pixels, textures and background are known to match the last frame's.
    const bool in_part =
        kept && last_valid_ && same_textures && last.clear == clear_color && find_damage(now, last);
    const SDL_Color bg = unpack(clear_color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The clip was switched off directly, so the note of the current one is void.
    clip_set_ = false;
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (!in_part) {
        SDL_RenderClear(renderer_);
        for (const FrameOp& op : now.ops) run_op(now, op, nullptr);
        redrawn_pixels_ = std::size_t(screen_size_.x) * std::size_t(screen_size_.y);
    } else {
        redrawn_pixels_ = 0;
        // Each part is wiped to the background and then gets every op that touches it, in the
        // usual order and clipped to the part. Ops that did not change are run too, since the wipe
        // removed their pixels there.
        for (const Box& b : damage_) {
            set_op_clip(b.data());
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            const SDL_Rect r{b[0], b[1], b[2] - b[0], b[3] - b[1]};
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (const FrameOp& op : now.ops)
                if (overlaps(op.box, b.data())) run_op(now, op, b.data());
            redrawn_pixels_ += std::size_t(r.w) * std::size_t(r.h);
        }
    }
    set_op_clip(nullptr);
    if (back_kept_) {
        const int whole[4] = {0, 0, int(screen_size_.x), int(screen_size_.y)};
        auto grow = [this](const int* b) {
            // An empty changed_ is replaced rather than joined, or its zeros would stretch the
            // area to the screen's corner.
            if (changed_[0] >= changed_[2] || changed_[1] >= changed_[3])
                std::copy(b, b + 4, changed_);
            else
                unite(changed_, b);
        };
        if (!in_part)
            grow(whole);
        else
            for (const Box& b : damage_) grow(b.data());
    }
    // The kept picture now holds the whole frame and is copied whole to the window, even when only
    // parts of it were redrawn.
    if (through) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, through, nullptr, nullptr);
    }
    last_valid_ = kept;
    // The lists trade places: this one becomes the last frame, and the older one is reset and
    // filled by the next paint().
    now_ = 1 - now_;
}

}  // namespace engine
