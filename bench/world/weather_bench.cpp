// The weather at its heaviest: the per-frame cost of a full shower on the CPU (blend, light,
// emitters over the camera) and a 1280x720 frame of the start town in sun, rain and snow at
// high quality. Run with SDL_VIDEODRIVER=offscreen for the frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "render/particles.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr std::array<const char*, 3> WEATHERS{"sol", "lluvia", "nieve"};

// Weather effects, scene update included (the emitters simulate there), in a full shower.
void BM_WeatherUpdate(benchmark::State& state) {
    bench::BenchGame t;
    t.game->quality = 2;
    models::ModelLibrary models;
    City city(*t.game, models);
    const char* id = WEATHERS[static_cast<size_t>(state.range(0))];
    city.fx->apply(id, true);
    city.scene.update(1.0f / 60.0f);
    for (auto _ : state) {
        city.weather_fx().update(1.0f / 60.0f);
        city.scene.update(1.0f / 60.0f);
    }
    const WeatherFx& fx = city.weather_fx();
    state.counters["particles"] = static_cast<double>(fx.rain().emitter->particles().size() +
                                                      fx.snow().emitter->particles().size());
    state.SetLabel(id);
}
BENCHMARK(BM_WeatherUpdate)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_WeatherFrame(benchmark::State& state) {
    render::Renderer* gl = bench::bench_renderer(state);
    if (!gl) return;
    render::Renderer& r = *gl;
    bench::BenchGame t;
    t.game->quality = 2;
    models::ModelLibrary models;
    City city(*t.game, models);
    city.apply_quality(1280, 720);
    const char* id = WEATHERS[static_cast<size_t>(state.range(0))];
    city.fx->apply(id, true);
    render::RenderTarget target;
    target.create(1280, 720);
    auto frame = [&] {
        city.update(1.0f / 60.0f);
        city.render(r, target.output());
        glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    state.SetLabel(id);
}
BENCHMARK(BM_WeatherFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tevra::world
