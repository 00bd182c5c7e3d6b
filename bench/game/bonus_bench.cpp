// The neighbourhood bonus cache as the city grows: 500, 1,000, 2,000 and 4,000 buildings on
// the whole island, a third of them decorations that give a bonus, rebuilt after a layout
// change and read for every building.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/common/bench_game.h"
#include "core/random.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra {
namespace {

// Streets on every twelfth row and column; buildings on free tiles taken in random order,
// mostly one-tile kiosks and decorations with a few houses and statues, until `count` stand.
class GrowingCity : public bench::BenchGame {
  public:
    explicit GrowingCity(int count) {
        Game& g = *game;
        clear_map();
        bench::lay_road_grid(g, 12, 12);
        Random rng(17);
        std::vector<Tile> tiles;
        for (int z = 0; z < MAP; ++z)
            for (int x = 0; x < MAP; ++x)
                if (!g.roads.count({x, z})) tiles.push_back({x, z});
        for (std::size_t i = tiles.size(); i > 1; --i)
            std::swap(tiles[i - 1], tiles[static_cast<std::size_t>(rng.range(0, i - 1))]);
        const char* small[] = {"kiosko", "arbol",  "kiosko", "flores", "kiosko",
                               "banco",  "farola", "kiosko", "cabina", "palmera"};
        const char* big[] = {"casita", "estatua", "chalet", "fuente"};
        for (const Tile& t : tiles) {
            if (static_cast<int>(g.buildings.size()) >= count) break;
            const char* id = rng.chance(0.04) ? big[rng.range(0, 3)] : small[rng.range(0, 9)];
            if (!g.can_place(id, t.x, t.z, 0)) id = "kiosko";
            if (g.can_place(id, t.x, t.z, 0)) Staging::place(g, id, t.x, t.z, 0, true);
        }
    }
};

GrowingCity& city(int count) {
    static std::map<int, std::unique_ptr<GrowingCity>> cities;
    auto& c = cities[count];
    if (!c) c = std::make_unique<GrowingCity>(count);
    return *c;
}

void BM_BonusCache(benchmark::State& state) {
    Game& g = *city(static_cast<int>(state.range(0))).game;
    for (auto _ : state) {
        Staging::edited(g);
        for (const Building& b : g.buildings) benchmark::DoNotOptimize(g.bonus_of(b));
    }
    state.counters["buildings"] = static_cast<double>(g.buildings.size());
    state.counters["sources"] =
        static_cast<double>(std::count_if(g.buildings.begin(), g.buildings.end(),
                                          [](const Building& b) { return b.item().bonus != 0.0; }));
}
BENCHMARK(BM_BonusCache)
    ->ArgName("buildings")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tevra
