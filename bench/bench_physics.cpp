// Physics step and ray casts over a crowded level: 2,000 areas on a grid, each
// overlapping its neighbours, as a large revealed map would hold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast.h"

using namespace engine;

namespace {

constexpr int kAreas = 2000;
constexpr int kColumns = 50;
constexpr double kSpacing = 85.0;

struct CrowdedLevel {
    SceneTree tree;
    Node2D* level = nullptr;
    std::vector<Area2D*> areas;
    KinematicBody2D* player = nullptr;
    std::vector<RayCast2D*> rays;
    int entered = 0;

    CrowdedLevel() {
        level = static_cast<Node2D*>(tree.set_current_scene(std::make_unique<Node2D>("level")));
        auto* objects = level->add_new_child<Node2D>("objects");
        for (int i = 0; i < kAreas; ++i) {
            auto a = std::make_unique<Area2D>("area_" + std::to_string(i));
            a->position = {(i % kColumns) * kSpacing, (i / kColumns) * kSpacing};
            // Slightly wider than the spacing: every area overlaps its neighbours.
            a->add_new_child<CollisionShape2D>("shape", RectangleShape{{45, 45}});
            a->body_entered.connect([this](Node2D*) { ++entered; });
            areas.push_back(static_cast<Area2D*>(objects->add_child(std::move(a))));
        }
        player = level->add_new_child<KinematicBody2D>("player");
        player->add_new_child<CollisionShape2D>("shape", RectangleShape{{20, 20}});
        for (int i = 0; i < 12; ++i) {
            auto* ray = player->add_new_child<RayCast2D>("ray_" + std::to_string(i));
            double angle = i * 2 * 3.14159265358979 / 12;
            ray->target_position = Vec2{std::cos(angle), std::sin(angle)} * 85.0;
            ray->collide_with_areas = true;
            ray->enabled = false;  // forced only, as the player's one-cell ray is
            rays.push_back(ray);
        }
        tree.physics()->step();  // settle the initial overlaps
    }
};

void BM_PhysicsStepStill(benchmark::State& state) {
    CrowdedLevel s;
    for (auto _ : state) s.tree.physics()->step();
    state.SetItemsProcessed(state.iterations() * kAreas);
}
BENCHMARK(BM_PhysicsStepStill)->Unit(benchmark::kMicrosecond);

// The player walks across the grid and one area in forty drifts, so every step
// has enter and exit signals to sort and send.
void BM_PhysicsStepMoving(benchmark::State& state) {
    CrowdedLevel s;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        s.player->position = {std::fmod(frame * 7.0, kColumns * kSpacing), 20 * kSpacing};
        for (int i = 0; i < kAreas; i += 40)
            s.areas[i]->position.x = (i % kColumns) * kSpacing + ((frame / 4) % 2 ? 30 : 0);
        s.tree.physics()->step();
    }
    state.SetItemsProcessed(state.iterations() * kAreas);
    state.counters["entered"] = s.entered;
}
BENCHMARK(BM_PhysicsStepMoving)->Unit(benchmark::kMicrosecond);

void BM_TwelveForcedRays(benchmark::State& state) {
    CrowdedLevel s;
    s.player->position = {25 * kSpacing, 20 * kSpacing};
    int hits = 0;
    for (auto _ : state) {
        for (RayCast2D* r : s.rays) {
            r->force_raycast_update();
            hits += r->is_colliding();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_TwelveForcedRays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
