/*
 * Builds a node tree from a Tiled map: tile layers become TileMaps, object layers YSorts, groups
 * plain Node2Ds, and objects nodes of their registered kind. Builder works in two passes: it first
 * creates and places all nodes while queueing their properties, then resolves and applies the
 * properties. A kind that cannot be created or placed ends the build with a BuildFault, returned
 * as a failed Result; lesser problems are collected as warnings. TiledLoader reads the file, runs
 * the Builder, logs the outcome and can install itself as a loader in a registry.
 */
#include "engine/tiled/tiled_loader.h"

#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/io/text_form.h"
#include "engine/render/ysort.h"
#include "engine/tilemap/tile_map.h"

namespace engine {

namespace {

// Thrown only inside build() at the first fault; build() returns it as a Result.
struct BuildFault {
    std::string message;
};

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Gives, say, layer "things": object "door" (id 7), or just object (id 7) when it has no name.
std::string object_where(const std::string& layer_where, const TiledObject& o) {
    return layer_where + ": object " + (o.name.empty() ? "" : in_quotes(o.name) + " ") + "(id " +
           std::to_string(o.id) + ")";
}

// The path of a node below the root, as get_node takes it: "things/door".
std::string path_below(const Node* root, const Node* n) {
    // Walks up from n, putting each parent's name in front. The root's own name is left out, so
    // the root itself gives an empty path.
    std::string out;
    for (; n && n != root; n = n->parent()) out = out.empty() ? n->name() : n->name() + "/" + out;
    return out;
}

// Good for one build() call, which moves the warnings out. It holds references to its arguments
// and its queues point into the map, so the map must outlive the call.
class Builder {
public:
    Builder(const SceneRegistry& kinds, const TiledLoader& loader, const TiledMap& map)
        : kinds_(kinds), loader_(loader), map_(map) {}

    LoadedScene build() {
        std::unique_ptr<Node> root;
        if (map_.kind.empty()) {
            root = std::make_unique<Node2D>();
        } else {
            root = kinds_.create_kind(map_.kind);
            if (!root) fault("map", "kind " + in_quotes(map_.kind) + " is not registered");
        }
        // The root is named after the file: levels/cave.tmj gives cave.
        root->set_name(std::filesystem::path(map_.path).stem().string());
        // Only a borrowed pointer: the local unique_ptr owns the whole tree, so a fault thrown
        // further down frees everything built so far.
        root_ = root.get();
        pending_.push_back(
            {root_, &map_.properties, "map", "kind " + in_quotes(root_kind_label())});
        build_layers(*root_, map_.layers, "");

        // Values last, once every object has its place: object references need
        // the final node paths.
        for (const auto& t : tile_layers_) {
            // Tile layer properties go into the custom dictionary under whatever name they have,
            // so unlike node properties they give no warning for an unknown name.
            for (const TiledProperty& p : t.layer->properties)
                t.map->custom_properties().set(Value(p.name), resolve(p, t.where));
        }
        // Queue order puts the root first and each layer before what it holds, so a parent has its
        // values before its children get theirs.
        for (const auto& p : pending_) apply(*p.node, *p.properties, p.where, p.label);
        return LoadedScene{std::move(root), std::move(warnings_)};
    }

private:
    // Both pointers are borrowed: the map node belongs to the tree, the layer to the TiledMap.
    struct TileLayerEntry {
        TileMap* map;
        const TiledLayer* layer;
        std::string where;
    };
    struct Pending {
        Node* node;
        const TiledProperties* properties;
        std::string where;
        std::string label;  // what the node is, for messages
    };

    // Being noreturn, it lets callers use a pointer right after the null check that calls it.
    [[noreturn]] void fault(const std::string& where, const std::string& what) const {
        throw BuildFault{"level: " + map_.path + ": " + where + ": " + what};
    }
    // The build goes on after a warning; the texts end up in LoadedScene for the caller to report.
    void warn(const std::string& where, const std::string& what) {
        warnings_.push_back("level: " + map_.path + ": " + where + ": " + what);
    }

    std::string root_kind_label() const { return map_.kind.empty() ? "Node2D" : map_.kind; }

