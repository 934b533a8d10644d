// Start-up cost of the game state: the eighteen tables with their checks and the
// save record, next to parsing the same bytes with the JSON library alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "game/state/JsonShuju.h"

namespace {

const std::filesystem::path kData = JIYI_SOURCE_DATA_DIR;

std::vector<std::string> table_files() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(kData / "json_data"))
        if (e.path().extension() == ".json") out.push_back(e.path().string());
    return out;
}

std::vector<std::string> read_all(const std::vector<std::string>& paths) {
    std::vector<std::string> texts;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        texts.push_back(s.str());
    }
    return texts;
}

void BM_ParseTableBytesOnly(benchmark::State& state) {
    auto texts = read_all(table_files());
    for (auto _ : state) {
        for (const auto& t : texts) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(t));
    }
}
BENCHMARK(BM_ParseTableBytesOnly)->Unit(benchmark::kMillisecond);

void BM_LoadTablesAndSaveRecord(benchmark::State& state) {
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    auto user = std::filesystem::temp_directory_path() / "jiyi_bench_tables";
    engine::Files files(kData, user);
    for (auto _ : state) {
        engine::SceneTree tree;
        game::JsonShuju shuju(files);
        benchmark::DoNotOptimize(shuju.load_tables());
        shuju._load_from_json();
    }
    engine::set_log_sink({});
}
BENCHMARK(BM_LoadTablesAndSaveRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
