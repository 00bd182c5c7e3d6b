// Cost of the supply balance, the happiness score and a long absence's bills on a large city.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// 2,000 buildings between a grid of roads: houses, businesses, decoration, services and
// producers, a few of them damaged, squatted or held by a fund.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        bench::lay_road_grid(g, 3, 3);
        Random rng(7);
        const char* ids[] = {"casita", "pisos_humildes", "chalet",         "cafeteria",
                             "arbol",  "escuela",        "placas_solares", "bar",
                             "flores", "deposito_agua",  "comisaria",      "casita"};
        bench::scatter_items(
            g, rng, 3, 2000, [&] { return ids[rng.range(0, 11)]; },
            [&](int uid) {
                Building& b = *g.get(uid);
                const int r = static_cast<int>(rng.range(0, 99));
                b.damaged = r < 3;
                b.squat = r >= 3 && r < 5;
                b.fund = r == 5;
                b.up = r % 4;
            });
        Staging::level(g) = 30;
    }
};

BigCity& city() {
    return bench::shared_city<BigCity>();
}

// A new half second each time: the balance is worked out again.
void BM_SupplyRecomputed(benchmark::State& state) {
    BigCity& c = city();
    for (auto _ : state) {
        c.clock.advance(0.5);
        benchmark::DoNotOptimize(c.game->supply());
    }
}
BENCHMARK(BM_SupplyRecomputed)->Unit(benchmark::kMicrosecond);

// What the HUD reads several times per frame.
void BM_SupplyCached(benchmark::State& state) {
    Game& g = *city().game;
    g.supply();
    for (auto _ : state) benchmark::DoNotOptimize(g.supply());
}
BENCHMARK(BM_SupplyCached);

// The director's read every second: caches warm, the supply balance due again.
void BM_Happiness(benchmark::State& state) {
    BigCity& c = city();
    c.game->happiness();
    for (auto _ : state) {
        c.clock.advance(1.0);
        benchmark::DoNotOptimize(c.game->happiness());
    }
}
BENCHMARK(BM_Happiness)->Unit(benchmark::kMicrosecond);

// Coming back after a long absence: 36 days of bills in one batch, overdue ones charged.
void BM_ChargeBills36Days(benchmark::State& state) {
    BigCity& c = city();
    Game& g = *c.game;
    for (auto _ : state) {
        state.PauseTiming();
        Staging::bills(g).clear();
        Staging::coins(g) = 1'000'000'000;
        g.stats["bill_at"] = g.now() - 36 * BILL_SECS;
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.charge_bills());
    }
}
BENCHMARK(BM_ChargeBills36Days)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
