// Cost of the squatter, theft and fund queries the director runs on a large city.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// All 36 chunks bought, a road grid, and 2,000 buildings: houses of every kind, businesses,
// police, booths and the installations thieves go for.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        bench::lay_road_grid(g, 4, 5);
        Random rng(7);
        const char* ids[] = {
            "casita", "pisos_humildes", "chalet",         "apartamentos", "cafeteria", "bar",
            "arbol",  "parque_solar",   "placas_solares", "tranvia",      "kiosko",    "bungalow"};
        int r = 0;
        bench::scatter_items(
            g, rng, 3, 2000,
            [&] {
                r = static_cast<int>(rng.range(0, 99));
                return r < 2 ? "comisaria" : r < 4 ? "caseta_seguridad" : ids[r % 12];
            },
            [&](int uid) {
                if (r % 3 == 0) g.start_contract(uid, 2);
            });
    }
};

BigCity& city() {
    return bench::shared_city<BigCity>();
}

void BM_FundCandidates(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.fund_candidates());
}
BENCHMARK(BM_FundCandidates)->Unit(benchmark::kMicrosecond);

void BM_TheftCandidates(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.theft_candidates("cobre"));
}
BENCHMARK(BM_TheftCandidates)->Unit(benchmark::kMicrosecond);

void BM_CampSpots(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.camp_spots());
}
BENCHMARK(BM_CampSpots)->Unit(benchmark::kMicrosecond);

// The same queries right after a layout change, with every cache to rebuild.
void BM_SquatCandidatesAfterChange(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) {
        Staging::edited(g);
        benchmark::DoNotOptimize(g.squat_candidates());
    }
}
BENCHMARK(BM_SquatCandidatesAfterChange)->Unit(benchmark::kMicrosecond);

void BM_WealthCrimeAfterChange(benchmark::State& state) {
    Game& g = *city().game;
    Staging::level(g) = 20;
    for (auto _ : state) {
        Staging::edited(g);
        benchmark::DoNotOptimize(g.wealth_crime());
    }
}
BENCHMARK(BM_WealthCrimeAfterChange)->Unit(benchmark::kMicrosecond);

// The hoarded-money reads of the director's heartbeat and event draws: a second later each
// time, the layout unchanged.
void BM_IncomePerHour(benchmark::State& state) {
    BigCity& c = city();
    for (auto _ : state) {
        c.clock.advance(1.0);
        benchmark::DoNotOptimize(c.game->income_per_hour());
    }
}
BENCHMARK(BM_IncomePerHour)->Unit(benchmark::kMicrosecond);

void BM_CrimeTotal(benchmark::State& state) {
    BigCity& c = city();
    Staging::level(*c.game) = 20;
    Staging::coins(*c.game) = 10'000'000;
    for (auto _ : state) {
        c.clock.advance(1.0);
        benchmark::DoNotOptimize(c.game->crime_total());
    }
}
BENCHMARK(BM_CrimeTotal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
