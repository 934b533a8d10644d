// SdlCanvas: the Canvas over an SDL renderer, used alike by the window and by
// the off-screen software renderer of headless screenshots, so both show the
// same picture.
//
// What a caller must know:
// - Shapes and pictures follow the full transform (rotation and skew included);
//   line widths are in local units.
// - Text is rendered at the size it has on the screen, so zoomed text stays sharp;
//   rendered lines are kept in a cache of recently used textures.
// - paint() draws a whole frame: clear, the world with the screen effects, then
//   the canvas layers above. It does not present.
// - Within paint(), shapes are gathered in screen space until the next picture,
//   text, clip or transform change, then drawn as one group. A group off the
//   screen is dropped; a group drawn alike (same pixels, colours, tint and
//   sub-pixel place) on two frames running is kept as a picture and copied
//   pixel for pixel from then on, at whole-pixel offsets, so it looks as drawn.
// - Within paint(), what goes to the screen is listed first and sent at the end.
//   On a target that keeps its pixels between frames (set_keeps_pixels), only
//   the parts of the screen where the list differs from the last frame's are
//   cleared and drawn again; the rest stays as it was. A software window shown one
//   pixel for one pixel works the same way through a picture of its own, copied
//   to the screen at the end of paint(); a window on a CPU rasteriser's OpenGL
//   keeps its own back buffer (see WindowCopy), which present() then copies to
//   the window. Drawing on the target outside paint(), a dropped texture, a
//   swap or screen effects make the next frame whole again.
// - A window shows its frame with present(), not SDL_RenderPresent: a swap
//   would leave a kept back buffer undefined.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_triangles.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_copy.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Color;

