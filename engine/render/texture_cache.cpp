#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/picture_art.h"

namespace engine {
namespace {

void start_image_library() {
    // A static initialiser runs once, so later loads pay nothing for the call. The result of
    // IMG_Init() is not looked at; a picture that cannot be decoded is reported by load().
    static bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

}  // namespace

ImageStore& ImageStore::shared() {
    static ImageStore store;
    return store;
}

void ImageStore::set_data_root(std::string root) {
    root_ = root.empty() ? std::string(".") : std::move(root);
    // Remembered sizes and misses belong to the former root, so they go with it.
    clear();
}

void ImageStore::clear() {
    sizes_.clear();
    missing_.clear();
    ++generation_;
}

std::optional<std::string> ImageStore::normalize(const std::string& path, std::string* why) {
    std::string p = path;
    if (p.rfind("res://", 0) == 0) p = p.substr(6);
    auto fail = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (p.empty()) return fail("empty path");
    if (p.front() == '/' || p.front() == '\\' || (p.size() > 1 && p[1] == ':'))
        return fail("absolute path; pictures come from the data root");
    // Compared part by part, so "art/../a.png" is refused while a name such as "a..b.png" passes.
    std::filesystem::path fp(p);
    for (const auto& part : fp)
        if (part == "..") return fail("path leaves the data root");
    return p;
}

std::optional<std::string> ImageStore::full_path(const std::string& path) {
    std::string why;
    auto rel = normalize(path, &why);
    if (!rel) {
        log_once(LogLevel::Warning, "picture:" + path,
                 "picture: \"" + path + "\": " + why + "; drawing a placeholder");
        return std::nullopt;
    }
    return (std::filesystem::path(root_) / *rel).string();
}

SDL_Surface* ImageStore::load(const std::string& path) {
    if (missing_.count(path)) return nullptr;
    auto full = full_path(path);
    SDL_Surface* s = nullptr;
    if (full) {
        start_image_library();
        std::error_code ec;
        if (std::filesystem::is_regular_file(*full, ec)) {
            s = IMG_Load(full->c_str());
            if (!s)
                log_once(LogLevel::Warning, "picture:" + path,
                         "picture: " + *full + ": cannot be decoded (" + IMG_GetError() +
                             "); drawing a placeholder");
        } else if (!PictureArtBook::shared().find(path)) {
            // a path with art is not missing to the player: the art kit draws it
            log_once(LogLevel::Warning, "picture:" + path,
                     "picture: " + *full + ": not found; drawing a placeholder");
        }
    }
    if (!s) {
        // A failure holds until clear(): a file added later is not noticed before then.
        missing_[path] = true;
        return nullptr;
    }
    sizes_[path] = {double(s->w), double(s->h)};
    return s;
}

Vec2 ImageStore::size(const std::string& path) {
    auto it = sizes_.find(path);
    if (it != sizes_.end()) return it->second;
    // The first request decodes the whole picture just for its size; load() records it, so the
    // lookup after freeing the surface finds it.
    SDL_Surface* s = load(path);
    if (!s) return kPlaceholderSize;
    SDL_FreeSurface(s);
    return sizes_[path];
}

// Checks for the file without decoding, logging or recording anything. A file that cannot be
// decoded therefore counts as existing until load() has failed on it.
bool ImageStore::exists(const std::string& path) {
    if (sizes_.count(path)) return true;
    if (missing_.count(path)) return false;
    std::string why;
    auto rel = normalize(path, &why);
    if (!rel) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(root_) / *rel, ec);
}

TextureCache::TextureCache(SDL_Renderer* renderer, ImageStore& store)
    : renderer_(renderer), store_(store), generation_(store.generation()) {}

TextureCache::~TextureCache() {
    clear();
}

// Needs the renderer still alive, so the cache has to be destroyed or cleared before it.
void TextureCache::clear() {
    for (auto& [path, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
}

// The cache keeps ownership. A returned pointer holds until clear() runs, which can happen inside
// a later get() after the store changed, so callers should ask again rather than keep it.
SDL_Texture* TextureCache::get(const std::string& path) {
    if (generation_ != store_.generation()) {
        clear();
        generation_ = store_.generation();
    }
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = store_.load(path)) {
        t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        } else {
            log_once(LogLevel::Warning, "picture-upload:" + path,
                     "picture: " + path + ": cannot be uploaded (" + SDL_GetError() +
                         "); drawing a placeholder");
        }
    }
    // Null is stored as well, so a picture that failed to load or upload is not tried again each
    // time it is drawn.
    textures_[path] = t;
    return t;
}

void draw_missing_picture(Canvas& canvas, Rect2 dst) {
    // Quiet on purpose: it should read as "picture goes here", not as an error.
    const Color face = Color::rgb8(150, 154, 166, 200);
    const Color edge = Color::rgb8(104, 108, 122, 230);
    const Color mark = Color::rgb8(214, 216, 224, 220);
    Vec2 c = dst.center();
    double hw = dst.size.x * 0.5, hh = dst.size.y * 0.5;
    canvas.draw_rect(dst, Color::rgb8(120, 124, 136, 90));
    std::vector<Vec2> diamond = {
        {c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
    canvas.draw_polygon(diamond, face);
    // Scales with the shorter half side but keeps a floor so small pictures stay visible: 64 x 48
    // gives an edge of 1.44 and a dot radius of 3.84, while 10 x 10 gets the minimums, 1 and 1.5.
    canvas.draw_polyline(diamond, edge, std::max(1.0, std::min(hw, hh) * 0.06), true);
    double r = std::max(1.5, std::min(hw, hh) * 0.16);
    canvas.draw_circle(c, r, mark);
}

}  // namespace engine
