// Cost of rebuilding the town-hall network and the crime cache on a large city.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "data/catalog.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// A dense city: a road grid of about 3,000 tiles and 2,000 buildings between the roads, a
// fifth of them humble housing, with police stations, booths and jails among them.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        // Every third column and row, and a few diagonals.
        bench::lay_roads(
            g, [](int x, int z) { return x % 3 == 0 || z % 3 == 0 || (x + z) % 11 == 0; }, 3000);
        Random rng(99);
        const char* ids[] = {"casita",    "pisos_humildes", "chalet", "kiosko", "arbol",
                             "cafeteria", "casita",         "bar",    "cabina", "pino"};
        bench::scatter_items(g, rng, 2, 2000, [&] {
            const int r = static_cast<int>(rng.range(0, 99));
            return r < 2   ? "comisaria"
                   : r < 4 ? "caseta_seguridad"
                   : r < 5 ? "carcel"
                           : ids[r % 10];
        });
    }
};

BigCity& city() {
    return bench::shared_city<BigCity>();
}

// What building states read: the network bitmap behind has_road, rebuilt after a change.
void BM_NetworkRebuild(benchmark::State& state) {
    Game& g = *city().game;
    const Building& house = *g.get(2);
    for (auto _ : state) {
        Staging::changed(g);  // what any change does: the next read rebuilds
        benchmark::DoNotOptimize(g.has_road(house));
    }
}
BENCHMARK(BM_NetworkRebuild)->Unit(benchmark::kMicrosecond);

// The same, with the tile set of linked_roads() filled from it as well.
void BM_LinkedRoadsRebuild(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) {
        Staging::changed(g);
        benchmark::DoNotOptimize(g.linked_roads().size());
    }
    state.counters["roads"] = static_cast<double>(g.roads.size());
    state.counters["linked"] = static_cast<double>(g.linked_roads().size());
}
BENCHMARK(BM_LinkedRoadsRebuild)->Unit(benchmark::kMicrosecond);

void BM_CrimeCacheRebuild(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) {
        Staging::edited(g);
        double sum = 0.0;
        for (const Building& b : g.buildings) sum += g.crime_of(b);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["buildings"] = static_cast<double>(g.buildings.size());
    state.counters["sources"] = static_cast<double>(Staging::crime_sources(g).size());
}
BENCHMARK(BM_CrimeCacheRebuild)->Unit(benchmark::kMicrosecond);

// What the director reads: the city's mean over its houses, right after a layout change.
void BM_CrimeLevelAfterLayoutChange(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) {
        Staging::edited(g);
        benchmark::DoNotOptimize(g.crime_level());
    }
}
BENCHMARK(BM_CrimeLevelAfterLayoutChange)->Unit(benchmark::kMicrosecond);

// The director's read every second while the layout stands.
void BM_CrimeLevelCached(benchmark::State& state) {
    Game& g = *city().game;
    g.crime_level();
    for (auto _ : state) benchmark::DoNotOptimize(g.crime_level());
}
BENCHMARK(BM_CrimeLevelCached);

// The catalogue entry of every building looked up by id, as the rules walk the map.
void BM_CatalogLookupAll(benchmark::State& state) {
    const Game& g = *city().game;
    for (auto _ : state)
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(&catalog::item(b.id));
}
BENCHMARK(BM_CatalogLookupAll)->Unit(benchmark::kMicrosecond);

// The same through the entry each record keeps.
void BM_RecordItemAll(benchmark::State& state) {
    const Game& g = *city().game;
    for (auto _ : state)
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(&b.item());
}
BENCHMARK(BM_RecordItemAll)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
