// Cost of the director's decision step and heartbeat on a large city.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/common/bench_game.h"
#include "core/audio.h"
#include "core/clock.h"
#include "core/random.h"
#include "director/director.h"
#include "game/game.h"

namespace tevra {
namespace {

// 2,000 buildings of every kind on a road grid over the whole map, at level 40, with a
// director whose every draw passes: the calm is long over.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        for (int z = 0; z < MAP; ++z)
            for (int x = 0; x < MAP; ++x)
                if (x % 3 == 0 || z % 3 == 0) g.roads.insert({x, z});
        Random rng(99);
        const char* ids[] = {"casita", "pisos_humildes", "chalet", "kiosko",   "arbol",
                             "bar",    "cafeteria",      "cap",    "bomberos", "comisaria"};
        while (g.buildings.size() < 2000) {
            const int x = static_cast<int>(rng.range(0, MAP - 2));
            const int z = static_cast<int>(rng.range(0, MAP - 2));
            g._add(ids[rng.range(0, 9)], x, z, 0, true);
        }
        g.level = 40;
        g.coins = 100000;
        director = std::make_unique<Director>(DirectorEnv{g, clock, nullptr, 3, false, ""});
        director->active = true;
    }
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
    Director& d = *city.director;
    for (auto _ : state) {
        d.calm_since = city.game->now() - 1e6;
        benchmark::DoNotOptimize(d.choose_event());
    }
}
BENCHMARK(BM_ThinkDraw)->Unit(benchmark::kMicrosecond);

void BM_Think(benchmark::State& state) {
    BigCity city;
    Director& d = *city.director;
    for (auto _ : state) {
        d.calm_since = city.game->now() - 1e6;
        d.think();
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
