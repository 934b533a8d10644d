// SceneTree: the running tree, its frame loop, timers, groups, deferred work and
// scene switching. One tree runs at a time; game code reaches it through
// SceneTree::current() or Node::tree().
//
// One frame (advance):
//   1. input events queued by the platform or the headless script are applied;
//   2. fixed steps of 1/60 s of scaled game time: physics_process callbacks, then
//      the physics world (area overlaps), then `physics_frame`;
//   3. `idle_frame` (tasks waiting for the next idle frame resume), process
//      callbacks with the scaled delta, timers;
//   4. deferred calls, nodes queued for freeing, then a pending scene switch.
// The global time scale scales every delta in 2 and 3; real time drives nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/signal.h"

namespace engine {

class PhysicsWorld;

class SceneTreeTimer {
public:
    double time_left_s = 0.0;
    bool ignore_time_scale = false;
    Signal<> timeout;
};

// Something that wants a callback every frame or fixed step without being a node
// (tweens, the physics world). Registered with the tree.
class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void on_physics_step(double /*delta_s*/) {}
    virtual void on_process(double /*delta_s*/) {}
    // Sees each input event before the nodes do; setting event.handled keeps it
    // from them (the interface routes pointer events to controls this way).
    virtual void on_input(InputEvent& /*event*/) {}
};

class SceneTree {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    static SceneTree* current();

    Node* root() const { return root_.get(); }

    // The scene under the root that scene switching replaces.
    Node* current_scene() const { return current_scene_; }
    std::string current_scene_path() const { return current_scene_path_; }
    // Adds a scene as current right now (start-up, tests).
    Node* set_current_scene(std::unique_ptr<Node> scene, std::string path = {});
    // Switches at the end of this frame: the old scene is freed, the new one made
    // current. Returns false (and switches nothing) when the path names no scene.
    bool change_scene(const std::string& path);
    bool change_scene_to(std::unique_ptr<Node> scene, std::string path = {});
    // Runs once the pending switch has happened (the new scene is ready).
    Signal<> scene_changed;

    // Global singletons, children of the root added before the current scene and
    // reachable by name from every scene.
    Node* add_singleton(std::unique_ptr<Node> node);
    Node* singleton(const std::string& name) const;
    template <class T>
    T* singleton_as(const std::string& name) const {
        return dynamic_cast<T*>(singleton(name));
    }

    // One frame of `real_delta_s` seconds.
    void advance(double real_delta_s);
    // Runs the frame loop with fixed 1/60 s frames for that much game time.
    void advance_seconds(double game_seconds);
    void advance_frames(int frames);

    double time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s < 0.0 ? 0.0 : s; }
    double game_time_s() const { return game_time_s_; }
    uint64_t frame() const { return frame_; }
    uint64_t physics_frame_count() const { return physics_frames_; }
    bool in_physics_step() const { return in_physics_; }

    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool ignore_time_scale = false);

    // The nodes a frame's walk of each kind visits (process, physics process,
    // input), in tree order; the input walk goes through it backwards.
    enum class Walk { Process, Physics, Input };
    const std::vector<Node*>& walk_list(Walk walk);

    // Members of a group in tree order.
    std::vector<Node*> get_nodes_in_group(const std::string& group);
    Node* first_node_in_group(const std::string& group);
    // Calls fn on every member; members freed or removed from the group during the
    // walk are skipped.
    void call_group(const std::string& group, const std::function<void(Node&)>& fn);
    void set_group(const std::string& group, const std::string& property, const Value& v);

    // Runs fn at the end of this frame (step 4), in order.
    void call_deferred(std::function<void()> fn);
    void call_deferred(const Node* owner, std::function<void()> fn);

    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }

    Input& input() { return input_; }
    SceneRegistry& registry() { return registry_; }
    Random& rng() { return rng_; }              // game rules
    Random& looks_rng() { return looks_rng_; }  // cosmetic only, never affects a replay
    void seed(uint64_t seed);

    PhysicsWorld* physics() const { return physics_.get(); }
    void set_physics(std::unique_ptr<PhysicsWorld> world);

    void add_hook(FrameHook* hook);
    void remove_hook(FrameHook* hook);

    // Fires once per frame before process callbacks; next_idle_frame waits on it.
    Signal<> idle_frame;
    // Fires after each fixed step.
    Signal<> physics_frame;

    // Bookkeeping called by Node.
    void node_entered(Node* n);
    void node_exiting(Node* n);
    void node_destroyed(Node* n);
    void group_added(Node* n, const std::string& group);
    void group_removed(Node* n, const std::string& group);
    void group_order_changed(const std::string& group);
    // The lists of processing nodes are kept as nodes enter, leave or switch
    // processing; a reorder (or a node destroyed while attached) rebuilds them.
    void processing_changed() { process_dirty_ = true; }
    void process_flags_changed(Node* n) { relist(n); }
    void queue_delete(Node* n);

    // Compares tree order (pre-order); true when a comes before b.
    static bool tree_order_less(const Node* a, const Node* b);

