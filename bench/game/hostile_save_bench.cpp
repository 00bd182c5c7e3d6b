// Starting over hostile saves: how long the start takes over a 100 MB save, over 459,901
// buildings, and over saves just under the size limit full of buildings or of small values.
// Each must be set aside or cut short while reading; peak memory is measured on the whole
// program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/audio.h"
#include "core/clock.h"
#include "core/fs.h"
#include "game/game.h"

namespace {

using namespace tevra;

// A save of the starting kind whose "buildings" (or "stats") holds `n` generated entries.
std::string hostile_text(int kind) {
    const std::string head = R"({"version":2,"coins":100,"lux":1,"xp":0,"level":1,"goal":0,)";
    std::string list;
    const auto buildings = [&list](std::size_t n, bool distinct) {
        list.reserve(n * 110);
        for (std::size_t i = 0; i < n; ++i) {
            if (i) list += ',';
            const std::size_t uid = distinct ? i + 1 : 1;
            list += R"({"uid":)" + std::to_string(uid) + R"(,"id":"arbol","x":)" +
                    std::to_string(i % MAP) + R"(,"z":)" + std::to_string(i / MAP % MAP) +
                    R"(,"rot":0,"built_at":1.0,"ready_at":0.0,"contract":-1,"up":0,)"
                    R"("damaged":false})";
        }
    };
    switch (kind) {
        case 0:  // about 100 MB
            buildings(1'000'000, true);
            return head + R"("buildings":[)" + list + "]}";
        case 1:
            buildings(459'901, true);
            return head + R"("buildings":[)" + list + "]}";
        case 2:  // just under 32 MB
            buildings(280'000, true);
            return head + R"("buildings":[)" + list + "]}";
        default: {  // just under 32 MB of tiny values
            list.reserve(32u << 20);
            for (std::size_t i = 0; list.size() < (31u << 20); ++i) {
                if (i) list += ',';
                list += "\"" + std::to_string(i) + "\":0";
            }
            return head + R"("stats":{)" + list + R"(},"buildings":[)" +
                   R"({"uid":1,"id":"arbol","x":5,"z":5,"rot":0,"built_at":1.0,)"
                   R"("ready_at":0.0,"contract":-1}]})";
        }
    }
}

void BM_StartOverHostileSave(benchmark::State& state) {
    const std::string text = hostile_text(static_cast<int>(state.range(0)));
    std::string tmpl = (std::filesystem::temp_directory_path() / "tevra-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    const std::string dir = tmpl;
    ManualClock clock;
    SilentAudio audio;
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove(e, ec);
        write_file_atomic(path_join(dir, "tevra.json"), text);
        state.ResumeTiming();
        Game g(GameEnv{clock, audio, dir, PlatformInfo{}, 1, {}});
        kept = g.buildings.size();
    }
    state.counters["save_MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["buildings_kept"] = static_cast<double>(kept);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartOverHostileSave)
    ->ArgName("save")  // 0: 100 MB, 1: 459,901 buildings, 2: 31 MB of buildings, 3: 31 MB of values
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
