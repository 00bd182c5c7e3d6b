// Costs of the building views on the crowded city: making one view per building, a refresh of
// every view (plain and forced), one frame of the refresh in rotation, and a frame of their
// animations. No window: views only build and update nodes.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "crowded_city.h"
#include "render/node.h"
#include "world/building_views.h"

namespace tevra::world {
namespace {

struct Views {
    bench::BenchGame city;
    models::ModelLibrary models;
    render::Scene scene;
    std::unique_ptr<BuildingViews> views;

    Views() {
        build_crowded_city(*city.game, city.clock);
        city.game->show_timers = true;
        views = std::make_unique<BuildingViews>(*city.game, models, scene.root());
        for (const Building& b : city.game->buildings) views->add(b.uid);
    }
};

Views& crowded() {
    static Views* v = new Views;
    return *v;
}

void BM_MakeAllViews(benchmark::State& state) {
    Views& v = crowded();
    for (auto _ : state) {
        render::Scene scene;
        BuildingViews views(*v.city.game, v.models, scene.root());
        for (const Building& b : v.city.game->buildings) views.add(b.uid);
        benchmark::DoNotOptimize(views.size());
    }
    state.counters["views"] = static_cast<double>(v.views->size());
}
BENCHMARK(BM_MakeAllViews)->Unit(benchmark::kMillisecond);

void BM_RefreshAllViews(benchmark::State& state) {
    Views& v = crowded();
    const bool force = state.range(0) != 0;
    for (auto _ : state) v.views->refresh_all(force);
    state.counters["views"] = static_cast<double>(v.views->size());
}
BENCHMARK(BM_RefreshAllViews)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RotationFrame(benchmark::State& state) {
    Views& v = crowded();
    for (auto _ : state) v.views->refresh_in_rotation(1.0f / 60.0f);
}
BENCHMARK(BM_RotationFrame)->Unit(benchmark::kMicrosecond);

void BM_AnimateFrame(benchmark::State& state) {
    Views& v = crowded();
    for (auto _ : state) v.scene.update(1.0f / 60.0f);
}
BENCHMARK(BM_AnimateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra::world
