// Node: a named object in the scene tree. Nodes own their children.
//
// What a caller must know:
// - add_child() on a node inside the tree runs enter_tree() top-down and then
//   ready() children-first (a child is ready before its parent), once per node.
// - queue_free() frees the node at the end of the frame; freeing destroys its
//   tasks, so nothing waits on a freed node.
// - Paths: "a/b/c" below this node, ".." for the parent, "/root/..." from the root.
// - Properties can be set by name (map properties, animation tracks, tweens);
//   each class lists its own in bind_properties().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/value.h"

namespace engine {

class SceneTree;
class Node;

// Named property accessors of one node.
class PropertyList {
public:
    struct Entry {
        std::string name;
        std::function<Value()> get;
        std::function<bool(const Value&)> set;  // false: wrong kind of value
    };
    void add(std::string name, std::function<Value()> get, std::function<bool(const Value&)> set) {
        entries_.push_back({std::move(name), std::move(get), std::move(set)});
    }
    void add(std::string name, int* p);
    void add(std::string name, int64_t* p);
    void add(std::string name, double* p);
    void add(std::string name, float* p);
    void add(std::string name, bool* p);
    void add(std::string name, std::string* p);
    void add(std::string name, Vec2* p);
    void add(std::string name, Color* p);
    void add(std::string name, Value* p);
    const Entry* find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Weak reference to a node: get() is null once the node is destroyed.
template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node);
    T* get() const { return token_.expired() ? nullptr : node_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* node_ = nullptr;
    LifeToken token_;
};

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Kind name as the state dump and map loader show it ("Node", "Node2D", ...).
    virtual std::string kind() const { return "Node"; }

    const std::string& name() const { return name_; }
    void set_name(std::string name);

    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_done_; }

    // Children. add_child returns the raw pointer for convenience; the node owns it.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* add_new_child(A&&... args) {
        return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
    }
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, std::size_t index);
    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::size_t index_in_parent() const;
    std::vector<Node*> children() const;

    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;
    std::string path() const;  // "/root/a/b"
    bool is_ancestor_of(const Node* other) const;

    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    // Groups: kept while the node is in the tree.
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const;
    const std::vector<std::string>& groups() const;

    // Per-frame (scaled delta) and fixed-rate (1/60 s) callbacks.
    void set_process(bool on);
    void set_physics_process(bool on);
    bool is_processing() const { return process_; }
    bool is_physics_processing() const { return physics_process_; }

    // Input events reach nodes that ask for them, deepest and last-added first.
    void set_process_input(bool on);
    bool is_processing_input() const { return process_input_; }

    // Visibility; a hidden parent hides its children.
    bool visible() const { return visible_; }
    virtual void set_visible(bool v);
    bool is_visible_in_tree() const;

    // Properties by name.
    bool set_property(std::string_view name, const Value& v);
    std::optional<Value> get_property(std::string_view name) const;
    const PropertyList& properties() const;

    // Methods by name, for animation method tracks and map scripts. Returns false
    // when the node has no such method.
    using Method = std::function<void(const Array& args)>;
    void add_method(const std::string& name, Method fn);
    bool has_method(std::string_view name) const;
    bool call(std::string_view name, const Array& args = {});

    // Weak liveness for signals and references; made when first asked for (most
    // nodes of a large level are never referred to).
    LifeToken life() const {
        if (!life_) life_ = std::make_shared<const int>(0);
        return life_;
    }

    // Tasks owned by this node; destroyed with it.
    TaskList tasks;

    Signal<> tree_entered;
    Signal<> tree_exiting;
    Signal<> ready_signal;

    // Hooks for subclasses.
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double /*delta_s*/) {}
    virtual void physics_process(double /*delta_s*/) {}
    virtual void input(const struct InputEvent& /*event*/) {}
    virtual void bind_properties(PropertyList& list);

protected:
    // The engine's own joining and leaving (physics): run right after enter_tree()
    // before tree_entered's receivers, and before tree_exiting's receivers, which is
    // where a receiver connected in the constructor would run, without a connection
    // of its own on every node. Engine classes override them `final`, so a kind
    // cannot forget the base.
    virtual void joined_tree() {}
    virtual void leaving_tree() {}
    // Methods every object of a class has, answered by the class instead of being
    // listed on each object with add_method (which is looked at first): true when
    // `name` is one, and it runs when `args` is given.
    virtual bool class_method(std::string_view /*name*/, const Array* /*args*/) { return false; }

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    // Keeps the parent's name index in step with a rename.
    void child_renamed(Node* child, const std::string& old_name);
    Node* child_named(std::string_view name) const;

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool process_ = false;
    bool physics_process_ = false;
    bool process_input_ = false;
    bool visible_ = true;
    mutable std::unique_ptr<PropertyList> props_;
    // Groups and methods, made with the first of either: most nodes of a large
    // level have neither.
    struct Extras {
        std::vector<std::string> groups;
        std::vector<std::pair<std::string, Method>> methods;
    };
    Extras& extras();
    const std::vector<std::pair<std::string, Method>>& methods() const;
    std::unique_ptr<Extras> extras_;
    // Children by name, so that adding one to a large layer does not compare it
    // with every sibling. Made only for a node with many children or a name clash
    // (most nodes have a child or two, and there are thousands of them); a few
    // children are walked in order. A rename may still make two siblings share a
    // name; then lookups fall back to the walk, which finds the first of them.
    struct ChildIndex {
        std::unordered_map<std::string, int> next_suffix;  // for unique child names
        std::unordered_map<std::string_view, Node*> by_name;
        bool indexed = false;  // by_name lists the children
        bool shared_names = false;
    };
    ChildIndex& child_index();
    bool indexed() const { return index_ && index_->indexed; }
    std::unique_ptr<ChildIndex> index_;
    mutable std::shared_ptr<const int> life_;
};

template <class T>
NodeRef<T>::NodeRef(T* node) : node_(node), token_(node ? node->life() : LifeToken{}) {}

// Row-major 2x3 affine transform.
struct Transform2D {
    double a = 1, b = 0, c = 0, d = 1;  // columns x=(a,b), y=(c,d)
    double tx = 0, ty = 0;

    static Transform2D make(Vec2 pos, double rotation, Vec2 scale);
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_basis(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Transform2D operator*(const Transform2D& o) const;  // this after o
    Transform2D inverse() const;
};

// A node with a position in 2D space, drawing order and tint.
class Node2D : public Node {
public:
    using Node::Node;
    std::string kind() const override { return "Node2D"; }

    // Draws this node only (children are drawn by the renderer's walk). The canvas
    // transform is already this node's global transform under the camera.
    virtual void draw(class Canvas& /*canvas*/) const {}

    Vec2 position;
    double rotation = 0.0;  // radians
    Vec2 scale{1.0, 1.0};
    int z_index = 0;
    bool z_as_relative = true;
    Color modulate;       // inherited by children
    Color self_modulate;  // this node only

    Transform2D local_transform() const { return Transform2D::make(position, rotation, scale); }
    Transform2D global_transform() const;
    Vec2 global_position() const;
    void set_global_position(Vec2 p);
    Vec2 to_local(Vec2 global) const;
    Vec2 to_global(Vec2 local) const;
    int effective_z_index() const;
    Color effective_modulate() const;  // modulate of all ancestors times own

    void bind_properties(PropertyList& list) override;
};

// The first Node2D ancestor (or null).
Node2D* parent_2d(const Node* n);

}  // namespace engine
