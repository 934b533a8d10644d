/*
 * Applies the shared options before either platform exists, then builds the headless or the SDL
 * platform; events go on to the hook, and screenshots share one off-screen target.
 */
#include "engine/platform/platform.h"

#include "engine/render/offscreen.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Opens the window; defined in sdl_platform.cpp.
PlatformResult open_sdl_platform(const PlatformOptions& options);

namespace {

void apply_shared_options(const PlatformOptions& options) {
    if (!options.font_path.empty()) FontLibrary::shared().set_font_path(options.font_path);
    if (!options.data_root.empty()) ImageStore::shared().set_data_root(options.data_root);
}

}  // namespace

Platform::Platform() = default;
Platform::~Platform() = default;

PlatformResult Platform::create(const PlatformOptions& options) {
    apply_shared_options(options);
    if (options.headless) return {make_null_platform(options), {}};
    return open_sdl_platform(options);
}

void Platform::dispatch_event(const SDL_Event& event) {
    if (event_hook_) event_hook_(event);
}

bool Platform::screenshot(SceneTree& tree, const std::string& png_path) {
    // Made on the first screenshot and kept for later ones. A target that could not be set up is
    // kept too and not built again, so the check below runs on every call.
    if (!shots_) shots_ = std::make_unique<OffscreenTarget>(Vec2{kLogicalWidth, kLogicalHeight});
    if (!shots_->ok()) return false;
    shots_->paint(tree, renderer_);
    return shots_->save_png(png_path);
}

}  // namespace engine
