// Loading a level at several sizes, next to reading and parsing the same file
// with the JSON library alone, so that growth in cells or objects shows as a
// rising ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_level.h"
#include "bench/paired.h"
#include "engine/core/log.h"

namespace {

std::string read_all(const bench::fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_LevelLoad(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int objects = static_cast<int>(state.range(1));
    engine::set_log_sink([](engine::LogLevel, const std::string&) {});
    const bench::fs::path root =
        bench::fs::temp_directory_path() /
        ("jiyi_bench_load_" + std::to_string(getpid()) + "_" + std::to_string(size));
    const auto file = bench::write_level(root, size, objects);
    {
        bench::LevelHost host(root);
        bench::Paired paired;
        bool ok = true;
        for (auto _ : state) {
            paired.run(
                state, [&] { ok = host.load() && ok; },
                [&] { benchmark::DoNotOptimize(bench::Json::parse(read_all(file))); });
            // The level goes untimed, so each load starts from an empty scene.
            host.tree.set_current_scene(std::make_unique<engine::Node2D>("empty"), "empty");
            host.tree.advance_frames(1);
        }
        if (!ok) state.SkipWithError("the level did not load");
        paired.report(state);
        state.counters["cells"] = size * size;
        state.counters["objects"] = objects;
    }
    bench::fs::remove_all(root);
    engine::set_log_sink({});
}
BENCHMARK(BM_LevelLoad)
    ->Args({50, 500})
    ->Args({100, 2000})
    ->Args({200, 2000})
    ->Args({200, 8000})
    ->Args({400, 2000})
    ->Args({400, 8000})
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
