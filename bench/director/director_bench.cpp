// Cost of the director's decision step and heartbeat on a large city.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "director/director.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// 2,000 buildings of every kind on a road grid over the whole map, at level 40, with a
// director whose every draw passes: the calm is long over.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        bench::lay_road_grid(g, 3, 3);
        Random rng(99);
        const char* ids[] = {"casita", "pisos_humildes", "chalet", "kiosko",   "arbol",
                             "bar",    "cafeteria",      "cap",    "bomberos", "comisaria"};
        bench::scatter_items(g, rng, 2, 2000, [&] { return ids[rng.range(0, 9)]; });
        Staging::level(g) = 40;
        Staging::coins(g) = 100000;
        director = std::make_unique<Director>(DirectorEnv{g, clock, nullptr, 3, false, ""});
        director->active = true;
    }
    // The next think's tension draw passes.
    void calm_over() { director->calm_since = game->now() - 1e6; }

    // Destroyed before the base's Game, which it listens to.
    std::unique_ptr<Director> director;
};

void BM_EventWeights(benchmark::State& state) {
    BigCity city;
    for (auto _ : state) benchmark::DoNotOptimize(city.director->event_weights());
}
BENCHMARK(BM_EventWeights)->Unit(benchmark::kMicrosecond);

// A think whose tension draw passes, so the weights are computed and an event drawn; the
// event itself is not triggered (its effect is another rule's cost).
void BM_ThinkDraw(benchmark::State& state) {
    BigCity city;
    for (auto _ : state) {
        city.calm_over();
        benchmark::DoNotOptimize(city.director->choose_event());
    }
}
BENCHMARK(BM_ThinkDraw)->Unit(benchmark::kMicrosecond);

void BM_Think(benchmark::State& state) {
    BigCity city;
    for (auto _ : state) {
        city.calm_over();
        city.director->think();
    }
}
BENCHMARK(BM_Think)->Unit(benchmark::kMicrosecond);

void BM_Tick(benchmark::State& state) {
    BigCity city;
    for (auto _ : state) {
        city.clock.advance(1.0);
        city.director->tick();
    }
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tevra
