// What a frame of the city costs against the floor of this renderer: a frame that only clears
// and runs the full-screen passes every quality level needs (tone map and scale-up), at the
// same size, timed in the same loop so a busy machine moves both alike. Run with
// SDL_VIDEODRIVER=offscreen for Mesa's software renderer.
//
//   BM_Frame: the start town, 500, 1,000 and 2,000 buildings of 60 kinds and the crowded city,
//   at each quality, 1280 x 720 and 1920 x 1080, from the start camera and over the whole map:
//   frame and floor in milliseconds, their ratio, draws and triangles.
//   BM_FrameBreakdown: the start town and 2,000 buildings at 1280 x 720: triangles, draws and
//   milliseconds of each layer (a layer's time is what the frame loses without it), of the
//   shadow map, of redrawing the still shadows every frame, of the anti-aliasing, of the
//   costly screen passes and of the pixels (the frame at a tenth of the size).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "bench/common/bench_game.h"
#include "bench/common/bench_gl.h"
#include "crowded_bench.h"
#include "world/city.h"

namespace tevra::world {
namespace {

enum CityKind { TOWN, B500, B1000, B2000, CROWDED };
enum View { START, WHOLE };

bench::BenchGame& city_game(int kind) {
    auto kinds_city = [](int count) {
        auto* out = new bench::BenchGame;
        out->clear_map();
        build_kinds_city(*out->game, out->clock, 60, count);
        return out;
    };
    switch (kind) {
        case TOWN: {
            static bench::BenchGame* town = new bench::BenchGame(false);
            return *town;
        }
        case B500: {
            static bench::BenchGame* g = kinds_city(500);
            return *g;
        }
        case B1000: {
            static bench::BenchGame* g = kinds_city(1000);
            return *g;
        }
        case B2000: {
            static bench::BenchGame* g = kinds_city(2000);
            return *g;
        }
        default:
            return crowded_bench();
    }
}

// One model cache for the program: the frames measure drawing, not making models.
models::ModelLibrary& library() {
    static models::ModelLibrary* lib = new models::ModelLibrary;
    return *lib;
}

// CPU time of the whole process: with a software renderer, the rasteriser's threads too, a
// figure that a busy machine moves much less than the wall clock.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Took {
    double ms = 0.0, cpu = 0.0;
    Took& operator+=(const Took& o) {
        ms += o.ms;
        cpu += o.cpu;
        return *this;
    }
    Took operator-(const Took& o) const { return {ms - o.ms, cpu - o.cpu}; }
};

Took time_of(const std::function<void()>& draw) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpu_ms();
    draw();
    glFinish();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        cpu_ms() - cpu};
}

void report_times(benchmark::State& state, const Took& frame, const Took& floor) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame.ms / n;
    state.counters["floor_ms"] = floor.ms / n;
    state.counters["x_floor"] = frame.ms / floor.ms;
    state.counters["frame_cpu_ms"] = frame.cpu / n;
    state.counters["floor_cpu_ms"] = floor.cpu / n;
    state.counters["x_floor_cpu"] = frame.cpu / floor.cpu;
}

// The floor: nothing in the scene, a plain background, no shadow, occlusion, glow or
// multisampling, the world at full size; what is left is the clear, the tone map and the
// scale-up into the output.
struct Floor {
    render::Scene scene;
    render::Viewport view;
    render::Environment env;
    render::Sun sun;
    render::Camera cam;
    Floor() {
        env.background = render::Environment::Background::Colour;
        view.quality = render::Quality::level(0);
        view.quality.shadows = view.quality.ssao = view.quality.glow = false;
        view.quality.msaa = 0;
        view.quality.resolution_scale = 1.0f;
        sun.shadows = false;
    }
    void draw(render::Renderer& r, const render::Output& out) {
        r.render(view, scene, cam, env, sun, out);
    }
};

// A city scene at a quality, a size and a view, drawn once so its meshes are uploaded.
struct Shot {
    bench::BenchGame& t;
    City city;
    render::RenderTarget target;
    Shot(int kind, int quality, int w, int h, int view)
        : t(city_game(kind)), city((t.game->quality = quality, *t.game), library()) {
        if (view == WHOLE) {
            city.rig.focus({72.0f, 0.0f, 72.0f}, CameraRig::MAX_DIST);
            city.rig.snap();
        }
        target.create(w, h);
    }
    void draw(render::Renderer& r) { city.render(r, target.output()); }
};

void report_counts(benchmark::State& state, const render::FrameStats& s) {
    state.counters["draws"] = s.draw_calls;
    state.counters["shadow_draws"] = s.shadow_draw_calls;
    state.counters["total_draws"] = s.total_draw_calls();
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["shadow_tris"] = static_cast<double>(s.shadow_triangles);
}

