// Cost of one log line (written through at once) and of a start that turns a long log into a
// crash report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/clock.h"
#include "core/fs.h"
#include "core/platform.h"
#include "crash_log/crash_log.h"

using namespace tevra;

namespace {

struct TempDir {
    TempDir() {
        path =
            std::filesystem::temp_directory_path() / ("tevra-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_AddLine(benchmark::State& state) {
    TempDir dir;
    StaticPlatform platform(dir.path.string());
    ManualClock clock;
    CrashLog log(platform, clock);
    for (auto _ : state) log.add("Compra #12 casita (8,9) giro 0 building");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLine);

void BM_StartWithCrashReport(benchmark::State& state) {
    TempDir dir;
    StaticPlatform platform(dir.path.string());
    ManualClock clock;
    std::string old;
    for (int i = 0; i < CrashLog::MAX_LINES; ++i)
        old += "14:03:27 +12.5s Estado: 60 FPS · memoria 210 MB usados · vídeo 96 MB\n";
    const std::string logs = (dir.path / "logs").string();
    make_dirs(logs);
    for (auto _ : state) {
        state.PauseTiming();
        write_file_atomic(logs + "/session.log", old);
        write_file_atomic(logs + "/running", "running");
        state.ResumeTiming();
        CrashLog log(platform, clock);
        benchmark::DoNotOptimize(log.report().size());
    }
}
BENCHMARK(BM_StartWithCrashReport)->Unit(benchmark::kMillisecond);

}  // namespace
