/*
 * Implements what interface elements share: minimum size, focus, clipped drawing, and scaling
 * about a pivot. The pivot code keeps two views of one placement, the unscaled rest position and
 * base scale, and the position and scale actually applied to the node. place() is the one writer
 * of both, and readers compare the node's present values with the applied ones to notice changes
 * made elsewhere. Layout measuring goes through one global canvas if it is set, otherwise through
 * the shared font and image stores.
 */
#include "engine/ui/control.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/gui.h"

namespace engine {

Control::Control(std::string name) : Node2D(std::move(name)) {
    // The tree's Gui routes input to controls; it must exist before the first event.
    tree_entered.connect([this] { Gui::of(*tree()); });
}
Control::~Control() = default;

Vec2 Control::combined_minimum_size() const {
    Vec2 c = content_minimum_size();
    return {std::max(c.x, minimum_size.x), std::max(c.y, minimum_size.y)};
}

// Offset of the origin that keeps the pivot in place at pivot scale s.
Vec2 Control::pivot_shift(Vec2 base, double s) const {
    // For a 100x40 control with its pivot at the centre, base scale 1, no rotation and s 0.95, the
    // shift is (2.5, 1).
    return Transform2D::make({}, rotation, base * (1.0 - s)).apply(pivot());
}

// The unscaled values are remembered while nobody else changed position or scale,
// so that scaling back to 1 restores them exactly, not with rounding drift.
Vec2 Control::base_scale() const {
    // The applied values start as NaN, which equals nothing, so before the first place() the base
    // is derived from the node's own scale.
    return scale == applied_scale_ ? base_scale_ : scale * (1.0 / pivot_scale_);
}

Vec2 Control::rect_position() const {
    if (position == applied_position_ && scale == applied_scale_) return rest_position_;
    // Position was changed from outside, so the shift is taken off again: a shift of 2.5 and a
    // position of 22.5 give a rest position of 20.
    return position - pivot_shift(base_scale(), pivot_scale_);
}

void Control::place(Vec2 rest, Vec2 base) {
    base_scale_ = base;
    rest_position_ = rest;
    scale = pivot_scale_ == 1.0 ? base : base * pivot_scale_;
    position = pivot_scale_ == 1.0 ? rest : rest + pivot_shift(base, pivot_scale_);
    // Recorded last, after the final values are known; other code that later changes scale or
    // position is recognised by the mismatch.
    applied_scale_ = scale;
    applied_position_ = position;
}

void Control::set_rect_position(Vec2 p) {
    place(p, base_scale());
}

void Control::set_pivot_scale(double s) {
    if (s <= 0.0) s = 0.01;  // keeps the base scale recoverable
    if (s == pivot_scale_) return;
    // Both must be read before pivot_scale_ changes, because they may undo the old scale to find
    // the unscaled values.
    Vec2 rest = rect_position();
    Vec2 base = base_scale();
    pivot_scale_ = s;
    place(rest, base);
}

bool Control::has_focus() const {
    Gui* gui = tree() ? Gui::find(tree()) : nullptr;
    return gui && gui->focused() == this;
}

void Control::grab_focus() {
    if (!tree() || focus_mode == FocusMode::None) return;
    Gui::of(*tree()).set_focus(this);
}

void Control::release_focus() {
    // The test keeps a control from clearing another's focus, and it also proves that tree() is
    // not null.
    if (has_focus()) Gui::of(*tree()).set_focus(nullptr);
}

bool Control::accepts_focus(bool from_pointer) const {
    if (focus_mode == FocusMode::None || !is_active()) return false;
    // Click mode passes only for a pointer press; All passes for keyboard and controller moves as
    // well.
    return from_pointer || focus_mode == FocusMode::All;
}

Node* Control::neighbour(Side side) const {
    const std::string* path = nullptr;
    switch (side) {
        case Side::Left:
            path = &focus_neighbour_left;
            break;
        case Side::Top:
            path = &focus_neighbour_top;
            break;
        case Side::Right:
            path = &focus_neighbour_right;
            break;
        case Side::Bottom:
            path = &focus_neighbour_bottom;
            break;
    }
    // Null for an empty path lets the caller choose a neighbour itself. The result is a plain Node
    // and need not be a Control.
    return path->empty() ? nullptr : get_node(*path);
}

void Control::draw(Canvas& canvas) const {
    // Clip to every clipping ancestor; their rects mapped into our space.
    int pushed = 0;
    // Starts at the parent, so a control's own clip_contents does not clip its own drawing.
    // Ancestors that are not clipping controls are passed over, but the walk goes on to the root.
    for (const Node* p = parent(); p; p = p->parent()) {
        auto* c = dynamic_cast<const Control*>(p);
        if (!c || !c->clip_contents) continue;
        Transform2D to_local = global_transform().inverse() * c->global_transform();
        // For an unscaled control at (30, 20) in a 200x100 ancestor, the corners are (-30, -20)
        // and (170, 80). Taking min and abs keeps the rect positive under a mirrored scale.
        Vec2 a = to_local.apply({0, 0}), b = to_local.apply(c->size);
        canvas.push_clip_rect(
            {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}});
        ++pushed;
    }
    draw_control(canvas);
    for (int i = 0; i < pushed; ++i) canvas.pop_clip_rect();
}

