// OffscreenTarget: a software SDL renderer drawing into a memory surface. It
// needs no display and no SDL video start-up, so headless runs and tests use it
// for screenshots; the window uses it too, so screenshots look the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/sdl_canvas.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class OffscreenTarget {
public:
    explicit OffscreenTarget(Vec2 size = {1280, 720});
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }

    // Paints one frame of the tree into the surface.
    void paint(SceneTree& tree, const Renderer& renderer);
    // Writes the surface as PNG; false (logged) when it cannot be written.
    bool save_png(const std::string& path) const;

    SDL_Surface* surface() const { return surface_; }
    // 0xAARRGGBB at a pixel (0 outside).
    uint32_t pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace engine
