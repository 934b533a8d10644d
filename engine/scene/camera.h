// Camera2D: which part of the world the screen shows.
//
// What a caller must know:
// - Zoom is world units per screen pixel: visible world size = viewport size x zoom.
//   (1, 1) shows the world at its own size; (0.7, 0.7) magnifies (zooms in);
//   (1.4, 1.4) shows more of the world (zooms out). A zoom that is not positive is
//   drawn as 1 and named once in the log.
// - The screen centre shows the camera's global position plus `offset` (world
//   units, never smoothed, so a shake through the offset stays crisp). Rotation of
//   the camera node is ignored.
// - One camera per tree is current. make_current() un-currents the others;
//   a camera made current outside the tree takes over when it enters. When the
//   current camera leaves the tree none is current until another is made so.
// - Smoothing is off by default; when on, the centre follows the position with
//   `smoothing_speed` per second of game time (frame-rate independent).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {

class SceneRegistry;

class Camera2D : public Node2D {
public:
    static constexpr Vec2 kViewportSize{1280, 720};

    explicit Camera2D(std::string name = {});
    ~Camera2D() override;
    std::string kind() const override { return "Camera2D"; }

    Vec2 zoom{1, 1};
    Vec2 offset;
    bool smoothing_enabled = false;
    double smoothing_speed = 5.0;

    void make_current();
    void clear_current();
    void set_current(bool on) { on ? make_current() : clear_current(); }
    bool is_current() const;

    // The world point at the middle of the screen.
    Vec2 get_screen_center() const;
    // Jumps the smoothed centre to the camera's position (after a teleport).
    void reset_smoothing();

    // World to screen pixels for a viewport of that size (top-left origin).
    Transform2D view_transform(Vec2 viewport = kViewportSize) const;
    Rect2 visible_world_rect(Vec2 viewport = kViewportSize) const;
    Vec2 world_to_screen(Vec2 world, Vec2 viewport = kViewportSize) const;
    Vec2 screen_to_world(Vec2 screen, Vec2 viewport = kViewportSize) const;

    // The tree's current camera, or null.
    static Camera2D* current(const SceneTree& tree);
    // The current camera's view, or the identity (world origin at the top-left).
    static Transform2D current_view_transform(const SceneTree& tree, Vec2 viewport = kViewportSize);

    // "zoom", "offset", "current", "smoothing_enabled", "smoothing_speed".
    void bind_properties(PropertyList& list) override;

private:
    struct Follow : FrameHook {
        Camera2D* camera = nullptr;
        void on_process(double delta_s) override;
    };
    void on_tree_entered();
    void on_tree_exiting();
    Vec2 safe_zoom() const;

    bool current_ = false;  // asked for; outside the tree it waits for the entry
    Vec2 smoothed_center_;
    Follow follow_;
    SceneTree* hooked_ = nullptr;
};

// Lets map files name the kind "Camera2D".
void register_camera_kinds(SceneRegistry& registry);

}  // namespace engine
