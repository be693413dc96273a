// Point queries among many colliders (the tap's ray cast): randomly strewn, rotated,
// overlapping boxes at a constant density (so only the count changes) and a picture-like
// grid under a background; and the per-frame transform check of unmoved colliders. Point
// queries should cost about the same at 10,000 colliders as at 100 (see docs/performance.md).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// n boxes of 1x1 (some rotated) spread over a square holding about two per unit area.
void Populate(eng::Engine& engine, int n, float& side) {
    side = std::sqrt(static_cast<float>(n) / 2.0f);
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> pos(0, side), angle(0, 90);
    std::uniform_int_distribution<int> order(0, 4);
    for (int i = 0; i < n; ++i) {
        eng::GameObject* go = engine.CreateGameObject("o" + std::to_string(i));
        go->layer = 8 + i % 3;
        go->transform().localPosition = {pos(rng), pos(rng), 0};
        go->transform().SetLocalEulerAngles({0, 0, angle(rng)});
        go->AddComponent<eng::SpriteRenderer>()->sortingOrder = order(rng);
        go->AddComponent<eng::BoxCollider2D>();
    }
    engine.Service<eng::Physics2D>().SyncTransforms();
}

void BM_OverlapPoint(benchmark::State& state) {
    eng::Engine engine;
    float side = 0;
    Populate(engine, static_cast<int>(state.range(0)), side);
    auto& physics = engine.Service<eng::Physics2D>();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pos(0, side);
    std::vector<eng::Vector2> probes(1024);
    for (auto& p : probes) p = {pos(rng), pos(rng)};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        eng::RaycastHit2D hit = physics.Raycast(probes[i++ & 1023], {0, 0}, INFINITY, 0b11 << 8);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPoint)->Arg(100)->Arg(1000)->Arg(10000);

// A picture-like layout: boxes of 0.6 on a grid of 1 under one large background collider,
// so a tap hits the background or one object.
void BM_OverlapPointGrid(benchmark::State& state) {
    eng::Engine engine;
    int n = static_cast<int>(state.range(0));
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    eng::GameObject* bg = engine.CreateGameObject("background");
    bg->transform().localPosition = {cols / 2.0f, cols / 2.0f, 0};
    bg->AddComponent<eng::SpriteRenderer>()->sortingOrder = -1;
    bg->AddComponent<eng::BoxCollider2D>()->size = {static_cast<float>(cols), static_cast<float>(cols)};
    for (int i = 0; i < n; ++i) {
        eng::GameObject* go = engine.CreateGameObject("o" + std::to_string(i));
        go->transform().localPosition = {i % cols + 0.5f, i / cols + 0.5f, 0};
        go->AddComponent<eng::SpriteRenderer>();
        go->AddComponent<eng::BoxCollider2D>()->size = {0.6f, 0.6f};
    }
    auto& physics = engine.Service<eng::Physics2D>();
    physics.SyncTransforms();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> pos(0, static_cast<float>(cols));
    std::vector<eng::Vector2> probes(1024);
    for (auto& p : probes) p = {pos(rng), pos(rng)};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapPoint(probes[i++ & 1023]));
}
BENCHMARK(BM_OverlapPointGrid)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameSyncUnmoved(benchmark::State& state) {
    eng::Engine engine;
    float side = 0;
    Populate(engine, static_cast<int>(state.range(0)), side);
    auto& physics = engine.Service<eng::Physics2D>();
    for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_FrameSyncUnmoved)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
