// Gui: the interface state of one scene tree: which control has focus, which is
// under the pointer, which holds a press. One per tree, made when the first
// control enters it (Gui::of); it lives as a frame hook of the tree.
//
// What a caller must know:
// - Pointer, touch and key events are routed before any node sees them (the
//   tree's input phase). A pointer or touch press goes to the topmost visible
//   control under the point, topmost as drawn: canvas layers above the world,
//   then z-index, then tree order (the renderer's order). The control that
//   accepts a press holds it: motion and the release go to it wherever the
//   pointer is. Events no control stopped go on to the game's nodes.
// - Actions are read from the tree's Input once per frame (after process
//   callbacks): each action just pressed or released goes to the focused control
//   as an Action event; unaccepted ui_left/right/up/down move the focus, and
//   ui_focus_next/prev step through focusable controls in tree order.
// - A control that takes focus during a frame sees no actions that frame, so the
//   confirm press that opened a menu does not also press its first button.
// - The focus is dropped when the focused control is hidden, disabled, made
//   unfocusable or freed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"
#include "engine/ui/control.h"

namespace engine {

class Gui : public FrameHook {
public:
    // The tree's Gui, made on first use.
    static Gui& of(SceneTree& tree);
    // The tree's Gui or null when none was made.
    static Gui* find(const SceneTree* tree);

    explicit Gui(SceneTree& tree);
    ~Gui() override;
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    SceneTree& tree() const { return *tree_; }

    Control* focused() const { return focused_.get(); }
    // Null clears the focus. Emits focus_exited on the old control, then
    // focus_entered on the new one.
    void set_focus(Control* control);
    Control* hovered() const { return hovered_.get(); }

    // Moves the focus from the focused control; false when nothing has focus or
    // no control lies that way.
    bool move_focus(Side side);
    bool focus_next();
    bool focus_previous();

    // Local pixels of a node to logical screen pixels (its canvas layer's
    // transform, or the camera's for the world).
    Transform2D screen_transform(const Node2D& node) const;
    // The topmost control under a screen point that takes pointer input.
    Control* control_at(Vec2 screen_pos) const;

    // How the world's camera is found; the renderer's default unless replaced.
    Renderer::CameraLookup camera_lookup;
    Vec2 screen_size{1280, 720};
    // Actions the focused control is told about.
    std::vector<std::string> actions;

    void on_input(InputEvent& event) override;
    void on_process(double delta_s) override;

private:
    struct Item {
        Control* control;
        Transform2D xf;
    };
    struct Grab {
        int pointer;  // mouse button, or kTouchBase + finger
        NodeRef<Control> control;
        Vec2 press_pos;
    };
    static constexpr int kTouchBase = 1000;

    Transform2D world_view() const;
    std::vector<Item> draw_order() const;
    bool deliver(Control* control, const InputEvent& screen_event);
    // Offers an event to a control and its ancestors until one accepts.
    // Returns the one that accepted (or null); *stopped tells whether a Stop
    // control was on the way.
    Control* bubble(Control* hit, const InputEvent& event, bool* stopped);
    void press(InputEvent& ev, int pointer);
    void release(InputEvent& ev, int pointer);
    void motion(InputEvent& ev, int pointer);
    void set_hovered(Control* control);
    Grab* grab_for(int pointer);
    void check_focus_and_hover();

    SceneTree* tree_;
    LifeToken tree_life_;
    NodeRef<Control> focused_;
    NodeRef<Control> hovered_;
    uint64_t focus_frame_ = UINT64_MAX;
    std::vector<Grab> grabs_;
};

}  // namespace engine