    void build_layers(Node& parent, const std::vector<TiledLayer>& layers,
                      const std::string& parent_where) {
        for (const TiledLayer& layer : layers) {
            // Nested layers chain their names, as in layer "cave": layer "things", so a message
            // shows where to look.
            const std::string where = (parent_where.empty() ? "" : parent_where + ": ") + "layer " +
                                      in_quotes(layer.name);
            switch (layer.type) {
                case TiledLayer::Type::Tiles: {
                    // The cast relies on add_child() handing back the node it was given, here the
                    // TileMap just made.
                    auto* map = static_cast<TileMap*>(
                        parent.add_child(std::make_unique<TileMap>(layer.name)));
                    for (const auto& [cell, code] : layer.cells) map->set_cell(cell, code);
                    tile_layers_.push_back({map, &layer, where});
                    break;
                }
                case TiledLayer::Type::Objects: {
                    Node* holder = parent.add_child(std::make_unique<YSort>(layer.name));
                    // Queued before its objects are placed, which keeps layers ahead of their
                    // contents in pending_.
                    pending_.push_back({holder, &layer.properties, where, "an object layer"});
                    for (const TiledObject& o : layer.objects) place(*holder, o, where);
                    break;
                }
                case TiledLayer::Type::Group: {
                    Node* group = parent.add_child(std::make_unique<Node2D>(layer.name));
                    pending_.push_back({group, &layer.properties, where, "a group layer"});
                    build_layers(*group, layer.layers, where);
                    break;
                }
            }
        }
    }

    // Creates one object's node under its layer and queues its properties. Nothing is resolved
    // yet, because a property may refer to an object that comes later in the map.
    void place(Node& holder, const TiledObject& o, const std::string& layer_where) {
        const std::string where = object_where(layer_where, o);
        std::unique_ptr<Node> node;
        if (o.kind.empty()) {
            node = std::make_unique<Node2D>();  // an unclassed object marks a place
        } else {
            node = kinds_.create_kind(o.kind);
            if (!node) fault(where, "kind " + in_quotes(o.kind) + " is not registered");
        }
        // Checked while the node is still owned here, so a kind that is not 2D never enters the
        // tree.
        auto* node2d = dynamic_cast<Node2D*>(node.get());
        if (!node2d)
            fault(where, "kind " + in_quotes(o.kind) + " is not a 2D node and cannot be placed");
        node->set_name(o.name.empty() ? o.kind : o.name);
        node2d->position = o.position;
        // A grid kind is moved to the centre of the cell its position falls in; other kinds keep
        // the exact position.
        if (loader_.is_grid_kind(o.kind))
            node2d->position = grid_.cell_centre(grid_.world_to_map(o.position));
        if (o.rotation_deg != 0.0) warn(where, "rotation ignored: placed objects stand upright");
        // The unique_ptr is empty after the move, so the code below uses the returned pointer.
        Node* placed = holder.add_child(std::move(node));
        // emplace() leaves an existing entry alone, so the first object keeps the id. Id 0 is not
        // recorded, since resolve() reads it as no reference.
        if (o.id != 0 && !by_id_.emplace(o.id, placed).second)
            warn(where, "another object has the same id; references to it reach the first");
        pending_.push_back({placed, &o.properties, where,
                            "kind " + in_quotes(o.kind.empty() ? std::string("Node2D") : o.kind)});
    }

    // A referenced object as the path of its node from the root.
    Value resolve(const TiledProperty& p, const std::string& where) {
        // Values of other types pass through unchanged. An object reference becomes text: id 7 for
        // "door" in layer "things" gives "things/door", and an id of 0 or one not in the map gives
        // an empty string.
        if (p.type != "object") return p.value;
        const int64_t id = p.value.as_int();
        if (id == 0) return Value(std::string());
        auto it = by_id_.find(static_cast<int>(id));
        if (it == by_id_.end()) {
            warn(
                where + ": property " + in_quotes(p.name),
                "names object id " + std::to_string(id) + ", which is not in the map; set to none");
            return Value(std::string());
        }
        return Value(path_below(root_, it->second));
    }

