// Costs of the city scene that players feel: building it from a new game, the road layer's
// rebuilds on a map full of roads, and the scene's start with its warm-up (frames are in
// frame_bench). Run with SDL_VIDEODRIVER=offscreen for Mesa's software renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "crowded_bench.h"
#include "world/building_views.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr int FRAME_W = 1920, FRAME_H = 1080;

void BM_BuildScene(benchmark::State& state) {
    bench::BenchGame t;
    models::ModelLibrary models;
    for (auto _ : state) {
        City city(*t.game, models);
        benchmark::DoNotOptimize(&city);
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

void BM_BuildCrowdedScene(benchmark::State& state) {
    bench::BenchGame& t = crowded_bench();
    models::ModelLibrary models;
    for (auto _ : state) {
        City city(*t.game, models);
        benchmark::DoNotOptimize(&city);
    }
    state.counters["buildings"] = static_cast<double>(t.game->buildings.size());
}
BENCHMARK(BM_BuildCrowdedScene)->Unit(benchmark::kMillisecond);

// A road on every third row and column across the whole map: about 3000 road tiles.
struct RoadGridGame : bench::BenchGame {
    RoadGridGame() { bench::lay_road_grid(*game, 3, 3); }
};

// The road layer over that map.
struct RoadGrid {
    RoadGridGame t;
    models::ModelLibrary models;
    render::Node root;
    RoadLayer roads{*t.game, models.kit(), root};
};

void BM_RoadsRebuildAll(benchmark::State& state) {
    RoadGrid grid;
    for (auto _ : state) grid.roads.rebuild_all();
}
BENCHMARK(BM_RoadsRebuildAll)->Unit(benchmark::kMillisecond);

void BM_RoadsRebuildOneTile(benchmark::State& state) {
    RoadGrid grid;
    grid.roads.rebuild_all();
    for (auto _ : state) grid.roads.rebuild_tiles({{36, 36}});
}
BENCHMARK(BM_RoadsRebuildOneTile)->Unit(benchmark::kMillisecond);

// The scene's own share of a frame on the crowded city, without drawing: the rig, the signs,
// the views' rotation refresh and every node's frame callback.
void BM_CrowdedUpdate(benchmark::State& state) {
    bench::BenchGame& t = crowded_bench();
    models::ModelLibrary models;
    City city(*t.game, models);
    for (auto _ : state) city.update(1.0f / 60.0f);
    state.counters["views"] = static_cast<double>(city.views().size());
}
BENCHMARK(BM_CrowdedUpdate)->Unit(benchmark::kMillisecond);

// The cities the warm-up figures are taken on.
enum CityKind { TOWN, CROWDED };

bench::BenchGame& city_game(int kind) {
    static bench::BenchGame* town = new bench::BenchGame(false);
    return kind == TOWN ? *town : crowded_bench();
}

// The scene's start with a cold model cache, drawn at 1920x1080 until the warm-up has ended,
// for a new game and for the crowded city: how long the cover is up, and its own figures
// from the "Precarga" line.
void BM_SceneStartWithWarmUp(benchmark::State& state) {
    render::Renderer* renderer = bench::bench_renderer(state);
    if (!renderer) return;
    bench::BenchGame& t = city_game(static_cast<int>(state.range(0)));
    t.game->quality = 1;
    int total = 0, gen = 0, draw = 0, weather = 0, frames = 0;
    double cover_ms = 0.0;
    render::RenderTarget target;
    target.create(FRAME_W, FRAME_H);
    for (auto _ : state) {
        models::ModelLibrary models;
        std::string line;
        City city(*t.game, models, [&line](const std::string& l) {
            if (l.rfind("Precarga: ", 0) == 0) line = l;
        });
        const auto start = std::chrono::steady_clock::now();
        city.start_warm_up();
        for (frames = 0; !city.warmed; ++frames) {
            city.update(1.0f / 60.0f);
            if (city.warmed) break;  // the cover goes; the next frame is the city's
            city.render(*renderer, target.output());
        }
        glFinish();
        cover_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::sscanf(line.c_str(), "Precarga: %d ms (generar %d, dibujar modelos %d, clima %d)",
                    &total, &gen, &draw, &weather);
    }
    state.counters["cover_ms"] = cover_ms;
    state.counters["warm_up_ms"] = total;
    state.counters["generate_ms"] = gen;
    state.counters["draw_models_ms"] = draw;
    state.counters["weather_ms"] = weather;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SceneStartWithWarmUp)
    ->ArgName("city")
    ->Arg(TOWN)
    ->Arg(CROWDED)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tevra::world
