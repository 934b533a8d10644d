/*
 * Flattens the scene tree into lists of draw items and plays them onto a canvas. collect() finds
 * the camera and the screen effects, sends one Walker through the tree and sorts its lists by z;
 * draw_items() then sets each item's transform and tint and calls a piece, a registered drawer or
 * the node's own draw(). Items hold raw node pointers and piece items index into their own frame,
 * so a frame has to be drawn while the tree still stands as it was collected, together with the
 * pieces it came with.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/palette.h"
#include "engine/render/ysort.h"
#include "engine/scene/camera.h"

namespace engine {
namespace {

// A function-local static is built on first use, so drawers can be registered from another file's
// static initialiser, whatever the order those run in.
std::unordered_map<std::string, NodeDrawer>& drawers() {
    static std::unordered_map<std::string, NodeDrawer> map;
    return map;
}

Transform2D translation(Vec2 p) {
    return Transform2D::make(p, 0.0, {1, 1});
}

// What the walk needs to know of a node's class, found once per class: a
// dynamic_cast walks the class chain comparing names, and the walk meets every
// node every frame. The answers depend on the dynamic type alone.
struct ClassFacts {
    bool node2d = false, layer = false, ysort = false;
    std::ptrdiff_t offset_at = -1, pieces_at = -1;  // where those bases sit in the object
};

const ClassFacts& facts_of(const Node& n) {
    // One cache per thread, so lookups need no lock. Should one class have two type_info objects,
    // it merely gets two entries.
    thread_local std::unordered_map<const std::type_info*, ClassFacts> known;
    const std::type_info* type = &typeid(n);
    auto it = known.find(type);
    if (it != known.end()) return it->second;
    ClassFacts f;
    // Byte distance from the Node part to the base, or -1 without that base. It is the same for
    // every object of one dynamic type, which is what lets one node's answer serve all of them.
    auto at = [&n](const void* base) {
        return base ? static_cast<const char*>(base) - reinterpret_cast<const char*>(&n)
                    : std::ptrdiff_t(-1);
    };
    f.node2d = dynamic_cast<const Node2D*>(&n) != nullptr;
    f.layer = dynamic_cast<const CanvasLayer*>(&n) != nullptr;
    f.ysort = dynamic_cast<const YSort*>(&n) != nullptr;
    f.offset_at = at(dynamic_cast<const YSortOffset*>(&n));
    f.pieces_at = at(dynamic_cast<const YSortPieces*>(&n));
    return known.emplace(type, f).first->second;
}

template <class Base>
const Base* base_at(const Node& n, std::ptrdiff_t at) {
    return at < 0 ? nullptr : reinterpret_cast<const Base*>(reinterpret_cast<const char*>(&n) + at);
}

struct LayerEntry {
    int layer;
    std::vector<DrawItem> items;
};

// One walk over the tree, in drawing order before the z sort.
class Walker {
public:
    explicit Walker(RenderFrame& frame) : frame_(frame) {}

    void walk(const Node* n, const Transform2D& xf, Color mod, int z, std::vector<DrawItem>& out) {
        if (!n->visible()) return;
        const ClassFacts& f = facts_of(*n);
        // A node without a 2D place adds nothing: its children get the caller's transform, tint
        // and z as if they hung from its parent. A canvas layer instead leaves the current list
        // altogether.
        if (!f.node2d) {
            if (f.layer) return walk_layer(static_cast<const CanvasLayer&>(*n));
            for (std::size_t i = 0; i < n->child_count(); ++i) walk(n->child(i), xf, mod, z, out);
            return;
        }
        auto* n2 = static_cast<const Node2D*>(n);
        State s = state_of(*n2, xf, mod, z);
        // draw_mod, with self_modulate in it, stays with this node; the children below get
        // child_mod without it.
        out.push_back({n2, s.xf, s.draw_mod, s.z, order_++, -1});
        if (n->child_count() == 0) return;
        if (f.ysort && static_cast<const YSort*>(n2)->sort_enabled)
            walk_sorted(*n2, s, out);
        else
            for (std::size_t i = 0; i < n->child_count(); ++i)
                walk(n->child(i), s.xf, s.child_mod, s.z, out);
    }

    // Layer items go into a list of their own and start from the layer's transform, a plain tint
    // and z 0. The entry is added after its children are walked, so a layer nested in another
    // comes before it and stays before it when their numbers are equal.
    void walk_layer(const CanvasLayer& layer) {
        LayerEntry entry{layer.layer, {}};
        Transform2D lx = layer.layer_transform();
        for (std::size_t i = 0; i < layer.child_count(); ++i)
            walk(layer.child(i), lx, Color{}, 0, entry.items);
        layers_.push_back(std::move(entry));
    }

    std::vector<LayerEntry> take_layers() { return std::move(layers_); }

private:
    struct State {
        Transform2D xf;
        Color draw_mod, child_mod;
        int z;
    };

    static State state_of(const Node2D& n, const Transform2D& parent_xf, Color parent_mod,
                          int parent_z) {
        State s;
        s.xf = parent_xf * n.local_transform();
        s.child_mod = parent_mod * n.modulate;
        s.draw_mod = s.child_mod * n.self_modulate;
        // A relative z adds up on the way down: parent z 2 and z_index 3 give 5. Otherwise z_index
        // stands alone and the result is 3.
        s.z = n.z_as_relative ? parent_z + n.z_index : n.z_index;
        return s;
    }

    // Makes one entry per child and one per piece of a child, sorts them by y and then walks or
    // emits them. The child's own entry goes in before its pieces and the sort is stable, so at
    // equal y the pieces draw over it.
    void walk_sorted(const Node2D& parent, const State& ps, std::vector<DrawItem>& out) {
        struct Entry {
            double y;
            const Node* child;
            int piece;  // -1: the child with its subtree
        };
        std::vector<Entry> entries;
        entries.reserve(parent.child_count());
        for (std::size_t i = 0; i < parent.child_count(); ++i) {
            const Node* c = parent.child(i);
            const ClassFacts& f = facts_of(*c);
            auto* c2 = f.node2d ? static_cast<const Node2D*>(c) : nullptr;
            double y = c2 ? c2->position.y : 0.0;
            if (auto* offset = base_at<YSortOffset>(*c, f.offset_at)) y += offset->y_sort_offset();
            entries.push_back({y, c, -1});
            auto* pieces = base_at<YSortPieces>(*c, f.pieces_at);
            if (!pieces || !c->visible()) continue;
            std::vector<YSortPiece> list;
            pieces->y_sort_pieces(list);
            Transform2D local = c2 ? c2->local_transform() : Transform2D{};
            for (auto& p : list) {
                // A piece's y is in the child's space, so it is mapped into the parent's, where
                // the children's positions are. For an unturned, unscaled child at y 100, a piece
                // at -20 sorts at 80. The size is read before the push below, so it is the new
                // piece's index.
                entries.push_back({local.apply({0.0, p.y}).y, c, int(frame_.pieces.size())});
                frame_.pieces.push_back(std::move(p.draw));
            }
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.y < b.y; });
        for (const Entry& e : entries) {
            if (e.piece < 0) {
                walk(e.child, ps.xf, ps.child_mod, ps.z, out);
                continue;
            }
            auto* c2 = facts_of(*e.child).node2d ? static_cast<const Node2D*>(e.child) : nullptr;
            State s = c2 ? state_of(*c2, ps.xf, ps.child_mod, ps.z)
                         : State{ps.xf, ps.child_mod, ps.child_mod, ps.z};
            // The node is null when a non-2D child supplied the piece; draw_items() handles pieces
            // before it touches the node.
            out.push_back({c2, s.xf, s.draw_mod, s.z, order_++, e.piece});
        }
    }

    RenderFrame& frame_;
    uint32_t order_ = 0;
    std::vector<LayerEntry> layers_;
};

void sort_items(std::vector<DrawItem>& items) {
    auto by_z = [](const DrawItem& a, const DrawItem& b) { return a.z < b.z; };
    // Most frames are in z order already; the stable sort's buffer is as long as the list.
    if (std::is_sorted(items.begin(), items.end(), by_z)) return;
    std::stable_sort(items.begin(), items.end(), by_z);
}

}  // namespace

// Read right to left: the camera point moves to the origin, distances are divided by zoom, and the
// result moves to the screen's centre. With zoom 2 on a 1280 wide screen, a point 100 units right
// of the camera lands at 640 + 50 = 690. A zero zoom counts as 1 to avoid dividing by it.
Transform2D camera_transform(const CameraView& camera, Vec2 screen_size) {
    Vec2 inv_zoom{camera.zoom.x != 0.0 ? 1.0 / camera.zoom.x : 1.0,
                  camera.zoom.y != 0.0 ? 1.0 / camera.zoom.y : 1.0};
    return translation(screen_size * 0.5) * Transform2D::make({}, 0.0, inv_zoom) *
           translation(-(camera.position + camera.offset));
}

void register_node_drawer(const std::string& kind, NodeDrawer drawer) {
    drawers()[kind] = std::move(drawer);
}

void unregister_node_drawer(const std::string& kind) {
    drawers().erase(kind);
}

std::optional<CameraView> default_camera_lookup(SceneTree& tree) {
    const Camera2D* cam = Camera2D::current(tree);
    if (!cam) return std::nullopt;
    auto safe = [](double z) {
        return std::isfinite(z) && z > 0.0 ? z : 1.0;
    };  // the camera logs it
    // view.offset is left alone, since camera_transform() adds it to a position that has it
    // already.
    CameraView view;
    view.position = cam->get_screen_center();  // offset and smoothing included
    view.zoom = {safe(cam->zoom.x), safe(cam->zoom.y)};
    return view;
}

ScreenEffects find_screen_effects(SceneTree& tree) {
    for (Node* n : tree.get_nodes_in_group(ScreenEnvironment::kGroup))
        if (auto* env = dynamic_cast<ScreenEnvironment*>(n)) return env->effects;
    return {};
}

Renderer::Renderer() : clear_color(palette::kBackground), camera_lookup_(default_camera_lookup) {
    // The static makes the drawers go in once per process, however many renderers are made.
    static const bool drawers_installed = (art::register_art_kit_drawers(), true);
    (void)drawers_installed;
}

void Renderer::set_camera_lookup(CameraLookup lookup) {
    // An empty lookup brings the default back, so collect() has a function to call either way.
    camera_lookup_ = lookup ? std::move(lookup) : CameraLookup(default_camera_lookup);
}

RenderFrame Renderer::collect(SceneTree& tree, Vec2 screen_size) const {
    RenderFrame frame;
    frame.camera = camera_lookup_(tree);
    if (frame.camera) frame.view = camera_transform(*frame.camera, screen_size);
    frame.effects = find_screen_effects(tree);
    Walker walker(frame);
    // As long as last frame's: a large level's list is not grown by doubling every frame.
    frame.world.reserve(last_world_size_);
    walker.walk(tree.root(), frame.view, Color{}, 0, frame.world);
    last_world_size_ = frame.world.size();
    sort_items(frame.world);
    auto layers = walker.take_layers();
    std::stable_sort(layers.begin(), layers.end(),
                     [](const LayerEntry& a, const LayerEntry& b) { return a.layer < b.layer; });
    // The layers are sorted by now, so below and above each come out in ascending order.
    for (auto& l : layers) {
        sort_items(l.items);
        (l.layer < 0 ? frame.below : frame.above).push_back({l.layer, std::move(l.items)});
    }
    return frame;
}

void Renderer::draw_items(const RenderFrame& frame, const std::vector<DrawItem>& items,
                          Canvas& canvas) const {
    const auto& map = drawers();
    for (const DrawItem& item : items) {
        canvas.set_transform(item.transform);
        canvas.set_modulate(item.modulate);
        if (item.piece >= 0) {
            // An empty piece function draws nothing.
            if (frame.pieces[item.piece]) frame.pieces[item.piece](canvas);
            continue;
        }
        if (!map.empty()) {
            auto it = map.find(item.node->kind());
            if (it != map.end()) {
                it->second(*item.node, canvas);
                continue;
            }
        }
        item.node->draw(canvas);
    }
    // Leaves the canvas neutral, so that what is drawn next does not inherit the last item's place
    // and tint.
    canvas.set_transform({});
    canvas.set_modulate({});
}

void Renderer::draw(SceneTree& tree, Canvas& canvas) const {
    RenderFrame frame = collect(tree, canvas.screen_size());
    for (const auto& l : frame.below) draw_items(frame, l.items, canvas);
    draw_items(frame, frame.world, canvas);
    for (const auto& l : frame.above) draw_items(frame, l.items, canvas);
}

}  // namespace engine