void Control::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("size", &size);
    list.add("minimum_size", &minimum_size);
    list.add("disabled", &disabled);
    list.add("clip_contents", &clip_contents);
    list.add("pivot_offset", &pivot_offset);
    list.add("focus_neighbour_left", &focus_neighbour_left);
    list.add("focus_neighbour_top", &focus_neighbour_top);
    list.add("focus_neighbour_right", &focus_neighbour_right);
    list.add("focus_neighbour_bottom", &focus_neighbour_bottom);
    list.add("focus_next", &focus_next);
    list.add("focus_previous", &focus_previous);
    list.add(
        "focus_mode", [this] { return Value(static_cast<int>(focus_mode)); },
        [this](const Value& v) {
            // Only 0 to 2 name an enumerator; another value is refused and the old mode stays.
            if (!v.is_int() || v.as_int() < 0 || v.as_int() > 2) return false;
            focus_mode = static_cast<FocusMode>(v.as_int());
            return true;
        });
    list.add(
        "mouse_filter", [this] { return Value(static_cast<int>(mouse_filter)); },
        [this](const Value& v) {
            if (!v.is_int() || v.as_int() < 0 || v.as_int() > 2) return false;
            mouse_filter = static_cast<MouseFilter>(v.as_int());
            return true;
        });
    list.add(
        "pivot_scale", [this] { return Value(pivot_scale_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            // Goes through the setter, since writing the field alone would leave position and
            // scale unchanged.
            set_pivot_scale(v.as_real());
            return true;
        });
}

Control* parent_control(const Node* n) {
    // The search starts above n, so n itself is never returned.
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (auto* c = dynamic_cast<Control*>(p)) return c;
    return nullptr;
}

namespace {
// Borrowed, not owned: it must stay valid until set_measure_canvas() replaces it or sets null.
Canvas* g_measure_canvas = nullptr;
}

void set_measure_canvas(Canvas* canvas) {
    g_measure_canvas = canvas;
}
Canvas* measure_canvas() {
    return g_measure_canvas;
}

Vec2 measure_text_for_layout(const std::string& utf8, const TextStyle& style) {
    if (g_measure_canvas) return g_measure_canvas->measure_text(utf8, style);
    return FontLibrary::shared().measure(utf8, style);
}

Vec2 image_size_for_layout(const std::string& path) {
    if (g_measure_canvas) return g_measure_canvas->image_size(path);
    return ImageStore::shared().size(path);
}

}  // namespace engine
