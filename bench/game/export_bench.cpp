// Export and import of a 2,000-building city: the key stretching, packing and encryption the
// cloud client pays on every upload and download; and the price of one PIN guess.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/audio.h"
#include "core/clock.h"
#include "game/export_crypto.h"
#include "game/game.h"

namespace {

using namespace tevra;
using json = nlohmann::json;

struct ExportCity {
    std::string dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;

    // Trees and walls on every other diagonal, roads on the rest, all land owned.
    ExportCity() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "tevra-xbench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        game = std::make_unique<Game>(GameEnv{clock, audio, dir, PlatformInfo{}, 1, {}});
        json d = game->save_data();
        json bs = json::array(), roads = json::array(), chunks = json::array();
        for (int cx = 0; cx < CHUNKS; ++cx)
            for (int cz = 0; cz < CHUNKS; ++cz) chunks.push_back({cx, cz});
        for (int i = 0, z = 0; z < MAP; ++z)
            for (int x = 0; x < MAP; ++x) {
                if (i < 2000 && (x + 2 * z) % 5 < 2)
                    bs.push_back({{"uid", ++i},
                                  {"id", i % 2 ? "arbol" : "muro"},
                                  {"x", x},
                                  {"z", z},
                                  {"rot", i % 4},
                                  {"built_at", 1.6e9 + i},
                                  {"ready_at", 1.7e9 + i * 1.5},
                                  {"contract", i % 10},
                                  {"up", i % 3},
                                  {"damaged", i % 11 == 0}});
                else
                    roads.push_back({x, z});
            }
        d["buildings"] = bs;
        d["roads"] = roads;
        d["chunks"] = chunks;
        game->load_data(d);
    }
    ~ExportCity() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

ExportCity& city() {
    static ExportCity c;
    return c;
}

void BM_ExportCode(benchmark::State& state) {
    Game& g = *city().game;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string code = g.export_code("12345678");
        size = code.size();
        benchmark::DoNotOptimize(code);
    }
    state.counters["code_bytes"] = static_cast<double>(size);
    state.counters["buildings"] = static_cast<double>(g.buildings.size());
}
BENCHMARK(BM_ExportCode)->Unit(benchmark::kMillisecond);

void BM_ImportCode(benchmark::State& state) {
    Game& g = *city().game;
    const std::string code = g.export_code("12345678");
    for (auto _ : state)
        if (g.import_code(code, "12345678")) state.SkipWithError("import refused");
}
BENCHMARK(BM_ImportCode)->Unit(benchmark::kMillisecond);

// What a thief holding a stolen code pays per PIN tried: one key made afresh (a new password
// every time), for each form of the code. The ratio is how much dearer a guess has become.
void BM_GuessFirstForm(benchmark::State& state) {
    const unsigned char salt[export_crypto::SALT] = {7};
    int pin = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(export_crypto::sha_key(std::to_string(pin++), salt));
}
BENCHMARK(BM_GuessFirstForm)->Unit(benchmark::kMillisecond);

void BM_GuessCurrentForm(benchmark::State& state) {
    unsigned char salt[export_crypto::SALT] = {7};
    int pin = 0;
    for (auto _ : state) {
        ++salt[1];  // never the key the last guess made
        benchmark::DoNotOptimize(
            export_crypto::argon_key(std::to_string(pin++), salt, export_crypto::COST));
    }
}
BENCHMARK(BM_GuessCurrentForm)->Unit(benchmark::kMillisecond);

}  // namespace