private:
    void physics_step(double delta_s);
    void process_step(double delta_s);
    void run_timers(double scaled_s, double real_s);
    void flush_deferred();
    void flush_deletes();
    void flush_scene_change();
    void rebuild_process_lists();
    void relist(Node* n);
    void dispatch_input(const InputEvent& ev);

    std::unique_ptr<Node> root_;
    Node* current_scene_ = nullptr;
    std::string current_scene_path_;
    bool pending_change_ = false;
    std::unique_ptr<Node> pending_scene_;
    std::string pending_path_;

    double time_scale_ = 1.0;
    double game_time_s_ = 0.0;
    double physics_accum_s_ = 0.0;
    uint64_t frame_ = 0;
    uint64_t physics_frames_ = 0;
    bool in_physics_ = false;

    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;

    struct Group {
        std::vector<Node*> members;
        bool dirty = false;
    };
    std::unordered_map<std::string, Group> groups_;

    struct Deferred {
        bool has_owner = false;
        LifeToken owner;
        std::function<void()> fn;
    };
    std::vector<Deferred> deferred_;
    // The token is taken when queued: the owner may free the node before the flush.
    struct QueuedDelete {
        Node* node = nullptr;
        LifeToken life;
    };
    std::vector<QueuedDelete> delete_queue_;

    bool process_dirty_ = true;
    std::vector<Node*> process_list_;
    std::vector<Node*> physics_list_;
    std::vector<Node*> input_list_;
    bool walking_ = false;
    std::unordered_set<const Node*> destroyed_in_walk_;

    std::vector<FrameHook*> hooks_;
    std::unique_ptr<PhysicsWorld> physics_;

    bool quit_requested_ = false;
    int exit_code_ = 0;

    Input input_;
    SceneRegistry registry_;
    Random rng_;
    Random looks_rng_;
};

// Awaitables for tasks (they use SceneTree::current()). Each registers itself
// when the task suspends (arm) and resumes it from the engine's signal.
template <class Derived>
class ArmedAwaiter : public AwaiterBase {
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        bind(h);
        static_cast<Derived*>(this)->arm();
    }
    void await_resume() const noexcept {}
};

class WaitSeconds : public ArmedAwaiter<WaitSeconds> {
public:
    WaitSeconds(double seconds, bool ignore_time_scale = false)
        : seconds_(seconds), ignore_scale_(ignore_time_scale) {}
    WaitSeconds(WaitSeconds&&) = default;
    void arm();

private:
    double seconds_;
    bool ignore_scale_;
    std::shared_ptr<SceneTreeTimer> timer_;
    ScopedConnection conn_;
};

// Waits `seconds` of game time (scaled by the time scale). Zero waits one frame.
inline WaitSeconds wait_seconds(double seconds) {
    return WaitSeconds(seconds);
}

class NextIdleFrame : public ArmedAwaiter<NextIdleFrame> {
public:
    NextIdleFrame() = default;
    NextIdleFrame(NextIdleFrame&&) = default;
    void arm();

private:
    ScopedConnection conn_;
};

// Resumes at the next idle frame (the start of the next frame's process phase).
inline NextIdleFrame next_idle_frame() {
    return {};
}

}  // namespace engine