    void apply(Node& node, const TiledProperties& props, const std::string& where,
               const std::string& label) {
        for (const TiledProperty& p : props) {
            const Value v = resolve(p, where);
            // A node with a property of its own called groups gets the value as a normal property
            // instead.
            if (p.name == "groups" && !node.get_property(p.name)) {
                join_groups(node, v, where + ": property \"groups\"", label);
                continue;
            }
            // A false result does not say why, so get_property() below tells a refused value from
            // an unknown name.
            if (node.set_property(p.name, v)) continue;
            const std::string pw = where + ": property " + in_quotes(p.name);
            if (auto current = node.get_property(p.name)) {
                warn(pw, label + " takes " + Value::kind_name(current->kind()) + ", got " + p.type +
                             " " + to_text(v) + "; keeps " + to_text(*current));
            } else {
                warn(pw, label + " has no such property; ignored");
            }
        }
    }

    // "groups": node groups the object joins, separated by commas or spaces.
    void join_groups(Node& node, const Value& v, const std::string& pw, const std::string& label) {
        if (!v.is_string()) {
            warn(pw, label + " takes a string of group names, got " + to_text(v) + "; ignored");
            return;
        }
        std::string name;
        // The added comma closes the last name. "enemy, boss" joins enemy at the comma, skips the
        // empty name at the space and joins boss at the end.
        for (char c : v.as_string() + ",") {
            if (c == ',' || c == ' ' || c == '\t') {
                if (!name.empty()) node.add_to_group(name);
                name.clear();
            } else {
                name += c;
            }
        }
    }

    const SceneRegistry& kinds_;
    const TiledLoader& loader_;
    const TiledMap& map_;
    // Never given cells or added to the tree; only its coordinate conversions are used.
    TileMap grid_;  // the level's cell grid, for snapping
    Node* root_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<TileLayerEntry> tile_layers_;
    // Filled in the first pass and read in the second; the nodes belong to the tree.
    std::map<int, Node*> by_id_;
    std::vector<std::string> warnings_;
};

}  // namespace

// Copies of a loader share this state, including the grid kinds.
TiledLoader::TiledLoader(Files files) : state_(std::make_shared<State>(std::move(files))) {}

// Also reaches a copy already handed to a registry by install(), since the state is shared.
void TiledLoader::add_grid_kind(std::string kind) {
    state_->grid_kinds.insert(std::move(kind));
}

bool TiledLoader::is_grid_kind(std::string_view kind) const {
    return state_->grid_kinds.find(kind) != state_->grid_kinds.end();
}

// Only BuildFault becomes a failed Result; any other exception passes through to the caller.
Result<LoadedScene> TiledLoader::build(const SceneRegistry& kinds, const TiledMap& map) const {
    try {
        LoadedScene scene = Builder(kinds, *this, map).build();
        // Warnings from reading the file go ahead of those from building, in the order they arose.
        scene.warnings.insert(scene.warnings.begin(), map.warnings.begin(), map.warnings.end());
        return scene;
    } catch (const BuildFault& f) {
        return fail(f.message);
    }
}

Result<LoadedScene> TiledLoader::try_load(const SceneRegistry& kinds,
                                          std::string_view map_path) const {
    // The map lives only for this call, which is enough: the pointers into it end with the
    // Builder.
    auto map = read_tiled_map(state_->files, map_path);
    if (!map) return fail(map.error());
    return build(kinds, *map);
}

// The logging form of try_load(): an error gives null, while warnings are logged and the scene is
// still returned.
std::unique_ptr<Node> TiledLoader::load(const SceneRegistry& kinds,
                                        std::string_view map_path) const {
    auto scene = try_load(kinds, map_path);
    // Keyed by the message: a level entered again repeats nothing.
    if (!scene) {
        const std::string line = scene.error() + "; scene not loaded";
        log_once(LogLevel::Error, line, line);
        return nullptr;
    }
    for (const auto& w : scene->warnings) log_once(LogLevel::Warning, w, w);
    return std::move(scene->root);
}

void TiledLoader::install(SceneRegistry& registry) const {
    registry.add_loader(
        [self = *this, &registry](const std::string& path) -> std::unique_ptr<Node> {
            constexpr std::string_view ext = ".tmj";
            // The size test comes first because the subtraction would wrap for a path shorter than
            // the extension. Both cave and cave.tmj lead to cave.tmj.
            const bool has_ext = path.size() >= ext.size() &&
                                 path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
            const std::string map_path = has_ext ? path : path + std::string(ext);
            // A missing file gives null with nothing logged; one that exists but fails to build is
            // logged by load().
            if (!self.files().exists(Files::Root::Data, map_path)) return nullptr;
            return self.load(registry, map_path);
        });
}

}  // namespace engine
