// Renderer: walks the tree and draws every visible Node2D through a Canvas.
//
// Order of drawing:
//   1. canvas layers below the world (layer < 0), by layer then tree order;
//   2. the world under the current camera: by effective z_index, then tree order,
//      a parent before its children, YSort children by their y;
//   3. canvas layers above the world (layer >= 0), the same way, without camera.
// Hidden nodes are skipped with their subtrees; modulate multiplies down the tree
// (Node2D::effective_modulate), restarting at each CanvasLayer.
//
// Camera: the tree's current Camera2D; world units per screen pixel = zoom, its
// position at the centre of the screen. Without one the world origin is the
// screen's top-left.
//
// Drawers: a function registered for a node kind draws nodes of that kind in
// place of their own draw() (the art kit draws the skeletal stand-in this way).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/screen_environment.h"

namespace engine {

class Canvas;
class SceneTree;

struct CameraView {
    Vec2 position;    // world point at the screen centre
    Vec2 zoom{1, 1};  // world units per screen pixel
    Vec2 offset;      // added to position (shake)
};

// World to screen for a camera on a screen of that size.
Transform2D camera_transform(const CameraView& camera, Vec2 screen_size);

using NodeDrawer = std::function<void(const Node2D& node, Canvas& canvas)>;
// Process-wide; a later registration for the same kind replaces the earlier one.
void register_node_drawer(const std::string& kind, NodeDrawer drawer);
void unregister_node_drawer(const std::string& kind);

struct DrawItem {
    const Node2D* node = nullptr;
    Transform2D transform;  // final: includes camera or layer
    Color modulate;
    int z = 0;
    uint32_t order = 0;
    int piece = -1;  // index into RenderFrame::pieces, or -1 for the node's own draw
};

struct LayerPass {
    int layer = 0;
    std::vector<DrawItem> items;
};

struct RenderFrame {
    Transform2D view;
    std::optional<CameraView> camera;
    std::vector<LayerPass> below;  // layer < 0
    std::vector<DrawItem> world;
    std::vector<LayerPass> above;  // layer >= 0
    ScreenEffects effects;
    std::vector<std::function<void(Canvas&)>> pieces;
};

class Renderer {
public:
    Renderer();

    // The colour behind everything.
    Color clear_color;

    using CameraLookup = std::function<std::optional<CameraView>(SceneTree&)>;
    // Replaces how the current camera is found (default: default_camera_lookup).
    void set_camera_lookup(CameraLookup lookup);

    RenderFrame collect(SceneTree& tree, Vec2 screen_size = {1280, 720}) const;
    // Draws items in order with their transforms and tints.
    void draw_items(const RenderFrame& frame, const std::vector<DrawItem>& items,
                    Canvas& canvas) const;
    // The whole frame without screen effects (recording and null canvases).
    void draw(SceneTree& tree, Canvas& canvas) const;

private:
    CameraLookup camera_lookup_;
    mutable std::size_t last_world_size_ = 0;
};

// The tree's current Camera2D: its screen centre (offset and smoothing
// included) and zoom.
std::optional<CameraView> default_camera_lookup(SceneTree& tree);
// The first ScreenEnvironment in tree order, or none.
ScreenEffects find_screen_effects(SceneTree& tree);

}  // namespace engine
