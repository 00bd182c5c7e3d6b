// Cost of the neighbourhood bonus cache and of the per-frame building queries on a large city.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "data/catalog.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// The whole island bought, with a road on every third row and column (3,000 tiles) and the
// 2 x 2 blocks between them filled: a few houses and shops, the rest single-tile kiosks and
// decorations, about 2,000 buildings and 800 bonus sources in all.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        clear_map();
        bench::lay_road_grid(g, 3, 3);
        Random rng(5);
        const char* big[] = {"casita", "chalet", "cafeteria", "bar", "pisos_humildes"};
        const char* small[] = {"kiosko", "arbol",  "kiosko", "flores", "kiosko",
                               "banco",  "farola", "muro",   "cabina", "palmera"};
        for (int bz = 1; bz < MAP; bz += 3)
            for (int bx = 1; bx < MAP; bx += 3) {
                const long long r = rng.range(0, 99);
                if (g.roads.size() < 3000 && (bx * 7 + bz * 13) % 19 == 0) {  // a paved square
                    for (int dx = 0; dx < 2; ++dx)
                        for (int dz = 0; dz < 2; ++dz) g.roads.insert({bx + dx, bz + dz});
                } else if (r < 11) {
                    Staging::place(g, big[r % 5], bx, bz, 0, true);
                } else {
                    for (int dx = 0; dx < 2; ++dx)
                        for (int dz = 0; dz < 2; ++dz)
                            Staging::place(g, small[rng.range(0, 9)], bx + dx, bz + dz, 0, true);
                }
            }
        // Houses and shops run a contract, so their states and incomes are the usual ones.
        const long long coins = g.coins();
        Staging::coins(g) = 1'000'000'000'000LL;
        for (const int uid : g.buildings.uids())
            if (g.state_of(*g.get(uid)) == BuildingState::Idle) g.start_contract(uid, 2);
        Staging::coins(g) = coins;
        clock.advance(1000);
    }
};

BigCity& city() {
    return bench::shared_city<BigCity>();
}

void report(benchmark::State& state, const Game& g) {
    state.counters["buildings"] = static_cast<double>(g.buildings.size());
    state.counters["roads"] = static_cast<double>(g.roads.size());
    state.counters["sources"] =
        static_cast<double>(std::count_if(g.buildings.begin(), g.buildings.end(),
                                          [](const Building& b) { return b.item().bonus != 0.0; }));
}

// After a layout change: the source list and its buckets, then every building's bonus.
void BM_BonusCacheRebuild(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) {
        Staging::edited(g);
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(g.bonus_of(b));
    }
    report(state, g);
}
BENCHMARK(BM_BonusCacheRebuild)->Unit(benchmark::kMicrosecond);

// The first lookup after a change: the source list and every stored building's bonus.
void BM_BonusSourcesRebuild(benchmark::State& state) {
    Game& g = *city().game;
    const Building& first = *g.buildings.begin();
    for (auto _ : state) {
        Staging::edited(g);
        benchmark::DoNotOptimize(g.bonus_of(first));
    }
    report(state, g);
}
BENCHMARK(BM_BonusSourcesRebuild)->Unit(benchmark::kMicrosecond);

// For scale: every building's bonus by walking every source, without the buckets.
void BM_BonusAllPairs(benchmark::State& state) {
    Game& g = *city().game;
    std::vector<AreaSource> sources;  // what the bonus rule builds from the records
    for (const Building& b : g.buildings) {
        const catalog::Item& it = b.item();
        if (it.bonus == 0.0) continue;
        const auto [fx, fz] = catalog::footprint(it, b.rot);
        sources.push_back({b.uid, b.x, b.z, b.x + fx - 1, b.z + fz - 1, it.bonus, it.radius});
    }
    for (auto _ : state) {
        for (const Building& b : g.buildings) {
            double sum = 0.0;
            const auto [fx, fz] = catalog::footprint(b.id, b.rot);
            for (const AreaSource& s : sources) {
                const int gx = std::max({0, s.x0 - (b.x + fx - 1), b.x - s.x1});
                const int gz = std::max({0, s.z0 - (b.z + fz - 1), b.z - s.z1});
                if (s.uid != b.uid && std::max(gx, gz) <= s.radius) sum += s.value;
            }
            benchmark::DoNotOptimize(sum);
        }
    }
}
BENCHMARK(BM_BonusAllPairs)->Unit(benchmark::kMicrosecond)->Iterations(3);

// The bonus of a candidate record (the placement ghost), which is never cached.
void BM_BonusOfGhost(benchmark::State& state) {
    Game& g = *city().game;
    Building ghost;
    ghost.id = "casita";
    ghost.x = 34;
    ghost.z = 34;
    for (auto _ : state) benchmark::DoNotOptimize(g.bonus_of(ghost));
}
BENCHMARK(BM_BonusOfGhost)->Unit(benchmark::kNanosecond);

// What the views and the HUD ask every frame, on warm caches: all buildings once.
void BM_StateOfAll(benchmark::State& state) {
    Game& g = *city().game;
    for (const Building& b : g.buildings) g.income_of(b);  // warm every cache
    for (auto _ : state)
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(g.state_of(b));
    report(state, g);
}
BENCHMARK(BM_StateOfAll)->Unit(benchmark::kMicrosecond);

void BM_IncomeOfAll(benchmark::State& state) {
    Game& g = *city().game;
    for (const Building& b : g.buildings) g.income_of(b);
    for (auto _ : state)
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(g.income_of(b));
    report(state, g);
}
BENCHMARK(BM_IncomeOfAll)->Unit(benchmark::kMicrosecond);

void BM_Collectable(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.collectable());
}
BENCHMARK(BM_Collectable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
