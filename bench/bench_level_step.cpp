// One step of the player on a large level: the world tick, the 12-cell sight
// window with its builds, and the end-of-step checks, on a 200 by 200 level with
// 2,000 placed objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/tiled/tiled_loader.h"
#include "game/level/Ground/register_grounds.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/state_singletons.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kSize = 200;
constexpr int kObjects = 2000;

Json layer(int id, const std::string& name, int code) {
    Json l = {{"id", id}, {"name", name}, {"type", "tilelayer"}, {"x", 0}, {"y", 0},
              {"width", kSize}, {"height", kSize}, {"opacity", 1}, {"visible", true}};
    Json data = Json::array();
    for (int i = 0; i < kSize * kSize; ++i) data.push_back(code < 0 ? 0 : code + 1);
    l["data"] = data;
    return l;
}

// A 200x200 level of hidden floor, with stones (blocking grid objects) spread
// over it away from the player's lane.
fs::path write_level(const fs::path& dir) {
    Json map = {{"type", "map"}, {"version", "1.8"}, {"tiledversion", "1.8.2"},
                {"orientation", "isometric"}, {"renderorder", "right-down"},
                {"width", kSize}, {"height", kSize}, {"tilewidth", 170}, {"tileheight", 85},
                {"infinite", false}, {"nextlayerid", 9}, {"nextobjectid", kObjects + 2}};
    map["properties"] = Json::array({{{"name", "kind"}, {"type", "string"}, {"value", "Guanqia_1"}},
                                     {{"name", "id"}, {"type", "int"}, {"value", 950}},
                                     {{"name", "start_fangxiang"}, {"type", "int"}, {"value", 1}}});
    map["tilesets"] = Json::array({{{"firstgid", 1}, {"name", "codes"}, {"tilewidth", 170},
                                    {"tileheight", 85}, {"tilecount", 100}, {"columns", 10},
                                    {"image", "codes.png"}, {"imagewidth", 1700},
                                    {"imageheight", 850}}});
    Json layers = Json::array();
    layers.push_back(layer(1, "tilemap", 11));
    layers.push_back(layer(2, "tilemap_teshu", -1));
    layers.push_back(layer(3, "tile_jiguan", -1));
    layers.push_back(layer(4, "tilemap_caita", -1));
    layers.push_back(layer(5, "minimap_canzhao", 1));
    layers.push_back(layer(6, "minimap_canzhao_teshu", -1));
    layers.push_back({{"id", 7}, {"name", "ground_sort"}, {"type", "objectgroup"},
                      {"objects", Json::array()}});
    Json objects = Json::array();
    // The player walks along row 100 between x 90 and 110.
    objects.push_back({{"id", 1}, {"name", "player"}, {"type", "Player"}, {"point", true},
                       {"x", 100.5 * 85}, {"y", 100.5 * 85}});
    for (int i = 0; i < kObjects; ++i) {
        int x = (i * 37) % kSize, y = (i * 91) % kSize;
        if (y >= 98 && y <= 102) y = (y + 10) % kSize;
        objects.push_back({{"id", i + 2}, {"name", "stone" + std::to_string(i)},
                           {"type", "Stone"}, {"point", true}, {"x", (x + 0.5) * 85},
                           {"y", (y + 0.5) * 85}});
    }
    layers.push_back({{"id", 8}, {"name", "jiguan_sort"}, {"type", "objectgroup"},
                      {"objects", objects}});
    map["layers"] = layers;
    fs::create_directories(dir);
    std::ofstream(dir / "level.tmj") << map.dump();
    return dir / "level.tmj";
}

void BM_OneStepOnALargeLevel(benchmark::State& state) {
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    const fs::path root = fs::temp_directory_path() / ("jiyi_bench_step_" + std::to_string(getpid()));
    write_level(root);
    engine::Files data_files(JIYI_SOURCE_DATA_DIR, root / "user");
    engine::Files map_files(root, root / "user");

    engine::SceneTree tree;
    game::install_state_singletons(tree, data_files);
    game::register_level_driver_kinds(tree);
    game::register_player_kinds(tree);
    game::register_grounds(tree.registry());
    engine::TiledLoader loader(map_files);
    loader.add_grid_kind("Player");
    loader.add_grid_kind("Stone");
    tree.advance_frames(1);
    auto scene = loader.load(tree.registry(), "level.tmj");
    if (!scene) {
        state.SkipWithError("the benchmark level did not load");
        return;
    }
    tree.set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_950");
    tree.advance_frames(3);

    auto& input = tree.input();
    bool right = true;
    for (auto _ : state) {
        // One held direction: the step's try, its 0.4 s tween and its end.
        const char* action = right ? "ui_right" : "ui_left";
        input.action_press(action, 1);
        tree.advance_frames(1);
        input.action_release(action, 1);
        tree.advance_frames(25);
        right = !right;
    }
    state.counters["objects"] = kObjects;
    // Proof the steps happened: the player's window revealed cells beyond the start.
    state.counters["revealed_cells"] = game::dump_level_section(tree)["revealed"].get<double>();
    fs::remove_all(root);
    engine::set_log_sink({});
}
BENCHMARK(BM_OneStepOnALargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
