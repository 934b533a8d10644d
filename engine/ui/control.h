// Control: the base of every interface element. A rectangle of `size` pixels
// from the node's origin, with a minimum size, a mouse filter, a focus mode and
// focus neighbours. Controls draw through Node2D::draw like any node.
//
// What a caller must know:
// - Input reaches controls through the tree's Gui (engine/ui/gui.h), not through
//   Node::input: pointer and touch go to the topmost control under the point,
//   actions to the control with focus. Subclasses override gui_event().
// - Mouse filter: Stop takes part in hit tests and keeps the event from the game
//   (the nodes reading raw input); Pass takes part but lets the event through to
//   the game unless a control accepts it; Ignore is invisible to the pointer.
//   An event a control does not accept goes on to its parent controls.
// - Focus mode: None never takes focus; Click takes it from a pointer press
//   only; All also from keyboard and controller moves.
// - Containers place their children with set_rect_position(), which honours a
//   child's pivot scale (the press look of buttons), so a held button shrinks
//   about its centre while its container keeps its slot.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/render/canvas.h"

namespace engine {

enum class MouseFilter { Stop, Pass, Ignore };
enum class FocusMode { None, Click, All };
enum class Side { Left, Top, Right, Bottom };

// How a control takes the space a container gives it (bit flags).
namespace SizeFlags {
inline constexpr int Fill = 1;          // take the whole slot
inline constexpr int Expand = 2;        // share the container's spare space
inline constexpr int ShrinkCenter = 4;  // without Fill: centred in the slot
inline constexpr int ShrinkEnd = 8;     // without Fill: at the slot's end
}  // namespace SizeFlags

class Control : public Node2D {
public:
    explicit Control(std::string name = {});
    ~Control() override;
    std::string kind() const override { return "Control"; }

    Vec2 size;          // layout size, local pixels
    Vec2 minimum_size;  // the caller's minimum; content may need more
    MouseFilter mouse_filter = MouseFilter::Stop;
    FocusMode focus_mode = FocusMode::None;
    bool disabled = false;
    int size_flags_horizontal = SizeFlags::Fill;
    int size_flags_vertical = SizeFlags::Fill;
    // Paths from this control to the control that focus moves to; empty means
    // the nearest focusable control on that side (next/previous: tree order).
    std::string focus_neighbour_left, focus_neighbour_top, focus_neighbour_right,
        focus_neighbour_bottom, focus_next, focus_previous;
    // Point that pivot scaling keeps in place; the centre unless pivot_offset is set.
    bool pivot_centered = true;
    Vec2 pivot_offset;
    // Children outside the rect are neither drawn (where the renderer clips) nor hit.
    bool clip_contents = false;

    Rect2 rect() const { return {{0, 0}, size}; }
    virtual bool has_point(Vec2 local) const { return rect().has_point(local); }
    // What the content needs (text extent, picture size, children); see
    // combined_minimum_size for what containers use.
    virtual Vec2 content_minimum_size() const { return {}; }
    Vec2 combined_minimum_size() const;

    // Top-left of the unscaled rect in the parent's space.
    Vec2 rect_position() const;
    void set_rect_position(Vec2 p);
    // Scales about the pivot; 1 is the control's own scale.
    void set_pivot_scale(double s);
    double pivot_scale() const { return pivot_scale_; }

    // Focus, through the tree's Gui. grab_focus does nothing outside a tree or
    // when the focus mode is None.
    bool has_focus() const;
    void grab_focus();
    void release_focus();
    bool accepts_focus(bool from_pointer) const;
    bool is_hovered() const { return hovered_; }
    // Visible in the tree and not disabled.
    bool is_active() const { return is_visible_in_tree() && !disabled; }
    Node* neighbour(Side side) const;

    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    // Every event the Gui delivers to this control (positions in its local pixels).
    Signal<const InputEvent&> gui_input;

    // ---- called by the Gui ----
    // Pointer, touch, key and action events. Pointer positions are local. Return
    // true to accept: the event goes no further.
    virtual bool gui_event(const InputEvent& /*event*/) { return false; }
    // A scrolling parent took over the press this control held.
    virtual void pointer_cancelled() {}
    // A child's press has moved by `drag` (local pixels): return true to take the
    // press over (scroll containers); `local` is the pointer now.
    virtual bool wants_drag_from_child(Vec2 /*local*/, Vec2 /*drag*/) { return false; }
    virtual void focus_changed(bool /*focused*/) {}
    virtual void hover_changed(bool /*hovered*/) {}
    void set_hovered(bool h) { hovered_ = h; }

    // Clips to clipping ancestors, then draw_control. Subclasses draw there.
    void draw(Canvas& canvas) const final;
    virtual void draw_control(Canvas& /*canvas*/) const {}

    void bind_properties(PropertyList& list) override;

private:
    Vec2 pivot() const { return pivot_centered ? size * 0.5 : pivot_offset; }
    Vec2 pivot_shift(Vec2 base, double s) const;
    Vec2 base_scale() const;
    void place(Vec2 rest, Vec2 base);
    double pivot_scale_ = 1.0;
    Vec2 base_scale_{1, 1}, rest_position_;
    Vec2 applied_scale_{NAN, NAN}, applied_position_{NAN, NAN};  // what place() last set
    bool hovered_ = false;
};

// The nearest Control among a node's ancestors (or null).
Control* parent_control(const Node* n);

// Text measuring for layout outside drawing (minimum sizes, wrapping before the
// first draw). The platform sets the renderer's canvas; with none the font
// library measures. Draw calls always measure with the canvas they draw on.
void set_measure_canvas(Canvas* canvas);
Canvas* measure_canvas();
Vec2 measure_text_for_layout(const std::string& utf8, const TextStyle& style);
Vec2 image_size_for_layout(const std::string& path);

}  // namespace engine
