// Start-up cost of the game state: the eighteen tables with their checks and the
// save record, next to parsing the same bytes with the JSON library alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "game/state/JsonShuju.h"

namespace {

const std::filesystem::path kData = JIYI_SOURCE_DATA_DIR;

std::vector<std::string> table_files() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(kData / "json_data"))
        if (e.path().extension() == ".json" && e.path().filename() != "savedata.json")
            out.push_back(e.path().string());
    return out;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A continue: a save file on level 1, as a save there writes it.
std::string save_file_text() {
    auto record =
        nlohmann::ordered_json::parse(read_text((kData / "json_data" / "savedata.json").string()));
    record["saveload_zuobiao"] = nlohmann::ordered_json::array({1, 340.0, -297.5});
    return record.dump() + "\n";
}

// Reading the files is in both: the game reads them through its data folder, the
// floor with a plain stream.
void BM_LoadTablesAndSaveRecord(benchmark::State& state) {
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    auto user = std::filesystem::temp_directory_path() / "jiyi_bench_tables";
    engine::Files files(kData, user);
    if (!files.write_user_text(game::JsonShuju::save_file, save_file_text())) {
        state.SkipWithError("cannot write the save file");
        return;
    }
    std::vector<std::string> paths = table_files();
    paths.push_back((user / game::JsonShuju::save_file).string());
    bench::Paired paired;
    bool ok = true;
    for (auto _ : state) {
        paired.run(
            state,
            [&] {
                engine::SceneTree tree;  // the load's idle-frame wait needs a running tree
                game::JsonShuju shuju(files);
                benchmark::DoNotOptimize(shuju.load_tables());
                shuju._load_from_json();
                ok = shuju.loaded_save_file() && ok;
            },
            [&] {
                for (const auto& p : paths)
                    benchmark::DoNotOptimize(nlohmann::ordered_json::parse(read_text(p)));
            });
    }
    if (!ok) state.SkipWithError("the save file was not read");
    paired.report(state);
    engine::set_log_sink({});
    std::filesystem::remove_all(user);
}
BENCHMARK(BM_LoadTablesAndSaveRecord)
    ->UseManualTime()
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
