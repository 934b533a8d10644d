/*
 * Implements the nodes of the scene tree: ownership, names, entering and leaving, groups,
 * properties and methods by name, and 2D transforms. add_child settles the name, takes ownership
 * and, if the parent is in a tree, runs the enter pass and then the ready pass; remove_child runs
 * the exit pass before handing the child back. While attached, a node reports group and processing
 * changes to its SceneTree. Path lookups go through child_named, which can use a per-parent name
 * index. That index holds views into the children's name strings, so an entry must go before its
 * name changes or its child is destroyed.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// Up to this many children are found by walking them; more get a name index.
constexpr std::size_t kWalkedChildren = 8;

}  // namespace

// ---- PropertyList ----------------------------------------------------------

void PropertyList::add(std::string name, int* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (v.is_int() || v.is_bool()) {
                *p = static_cast<int>(v.as_int());
                return true;
            }
            // Whole reals are accepted too: 3.0 stores 3, while 3.5 is refused and leaves *p as it
            // was.
            if (v.is_real() && std::floor(v.as_real()) == v.as_real()) {
                *p = static_cast<int>(v.as_real());
                return true;
            }
            return false;
        });
}

void PropertyList::add(std::string name, int64_t* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (v.is_int() || v.is_bool() ||
                (v.is_real() && std::floor(v.as_real()) == v.as_real())) {
                *p = v.as_int();
                return true;
            }
            return false;
        });
}

void PropertyList::add(std::string name, double* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (!v.is_number()) return false;
            *p = v.as_real();
            return true;
        });
}

void PropertyList::add(std::string name, float* p) {
    add(
        std::move(name), [p] { return Value(static_cast<double>(*p)); },
        [p](const Value& v) {
            if (!v.is_number()) return false;
            *p = static_cast<float>(v.as_real());
            return true;
        });
}

void PropertyList::add(std::string name, bool* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (v.is_bool()) {
                *p = v.as_bool();
                return true;
            }
            // Only the integers 0 and 1 pass for a bool; 2 is refused rather than read as true.
            if (v.is_int() && (v.as_int() == 0 || v.as_int() == 1)) {
                *p = v.as_int() == 1;
                return true;
            }
            return false;
        });
}

void PropertyList::add(std::string name, std::string* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (!v.is_string()) return false;
            *p = v.as_string();
            return true;
        });
}

void PropertyList::add(std::string name, Vec2* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (!v.is_vec2()) return false;
            *p = v.as_vec2();
            return true;
        });
}

void PropertyList::add(std::string name, Color* p) {
    add(
        std::move(name), [p] { return Value(*p); },
        [p](const Value& v) {
            if (v.is_color()) {
                *p = v.as_color();
                return true;
            }
            // Text is parsed into a temporary, so *p changes only when from_hex accepts it.
            Color c;
            if (v.is_string() && Color::from_hex(v.as_string(), c)) {
                *p = c;
                return true;
            }
            return false;
        });
}

void PropertyList::add(std::string name, Value* p) {
    add(
        std::move(name), [p] { return *p; },
        [p](const Value& v) {
            *p = v;
            return true;
        });
}

const PropertyList::Entry* PropertyList::find(std::string_view name) const {
    // Later entries win so a subclass can override a base property.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// ---- Node ------------------------------------------------------------------

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Frames first: a suspended task may hold awaiters registered on our signals.
    tasks.cancel_all();
    if (tree_) {
        // Destroyed while still attached (the tree is going down, or a parent was
        // destroyed directly): leave quietly without exit callbacks.
        for (const auto& g : groups()) tree_->group_removed(this, g);
        tree_->node_destroyed(this);
    }
    index_.reset();  // its keys view the children's names
    children_.clear();
    // The life token goes after the tasks and children, so weak references to this node still
    // resolve while those are torn down.
    life_.reset();
}

void Node::set_name(std::string name) {
    if (name == name_) return;
    // Without a parent there is no sibling index to keep in step.
    if (!parent_) {
        name_ = std::move(name);
        return;
    }
    // The index keys view the names, so the entry goes before the name changes.
    if (parent_->indexed()) {
        auto& index = parent_->index_->by_name;
        auto it = index.find(name_);
        // A sibling with the same name may hold the entry instead of this node; then it has to
        // stay.
        if (it != index.end() && it->second == this) index.erase(it);
    }
    std::string old = std::exchange(name_, std::move(name));
    parent_->child_renamed(this, old);
}

Node::ChildIndex& Node::child_index() {
    if (!index_) index_ = std::make_unique<ChildIndex>();
    return *index_;
}

// Runs after the new name is in place and the child's own old entry is gone. A failed emplace
// means a sibling already has the new name, which switches child_named to walking. If two siblings
// were both "x" and the listed one becomes "y", the loop lists the other under "x" again.
void Node::child_renamed(Node* child, const std::string& old_name) {
    if (!indexed()) return;
    ChildIndex& ix = *index_;
    if (!ix.by_name.emplace(child->name_, child).second) ix.shared_names = true;
    if (ix.shared_names) {
        // Another sibling may still carry the old name.
        for (const auto& o : children_)
            if (o->name_ == old_name) {
                ix.by_name.emplace(o->name_, o.get());
                break;
            }
    }
}

// Once names are shared, the index may list a later sibling, so the walk in child order is what
// makes the first match win.
Node* Node::child_named(std::string_view name) const {
    if (!indexed() || index_->shared_names) {
        for (const auto& c : children_)
            if (c->name_ == name) return c.get();
        return nullptr;
    }
    auto it = index_->by_name.find(name);
    return it == index_->by_name.end() ? nullptr : it->second;
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    assert(child && child->parent_ == nullptr);
    Node* c = child.get();
    if (c->name_.empty()) c->name_ = c->kind();
    // Sibling names must be unique for paths to work. Many same-named pieces
    // (floor tiles) are common, so a clash resumes numbering where the last clash
    // of that base stopped.
    if (child_named(c->name_)) {
        std::string base = c->name_;
        // Numbering starts at 2 and is remembered per base: the first clash on "floor" yields
        // "floor2" and leaves 3 for the next one, so a thousand tiles do not retry every number.
        // The base is the whole clashing name, so a second "floor2" becomes "floor22". This may
        // create the index object for a parent with few children, but indexed stays false.
        int& next = child_index().next_suffix[base];
        if (next < 2) next = 2;
        for (;; ++next) {
            std::string n = base + std::to_string(next);
            if (!child_named(n)) {
                c->name_ = std::move(n);
                ++next;
                break;
            }
        }
    }
    c->parent_ = this;
    children_.push_back(std::move(child));
    if (indexed()) {
        index_->by_name.emplace(c->name_, c);
    } else if (children_.size() > kWalkedChildren) {
        // The ninth child triggers listing all of them; later adds, renames and removals keep the
        // index current, even if the count falls again. Names can already clash here, because
        // renames made before the index existed were not checked for duplicates.
        ChildIndex& ix = child_index();
        ix.indexed = true;
        ix.by_name.reserve(children_.size());
        for (const auto& o : children_)
            if (!ix.by_name.emplace(o->name_, o.get()).second) ix.shared_names = true;
    }
    // Comes last, when the child is listed under its final name, so its callbacks can find it by
    // path. Both passes cover the whole added subtree; below a detached parent they wait until an
    // ancestor joins a tree.
    if (tree_) {
        c->propagate_enter(tree_);
        c->propagate_ready();
    }
    return c;
}

// Ownership passes to the caller, so dropping the result destroys the subtree. Returns null, with
// no callbacks run, when child is not a direct child of this node.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // The exit pass runs while the child is still linked, so its hooks can still reach the parent
    // and the tree.
    if (tree_) child->propagate_exit();
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    if (indexed()) {
        ChildIndex& ix = *index_;
        auto named = ix.by_name.find(out->name_);
        if (named != ix.by_name.end() && named->second == out.get()) {
            ix.by_name.erase(named);
            // If another sibling shares the removed name, the first one left takes over the index
            // entry.
            if (ix.shared_names)
                for (const auto& o : children_)
                    if (o->name_ == out->name_) {
                        ix.by_name.emplace(o->name_, o.get());
                        break;
                    }
        }
    }
    return out;
}

// The index counts positions with the child already taken out: in a, b, c, moving a to 2 gives b,
// c, a, and any larger index also means the end. The node keeps its parent and name, so no enter
// or exit callbacks run and the name index needs no update.
void Node::move_child(Node* child, std::size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> keep = std::move(*it);
    children_.erase(it);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    if (tree_) {
        tree_->processing_changed();
        // The whole moved subtree changes place against the rest of the tree, so
        // every group one of its nodes is in needs re-sorting.
        std::vector<const Node*> stack{child};
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            for (const auto& g : n->groups()) tree_->group_order_changed(g);
            for (const auto& c : n->children_) stack.push_back(c.get());
        }
    }
}

// 0 is also the answer for a node without a parent, so check parent() to tell that from a first
// child.
std::size_t Node::index_in_parent() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// An empty path gives this node. "." and empty parts are skipped, so "a//b" equals "a/b". For
// "/root/a/../b" the walk climbs to the topmost ancestor, checks that it is named "root", then
// visits a, goes back up and ends at b. A missing name or a ".." above the top gives null.
Node* Node::get_node(std::string_view path) const {
    const Node* n = this;
    if (!path.empty() && path.front() == '/') {
        while (n->parent_) n = n->parent_;
        path.remove_prefix(1);
        // "/root/..." names the root itself first
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first != n->name_) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            n = n->parent_;
            if (!n) return nullptr;
            continue;
        }
        const Node* next = n->child_named(part);
        if (!next) return nullptr;
        n = next;
    }
    return const_cast<Node*>(n);
}

// Direct children are checked before descending, but then the first branch is searched to its full
// depth: with children a and b, a match at a/c/x is returned ahead of b/x.
Node* Node::find_child(std::string_view name, bool recursive) const {
    if (Node* c = child_named(name)) return c;
    if (recursive)
        for (const auto& c : children_)
            if (Node* f = c->find_child(name, true)) return f;
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return "/" + name_;
    return parent_->path() + "/" + name_;
}

// A node is not its own ancestor, and a null argument gives false.
bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::queue_free() {
    // The flag ensures that the node is queued only once. A node outside a tree is handed to
    // SceneTree::current() instead.
    if (queued_free_) return;
    queued_free_ = true;
    if (SceneTree* t = tree_ ? tree_ : SceneTree::current()) t->queue_delete(this);
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

const std::vector<std::string>& Node::groups() const {
    // A shared empty list lets a plain query avoid creating Extras for a node that has none.
    static const std::vector<std::string> none;
    return extras_ ? extras_->groups : none;
}

const std::vector<std::pair<std::string, Node::Method>>& Node::methods() const {
    static const std::vector<std::pair<std::string, Method>> none;
    return extras_ ? extras_->methods : none;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    extras().groups.push_back(group);
    // A detached node only records the group; propagate_enter reports the whole list when the node
    // joins a tree.
    if (tree_) tree_->group_added(this, group);
}

void Node::remove_from_group(const std::string& group) {
    if (!extras_) return;
    auto& groups = extras_->groups;
    auto it = std::find(groups.begin(), groups.end(), group);
    if (it == groups.end()) return;
    groups.erase(it);
    if (tree_) tree_->group_removed(this, group);
}

bool Node::is_in_group(const std::string& group) const {
    const auto& groups = this->groups();
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

void Node::set_process(bool on) {
    if (process_ == on) return;
    process_ = on;
    if (tree_) tree_->process_flags_changed(this);
}

void Node::set_physics_process(bool on) {
    if (physics_process_ == on) return;
    physics_process_ = on;
    if (tree_) tree_->process_flags_changed(this);
}

void Node::set_process_input(bool on) {
    if (process_input_ == on) return;
    process_input_ = on;
    if (tree_) tree_->process_flags_changed(this);
}

void Node::set_visible(bool v) {
    visible_ = v;
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::bind_properties(PropertyList& list) {
    list.add(
        "name", [this] { return Value(name_); },
        [this](const Value& v) {
            if (!v.is_string()) return false;
            // Goes through set_name so that the parent's name index follows the change.
            set_name(v.as_string());
            return true;
        });
    list.add(
        "visible", [this] { return Value(visible_); },
        [this](const Value& v) {
            if (!v.is_bool() && !v.is_int()) return false;
            // Calls the virtual setter, so a subclass override also sees changes made by name.
            set_visible(v.as_bool());
            return true;
        });
}

// Built on first use and then kept, so bind_properties runs once per node. Do not trigger it from
// a constructor: the virtual call would not reach the subclasses yet, and the incomplete list
// would be kept.
const PropertyList& Node::properties() const {
    if (!props_) {
        // Bound into a scratch list, then copied at its exact size: a list grows
        // by doubling, and a level's thousands of objects each keep one.
        PropertyList bound;
        const_cast<Node*>(this)->bind_properties(bound);
        props_ = std::make_unique<PropertyList>(bound);
    }
    return *props_;
}

// False covers an unknown name, a property without a setter and a value the setter refuses.
bool Node::set_property(std::string_view name, const Value& v) {
    const auto* e = properties().find(name);
    return e && e->set && e->set(v);
}

std::optional<Value> Node::get_property(std::string_view name) const {
    const auto* e = properties().find(name);
    if (!e || !e->get) return std::nullopt;
    return e->get();
}

void Node::add_method(const std::string& name, Method fn) {
    auto& methods = extras().methods;
    // Adding a name again replaces its function, so each name has one entry.
    for (auto& m : methods) {
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    }
    methods.emplace_back(name, std::move(fn));
}

bool Node::has_method(std::string_view name) const {
    for (const auto& m : methods())
        if (m.first == name) return true;
    // A null argument list only asks whether the class has the method, without running it.
    return const_cast<Node*>(this)->class_method(name, nullptr);
}

// Methods added to this node are looked at first, so one of them hides a class method of the same
// name.
bool Node::call(std::string_view name, const Array& args) {
    for (const auto& m : methods()) {
        if (m.first == name) {
            Method fn = m.second;  // the method may replace itself
            fn(args);
            return true;
        }
    }
    return class_method(name, &args);
}

void Node::propagate_enter(SceneTree* tree) {
    // tree_ is set and the node and its groups are registered before the hooks, so enter_tree()
    // can already use the tree. Receivers of tree_entered run after both hooks.
    tree_ = tree;
    tree->node_entered(this);
    for (const auto& g : groups()) tree->group_added(this, g);
    enter_tree();
    joined_tree();
    tree_entered.emit();
    // Children may be added by enter_tree; walk by index.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
    // A child's ready may remove or free itself or a sibling: walk a snapshot so
    // no sibling is skipped, and pass over the ones that left.
    std::vector<std::pair<Node*, LifeToken>> kids;
    kids.reserve(children_.size());
    for (const auto& c : children_) kids.emplace_back(c.get(), c->life());
    for (auto& [c, token] : kids) {
        // The expiry test has to come first: c may point to a destroyed node, and the other two
        // tests read through it.
        if (token.expired() || c->parent_ != this || !c->tree_) continue;
        c->propagate_ready();
    }
    // The flag outlives an exit, so a node that is removed and added again gets enter_tree() a
    // second time but not ready(). tree_ is tested because a child's ready may have taken this
    // node out.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        ready();
        ready_signal.emit();
    }
}

// Children leave last to first and before their parent. tree_ is cleared only at the end, so the
// hooks and tree_exiting receivers can still use the tree. The group list stays on the node, ready
// to be reported again on re-entry.
void Node::propagate_exit() {
    for (std::size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    leaving_tree();
    tree_exiting.emit();
    exit_tree();
    if (tree_) {
        for (const auto& g : groups()) tree_->group_removed(this, g);
        tree_->node_exiting(this);
    }
    tree_ = nullptr;
}

// ---- Transform2D / Node2D --------------------------------------------------

Transform2D Transform2D::make(Vec2 pos, double rotation, Vec2 scale) {
    Transform2D t;
    double c = rotation == 0.0 ? 1.0 : std::cos(rotation);
    double s = rotation == 0.0 ? 0.0 : std::sin(rotation);
    t.a = c * scale.x;
    t.b = s * scale.x;
    t.c = -s * scale.y;
    t.d = c * scale.y;
    t.tx = pos.x;
    t.ty = pos.y;
    return t;
}

// The right operand is applied first, hence parent * local. A parent at (10, 0) with scale 2 and a
// child at (3, 0) give tx = 2 * 3 + 10 = 16.
Transform2D Transform2D::operator*(const Transform2D& o) const {
    Transform2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Transform2D Transform2D::inverse() const {
    double det = a * d - b * c;
    Transform2D r;
    // A transform flattened by a zero scale cannot be undone; callers get the identity instead of
    // a division by zero.
    if (det == 0.0) return r;
    double inv = 1.0 / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone through the inverted basis: for scale 2 at (10, 0), a is 0.5 and
    // tx is -5, which takes (16, 0) back to (3, 0).
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Plain nodes in between are skipped, so they do not break the chain of transforms, z order and
// tint.
Node2D* parent_2d(const Node* n) {
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (auto* p2 = dynamic_cast<Node2D*>(p)) return p2;
    return nullptr;
}

// Recomputed up the whole ancestor chain on each call, so the cost grows with depth; keep the
// result when converting many points.
Transform2D Node2D::global_transform() const {
    Transform2D t = local_transform();
    if (Node2D* p = parent_2d(this)) return p->global_transform() * t;
    return t;
}

// A node's own rotation and scale do not move its origin, so only the ancestors' transform counts.
Vec2 Node2D::global_position() const {
    if (Node2D* p = parent_2d(this)) return p->global_transform().apply(position);
    return position;
}

// Stores the position in the parent's space: under a parent at (100, 50) with scale 2, a global
// (110, 50) becomes the local (5, 0).
void Node2D::set_global_position(Vec2 p) {
    if (Node2D* par = parent_2d(this))
        position = par->global_transform().inverse().apply(p);
    else
        position = p;
}

Vec2 Node2D::to_local(Vec2 global) const {
    return global_transform().inverse().apply(global);
}
Vec2 Node2D::to_global(Vec2 local) const {
    return global_transform().apply(local);
}

// Adds up the chain until a node with z_as_relative off ends it: a relative 1 under an absolute 5
// gives 6, whatever lies above.
int Node2D::effective_z_index() const {
    if (!z_as_relative) return z_index;
    if (Node2D* p = parent_2d(this)) return p->effective_z_index() + z_index;
    return z_index;
}

// An ancestor's self_modulate is left out. With alpha 0.5 in the parent's modulate, in this node's
// modulate and in its self_modulate, this node draws at 0.125, while its children start from 0.25.
Color Node2D::effective_modulate() const {
    Color c = modulate;
    for (Node2D* p = parent_2d(this); p; p = parent_2d(p)) c = c * p->modulate;
    return c * self_modulate;
}

void Node2D::bind_properties(PropertyList& list) {
    Node::bind_properties(list);
    // These entries hold raw pointers to the members, so the list must not outlive the node.
    list.add("position", &position);
    list.add("rotation", &rotation);
    list.add("scale", &scale);
    list.add("z_index", &z_index);
    list.add("modulate", &modulate);
    list.add("self_modulate", &self_modulate);
    list.add(
        "global_position", [this] { return Value(global_position()); },
        [this](const Value& v) {
            if (!v.is_vec2()) return false;
            // Converted once, when set; if the parent moves later, the node moves with it.
            set_global_position(v.as_vec2());
            return true;
        });
    // The part after the colon is not parsed: find() compares whole names, so each component needs
    // its own entry. Writing one leaves the others as they are.
    list.add(
        "position:x", [this] { return Value(position.x); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            position.x = v.as_real();
            return true;
        });
    list.add(
        "position:y", [this] { return Value(position.y); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            position.y = v.as_real();
            return true;
        });
    list.add(
        "modulate:a", [this] { return Value(static_cast<double>(modulate.a)); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            modulate.a = static_cast<float>(v.as_real());
            return true;
        });
}

}  // namespace engine