void BM_Frame(benchmark::State& state) {
    render::Renderer* r = bench::bench_renderer(state);
    if (!r) return;
    const int kind = static_cast<int>(state.range(0)), quality = static_cast<int>(state.range(1));
    const int h = static_cast<int>(state.range(2)), w = h * 16 / 9;
    Shot shot(kind, quality, w, h, static_cast<int>(state.range(3)));
    Floor floor;
    for (int i = 0; i < 2; ++i) {
        shot.city.update(1.0f / 60.0f);
        shot.draw(*r);
    }
    const render::FrameStats stats = r->stats();
    Took frame, floor_took;
    for (auto _ : state) {
        shot.city.update(1.0f / 60.0f);
        const Took f = time_of([&] { shot.draw(*r); });
        floor_took += time_of([&] { floor.draw(*r, shot.target.output()); });
        frame += f;
        state.SetIterationTime(f.ms / 1000.0);
    }
    report_times(state, frame, floor_took);
    state.counters["buildings"] = static_cast<double>(shot.t.game->buildings.size());
    report_counts(state, stats);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"city", "quality", "height", "view"})
    ->ArgsProduct({{TOWN, B500, B1000, B2000, CROWDED}, {0, 1, 2}, {720, 1080}, {START, WHOLE}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Each layer's triangles and draws, and what the frame loses without it, the shadow map, the
// occlusion and the glow: every variant drawn in each loop, so they share the machine's load.
void BM_FrameBreakdown(benchmark::State& state) {
    render::Renderer* r = bench::bench_renderer(state);
    if (!r) return;
    const int kind = static_cast<int>(state.range(0)), quality = static_cast<int>(state.range(1));
    const int view = static_cast<int>(state.range(2));
    Shot shot(kind, quality, 1280, 720, view);
    Floor floor;
    for (int i = 0; i < 2; ++i) {
        shot.city.update(1.0f / 60.0f);
        shot.draw(*r);
    }
    const render::FrameStats stats = r->stats();
    render::Quality& q = shot.city.viewport.quality;
    // Every variant is drawn once untimed after it is set and after it is undone: it may
    // change the view's targets or the shadows kept between frames, and each frame is timed
    // as a player sees it, with the frame before it alike.
    struct Variant {
        std::string name;
        std::function<void()> set, reset;
        Took saved;
    };
    std::vector<Variant> variants;
    for (int l = 0; l < render::LAYER_COUNT; ++l)
        variants.push_back({std::string(render::layer_name(static_cast<render::Layer>(l))),
                            [r, l] { r->set_hidden_layers(1u << l); },
                            [r] { r->set_hidden_layers(0); },
                            {}});
    auto quality_off = [&](const char* name, bool render::Quality::*flag) {
        if (!(q.*flag)) return;
        variants.push_back(
            {name, [&q, flag] { q.*flag = false; }, [&q, flag] { q.*flag = true; }, {}});
    };
    quality_off("shadow", &render::Quality::shadows);
    quality_off("ao", &render::Quality::ssao);
    quality_off("glow", &render::Quality::glow);
    if (q.msaa > 1)
        variants.push_back({"aa", [&q] { q.msaa = 0; }, [&q, m = q.msaa] { q.msaa = m; }, {}});
    // The depth pre-pass switched the other way: `prepass` where the level has none (what
    // adding one saves, negative when it costs), `no_prepass` where it has one (what leaving
    // it out saves, negative when the pre-pass pays).
    variants.push_back({q.depth_prepass ? "no_prepass" : "prepass",
                        [&q, p = q.depth_prepass] { q.depth_prepass = !p; },
                        [&q, p = q.depth_prepass] { q.depth_prepass = p; },
                        {}});
    // What the pixels cost: the frame drawn at a tenth of the size keeps the vertex work.
    variants.push_back({"fill",
                        [&q, s = q.resolution_scale] { q.resolution_scale = s * 0.1f; },
                        [&q, s = q.resolution_scale] { q.resolution_scale = s; },
                        {}});
    // What keeping the shadows of what stands still saves (negative: what redrawing costs).
    if (q.shadows)
        variants.push_back({"shadow_redraw",
                            [r] { r->set_keep_shadows(false); },
                            [r] { r->set_keep_shadows(true); },
                            {}});
    Took frame, floor_took;
    for (auto _ : state) {
        shot.city.update(1.0f / 60.0f);
        const Took f = time_of([&] { shot.draw(*r); });
        frame += f;
        for (Variant& v : variants) {
            v.set();
            shot.draw(*r);
            v.saved += f - time_of([&] { shot.draw(*r); });
            v.reset();
            shot.draw(*r);
        }
        floor_took += time_of([&] { floor.draw(*r, shot.target.output()); });
        state.SetIterationTime(f.ms / 1000.0);
    }
    report_times(state, frame, floor_took);
    const double n = static_cast<double>(state.iterations());
    for (const Variant& v : variants) {
        state.counters[v.name + "_ms"] = v.saved.ms / n;
        state.counters[v.name + "_cpu_ms"] = v.saved.cpu / n;
    }
    for (int l = 0; l < render::LAYER_COUNT; ++l) {
        const render::LayerStats& s = stats.layers[static_cast<size_t>(l)];
        const std::string name(render::layer_name(static_cast<render::Layer>(l)));
        state.counters[name + "_tris"] = static_cast<double>(s.triangles);
        state.counters[name + "_draws"] = s.draws;
        state.counters[name + "_shadow_tris"] = static_cast<double>(s.shadow_triangles);
        state.counters[name + "_shadow_draws"] = s.shadow_draws;
    }
    state.counters["screen_passes"] = stats.screen_passes;
    state.counters["buildings"] = static_cast<double>(shot.t.game->buildings.size());
    report_counts(state, stats);
}
BENCHMARK(BM_FrameBreakdown)
    ->ArgNames({"city", "quality", "view"})
    ->ArgsProduct({{TOWN, B2000}, {0, 1, 2}, {START, WHOLE}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace tevra::world
