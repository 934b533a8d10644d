/*
 * Runs the frames of one node tree, from input through fixed steps and idle work to the flushes at
 * the end. Nodes report when they enter, leave or die, which updates the sorted walk lists and
 * groups or marks them for a rebuild or sort on next use. Walks go over a copy of a list, and
 * addresses that die meanwhile are noted so stale pointers are skipped untouched. Queued frees and
 * scene changes wait for the end of the frame, when no walk is running. The awaitables at the
 * bottom resume tasks from the tree's timers and its idle signal.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// The tree constructed last; a tree clears it on destruction only if it still points to that tree.
SceneTree* g_current = nullptr;

class RootNode : public Node {
public:
    RootNode() : Node("root") {}
    std::string kind() const override { return "Root"; }
};
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<RootNode>()) {
    // Set before the physics world and the root are brought up, so code they run can already reach
    // this tree through current().
    g_current = this;
    physics_ = std::make_unique<PhysicsWorld>(*this);
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    walking_ = false;
    timers_.clear();
    deferred_.clear();
    delete_queue_.clear();
    pending_scene_.reset();
    // Children are torn down while the tree still exists so their destructors can
    // unregister; exit callbacks are not run on shutdown.
    auto root = std::move(root_);
    // root_ was emptied by the move, so root() gives null to destructors running here.
    root.reset();
    // Goes after the nodes, whose destructors may still ask for physics().
    physics_.reset();
    if (g_current == this) g_current = nullptr;
}

SceneTree* SceneTree::current() {
    return g_current;
}

void SceneTree::seed(uint64_t seed) {
    rng_.set_seed(seed);
    // The xor gives the second stream its own starting state, while one seed still fixes both.
    looks_rng_.set_seed(seed ^ 0x5bd1e995ULL);
}

void SceneTree::set_physics(std::unique_ptr<PhysicsWorld> world) {
    physics_ = std::move(world);
}

Node* SceneTree::set_current_scene(std::unique_ptr<Node> scene, std::string path) {
    if (current_scene_) {
        Node* old = current_scene_;
        // Cleared before the removal, so callbacks of the leaving scene no longer find it as
        // current. The old scene is freed at the end of this block, before the new one enters.
        current_scene_ = nullptr;
        auto gone = root_->remove_child(old);
    }
    current_scene_path_ = std::move(path);
    if (!scene) return nullptr;
    // Set before add_child, so the new scene is already current while its entering callbacks run.
    current_scene_ = scene.get();
    root_->add_child(std::move(scene));
    return current_scene_;
}

bool SceneTree::change_scene(const std::string& path) {
    // The new scene is built at once, while the old one still runs; only the swap waits for the
    // end of the frame.
    auto scene = registry_.instance(path);
    if (!scene) return false;
    return change_scene_to(std::move(scene), path);
}

bool SceneTree::change_scene_to(std::unique_ptr<Node> scene, std::string path) {
    if (!scene) return false;
    pending_change_ = true;
    // A second request in the same frame replaces the first and frees the scene that was waiting.
    pending_scene_ = std::move(scene);
    pending_path_ = std::move(path);
    return true;
}

Node* SceneTree::add_singleton(std::unique_ptr<Node> node) {
    Node* n = node.get();
    root_->add_child(std::move(node));
    // Singletons sit before the current scene so they process first.
    if (current_scene_) root_->move_child(current_scene_, root_->child_count());
    return n;
}

Node* SceneTree::singleton(const std::string& name) const {
    // Looks at direct children of the root only and passes over the current scene, so a scene
    // sharing a singleton's name is not returned in its place.
    for (Node* c : root_->children())
        if (c != current_scene_ && c->name() == name) return c;
    return nullptr;
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool ignore_time_scale) {
    auto t = std::make_shared<SceneTreeTimer>();
    t->time_left_s = seconds;
    t->ignore_time_scale = ignore_time_scale;
    // The tree holds its own reference, so the timer fires even if the caller drops the returned
    // one. One created before this frame's run_timers has this frame's delta taken off too.
    timers_.push_back(t);
    return t;
}

void SceneTree::advance(double real_delta_s) {
    ++frame_;
    double scaled = real_delta_s * time_scale_;
    game_time_s_ += scaled;

    // 1. input
    input_.set_frame(frame_, physics_frames_, false);
    for (auto& ev : input_.take_events()) dispatch_input(ev);

    // 2. fixed steps
    physics_accum_s_ += scaled;
    int steps = 0;
    // The 1e-9 absorbs rounding, so a scaled delta of 0.05 s gives its full three steps. A delta
    // of 0.5 s stops at eight steps, about 0.133 s; the rest is dropped from physics, though
    // game_time_s_ has counted it all.
    while (physics_accum_s_ + 1e-9 >= kFixedStep && steps < 8) {
        physics_accum_s_ -= kFixedStep;
        ++steps;
        physics_step(kFixedStep);
    }
    if (steps == 8) physics_accum_s_ = 0.0;  // a long stall: drop the backlog

    // 3. idle
    input_.set_frame(frame_, physics_frames_, false);
    // Waiting tasks resume before any process callback of this frame, so those callbacks see what
    // the tasks changed.
    idle_frame.emit();
    process_step(scaled);
    run_timers(scaled, real_delta_s);

    // 4. end of frame
    flush_deferred();
    // Comes after the deferred calls, so nodes they queue for freeing and scene changes they
    // request still take effect this frame.
    flush_deletes();
    flush_scene_change();
}

void SceneTree::advance_seconds(double game_seconds) {
    // Frames are 1/60 s of real time; the time scale stretches game time.
    double done = 0.0;
    // Whole frames only, so the last may overshoot. At time scale 2 a frame adds 1/30 s, and one
    // game second takes 30 frames.
    while (done + 1e-9 < game_seconds && !quit_requested_) {
        double before = game_time_s_;
        advance(kFixedStep);
        double step = game_time_s_ - before;
        if (step <= 0.0) step = kFixedStep;  // time scale 0: count real frames instead
        done += step;
    }
}

void SceneTree::advance_frames(int frames) {
    for (int i = 0; i < frames && !quit_requested_; ++i) advance(kFixedStep);
}

void SceneTree::rebuild_process_lists() {
    process_list_.clear();
    physics_list_.clear();
    input_list_.clear();
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->process_) process_list_.push_back(n);
        if (n->physics_process_) physics_list_.push_back(n);
        if (n->process_input_) input_list_.push_back(n);
        // Pushed last to first, so the first child is popped next and its whole subtree is listed
        // before its siblings, which gives pre-order.
        for (std::size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i].get());
    }
    process_dirty_ = false;
}

// Returns the live list, not a copy: nodes entering, leaving or switching flags change it, so
// don't iterate it while running callbacks.
const std::vector<Node*>& SceneTree::walk_list(Walk walk) {
    if (process_dirty_) rebuild_process_lists();
    switch (walk) {
        case Walk::Physics:
            return physics_list_;
        case Walk::Input:
            return input_list_;
        case Walk::Process:
            break;
    }
    return process_list_;
}

// Puts n in or out of each list as its flags say, at its place in tree order;
// a node entering a second time (flags set while entering) stays listed once.
void SceneTree::relist(Node* n) {
    if (process_dirty_) return;  // the rebuild will see it
    auto place = [&](std::vector<Node*>& list, bool wanted) {
        // A subtree added at the end of the tree comes in order: one comparison.
        if (wanted && (list.empty() || tree_order_less(list.back(), n))) {
            list.push_back(n);
            return;
        }
        // The search needs the list sorted by the present tree order. That is why a reorder must
        // set process_dirty_ instead of relisting single nodes.
        auto it = std::lower_bound(list.begin(), list.end(), n, tree_order_less);
        const bool listed = it != list.end() && *it == n;
        if (wanted && !listed) list.insert(it, n);
        if (!wanted && listed) list.erase(it);
    };
    place(process_list_, n->process_);
    place(physics_list_, n->physics_process_);
    place(input_list_, n->process_input_);
}

void SceneTree::physics_step(double delta_s) {
    ++physics_frames_;
    in_physics_ = true;
    input_.set_frame(frame_, physics_frames_, true);
    if (process_dirty_) rebuild_process_lists();
    // Copied because callbacks can change physics_list_ through relist, which would invalidate the
    // iterators. A node that joins during the walk gets its first call in the next step.
    auto list = physics_list_;
    walking_ = true;
    destroyed_in_walk_.clear();
    for (Node* n : list) {
        // Tested by address before n is dereferenced, since the node may be gone. The next line
        // then handles living nodes that left the tree or switched off during the walk.
        if (destroyed_in_walk_.count(n)) continue;
        if (n->tree_ != this || !n->physics_process_) continue;
        n->physics_process(delta_s);
    }
    walking_ = false;
    // Hooks may add or remove hooks, so a copy is walked and each is looked up again before its
    // call; a removed one may already be destroyed.
    for (FrameHook* h : std::vector<FrameHook*>(hooks_))
        if (std::find(hooks_.begin(), hooks_.end(), h) != hooks_.end()) h->on_physics_step(delta_s);
    if (physics_) physics_->step();
    // Emitted while in_physics_ is still true, so listeners count as being inside the fixed step.
    physics_frame.emit();
    in_physics_ = false;
    input_.set_frame(frame_, physics_frames_, false);
}

void SceneTree::process_step(double delta_s) {
    if (process_dirty_) rebuild_process_lists();
    // Same scheme as physics_step: walk a copy, skip the dead by address, then recheck tree and
    // flag. Hooks run after the nodes.
    auto list = process_list_;
    walking_ = true;
    destroyed_in_walk_.clear();
    for (Node* n : list) {
        if (destroyed_in_walk_.count(n)) continue;
        if (n->tree_ != this || !n->process_) continue;
        n->process(delta_s);
    }
    walking_ = false;
    for (FrameHook* h : std::vector<FrameHook*>(hooks_))
        if (std::find(hooks_.begin(), hooks_.end(), h) != hooks_.end()) h->on_process(delta_s);
}

void SceneTree::dispatch_input(const InputEvent& ev) {
    if (process_dirty_) rebuild_process_lists();
    auto list = input_list_;
    // One working copy is passed to all hooks and nodes, so handled set by one of them stops the
    // rest while the caller's event stays unchanged.
    InputEvent e = ev;
    walking_ = true;
    destroyed_in_walk_.clear();
    // Hooks first: a handler they run may free listed nodes, which the walk then skips.
    for (FrameHook* h : std::vector<FrameHook*>(hooks_)) {
        if (e.handled) break;
        if (std::find(hooks_.begin(), hooks_.end(), h) != hooks_.end()) h->on_input(e);
    }
    // Deepest and last in tree order first, so overlays above the world see input first.
    for (auto it = list.rbegin(); it != list.rend() && !e.handled; ++it) {
        Node* n = *it;
        if (destroyed_in_walk_.count(n)) continue;
        if (n->tree_ != this || !n->process_input_) continue;
        n->input(e);
    }
    walking_ = false;
}

void SceneTree::run_timers(double scaled_s, double real_s) {
    if (timers_.empty()) return;
    // Due timers are collected and taken out of timers_ before any signal goes out, because a
    // handler may create timers and grow that vector. Those new ones first count down next frame.
    std::vector<std::shared_ptr<SceneTreeTimer>> fired;
    for (auto& t : timers_) {
        t->time_left_s -= t->ignore_time_scale ? real_s : scaled_s;
        // The tolerance lets a 0.1 s timer fire on its sixth 1/60 s frame despite rounding. The
        // erase below must use the same limit, or a timer could fire twice or vanish unfired.
        if (t->time_left_s <= 1e-9) fired.push_back(t);
    }
    std::erase_if(timers_, [](const auto& t) { return t->time_left_s <= 1e-9; });
    for (auto& t : fired) t->timeout.emit();
}

void SceneTree::call_deferred(std::function<void()> fn) {
    // The false flag marks a call without an owner, so the flush runs it without consulting the
    // token.
    deferred_.push_back({false, {}, std::move(fn)});
}

void SceneTree::call_deferred(const Node* owner, std::function<void()> fn) {
    // The owner is dereferenced here and must not be null; if it dies before the flush, the call
    // is dropped.
    deferred_.push_back({true, owner->life(), std::move(fn)});
}

void SceneTree::flush_deferred() {
    // Deferred calls may defer more; those run in this same flush.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, because fn may defer another call and reallocate the vector under a
        // reference. The loop rereads the size each round for the same reason.
        Deferred d = std::move(deferred_[i]);
        if (d.has_owner && d.owner.expired()) continue;
        if (d.fn) d.fn();
    }
    deferred_.clear();
}

void SceneTree::queue_delete(Node* n) {
    delete_queue_.push_back({n, n->life()});
}

void SceneTree::flush_deletes() {
    while (!delete_queue_.empty()) {
        // Taken out whole, so frees queued by destructors land in a fresh queue and are handled by
        // the next round of the outer loop.
        auto queue = std::move(delete_queue_);
        delete_queue_.clear();
        // A queued child dies with its parent; one freed since it was queued is skipped.
        for (auto& [n, token] : queue) {
            // Must come before n is dereferenced below, as the pointer may be stale.
            if (token.expired()) continue;
            if (n == root_.get()) continue;
            if (n == current_scene_) {
                current_scene_ = nullptr;
                current_scene_path_.clear();
            }
            // The root is never freed this way, and a node without a parent is left to whoever
            // holds it.
            if (Node* p = n->parent()) {
                auto owned = p->remove_child(n);
                owned.reset();
            }
        }
    }
}

void SceneTree::flush_scene_change() {
    if (!pending_change_) return;
    // Flag and scene are taken before the switch, so a change requested by the new scene as it
    // enters is kept for the end of the next frame.
    pending_change_ = false;
    auto scene = std::move(pending_scene_);
    std::string path = std::move(pending_path_);
    set_current_scene(std::move(scene), std::move(path));
    scene_changed.emit();
}

void SceneTree::quit(int exit_code) {
    // Only sets the flag: the running frame finishes, and the advance loops stop before the next
    // one.
    quit_requested_ = true;
    exit_code_ = exit_code;
}

void SceneTree::add_hook(FrameHook* hook) {
    // Adding a hook twice has no effect. The tree keeps a bare pointer, so a hook must be removed
    // before it is destroyed.
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void SceneTree::remove_hook(FrameHook* hook) {
    std::erase(hooks_, hook);
}

// ---- groups ----------------------------------------------------------------

bool SceneTree::tree_order_less(const Node* a, const Node* b) {
    // Sorting and lower_bound need a strict order, so a node never comes before itself.
    if (a == b) return false;
    // Lift the deeper one to the other's depth, then both to the children of
    // their common ancestor; that parent's child list says which comes first.
    auto depth = [](const Node* n) {
        std::size_t d = 0;
        for (; n->parent(); n = n->parent()) ++d;
        return d;
    };
    std::size_t da = depth(a), db = depth(b);
    const Node* x = a;
    const Node* y = b;
    for (; da > db; --da) x = x->parent();
    for (; db > da; --db) y = y->parent();
    if (x == y) return x == a;  // one holds the other: the holder comes first
    // For root/A/x against root/B, the first was lifted to A, so both now share the root as parent
    // and whichever of A and B its child list meets first decides.
    while (x->parent() && x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (const Node* p = x->parent()) {
        for (const auto& c : p->children_) {
            if (c.get() == x) return true;
            if (c.get() == y) return false;
        }
    }
    // Paths of child indices from the root, compared lexicographically.
    auto chain = [](const Node* n) {
        std::vector<std::size_t> c;
        for (; n && n->parent(); n = n->parent()) c.push_back(n->index_in_parent());
        std::reverse(c.begin(), c.end());
        return c;
    };
    // Reached when the nodes hang in separate trees and share no child list. Equal index paths
    // then compare as neither coming first.
    auto ca = chain(a), cb = chain(b);
    return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end());
}

void SceneTree::group_added(Node* n, const std::string& group) {
    Group& g = groups_[group];
    if (std::find(g.members.begin(), g.members.end(), n) == g.members.end()) g.members.push_back(n);
    // Sorting waits until the group is next read, so adding many nodes costs one sort.
    g.dirty = true;
}

void SceneTree::group_removed(Node* n, const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    // Removal keeps the others in order, so the group need not be marked dirty.
    std::erase(it->second.members, n);
}

void SceneTree::group_order_changed(const std::string& group) {
    auto it = groups_.find(group);
    if (it != groups_.end()) it->second.dirty = true;
}

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return {};
    Group& g = it->second;
    if (g.dirty) {
        std::stable_sort(g.members.begin(), g.members.end(), tree_order_less);
        g.dirty = false;
    }
    // A copy, so the caller can keep walking it while membership changes.
    return g.members;
}

Node* SceneTree::first_node_in_group(const std::string& group) {
    // Asked at every step's end: no copy of the members.
    auto it = groups_.find(group);
    if (it == groups_.end()) return nullptr;
    Group& g = it->second;
    if (g.dirty) {
        std::stable_sort(g.members.begin(), g.members.end(), tree_order_less);
        g.dirty = false;
    }
    return g.members.empty() ? nullptr : g.members.front();
}

void SceneTree::call_group(const std::string& group, const std::function<void(Node&)>& fn) {
    auto members = get_nodes_in_group(group);
    // Tokens are taken before the first call because fn may free later members; each is checked
    // before its pointer is used. Nodes joining during the walk are not called.
    std::vector<LifeToken> tokens;
    tokens.reserve(members.size());
    for (Node* n : members) tokens.push_back(n->life());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (tokens[i].expired()) continue;
        Node* n = members[i];
        if (n->tree_ != this || !n->is_in_group(group)) continue;
        fn(*n);
    }
}

void SceneTree::set_group(const std::string& group, const std::string& property, const Value& v) {
    call_group(group, [&](Node& n) { n.set_property(property, v); });
}

void SceneTree::node_entered(Node* n) {
    // A node that walks in none of the lists is in none: most nodes of a level.
    if (n->process_ || n->physics_process_ || n->process_input_) relist(n);
}

void SceneTree::node_exiting(Node* n) {
    const bool p = n->process_, pp = n->physics_process_, pi = n->process_input_;
    if (p || pp || pi) {
        // Still linked and still flagged: found where it stands, then left out.
        n->process_ = n->physics_process_ = n->process_input_ = false;
        relist(n);
        // The flags are put back so that the node is listed again if it re-enters a tree.
        n->process_ = p, n->physics_process_ = pp, n->process_input_ = pi;
    }
    if (n == current_scene_) current_scene_ = nullptr;
}

void SceneTree::node_destroyed(Node* n) {
    // The lists may still hold this address, and searching them would compare through dying nodes,
    // so they are rebuilt on next use.
    process_dirty_ = true;
    if (walking_) destroyed_in_walk_.insert(n);
    if (n == current_scene_) current_scene_ = nullptr;
}

// ---- awaitables ------------------------------------------------------------

void WaitSeconds::arm() {
    SceneTree* tree = SceneTree::current();
    assert(tree && "wait_seconds needs a running SceneTree");
    // The timer fires in run_timers, so the task resumes after the frame's process callbacks.
    timer_ = tree->create_timer(seconds_, ignore_scale_);
    conn_ = timer_->timeout.connect([this] {
        // Disconnects before resuming, since the resumed task may run on and destroy this awaiter;
        // no member may be touched after resume_now.
        conn_.disconnect();
        resume_now();
    });
}

void NextIdleFrame::arm() {
    SceneTree* tree = SceneTree::current();
    assert(tree && "next_idle_frame needs a running SceneTree");
    conn_ = tree->idle_frame.connect([this] {
        // idle_frame fires every frame, so the connection must go first for the task to be resumed
        // just once.
        conn_.disconnect();
        resume_now();
    });
}

}  // namespace engine
