// TiledLoader: turns a Tiled level map (.tmj) into a scene and serves such maps
// to the scene registry, so "scenes/guanqia/Guanqia_1" is read from
// scenes/guanqia/Guanqia_1.tmj under the data root.
//
// The scene:
//   root            kind from the map ("kind" property or map class; Node2D when
//                   none), named after the file; map properties set its values
//   tile layer      TileMap named after the layer: cell codes, layer properties
//                   in custom_properties()
//   object layer    YSort named after the layer; layer properties set its values
//     object        node of the object's kind (class/type), named after the object
//                   (after its kind when unnamed); object properties set its
//                   values; position in level pixels, on the cell centre for grid kinds
//   group layer     Node2D named after the group, holding its layers
// Tree order is the map's order: layers bottom to top, objects as listed.
//
// What a caller must know:
// - Kinds come from SceneRegistry::register_kind; add_grid_kind marks the kinds
//   that stand on a cell centre (the cell holding the object's point).
// - A map that cannot be read, or that names an unregistered kind, does not load:
//   the error names the file and the layer or object. A property that the node
//   does not have, or cannot take, is a warning: the node keeps its own value.
// - Object properties of type "object" reach the node as the path of the named
//   object from the scene's root ("things/door"), "" for none.
// - install() keeps a reference to the registry it is given; install on the
//   registry that lives as long as the game.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/io/files.h"
#include "engine/io/result.h"
#include "engine/tiled/tiled_map.h"

namespace engine {

struct LoadedScene {
    std::unique_ptr<Node> root;
    std::vector<std::string> warnings;
};

class TiledLoader {
public:
    explicit TiledLoader(Files files);

    // Objects of these kinds are moved to the centre of the cell they lie in.
    void add_grid_kind(std::string kind);
    bool is_grid_kind(std::string_view kind) const;

    // map_path is under the data root ("scenes/guanqia/Guanqia_1.tmj"). Nothing is
    // logged: the error, or the warnings, come back to the caller.
    Result<LoadedScene> try_load(const SceneRegistry& kinds, std::string_view map_path) const;
    // Builds the scene of map data already read.
    Result<LoadedScene> build(const SceneRegistry& kinds, const TiledMap& map) const;
    // try_load that logs its warnings and error; null when the map does not load.
    std::unique_ptr<Node> load(const SceneRegistry& kinds, std::string_view map_path) const;

    // Adds a loader to the registry for scene paths with a .tmj file under the
    // data root ("a/b" or "a/b.tmj" -> "a/b.tmj"). Paths without one are left to
    // other loaders; a map that fails is logged and gives no scene.
    void install(SceneRegistry& registry) const;

    const Files& files() const { return state_->files; }

private:
    struct State {
        explicit State(Files f) : files(std::move(f)) {}
        Files files;
        std::set<std::string, std::less<>> grid_kinds;
    };
    // Shared with the installed loader, so grid kinds added later still count.
    std::shared_ptr<State> state_;
};

}  // namespace engine
