/*
 * Owns a memory surface with a software renderer and a canvas on top, built in that order and torn
 * down in reverse. If either SDL step fails, canvas_ stays null, ok() is false and paint() does
 * nothing. SDL may queue draws, so paint(), save_png() and pixel() flush the renderer before the
 * surface is read.
 */
#include "engine/render/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

OffscreenTarget::OffscreenTarget(Vec2 size) {
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures: without a surface, renderer_ was never created and is still null.
    if (!renderer_) {
        log_once(LogLevel::Error, "offscreen",
                 std::string("render: the off-screen renderer cannot start (") + SDL_GetError() +
                     "); screenshots are off");
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, size);
    canvas_->set_keeps_pixels(true);  // the surface holds the last frame until the next
    canvas_->set_direct_pixels(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    canvas_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::paint(SceneTree& tree, const Renderer& renderer) {
    if (!canvas_) return;
    canvas_->paint(tree, renderer);
    SDL_RenderFlush(renderer_);
}

bool OffscreenTarget::save_png(const std::string& path) const {
    if (!surface_ || !renderer_) return false;
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log_error("screenshot: " + path + ": cannot be written (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

uint32_t OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    if (renderer_) SDL_RenderFlush(renderer_);  // draws may still be queued
    // pitch counts bytes, so the row is found through a byte pointer and then indexed in 4-byte
    // pixels: with a pitch of 5120, pixel (3, 2) starts at byte 2 * 5120 + 3 * 4 = 10252.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + std::size_t(y) * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace engine
