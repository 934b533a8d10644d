// Pictures by resource path under the data root (PNG and JPEG through
// SDL2_image). ImageStore resolves and decodes; each SDL renderer keeps its own
// TextureCache of uploaded pictures.
//
// What a caller must know:
// - Paths are relative to the data root ("sprite/ui/icon.png"; a leading
//   "res://" is dropped). A path with ".." or an absolute path is refused.
// - A missing or refused picture is logged once by path and draws the
//   placeholder (draw_missing_picture); its size is kPlaceholderSize.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Canvas;

class ImageStore {
public:
    static constexpr Vec2 kPlaceholderSize{64, 64};

    static ImageStore& shared();

    // The game sets it from its files service; sizes and textures are dropped.
    void set_data_root(std::string root);
    const std::string& data_root() const { return root_; }
    // Bumped by set_data_root and clear, so texture caches know to start over.
    uint64_t generation() const { return generation_; }

    // A freshly decoded picture the caller frees, or null (logged once).
    SDL_Surface* load(const std::string& path);
    // Pixel size; kPlaceholderSize when missing.
    Vec2 size(const std::string& path);
    bool exists(const std::string& path);
    void clear();

    // The path below the root, or nullopt with the reason in *why.
    static std::optional<std::string> normalize(const std::string& path, std::string* why);

private:
    std::optional<std::string> full_path(const std::string& path);

    std::string root_ = ".";
    uint64_t generation_ = 1;
    std::unordered_map<std::string, Vec2> sizes_;  // missing pictures are absent here
    std::unordered_map<std::string, bool> missing_;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, ImageStore& store);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The uploaded picture, or null when it is missing.
    SDL_Texture* get(const std::string& path);
    void clear();

private:
    SDL_Renderer* renderer_;
    ImageStore& store_;
    uint64_t generation_ = 0;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

// The stand-in for a missing picture: a soft grey tile with a small mark, the
// size of dst.
void draw_missing_picture(Canvas& canvas, Rect2 dst);

}  // namespace engine
