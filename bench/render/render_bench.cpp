// Frames of the showcase scene at 1280x720 at each quality level, and of a town of a few
// hundred model copies at 1920x1080 with and without batching (run with
// SDL_VIDEODRIVER=offscreen for Mesa's software renderer).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "bench/common/bench_gl.h"
#include "models/library.h"
#include "render/stage.h"

using namespace tevra::render;

namespace {

// Draws a Stage through a Renderer into an off-screen target and times each frame, with glFinish
// closing every pass so that the GL work itself is counted and not just its submission. Both
// benchmarks give up early when bench_renderer returns null, and prepare stage, quality and target
// before the loop. Once the loop ends, report copies the renderer's statistics into the counters.
void report(benchmark::State& state, const Renderer& r) {
    state.counters["draw_calls"] = r.stats().draw_calls;
    state.counters["shadow_draws"] = r.stats().shadow_draw_calls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
}

void BM_ShowcaseFrame(benchmark::State& state) {
    Renderer* renderer = tevra::bench::bench_renderer(state);
    if (!renderer) return;
    Stage s;
    build_showcase(s);
    s.viewport.quality = Quality::level(static_cast<int>(state.range(0)));
    RenderTarget target;
    target.create(1280, 720);
    for (auto _ : state) {
        // A fixed step of 1/60 s, however long the frame took, keeps the animation the same from
        // run to run; the update is part of the measured time.
        s.scene.update(1.0f / 60.0f);
        renderer->render(s.viewport, s.scene, s.camera, s.env, s.sun, target.output());
        glFinish();
    }
    report(state, *renderer);
}

// 400 buildings of six models on a 20 x 20 grid, seen from the city camera's height.
void build_town(Stage& s, tevra::models::ModelLibrary& lib) {
    const char* ids[] = {"casita", "chalet", "apartamentos", "arbol", "pino", "farola"};
    s.camera.position = {0, 70, 75};
    s.camera.look_at({0, 0, 0});
    auto grass = make_material(hex("#7cc35a"), 0.95f);
    grass->cast_shadow = false;
    s.scene.root().add_new()->mesh = make_mesh(plane_data({200, 200}), grass);
    for (int i = 0; i < 400; ++i) {
        // 7 leaves remainder 1 when divided by 6, so the ids simply cycle: the first four get 67
        // copies each and the last two 66.
        Node* n = s.scene.root().add(lib.build(ids[i * 7 % 6]));
        // Column i % 20 and row i / 20, 5 units apart and centred on the origin: i = 27 is column
        // 7, row 1, so x = -12.5 and z = -42.5.
        n->position = {static_cast<float>(i % 20) * 5.0f - 47.5f, 0.0f,
                       static_cast<float>(i / 20) * 5.0f - 47.5f};
        n->set_yaw(glm::radians(90.0f * static_cast<float>(i % 4)));
    }
}

void BM_TownFrame(benchmark::State& state) {
    Renderer* renderer = tevra::bench::bench_renderer(state);
    if (!renderer) return;
    tevra::models::ModelLibrary lib;
    Stage s;
    build_town(s, lib);
    s.viewport.quality = Quality::level(static_cast<int>(state.range(1)));
    renderer->set_batching(state.range(0) != 0);
    RenderTarget target;
    target.create(1920, 1080);
    for (auto _ : state) {
        renderer->render(s.viewport, s.scene, s.camera, s.env, s.sun, target.output());
        glFinish();
    }
    report(state, *renderer);
    // The renderer outlives this function, so batching is switched back on for whichever benchmark
    // uses it next.
    renderer->set_batching(true);
}

}  // namespace

BENCHMARK(BM_TownFrame)
    ->ArgNames({"batching", "quality"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ShowcaseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
