// The showcase scene at 1280x720 at each quality level (run it with SDL_VIDEODRIVER=offscreen
// for Mesa's software renderer).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "render/gl_context.h"
#include "render/stage.h"

using namespace tevra::render;

namespace {

struct Gl {
    std::unique_ptr<HeadlessContext> ctx;
    std::unique_ptr<Renderer> renderer;
};

Gl& gl() {
    static Gl g = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Gl out;
        out.ctx = HeadlessContext::create();
        if (out.ctx) {
            out.renderer = std::make_unique<Renderer>();
            if (!out.renderer->init(nullptr)) out.renderer.reset();
        }
        return out;
    }();
    return g;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    Stage s;
    build_showcase(s);
    s.viewport.quality = Quality::level(static_cast<int>(state.range(0)));
    RenderTarget target;
    target.create(1280, 720);
    for (auto _ : state) {
        s.scene.update(1.0f / 60.0f);
        g.renderer->render(s.viewport, s.scene, s.camera, s.env, s.sun, target.output());
        glFinish();
    }
    state.counters["draw_calls"] = g.renderer->stats().draw_calls;
    state.counters["shadow_draws"] = g.renderer->stats().shadow_draw_calls;
    state.counters["triangles"] = static_cast<double>(g.renderer->stats().triangles);
}

}  // namespace

BENCHMARK(BM_ShowcaseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
