// Costs of the city scene that players feel as hitches: building it from a new game, and the
// road layer's rebuilds on a map full of roads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/audio.h"
#include "core/clock.h"
#include "world/city.h"

namespace tevra::world {
namespace {

struct Town {
    std::string dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;
    models::ModelLibrary models;

    Town() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string(".");
        game = std::make_unique<Game>(GameEnv{clock, audio, dir, {}, 42, {}});
    }
    ~Town() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Every third row and column a road across the whole map: about 3000 road tiles.
    void grid_of_roads() {
        for (int x = 0; x < MAP; ++x)
            for (int z = 0; z < MAP; ++z)
                if (x % 3 == 0 || z % 3 == 0) game->roads.insert({x, z});
    }
};

void BM_BuildScene(benchmark::State& state) {
    Town t;
    for (auto _ : state) {
        City city(*t.game, t.models);
        benchmark::DoNotOptimize(&city);
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

void BM_RoadsRebuildAll(benchmark::State& state) {
    Town t;
    t.grid_of_roads();
    render::Node root;
    RoadLayer roads(*t.game, t.models.kit(), root);
    for (auto _ : state) roads.rebuild_all();
}
BENCHMARK(BM_RoadsRebuildAll)->Unit(benchmark::kMillisecond);

void BM_RoadsRebuildOneTile(benchmark::State& state) {
    Town t;
    t.grid_of_roads();
    render::Node root;
    RoadLayer roads(*t.game, t.models.kit(), root);
    roads.rebuild_all();
    for (auto _ : state) roads.rebuild_tiles({{36, 36}});
}
BENCHMARK(BM_RoadsRebuildOneTile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tevra::world
