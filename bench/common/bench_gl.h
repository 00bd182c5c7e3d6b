#pragma once
// One off-screen GL context and renderer per benchmark program, for the frame benchmarks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "render/gl_context.h"
#include "render/renderer.h"

namespace tevra::bench {

// The program's renderer; null (and the benchmark skipped with a reason) without GL.
inline render::Renderer* bench_renderer(benchmark::State& state) {
    struct Gl {
        std::unique_ptr<render::HeadlessContext> ctx;
        std::unique_ptr<render::Renderer> renderer;
    };
    static Gl g = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Gl out;
        out.ctx = render::HeadlessContext::create();
        if (out.ctx) {
            out.renderer = std::make_unique<render::Renderer>();
            if (!out.renderer->init(nullptr)) out.renderer.reset();
        }
        return out;
    }();
    if (!g.renderer) state.SkipWithError("no GL context");
    return g.renderer.get();
}

}  // namespace tevra::bench
