// Traffic on the crowded city at its full count: the per-frame update on the CPU, the draw
// calls its agents add to a frame, and the lane graph's rebuild after one road change and
// after all roads. Run with SDL_VIDEODRIVER=offscreen for the frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "crowded_bench.h"
#include "world/city.h"

namespace tevra::world {
namespace {

// Lets traffic grow to its full numbers (one per kind per re-targeting).
void settle(Traffic& t) {
    for (int i = 0; i < 90 * 30; ++i) t.update(1.0f / 30.0f);
}

TrafficSetup seeded() {
    TrafficSetup s;
    s.seed = 5;
    s.happiness = [] { return 80; };
    return s;
}

void BM_TrafficUpdateFullCount(benchmark::State& state) {
    bench::BenchGame& t = crowded_bench();
    models::ModelKit kit;
    render::Node root;
    Traffic traffic(*t.game, kit, root, seeded());
    settle(traffic);
    for (auto _ : state) traffic.update(1.0f / 60.0f);
    state.counters["agents"] = static_cast<double>(traffic.agents().size());
    state.counters["road_tiles"] = static_cast<double>(traffic.lanes().tiles().size());
}
BENCHMARK(BM_TrafficUpdateFullCount)->Unit(benchmark::kMicrosecond);

// A frame of the crowded city from the start camera at 1280x720, with its traffic drawn and
// with every agent hidden: the difference is what traffic adds.
void BM_TrafficFrameDrawCalls(benchmark::State& state) {
    render::Renderer* gl = bench::bench_renderer(state);
    if (!gl) return;
    render::Renderer& r = *gl;
    bench::BenchGame& t = crowded_bench();
    t.game->quality = 1;
    models::ModelLibrary models;
    City city(*t.game, models);
    city.traffic = std::make_unique<Traffic>(*t.game, models.kit(), city.scene.root(), seeded());
    settle(*city.traffic);
    render::RenderTarget target;
    target.create(1280, 720);
    auto frame = [&] {
        city.update(1.0f / 60.0f);
        city.render(r, target.output());
        glFinish();
        return r.stats();
    };
    city.traffic->hide_near({72.0f, 0.0f, 72.0f}, 1e6f);
    frame();
    const render::FrameStats without = frame();
    city.traffic->show_all();
    frame();
    render::FrameStats with;
    for (auto _ : state) with = frame();
    state.counters["agents"] = static_cast<double>(city.traffic->agents().size());
    state.counters["draw_calls"] = with.draw_calls;
    state.counters["traffic_draws"] = with.draw_calls - without.draw_calls;
    state.counters["traffic_shadow_draws"] = with.shadow_draw_calls - without.shadow_draw_calls;
}
BENCHMARK(BM_TrafficFrameDrawCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LanesRebuildAll(benchmark::State& state) {
    bench::BenchGame& t = crowded_bench();
    LaneGraph lanes;
    for (auto _ : state) lanes.rebuild_all(t.game->roads);
    state.counters["road_tiles"] = static_cast<double>(lanes.tiles().size());
}
BENCHMARK(BM_LanesRebuildAll)->Unit(benchmark::kMicrosecond);

// One road tile taken away and laid again: two road changes per iteration.
void BM_LanesRebuildOneRoad(benchmark::State& state) {
    bench::BenchGame& t = crowded_bench();
    TileSet roads = t.game->roads;
    LaneGraph lanes;
    lanes.rebuild_all(roads);
    const Tile tile = lanes.tiles()[lanes.tiles().size() / 2];
    for (auto _ : state) {
        roads.erase(tile);
        lanes.rebuild_tiles(roads, {tile});
        roads.insert(tile);
        lanes.rebuild_tiles(roads, {tile});
    }
}
BENCHMARK(BM_LanesRebuildOneRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra::world
