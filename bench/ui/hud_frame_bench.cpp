// What a HUD frame costs: building the controls of the toolkit's sheet (three panels of
// buttons, bars, a scroll area and vector shapes) on the CPU, and drawing them with GL
// (Mesa's llvmpipe off-screen when no other driver is present).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/draw.h"
#include "ui/showcase.h"
#include "ui/toolkit.h"

namespace {

using namespace tevra::ui;

struct Gl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
    }
    ~Gl() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void BM_HudFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Gl gl;
    Toolkit ui;
    if (!gl.gl || !ui.init(gl.window, gl.gl)) {
        state.SkipWithError("no GL context");
        return;
    }
    Toast toast;
    for (auto _ : state) {
        ui.begin_frame(1.0f / 60.0f);
        draw_showcase(ui, toast);
        if (draw) {
            ui.end_frame();
            glFinish();
        } else {
            ImGui::Render();  // controls and draw lists only, nothing sent to GL
        }
    }
    ui.shutdown();
}
BENCHMARK(BM_HudFrame)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TriangulateStar(benchmark::State& state) {
    std::vector<ImVec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = i * 3.14159265f / 5.0f, r = i % 2 ? 19.0f : 45.0f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    for (auto _ : state) benchmark::DoNotOptimize(draw::triangulate(star));
}
BENCHMARK(BM_TriangulateStar);

}  // namespace
