// The shop's pictures of all items for sale: the whole queue from start to end, the longest
// frame it adds (one step, GL finished), and the video memory the pictures hold. Models come
// from a warm library, as after the loading cover; a cold one also pays for making them.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "ui/thumbnails.h"

namespace {

using namespace tevra;
using Clock = std::chrono::steady_clock;

void BM_AllThumbnails(benchmark::State& state) {
    render::Renderer* r = bench::bench_renderer(state);
    if (!r) return;
    const bool warm = state.range(0) != 0;
    bench::BenchGame bg(false);
    auto models = std::make_unique<models::ModelLibrary>();
    double longest = 0.0, bytes = 0.0, items = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) models = std::make_unique<models::ModelLibrary>();
        auto th = std::make_unique<ui::Thumbnails>(*r, *models, *bg.game);
        if (warm)
            for (const std::string& id : th->queue()) models->build(id);
        state.ResumeTiming();
        while (!th->done()) {
            const auto t0 = Clock::now();
            th->step();
            glFinish();
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        bytes = static_cast<double>(th->bytes());
        items = static_cast<double>(th->count());
        state.PauseTiming();
        th.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["longest_frame_ms"] = longest * 1000.0;
    state.counters["texture_MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_AllThumbnails)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
