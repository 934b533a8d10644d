// bench_tree: cost of one frame of the scene tree with 10,000 processing nodes,
// the size of a large level with its cells, objects and effects.
// Reported time per iteration is the time of one frame (SceneTree::advance).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"

namespace {

// A node that does a token amount of per-frame work, so the walk is measured
// rather than an empty virtual call the optimiser could see through.
class Drifter : public engine::Node2D {
public:
    using Node2D::Node2D;
    void process(double delta_s) override { position.x += delta_s; }
};

constexpr int kNodes = 10000;

// `fanout` children per parent: 10000 gives one flat layer, 100 a level of
// 100 groups of 100 (rows of cells, object layers).
std::unique_ptr<engine::Node> build_scene(int fanout) {
    auto scene = std::make_unique<engine::Node2D>("level");
    engine::Node* group = nullptr;
    for (int i = 0; i < kNodes; ++i) {
        if (i % fanout == 0) {
            // Unique names: add_child renames clashing siblings, slowly.
            auto* g = scene->add_new_child<Drifter>("group" + std::to_string(i));
            g->set_process(true);
            group = g;
            ++i;
            if (i >= kNodes) break;
        }
        auto* n = group->add_new_child<Drifter>("n" + std::to_string(i));
        n->set_process(true);
    }
    return scene;
}

void BM_TreeFrame(benchmark::State& state) {
    engine::SceneTree tree;
    tree.set_current_scene(build_scene(static_cast<int>(state.range(0))));
    tree.advance_frames(2);  // process lists built, first-frame work done
    for (auto _ : state) {
        tree.advance(engine::SceneTree::kFixedStep);
    }
    state.counters["nodes"] = kNodes;
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_TreeFrame)->Arg(10000)->Arg(100)->Unit(benchmark::kMicrosecond);

// Building a layer whose children share one name ("cell", "n"): add_child checks
// each new name against every sibling and renames a clash to the next free
// base2, base3, ..., so the cost grows with the square of the count.
void BM_AddSameNamedChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto layer = std::make_unique<engine::Node2D>("layer");
        for (int i = 0; i < count; ++i) layer->add_new_child<engine::Node2D>("cell");
        benchmark::DoNotOptimize(layer.get());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_AddSameNamedChildren)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
