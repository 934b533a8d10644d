/*
 * Keeps one current camera per scene tree and turns its position, offset and zoom into a
 * world-to-screen view. Entering a tree hooks Follow into that tree's frames, where it moves
 * smoothed_center_; the view functions read that through get_screen_center(). Inside a tree the
 * map of current cameras decides which one counts, outside it the current_ flag, and a camera that
 * leaves or dies must take its raw pointer out of the map.
 */
#include "engine/scene/camera.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"

namespace engine {

namespace {

// The current camera of each live tree. Kept out of the groups so state dumps
// stay free of engine bookkeeping.
std::unordered_map<const SceneTree*, Camera2D*>& current_cameras() {
    static std::unordered_map<const SceneTree*, Camera2D*> map;
    return map;
}

std::string vec_text(Vec2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

Camera2D::Camera2D(std::string name) : Node2D(std::move(name)) {
    // Set before the hook is added anywhere, since on_process() uses this pointer unchecked.
    follow_.camera = this;
    tree_entered.connect([this] { on_tree_entered(); });
    tree_exiting.connect([this] { on_tree_exiting(); });
}

// hooked_ is null after a normal exit, so the hook is removed here only for a camera destroyed
// inside a tree. The map is searched by camera, which needs no tree().
Camera2D::~Camera2D() {
    if (hooked_) hooked_->remove_hook(&follow_);
    auto& map = current_cameras();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second == this)
            it = map.erase(it);
        else
            ++it;
    }
}

void Camera2D::on_tree_entered() {
    hooked_ = tree();
    hooked_->add_hook(&follow_);
    // The view starts at the camera instead of gliding from where it last stood.
    reset_smoothing();
    if (current_) make_current();
}

void Camera2D::on_tree_exiting() {
    if (hooked_) hooked_->remove_hook(&follow_);
    hooked_ = nullptr;
    auto& map = current_cameras();
    auto it = map.find(tree());
    if (it != map.end() && it->second == this) map.erase(it);
    // current_ stays: the camera takes over again if it comes back.
}

void Camera2D::make_current() {
    current_ = true;
    if (!tree()) return;
    // operator[] makes a null slot for a tree that had no camera. The old camera loses its flag as
    // well, or it would take over again on its next entry.
    Camera2D*& slot = current_cameras()[tree()];
    if (slot && slot != this) slot->current_ = false;
    slot = this;
}

void Camera2D::clear_current() {
    current_ = false;
    if (!tree()) return;
    auto& map = current_cameras();
    auto it = map.find(tree());
    if (it != map.end() && it->second == this) map.erase(it);
}

bool Camera2D::is_current() const {
    if (!tree()) return current_;
    auto& map = current_cameras();
    auto it = map.find(tree());
    return it != map.end() && it->second == this;
}

Camera2D* Camera2D::current(const SceneTree& tree) {
    auto& map = current_cameras();
    auto it = map.find(&tree);
    return it == map.end() ? nullptr : it->second;
}

Transform2D Camera2D::current_view_transform(const SceneTree& tree, Vec2 viewport) {
    if (Camera2D* cam = current(tree)) return cam->view_transform(viewport);
    return {};
}

void Camera2D::Follow::on_process(double delta_s) {
    Vec2 target = camera->global_position();
    if (!camera->smoothing_enabled) {
        // Tracked even with smoothing off, so switching it on does not jump.
        camera->smoothed_center_ = target;
        return;
    }
    // Exponential approach: at speed 5 a 0.1 s frame covers 1 - e^-0.5, about 39% of the gap, and
    // two 0.05 s frames cover the same. A negative speed counts as 0, or the centre would run away
    // from the target.
    double k = 1.0 - std::exp(-std::max(camera->smoothing_speed, 0.0) * delta_s);
    camera->smoothed_center_ = lerp(camera->smoothed_center_, target, k);
}

void Camera2D::reset_smoothing() {
    smoothed_center_ = global_position();
}

Vec2 Camera2D::get_screen_center() const {
    return (smoothing_enabled ? smoothed_center_ : global_position()) + offset;
}

Vec2 Camera2D::safe_zoom() const {
    // Each axis is judged alone, and NaN fails too: zoom (0, 2) is drawn as (1, 2).
    auto ok = [](double v) { return std::isfinite(v) && v > 0.0; };
    if (ok(zoom.x) && ok(zoom.y)) return zoom;
    log_once(LogLevel::Warning, "camera zoom " + path(),
             "camera: " + path() + ": zoom " + vec_text(zoom) + " is not positive; drawn at 1");
    return {ok(zoom.x) ? zoom.x : 1.0, ok(zoom.y) ? zoom.y : 1.0};
}

// screen = viewport / 2 + (world - centre) / zoom. With centre (100, 50), zoom 2 and 1280 x 720,
// tx is 590 and ty 335, so the centre lands on (640, 360).
Transform2D Camera2D::view_transform(Vec2 viewport) const {
    Vec2 z = safe_zoom();
    Vec2 c = get_screen_center();
    Transform2D t;
    t.a = 1.0 / z.x;
    t.d = 1.0 / z.y;
    t.tx = viewport.x * 0.5 - c.x / z.x;
    t.ty = viewport.y * 0.5 - c.y / z.y;
    return t;
}

Rect2 Camera2D::visible_world_rect(Vec2 viewport) const {
    Vec2 size = viewport * safe_zoom();
    return {get_screen_center() - size * 0.5, size};
}

Vec2 Camera2D::world_to_screen(Vec2 world, Vec2 viewport) const {
    return view_transform(viewport).apply(world);
}

// The inverse of view_transform(), written out directly; both must use the same centre and
// safe_zoom().
Vec2 Camera2D::screen_to_world(Vec2 screen, Vec2 viewport) const {
    return get_screen_center() + (screen - viewport * 0.5) * safe_zoom();
}

void Camera2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("zoom", &zoom);
    list.add("offset", &offset);
    // Bound through functions because a change must also update the tree's entry in the map.
    list.add(
        "current", [this] { return Value(is_current()); },
        [this](const Value& v) {
            if (!v.is_bool() && !v.is_int()) return false;
            set_current(v.as_bool());
            return true;
        });
    list.add("smoothing_enabled", &smoothing_enabled);
    list.add("smoothing_speed", &smoothing_speed);
}

void register_camera_kinds(SceneRegistry& registry) {
    registry.register_kind("Camera2D", [] { return std::make_unique<Camera2D>(); });
}

}  // namespace engine
