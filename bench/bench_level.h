// A generated level for the level benchmarks: size by size cells of hidden
// floor, the player on the middle row, and stones (blocking grid objects) spread
// one to a cell over the rest, away from the player's lane.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/physics/physics_world.h"
#include "engine/tiled/tiled_loader.h"
#include "game/level/Ground/register_grounds.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/state_singletons.h"

namespace bench {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

inline Json level_layer(int id, const std::string& name, int size, int code) {
    Json l = {{"id", id},      {"name", name},   {"type", "tilelayer"}, {"x", 0},         {"y", 0},
              {"width", size}, {"height", size}, {"opacity", 1},        {"visible", true}};
    Json data = Json::array();
    for (int i = 0; i < size * size; ++i) data.push_back(code < 0 ? 0 : code + 1);
    l["data"] = data;
    return l;
}

// Writes dir/level.tmj. Stones share one name, as a designer's copies do.
inline fs::path write_level(const fs::path& dir, int size, int objects) {
    Json map = {{"type", "map"},
                {"version", "1.8"},
                {"tiledversion", "1.8.2"},
                {"orientation", "isometric"},
                {"renderorder", "right-down"},
                {"width", size},
                {"height", size},
                {"tilewidth", 170},
                {"tileheight", 85},
                {"infinite", false},
                {"nextlayerid", 9},
                {"nextobjectid", objects + 2}};
    map["properties"] = Json::array({{{"name", "kind"}, {"type", "string"}, {"value", "Guanqia_1"}},
                                     {{"name", "id"}, {"type", "int"}, {"value", 950}},
                                     {{"name", "start_fangxiang"}, {"type", "int"}, {"value", 1}}});
    map["tilesets"] = Json::array({{{"firstgid", 1},
                                    {"name", "codes"},
                                    {"tilewidth", 170},
                                    {"tileheight", 85},
                                    {"tilecount", 100},
                                    {"columns", 10},
                                    {"image", "codes.png"},
                                    {"imagewidth", 1700},
                                    {"imageheight", 850}}});
    Json layers = Json::array();
    layers.push_back(level_layer(1, "tilemap", size, 11));
    layers.push_back(level_layer(2, "tilemap_teshu", size, -1));
    layers.push_back(level_layer(3, "tile_jiguan", size, -1));
    layers.push_back(level_layer(4, "tilemap_caita", size, -1));
    layers.push_back(level_layer(5, "minimap_canzhao", size, 1));
    layers.push_back(level_layer(6, "minimap_canzhao_teshu", size, -1));
    layers.push_back(
        {{"id", 7}, {"name", "ground_sort"}, {"type", "objectgroup"}, {"objects", Json::array()}});
    Json list = Json::array();
    const int mid = size / 2;
    list.push_back({{"id", 1},
                    {"name", "player"},
                    {"type", "Player"},
                    {"point", true},
                    {"x", (mid + 0.5) * 85},
                    {"y", (mid + 0.5) * 85}});
    // Cells visited in a scrambled order (a step coprime with the cell count), one
    // stone to a cell, skipping the five rows around the player's lane.
    const long cells = static_cast<long>(size) * size;
    long step = 7919;
    while (std::gcd(step, cells) != 1) step += 2;
    long k = 0;
    for (int placed = 0; placed < objects && k < 2 * cells; ++k) {
        const long c = (k * step) % cells;
        const int x = static_cast<int>(c % size), y = static_cast<int>(c / size);
        if (y >= mid - 2 && y <= mid + 2) continue;
        list.push_back({{"id", placed + 2},
                        {"name", "stone"},
                        {"type", "Stone"},
                        {"point", true},
                        {"x", (x + 0.5) * 85},
                        {"y", (y + 0.5) * 85}});
        ++placed;
    }
    layers.push_back(
        {{"id", 8}, {"name", "jiguan_sort"}, {"type", "objectgroup"}, {"objects", list}});
    map["layers"] = layers;
    fs::create_directories(dir);
    std::ofstream(dir / "level.tmj") << map.dump();
    return dir / "level.tmj";
}

// The tree's own world, with its steps timed.
class TimedPhysics : public engine::PhysicsWorld {
public:
    using PhysicsWorld::PhysicsWorld;
    void step() override {
        auto t0 = std::chrono::steady_clock::now();
        PhysicsWorld::step();
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double spent = 0;  // seconds
};

// The game's state and kinds as a level needs them, with map files from `dir`.
struct LevelHost {
    engine::Files data_files;
    engine::Files map_files;
    engine::SceneTree tree;
    engine::TiledLoader loader;
    TimedPhysics* physics = nullptr;

    explicit LevelHost(const fs::path& dir)
        : data_files(JIYI_SOURCE_DATA_DIR, dir / "user"),
          map_files(dir, dir / "user"),
          loader(map_files) {
        auto timed = std::make_unique<TimedPhysics>(tree);
        physics = timed.get();
        tree.set_physics(std::move(timed));  // before anything registers with it
        game::install_state_singletons(tree, data_files);
        game::register_level_driver_kinds(tree);
        game::register_player_kinds(tree);
        game::register_grounds(tree.registry());
        loader.add_grid_kind("Player");
        loader.add_grid_kind("Stone");
        tree.advance_frames(1);
    }

    // Loads level.tmj as the current scene and lets it settle one frame.
    bool load() {
        auto scene = loader.load(tree.registry(), "level.tmj");
        if (!scene) return false;
        tree.set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_950");
        tree.advance_frames(1);
        return true;
    }
};

}  // namespace bench
