// Saving and loading a large city: 2,000 buildings, 3,000 road tiles and 200 bills.
#include <benchmark/benchmark.h>

#include "bench/common/bench_game.h"
#include "core/fs.h"
#include "core/random.h"
#include "game/game.h"
#include "game/staging.h"

namespace {

using namespace tevra;

// Trees and walls on two diagonals of every five, roads on the rest until 3,000 tiles, a
// seventh of the buildings squatted, and 200 bills.
class BigCity : public bench::BenchGame {
  public:
    BigCity() {
        Game& g = *game;
        clear_map();
        int placed = 0, roads = 0;
        for (int z = 0; z < MAP; ++z)
            for (int x = 0; x < MAP; ++x) {
                if (placed < 2000 && (x + z) % 5 < 2) {
                    const int uid =
                        Staging::place(g, placed % 2 ? "arbol" : "muro", x, z, placed % 4, true);
                    Building& b = *g.get(uid);
                    b.contract = placed % 10;
                    b.ready_at = 1.7e9 + placed * 1.25;
                    if (placed % 7 == 0) {
                        b.squat = true;
                        b.evict_at = 1.7e9 + 3600.5;
                        b.evict_how = "juicio";
                    }
                    ++placed;
                } else if (roads < 3000) {
                    g.roads.insert({x, z});
                    ++roads;
                }
            }
        for (int i = 0; i < 200; ++i)
            Staging::bills(g).push_back(
                {i + 1, "luz", 100 + i, 1.7e9 + i, 1.7e9 + i + 3600, 0.0, i % 3 == 0});
        g.save_game();
    }
};

BigCity& city() {
    return bench::shared_city<BigCity>();
}

void BM_SaveData(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.save_data());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
    Game& g = *city().game;
    for (auto _ : state) benchmark::DoNotOptimize(g.save_game());
    state.counters["bytes"] = static_cast<double>(read_file(g.save_path())->size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

void BM_LoadData(benchmark::State& state) {
    Game& g = *city().game;
    const auto d = g.save_data();
    for (auto _ : state) benchmark::DoNotOptimize(g.load_data(d));
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

void BM_LoadGame(benchmark::State& state) {
    Game& g = *city().game;
    g.save_game();
    for (auto _ : state) benchmark::DoNotOptimize(g.load_game());
    if (g.buildings.size() != 2000) state.SkipWithError("city did not load whole");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

// One history point on the big city, its figures worked out afresh as after a change.
void BM_RecordHistoryPoint(benchmark::State& state) {
    Game& g = *city().game;
    double t = 1.9e9;
    for (auto _ : state) {
        state.PauseTiming();
        Staging::edited(g);
        Staging::changed(g);
        t += History::EVERY;
        state.ResumeTiming();
        HistoryPoint p = g.history_point();
        p.t = t;
        benchmark::DoNotOptimize(Staging::history(g).add(p));
    }
    Staging::history(g).clear();
}
BENCHMARK(BM_RecordHistoryPoint)->Unit(benchmark::kMicrosecond);

// Two years of points every quarter of an hour, thinned to the cap, with figures that wander
// as a played city's do; the counter is what the history adds to the save.
void BM_SaveWithFullHistory(benchmark::State& state) {
    Game& g = *city().game;
    Staging::history(g).clear();
    const auto plain = g.save_data().dump().size();
    Random rng(7);
    HistoryPoint p = g.history_point();
    p.t = 1.8e9;
    for (int i = 0; i < 2 * 365 * 96; ++i) {
        p.t += History::EVERY;
        p[Figure::Coins] = std::max(0LL, p[Figure::Coins] + rng.range(-40000, 60000));
        p[Figure::Lux] += rng.range(0, 3);
        p[Figure::Population] = std::max(0LL, p[Figure::Population] + rng.range(-20, 30));
        p[Figure::Income] = rng.range(0, 250000);
        p[Figure::Happiness] = rng.range(40, 90);
        p[Figure::Crime] = rng.range(0, 30);
        p[Figure::Xp] += rng.range(0, 5000);
        p[Figure::Power] = rng.range(80, 130);
        p[Figure::Water] = rng.range(80, 130);
        Staging::history(g).add(p);
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.save_data());
    state.counters["points"] = static_cast<double>(g.history().points().size());
    state.counters["added_bytes"] = static_cast<double>(g.save_data().dump().size() - plain);
    Staging::history(g).clear();
}
BENCHMARK(BM_SaveWithFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
