#pragma once
// A Game for benchmarks: its own temporary data directory, a manual clock, no sound, and (unless
// asked otherwise) every land chunk bought, so each benchmark only lays out the city it measures;
// and the pieces the large benchmark cities are laid out with.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "core/audio.h"
#include "core/clock.h"
#include "core/random.h"
#include "game/game.h"
#include "game/staging.h"

namespace tevra::bench {

class BenchGame {
  public:
    // `all_land` false keeps the new game's own land, as a player starts.
    explicit BenchGame(bool all_land = true) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        game = std::make_unique<Game>(GameEnv{clock, audio, dir, PlatformInfo{}, 1, {}});
        if (!all_land) return;
        for (int x = 0; x < CHUNKS; ++x)
            for (int z = 0; z < CHUNKS; ++z) Staging::unlocked(*game).insert({x, z});
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Takes away the new game's own buildings and roads, for a city laid out from nothing.
    void clear_map() {
        Game& g = *game;
        for (int uid : g.buildings.uids()) {
            Staging::remove(g, uid);
        }
        g.roads.clear();
    }

    ManualClock clock;
    SilentAudio audio;
    std::string dir;
    std::unique_ptr<Game> game;
};

// Roads on the tiles `on_road(x, z)` picks, row by row, until the map holds `limit` road tiles.
template <class OnRoad>
void lay_roads(Game& g, OnRoad on_road,
               std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    for (int z = 0; z < MAP; ++z)
        for (int x = 0; x < MAP; ++x) {
            if (g.roads.size() >= limit) return;
            if (on_road(x, z)) g.roads.insert({x, z});
        }
}

// A road on every `every_x`-th column and every `every_z`-th row across the whole map.
inline void lay_road_grid(Game& g, int every_x, int every_z) {
    lay_roads(g, [=](int x, int z) { return x % every_x == 0 || z % every_z == 0; });
}

// Random corners up to MAP - margin (so footprints fit), each handed to `place(x, z)` to build
// on (a spot already taken adds nothing), until the city holds `count` buildings. Each city
// keeps its own seed and draws, so its figures stay comparable over time.
template <class Place>
void scatter_buildings(Game& g, Random& rng, int margin, std::size_t count, Place place) {
    while (g.buildings.size() < count) {
        const int x = static_cast<int>(rng.range(0, MAP - margin));
        const int z = static_cast<int>(rng.range(0, MAP - margin));
        place(x, z);
    }
}

// Finished buildings at random corners (as scatter_buildings), each of the item `pick()`
// draws, until the city holds `count`; `then(uid)` may change the new record (a contract,
// damage, squatters).
template <class Pick, class Then>
void scatter_items(Game& g, Random& rng, int margin, std::size_t count, Pick pick, Then then) {
    scatter_buildings(g, rng, margin, count,
                      [&](int x, int z) { then(Staging::place(g, pick(), x, z, 0, true)); });
}
template <class Pick>
void scatter_items(Game& g, Random& rng, int margin, std::size_t count, Pick pick) {
    scatter_items(g, rng, margin, count, pick, [](int) {});
}

// The city a benchmark program measures, laid out once on first use and kept to the end.
template <class City>
City& shared_city() {
    static City c;
    return c;
}

}  // namespace tevra::bench
