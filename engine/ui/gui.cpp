/*
 * Routes input to the controls of a scene tree and keeps their focus, hover and press state.
 * on_input sends a pointer event to the control found by control_at, or to the one holding that
 * pointer; bubble then offers it to ancestors until deliver reports it accepted. on_process first
 * drops stale state, then turns action presses and releases into events or focus moves. Handlers
 * may free controls or change focus and grabs, which is why NodeRefs are tested again after emits.
 * draw_order and screen_transform must agree, or hits and clipping would not match each other.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <memory>

#include "engine/render/canvas_layer.h"
#include "engine/ui/focus.h"

namespace engine {

namespace {

// The address alone cannot identify a tree, since a new tree may be allocated where a dead one
// stood; the life token tells them apart. The unique_ptr keeps each Gui in place while the vector
// grows, so references from Gui::of stay valid until the entry is dropped.
struct Registered {
    SceneTree* tree;
    LifeToken life;  // the tree's root: expires with the tree
    std::unique_ptr<Gui> gui;
};

std::vector<Registered>& registry() {
    static std::vector<Registered> list;
    return list;
}

// Guis of trees that are gone; their trees cannot be told, so just drop them.
void forget_dead_trees() {
    std::erase_if(registry(), [](const Registered& r) { return r.life.expired(); });
}

// Takes all four corners, because under rotation any of them can be the extreme one. A 10 by 20
// control turned by a quarter gives a box 20 wide and 10 high.
Rect2 bounding_box(const Transform2D& xf, Vec2 size) {
    Vec2 pts[4] = {xf.apply({0, 0}), xf.apply({size.x, 0}), xf.apply({0, size.y}), xf.apply(size)};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

bool is_pointer_event(const InputEvent& ev) {
    using T = InputEvent::Type;
    return ev.type == T::PointerButton || ev.type == T::PointerMotion || ev.type == T::Touch ||
           ev.type == T::TouchMotion;
}

// Only these buttons can hold a grab. motion() searches the same range for the holding button, so
// the two must change together.
bool is_mouse_press_button(int button) {
    return button >= 1 && button <= 3;
}

}  // namespace

// Dead entries are purged only when a new Gui is made; until then find() skips them. The tree must
// already have its root, whose life token is taken here and in the constructor.
Gui& Gui::of(SceneTree& tree) {
    if (Gui* g = find(&tree)) return *g;
    forget_dead_trees();
    registry().push_back({&tree, tree.root()->life(), std::make_unique<Gui>(tree)});
    return *registry().back().gui;
}

Gui* Gui::find(const SceneTree* tree) {
    for (const Registered& r : registry())
        if (r.tree == tree && !r.life.expired()) return r.gui.get();
    return nullptr;
}

Gui::Gui(SceneTree& tree)
    : camera_lookup(default_camera_lookup),
      actions(Input::default_actions()),
      tree_(&tree),
      tree_life_(tree.root()->life()) {
    tree.add_hook(this);
}

Gui::~Gui() {
    // When the tree died first, tree_ dangles, so the token decides whether the hook can still be
    // removed.
    if (!tree_life_.expired()) tree_->remove_hook(this);
}

// ---- focus -----------------------------------------------------------------

void Gui::set_focus(Control* control) {
    Control* old = focused_.get();
    if (old == control) return;
    // State changes before any signal goes out, so a handler asking for focused() already sees the
    // new control. The frame is noted even when the focus is cleared; on_process compares it to
    // hold actions back.
    focused_ = NodeRef<Control>(control);
    focus_frame_ = tree_->frame();
    NodeRef<Control> now(control);
    if (old) {
        old->focus_changed(false);
        old->focus_exited.emit();
    }
    // A focus_exited handler may have moved the focus elsewhere or freed the control.
    if (now && focused_.get() == now.get()) {
        now->focus_changed(true);
        now->focus_entered.emit();
    }
}

bool Gui::move_focus(Side side) {
    Control* from = focused();
    if (!from) return false;
    Control* to = dynamic_cast<Control*>(from->neighbour(side));
    // An explicit neighbour that refuses focus does not block the move: the search by position
    // takes over.
    if (!to || !to->accepts_focus(false)) {
        auto rect_of = [this](const Control& c) {
            return bounding_box(screen_transform(c), c.size);
        };
        to = nearest_focus_neighbour(rect_of(*from), side, focus_candidates(tree_->root(), rect_of),
                                     from);
    }
    if (!to) return false;
    set_focus(to);
    return true;
}

namespace {
// A path set on the control wins if it leads to a control that accepts focus; otherwise the step
// follows tree order and wraps around.
Control* step_in_order(Control* from, const std::string& path, SceneTree& tree, int dir) {
    if (!path.empty())
        if (auto* c = dynamic_cast<Control*>(from->get_node(path)); c && c->accepts_focus(false))
            return c;
    auto list = focus_candidates(tree.root(), [](const Control&) { return Rect2{}; });
    if (list.empty()) return nullptr;
    auto it = std::find_if(list.begin(), list.end(),
                           [from](const FocusCandidate& c) { return c.control == from; });
    auto n = static_cast<long>(list.size());
    // When the starting control is not in the list, these values make a forward step land on the
    // first entry (-1 + 1 = 0) and a backward one on the last.
    long i = it == list.end() ? (dir > 0 ? -1 : 0) : it - list.begin();
    // Adding n corrects the negative remainder C++ gives: with 3 entries, stepping back from index
    // 0 is (-1 % 3 + 3) % 3 = 2, the last.
    return list[static_cast<std::size_t>(((i + dir) % n + n) % n)].control;
}
}  // namespace

bool Gui::focus_next() {
    Control* from = focused();
    if (!from) return false;
    Control* to = step_in_order(from, from->focus_next, *tree_, 1);
    if (!to || to == from) return false;
    set_focus(to);
    return true;
}

bool Gui::focus_previous() {
    Control* from = focused();
    if (!from) return false;
    Control* to = step_in_order(from, from->focus_previous, *tree_, -1);
    if (!to || to == from) return false;
    set_focus(to);
    return true;
}

// ---- geometry ----------------------------------------------------------------

Transform2D Gui::world_view() const {
    if (!camera_lookup) return {};
    std::optional<CameraView> cam = camera_lookup(*tree_);
    return cam ? camera_transform(*cam, screen_size) : Transform2D{};
}

// Climbs from the node, putting each ancestor's transform on the left. The nearest canvas layer
// ends the climb: its transform stands in for everything above it, the camera view included.
Transform2D Gui::screen_transform(const Node2D& node) const {
    Transform2D t;
    for (const Node* p = &node; p; p = p->parent()) {
        if (auto* layer = dynamic_cast<const CanvasLayer*>(p)) return layer->layer_transform() * t;
        if (auto* n2 = dynamic_cast<const Node2D*>(p)) t = n2->local_transform() * t;
    }
    return world_view() * t;
}

// The same order the renderer draws in: layers below the world, the world by z,
// layers above; tree order breaks ties.
std::vector<Gui::Item> Gui::draw_order() const {
    struct Entry {
        Item item;
        int z;
    };
    struct Layer {
        int layer;
        std::vector<Entry> entries;
    };
    std::vector<Layer> layers;
    std::vector<Entry> world;

    std::function<void(Node*, const Transform2D&, int, std::vector<Entry>&)> walk =
        [&](Node* n, const Transform2D& xf, int z, std::vector<Entry>& out) {
            // A hidden node drops its whole subtree, including canvas layers inside it.
            if (!n->visible()) return;
            if (auto* layer = dynamic_cast<CanvasLayer*>(n)) {
                // The slot is taken before the children are walked, so an outer layer precedes a
                // nested one of equal number. Children go to a separate list stored by index,
                // because a nested layer grows the vector and would invalidate a reference into
                // it.
                layers.push_back({layer->layer, {}});
                std::size_t index = layers.size() - 1;
                std::vector<Entry> inner;
                for (std::size_t i = 0; i < n->child_count(); ++i)
                    walk(n->child(i), layer->layer_transform(), 0, inner);
                layers[index].entries = std::move(inner);
                return;
            }
            Transform2D child_xf = xf;
            int child_z = z;
            if (auto* n2 = dynamic_cast<Node2D*>(n)) {
                child_xf = xf * n2->local_transform();
                // Relative z adds up along the branch: z_index 3 under a node at 2 sorts at 5, an
                // absolute one at 3. Nodes that are not Node2D pass transform and z through
                // unchanged.
                child_z = n2->z_as_relative ? z + n2->z_index : n2->z_index;
                if (auto* c = dynamic_cast<Control*>(n)) out.push_back({{c, child_xf}, child_z});
            }
            for (std::size_t i = 0; i < n->child_count(); ++i)
                walk(n->child(i), child_xf, child_z, out);
        };
    walk(tree_->root(), world_view(), 0, world);

    auto by_z = [](const Entry& a, const Entry& b) { return a.z < b.z; };
    // The tie rule rests on stable_sort, since entries arrive in tree order with parents before
    // their children.
    std::stable_sort(world.begin(), world.end(), by_z);
    for (Layer& l : layers) std::stable_sort(l.entries.begin(), l.entries.end(), by_z);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.layer < b.layer; });

    std::vector<Item> out;
    auto append = [&out](const std::vector<Entry>& v) {
        for (const Entry& e : v) out.push_back(e.item);
    };
    for (const Layer& l : layers)
        if (l.layer < 0) append(l.entries);
    append(world);
    for (const Layer& l : layers)
        if (l.layer >= 0) append(l.entries);
    return out;
}

// Walks the draw order backwards, so the first match is the one drawn last. The whole order is
// rebuilt on each call.
Control* Gui::control_at(Vec2 screen_pos) const {
    std::vector<Item> items = draw_order();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Control* c = it->control;
        if (c->mouse_filter == MouseFilter::Ignore) continue;
        if (!c->has_point(it->xf.inverse().apply(screen_pos))) continue;
        bool clipped = false;
        // Each clipping ancestor must contain the point, even one whose own mouse_filter is
        // Ignore. Where a child sticks out of such a parent it is not hit, and the search goes on
        // to what lies beneath.
        for (Node* p = c->parent(); p && !clipped; p = p->parent()) {
            auto* clip = dynamic_cast<Control*>(p);
            if (clip && clip->clip_contents)
                clipped =
                    !clip->rect().has_point(screen_transform(*clip).inverse().apply(screen_pos));
        }
        if (!clipped) return c;
    }
    return nullptr;
}

// ---- routing -----------------------------------------------------------------

bool Gui::deliver(Control* control, const InputEvent& screen_event) {
    // Works on a copy, so the caller's event keeps its screen position, from which bubble() needs
    // a fresh local one for the next control.
    InputEvent local = screen_event;
    if (is_pointer_event(local))
        local.position = screen_transform(*control).inverse().apply(screen_event.position);
    NodeRef<Control> ref(control);
    // The signal goes first, and its handlers may free the control; the virtual call is then
    // skipped and the event counts as not accepted.
    control->gui_input.emit(local);
    return ref && ref->gui_event(local);
}

Control* Gui::bubble(Control* hit, const InputEvent& event, bool* stopped) {
    *stopped = false;
    NodeRef<Control> c(hit);
    while (c) {
        // The parent is read before delivery, because a handler may free this control or move it
        // in the tree.
        NodeRef<Control> up(parent_control(c.get()));
        // Stop does not end the climb. It is only recorded, and the press, release and motion
        // paths then mark the event handled even if nobody accepted it. Ignore controls are passed
        // over for pointer events but still get keys and actions.
        if (c->mouse_filter != MouseFilter::Ignore || !is_pointer_event(event)) {
            if (c->mouse_filter == MouseFilter::Stop) *stopped = true;
            Control* target = c.get();
            if (deliver(target, event)) return c.get();
        }
        c = up;
    }
    return nullptr;
}

// The result points into grabs_ and goes bad when that list changes, so look it up again after
// running a handler.
Gui::Grab* Gui::grab_for(int pointer) {
    for (Grab& g : grabs_)
        if (g.pointer == pointer) return &g;
    return nullptr;
}

void Gui::set_hovered(Control* control) {
    Control* old = hovered_.get();
    if (old == control) return;
    hovered_ = NodeRef<Control>(control);
    if (old) {
        old->set_hovered(false);
        old->hover_changed(false);
        old->mouse_exited.emit();
    }
    NodeRef<Control> now(control);
    // The exit handlers may have moved the hover or freed the new control, which then must not be
    // told it was entered.
    if (now && hovered_.get() == now.get()) {
        now->set_hovered(true);
        now->hover_changed(true);
        now->mouse_entered.emit();
    }
}

// Focus moves before the press is delivered, so handlers run with the focus already settled. The
// grab goes to whichever control accepted the press, which may be an ancestor of the one hit.
void Gui::press(InputEvent& ev, int pointer) {
    Control* hit = control_at(ev.position);
    if (!hit) return;
    // Wheel "buttons" neither hold nor focus anything.
    bool grabs = pointer >= kTouchBase || is_mouse_press_button(pointer);
    NodeRef<Control> hit_ref(hit);
    if (grabs && hit->accepts_focus(true)) set_focus(hit);
    if (!hit_ref) {  // a focus handler freed it: the press went to nothing
        ev.handled = true;
        return;
    }
    bool stopped = false;
    Control* taker = bubble(hit, ev, &stopped);
    if (taker && grabs) {
        // Keeps one grab per pointer, replacing one left by a press whose release never arrived.
        // Touch ids start at 1000, so finger 2 is 1002 and does not clash with buttons 1 to 3.
        std::erase_if(grabs_, [pointer](const Grab& g) { return g.pointer == pointer; });
        grabs_.push_back({pointer, NodeRef<Control>(taker), ev.position});
    }
    ev.handled = taker != nullptr || stopped;
}

void Gui::release(InputEvent& ev, int pointer) {
    if (Grab* g = grab_for(pointer)) {
        // The holder is copied and the grab erased before delivery: erasing invalidates g, and
        // handlers should find the pointer already free.
        NodeRef<Control> holder = g->control;
        std::erase_if(grabs_, [pointer](const Grab& x) { return x.pointer == pointer; });
        if (holder) deliver(holder.get(), ev);
        // Holds even when the holder is gone, so the end of a captured press does not reach the
        // game as a lone release.
        ev.handled = true;
        return;
    }
    Control* hit = control_at(ev.position);
    if (!hit) return;
    bool stopped = false;
    Control* taker = bubble(hit, ev, &stopped);
    ev.handled = taker != nullptr || stopped;
}

void Gui::motion(InputEvent& ev, int pointer) {
    Grab* g = nullptr;
    if (pointer >= kTouchBase) {
        g = grab_for(pointer);
    } else {
        // Hover follows the mouse during a press too. This comes before the grab lookup because
        // hover handlers may alter grabs_.
        set_hovered(control_at(ev.position));
        // The lowest held button decides: with 1 and 3 both down, the holder of 1 gets the motion.
        for (int b = 1; b <= 3 && !g; ++b) g = grab_for(b);
    }
    if (g && g->control) {
        // A scrolling parent may take the press over once it turns into a drag.
        Vec2 drag = ev.position - g->press_pos;
        Control* holder = g->control.get();
        for (Control* a = parent_control(holder); a; a = parent_control(a)) {
            Transform2D inv = screen_transform(*a).inverse();
            // The drag is a displacement, so it goes through the basis alone, without the
            // translation. The nearest ancestor that wants the drag wins.
            if (a->wants_drag_from_child(inv.apply(ev.position), inv.apply_basis(drag))) {
                NodeRef<Control> taker(a);
                int held = g->pointer;
                // The grab changes hands before the old holder hears of it, so whatever
                // pointer_cancelled() sets off already finds the new holder.
                g->control = taker;
                holder->pointer_cancelled();
                g = grab_for(held);  // the list may have changed under the handler
                break;
            }
        }
        if (g && g->control) deliver(g->control.get(), ev);
        ev.handled = true;
        return;
    }
    // A touch without a live holder goes nowhere, while mouse motion falls through to the hovered
    // control, also when its holder was freed.
    if (pointer >= kTouchBase) return;
    Control* hit = hovered();
    if (!hit) return;
    bool stopped = false;
    Control* taker = bubble(hit, ev, &stopped);
    ev.handled = taker != nullptr || stopped;
}

void Gui::on_input(InputEvent& ev) {
    using T = InputEvent::Type;
    switch (ev.type) {
        case T::PointerButton:
            if (ev.pressed)
                press(ev, ev.button);
            else
                release(ev, ev.button);
            break;
        case T::Touch:
            if (ev.pressed)
                press(ev, kTouchBase + ev.finger);
            else
                release(ev, kTouchBase + ev.finger);
            break;
        case T::PointerMotion:
            // Pointer 0 matches no grab; it only tells motion() that this is the mouse.
            motion(ev, 0);
            break;
        case T::TouchMotion:
            motion(ev, kTouchBase + ev.finger);
            break;
        case T::Key:
            if (Control* f = focused()) {
                bool stopped = false;
                // Stop has no effect on keys: only acceptance marks them handled.
                ev.handled = bubble(f, ev, &stopped) != nullptr;
            }
            break;
        case T::Action:
            break;  // actions are read from Input in on_process
    }
}

// Runs before actions are read, so they are not sent to a control that was hidden or left the tree
// since the last check. Dropping the focus or hover this way still emits the exit signals.
void Gui::check_focus_and_hover() {
    if (Control* f = focused()) {
        if (f->tree() != tree_ || !f->is_active() || f->focus_mode == FocusMode::None)
            set_focus(nullptr);
    }
    if (Control* h = hovered()) {
        if (h->tree() != tree_ || !h->is_visible_in_tree() ||
            h->mouse_filter == MouseFilter::Ignore)
            set_hovered(nullptr);
    }
    std::erase_if(grabs_, [](const Grab& g) { return !g.control; });
}

void Gui::on_process(double /*delta_s*/) {
    check_focus_and_hover();
    Input& input = tree_->input();
    for (const std::string& action : actions) {
        bool down = input.is_action_just_pressed(action);
        bool up = input.is_action_just_released(action);
        if (!down && !up) continue;
        Control* f = focused();
        // Leaves the loop instead of skipping one action, since a focus change stamps the current
        // frame. If ui_right and ui_down are pressed together and the first one listed moves the
        // focus, the other is dropped.
        if (!f || focus_frame_ == tree_->frame()) return;
        InputEvent ev;
        ev.type = InputEvent::Type::Action;
        ev.action = action;
        ev.pressed = down;
        bool stopped = false;
        // Releases are offered to controls but do not move the focus.
        if (bubble(f, ev, &stopped) || !down) continue;
        if (action == "ui_left")
            move_focus(Side::Left);
        else if (action == "ui_right")
            move_focus(Side::Right);
        else if (action == "ui_up")
            move_focus(Side::Top);
        else if (action == "ui_down")
            move_focus(Side::Bottom);
        else if (action == "ui_focus_next")
            focus_next();
        else if (action == "ui_focus_prev")
            focus_previous();
    }
}

}  // namespace engine
