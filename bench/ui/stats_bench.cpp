// What the statistics screen costs on the CPU: twelve plots of 1,500 points each laid out
// into draw lists (the lines, their areas, the axes and a reading cursor).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "game/history.h"
#include "ui/plot.h"
#include "ui/toolkit.h"

namespace {

using namespace tevra;
using namespace tevra::ui;

// Fills a made-up history once, then times whole ImGui frames that plot every figure from it,
// stopping at the draw lists. A window and GL context are still created, because the toolkit's
// init takes them. The video driver is chosen before SDL_Init, keeping one already set in the
// environment, and the inner block destroys the Toolkit before the context and window go.
void BM_StatsPlots(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    {
        Toolkit ui;
        if (!gl || !ui.init(window, gl)) {
            state.SkipWithError("no GL context");
        } else {
            std::vector<HistoryPoint> pts(History::MAX_POINTS);
            for (std::size_t i = 0; i < pts.size(); ++i) {
                // Points lie half an hour apart, so the cursor, 86,400 s before the last, falls 48
                // points back.
                pts[i].t = 1.7e9 + static_cast<double>(i) * 1800.0;
                // Values swing between 200 and 1,800, and k shifts the phase so that the curves
                // differ.
                for (std::size_t k = 0; k < FIGURE_COUNT; ++k)
                    pts[i].v[k] = std::llround(1000.0 + 800.0 * std::sin(i * 0.05 + k));
            }
            const double now = pts.back().t;
            double cursor = now - 86'400.0;
            for (auto _ : state) {
                ui.begin_frame(1.0f / 60.0f);
                ImGui::SetNextWindowPos({0.0f, 0.0f});
                ImGui::SetNextWindowSize({900.0f, 1300.0f});
                ImGui::Begin("stats");
                for (std::size_t k = 0; k < FIGURE_COUNT; ++k) {
                    // Odd plots stay on the line of the one before, giving two columns.
                    if (k % 2) ImGui::SameLine();
                    plot_figure(ui, pts, FIGURES[k], pts.front().t, now, cursor, {430.0f, 190.0f},
                                0xf2c14e);
                }
                ImGui::End();
                ImGui::Render();  // draw lists only, nothing sent to GL
            }
            state.counters["points_per_plot"] = static_cast<double>(pts.size());
        }
        ui.shutdown();
    }
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_StatsPlots)->Unit(benchmark::kMicrosecond);

}  // namespace
