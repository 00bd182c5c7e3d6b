// Cost of one log line (written through at once) and of a start that turns a long log into a
// crash report.
#include <benchmark/benchmark.h>

#include "core/clock.h"
#include "core/fs.h"
#include "core/platform.h"
#include "crash_log/crash_log.h"
#include "tests/support/temp_dir.h"

using namespace tevra;

namespace {

// The log is opened once before the loop, so its start is not timed, only the calls to add.
void BM_AddLine(benchmark::State& state) {
    tevra::testing::TempDir dir{"bench"};
    StaticPlatform platform(dir.path());
    ManualClock clock;
    CrashLog log(platform, clock);
    for (auto _ : state) log.add("Compra #12 casita (8,9) giro 0 building");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLine);

void BM_StartWithCrashReport(benchmark::State& state) {
    tevra::testing::TempDir dir{"bench"};
    StaticPlatform platform(dir.path());
    ManualClock clock;
    std::string old;
    for (int i = 0; i < CrashLog::MAX_LINES; ++i)
        old += "14:03:27 +12.5s Estado: 60 FPS · memoria 210 MB usados · vídeo 96 MB\n";
    const std::string logs = dir.file("logs");
    // The folder must exist before the first write below, which comes before any CrashLog is made.
    make_dirs(logs);
    for (auto _ : state) {
        state.PauseTiming();
        // Both files are put back with the timer stopped, so each start meets the same leftover
        // session, whatever the previous pass did to them.
        write_file_atomic(logs + "/session.log", old);
        write_file_atomic(logs + "/running", "running");
        state.ResumeTiming();
        CrashLog log(platform, clock);
        // The log is destroyed as the pass ends, with the timer still running, so its destructor
        // counts too.
        benchmark::DoNotOptimize(log.report().size());
    }
}
BENCHMARK(BM_StartWithCrashReport)->Unit(benchmark::kMillisecond);

}  // namespace
