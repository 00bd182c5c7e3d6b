// The weather at its heaviest: the per-frame cost of a full shower on the CPU (blend, light,
// emitters over the camera), a 1280x720 frame of the start town in sun, rain and snow at
// high quality, and a 1920x1080 frame under clear sky, clouds, and clouds with settled snow
// and a lightning strike's light at each quality. Run with SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "render/particles.h"
#include "world/city.h"

namespace tevra::world {
namespace {

constexpr std::array<WeatherId, 3> WEATHERS{WeatherId::Sun, WeatherId::Rain, WeatherId::Snow};

// Weather effects, scene update included (the emitters simulate there), in a full shower.
void BM_WeatherUpdate(benchmark::State& state) {
    bench::BenchGame t;
    t.game->quality = 2;
    models::ModelLibrary models;
    City city(*t.game, models);
    const WeatherId id = WEATHERS[static_cast<size_t>(state.range(0))];
    city.fx->apply(id, true);
    city.scene.update(1.0f / 60.0f);
    for (auto _ : state) {
        city.weather_fx().update(1.0f / 60.0f);
        city.scene.update(1.0f / 60.0f);
    }
    const WeatherFx& fx = city.weather_fx();
    state.counters["particles"] = static_cast<double>(fx.rain().emitter->particles().size() +
                                                      fx.snow().emitter->particles().size());
    state.SetLabel(name_of(id));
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
    const WeatherId id = WEATHERS[static_cast<size_t>(state.range(0))];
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
    state.SetLabel(name_of(id));
}
BENCHMARK(BM_WeatherFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the sky adds to a frame, showers left out: sky 0 is a clear noon, 1 a cloudy one
// (the cloud sheet and its shadows), 2 a storm's darkest clouds over a white cover of snow,
// lit by a strike from its side.
void BM_FrameSky(benchmark::State& state) {
    render::Renderer* gl = bench::bench_renderer(state);
    if (!gl) return;
    bench::BenchGame t;
    t.game->quality = static_cast<int>(state.range(0));
    const int sky = static_cast<int>(state.range(1));
    models::ModelLibrary models;
    City city(*t.game, models);
    city.apply_quality(1920, 1080);
    city.fx->apply(sky == 0   ? WeatherId::Sun
                   : sky == 1 ? WeatherId::Clouds
                              : WeatherId::Storm,
                   true);
    WeatherFx& fx = city.weather_fx();
    render::RenderTarget target;
    target.create(1920, 1080);
    auto frame = [&] {
        city.update(1.0f / 60.0f);
        for (render::Node* n :
             {city.scene.root().find("Rain", false), city.scene.root().find("Snow", false)})
            n->visible = false;
        if (sky == 2) {
            city.env.snow_cover = 1.0f;
            city.sun.colour = {0.9f, 0.93f, 1.0f};
            city.sun.energy = Lightning::BRIGHT;
            city.sun.pitch_deg = -35.0f;
        }
        city.render(*gl, target.output());
        glFinish();
    };
    for (int i = 0; i < 2; ++i) frame();
    for (auto _ : state) frame();
    state.counters["draw_calls"] = gl->stats().draw_calls;
    state.counters["clouds_drawn"] = fx.clouds().visible ? 1 : 0;
}
BENCHMARK(BM_FrameSky)
    ->ArgNames({"quality", "sky"})
    ->ArgsProduct({{0, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tevra::world