namespace engine {

class SceneTree;

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer, Vec2 screen_size = {1280, 720},
                       ImageStore& images = ImageStore::shared(),
                       FontLibrary& fonts = FontLibrary::shared());
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void set_transform(const Transform2D& t) override {
        flush_shapes();
        transform_ = t;
    }
    const Transform2D& transform() const override { return transform_; }
    void set_modulate(Color c) override { modulate_ = c; }
    Color modulate() const override { return modulate_; }

    void draw_image(const std::string& path, Rect2 src, Rect2 dst, Color tint = {},
                    bool flip_h = false, bool flip_v = false) override;
    Vec2 image_size(const std::string& path) override;
    void draw_polygon(const std::vector<Vec2>& points, Color color) override;
    void draw_polyline(const std::vector<Vec2>& points, Color color, double width,
                       bool closed = false) override;
    void draw_rect(Rect2 rect, Color color, bool filled = true, double width = 1.0) override;
    void draw_circle(Vec2 center, double radius, Color color) override;
    void draw_text(Vec2 pos, const std::string& utf8, const TextStyle& style) override;
    Vec2 measure_text(const std::string& utf8, const TextStyle& style) override;
    Vec2 screen_size() const override { return screen_size_; }
    void push_clip_rect(Rect2 rect) override;
    void pop_clip_rect() override;
    void draw_cached(const std::string& key, Rect2 bounds,
                     const std::function<void(Canvas&)>& paint, bool replaces = false) override;
    void draw_repeated(uint64_t key, const std::function<void(Canvas&)>& paint) override;

    void paint(SceneTree& tree, const Renderer& renderer);
    void paint(const RenderFrame& frame, const Renderer& renderer);

    // True where the target still holds the last painted frame when the next
    // paint() starts (an off-screen surface that nothing else draws on).
    void set_keeps_pixels(bool on) {
        keeps_pixels_ = on;
        last_valid_ = false;
    }
    // The surface a software renderer draws on, when nothing else draws there:
    // one-colour triangles are then written straight into its pixels.
    void set_direct_pixels(SDL_Surface* surface);
    // Shows the last painted frame in the window. With vsync on, a frame shown
    // by copying waits for the display's refresh itself (a swap leaves that to SDL).
    void present();
    void set_vsync(bool on) { vsync_ = on; }
    // Pixels cleared and drawn again by the last paint().
    std::size_t last_redrawn_pixels() const { return redrawn_pixels_; }
    // Translucent triangles the last paint() blended together rather than one by one.
    std::size_t last_blended_together() const { return blended_together_; }

    SDL_Renderer* sdl_renderer() const { return renderer_; }
    std::size_t cached_text_count() const { return text_lru_.size(); }
    std::size_t cached_picture_count() const { return art_lru_.size(); }
    std::size_t kept_group_count() const { return group_lru_.size(); }
    // Drawings kept to be laid down again without running their code (draw_repeated).
    std::size_t kept_repeated_count() const { return repeated_.size(); }
    // Bytes of the kept text, art and shape pictures; each kind stays within its budget.
    static constexpr std::size_t kTextBudgetBytes = std::size_t(8) << 20;
    static constexpr std::size_t kArtBudgetBytes = std::size_t(16) << 20;
    static constexpr std::size_t kKeptBudgetBytes = std::size_t(16) << 20;
    std::size_t cached_bytes() const { return 4 * (text_pixels_ + art_pixels_ + group_pixels_); }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    const TextTexture* text_texture(std::string_view line, const TextStyle& style, bool outline);
    void draw_texture(SDL_Texture* t, Vec2 tex_size, Rect2 src, Rect2 dst, Color tint, bool flip_h,
                      bool flip_v, bool snap);
    void fill_screen_polygon(const std::vector<Vec2>& pts, Color color);
    void stroke_screen(const std::vector<Vec2>& pts, Color color, double width_px, bool closed);
    void submit(SDL_Texture* texture);
    double pixel_scale() const;
    void apply_clip();

    // Shapes gathered in screen space while painting a frame, drawn in order.
    struct ShapeOp {
        enum Kind : uint8_t { Triangles, Lines, FillRect } kind;
        int first = 0, count = 0;  // vertices+indices, line points, or the rect
        int first_index = 0, index_count = 0;
        uint32_t color = 0;
    };
    struct ShapeGroup {
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;
        std::vector<float> points;  // x, y pairs of lines; rects as x, y, w, h
        std::vector<ShapeOp> ops;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool boxed = false;
        // The box of what was added since the mark was cleared (a repeated drawing's part).
        double mark[4] = {0, 0, 0, 0};
        bool marked = false;
        void clear();
        void grow(double x, double y, double pad);
        void grow_box(const double* box);
    };
    // A drawing of draw_repeated as it went to the group: its parts, each but the
    // last ended by a flush, each part's shapes numbered from its own start and
    // boxed by their own box.
    struct Repeated {
        std::vector<ShapeGroup> parts;
        double place[6] = {0, 0, 0, 0, 0, 0};  // the transform and modulate it was drawn under
        Color modulate;
        uint64_t used = 0;  // frame
    };
    // Being taken down: where in the group the drawing's current part starts.
    struct RepeatCapture {
        Repeated drawing;
        std::size_t verts = 0, indices = 0, points = 0, ops = 0;
        bool broken = false;  // it drew a picture, text or a clip: not repeatable
    };
    void take_part(RepeatCapture& c);
    void lay_down(const Repeated& r);
    struct KeptGroup {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    bool gathering() const { return gathering_; }
    void add_triangles(Color color);  // verts_ and indices_ as built by fill or stroke
    void add_lines(const std::vector<Vec2>& pts, bool closed, Color color);
    void add_fill_rect(float x, float y, float w, float h, Color color);
    void flush_shapes();
    void replay(const ShapeGroup& g, float dx, float dy, const int* limit = nullptr);
    // Leaves out of indices (from `first` on) the triangles that fill no pixel of box.
    void drop_unseen_triangles(const std::vector<SDL_Vertex>& verts, std::vector<int>& indices,
                               std::size_t first, const int* box);
    SDL_Texture* keep_group(const ShapeGroup& g, int ox, int oy, int w, int h);
    // A graphics driver's first frame draws its shapes with a white picture
    // through the program that draws pictures: the frame then waits for one
    // pipeline to be built instead of several (Mesa's llvmpipe: up to ~8 ms each).
    SDL_Texture* white_pixel(bool opaque);
    bool fill_rect_white(const SDL_FRect& r, SDL_Color c, bool opaque);
    bool lines_white(const std::vector<SDL_FPoint>& line, SDL_Color c);
    void blend_triangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);
    bool draws_direct() const;
    // What SDL_RenderGeometry(verts, indices) draws, with blending or without.
    void direct_triangles(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                          bool blend);
    bool blend_in_one(const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices,
                      const std::vector<int>& tris, const int* box);

    // What paint() sends to the screen, in order, in screen pixels.
    struct FrameOp {
        enum Kind : uint8_t { Copy, Quad, Shapes } kind = Copy;
        bool exact = true;  // drawn in part under a clip, each pixel comes out as drawn whole
        bool clipped = false;
        uint8_t flip = 0;
        SDL_Texture* texture = nullptr;
        int src[4] = {0, 0, 0, 0};
        float dst[4] = {0, 0, 0, 0};
        uint32_t color = 0;
        int index = 0;  // Quad: first of its four vertices; Shapes: its group
        int clip[4] = {0, 0, 0, 0};
        int box[4] = {0, 0, 0, 0};  // x0, y0, x1, y1: every pixel it may touch
        uint64_t key = 0;
    };
    struct FrameList {
        std::vector<FrameOp> ops;
        std::vector<SDL_Vertex> quad_verts;
        std::vector<ShapeGroup> groups;  // kept between frames for their storage
        int group_count = 0;
        uint32_t clear = 0;
        void reset();
    };
    bool recording() const { return recording_; }
    void record(FrameOp op);
    void run_op(const FrameList& list, const FrameOp& op, const int* limit);
    void send_frame(uint32_t clear_color);
    SDL_Texture* frame_texture();
    bool keeps_back_buffer();
    bool find_damage(const FrameList& now, const FrameList& last);
    void set_op_clip(const int* clip);
    void dropped_texture(SDL_Texture* t);

    // Screen effects on the world pass.
    SDL_Texture* target(int index, int w, int h);
    SDL_Texture* adjusted(SDL_Texture* world, const ScreenEffects& fx);
    SDL_Texture* blurred(SDL_Texture* world, const ScreenEffects& fx);

    SDL_Renderer* renderer_;
    Vec2 screen_size_;
    FontLibrary& fonts_;
    TextureCache textures_;
    Transform2D transform_;
    Color modulate_;

    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> on_screen_, corners_;
    std::array<std::vector<Vec2>, 73> circles_;  // by piece count, as draw_circle cuts them
    std::string cached_key_;
    std::vector<SDL_Rect> clips_;

    std::list<std::pair<std::string, TextTexture>> text_lru_;
    std::unordered_map<std::string, decltype(text_lru_)::iterator> text_index_;
    std::size_t text_pixels_ = 0;

    std::list<std::pair<std::string, TextTexture>> art_lru_;
    std::unordered_map<std::string, decltype(art_lru_)::iterator> art_index_;
    std::size_t art_pixels_ = 0;

    bool gathering_ = false;
    uint64_t frame_ = 0;
    ShapeGroup group_;
    std::vector<uint32_t> back_black_, back_white_;
    SDL_Texture* scratch_target_ = nullptr;
    int scratch_w_ = 0, scratch_h_ = 0;
    // Translucent triangles that share no pixel are drawn here together and
    // blended in one copy (software renderers only).
    bool soft_blend_ = false;
    SDL_Texture* blend_target_ = nullptr;
    int blend_w_ = 0, blend_h_ = 0;
    std::size_t blended_together_ = 0;
    std::vector<SDL_Vertex> blend_verts_;
    std::vector<int> blend_tris_, blend_chunk_, blend_indices_;
    std::vector<std::array<int, 10>> blend_shape_;  // per triangle: 3 points, box
    std::list<std::pair<uint64_t, KeptGroup>> group_lru_;
    std::unordered_map<uint64_t, decltype(group_lru_)::iterator> group_index_;
    std::size_t group_pixels_ = 0;
    std::unordered_map<uint64_t, uint64_t> group_seen_;  // key -> frame last drawn directly
    // The n-th keyed group of the last frame as it was hashed: a group drawn
    // exactly alike again takes its key without hashing it again.
    struct HashedGroup {
        std::vector<SDL_Vertex> verts;
        std::vector<int> indices;
        std::vector<float> points;
        std::vector<ShapeOp> ops;
        int box[4] = {0, 0, 0, 0};
        uint64_t key = 0;
        bool valid = false;
    };
    uint64_t group_key(const ShapeGroup& g, int ox, int oy, int w, int h);
    std::vector<HashedGroup> hashed_;
    std::size_t hashed_next_ = 0;
    std::unordered_map<uint64_t, Repeated> repeated_;
    RepeatCapture* capture_ = nullptr;

    ImageStore& images_;
    uint64_t images_generation_ = 0;
    bool keeps_pixels_ = false;
    bool can_target_ = false;
    bool soft_raster_ = false;  // SDL's software rasterizer draws the triangles
    SoftPixels direct_;
    bool shapes_white_ = false;  // until the first paint() ends, on a graphics driver
    SDL_Texture* white_ = nullptr;
    std::vector<SDL_FRect> line_rects_;
    std::vector<int> partner_, kept_partner_, kept_tris_;
    SDL_Texture* frame_texture_ = nullptr;
    WindowCopy window_copy_;
    bool back_kept_ = false;         // the last frame was sent to a back buffer present() copies
    int changed_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1: drawn again since the last present()
    bool vsync_ = false;
    bool recording_ = false;
    bool painting_ = false;
    bool last_valid_ = false;       // the target holds what frames_[1 - now_] lists
    bool texture_dropped_ = false;  // a listed texture may have been freed or reused
    int now_ = 0;
    FrameList frames_[2];
    std::vector<std::pair<uint64_t, int>> last_keys_;
    std::vector<std::array<int, 4>> damage_;
    std::size_t redrawn_pixels_ = 0;
    bool clip_set_ = false;
    int clip_now_[4] = {0, 0, 0, 0};

    std::vector<SDL_Texture*> targets_;
    SDL_Texture* adjusted_ = nullptr;
    std::vector<uint32_t> pixels_;
};

// Splits a simple polygon into triangles (indices into points); convex ones as
// a fan, others by ear clipping. Exposed for tests.
void triangulate(const std::vector<Vec2>& points, std::vector<int>& out);

}  // namespace engine
