// The headless platform: no window, no events, no audio device. Frames still
// walk the tree through a canvas that draws nothing, so drawing code runs in
// headless tests too; screenshots use the off-screen renderer.
#include "engine/platform/platform.h"
#include "engine/render/null_canvas.h"

namespace engine {
namespace {

class NullPlatform : public Platform {
public:
    bool headless() const override { return true; }
    void poll_events() override {}
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool is_fullscreen() const override { return fullscreen_; }
    void maximize() override {}
    void render(SceneTree& tree) override { renderer_.draw(tree, canvas_); }
    double wait_next_frame() override { return 1.0 / 60.0; }
    Vec2 window_to_logical(Vec2 window_px) const override { return window_px; }
    Vec2 touch_to_logical(Vec2 n) const override {
        return {n.x * kLogicalWidth, n.y * kLogicalHeight};
    }

private:
    bool fullscreen_ = false;
    NullCanvas canvas_;
};

}  // namespace

std::unique_ptr<Platform> make_null_platform(const PlatformOptions&) {
    return std::make_unique<NullPlatform>();
}

}  // namespace engine
