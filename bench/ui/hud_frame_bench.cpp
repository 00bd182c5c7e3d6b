// What a busy HUD frame costs: building the controls on the CPU, and drawing them with GL
// (Mesa's llvmpipe off-screen when no other driver is present).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/draw.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"

namespace {

using namespace tevra::ui;

// A screenful: a column of buttons, a scroll area of forty rows, bars and a sheet of icons.
void busy_hud(Toolkit& ui) {
    begin_panel("buttons", {20.0f, 80.0f});
    for (int i = 0; i < 8; ++i)
        btn(ui, ("Botón " + std::to_string(i)).c_str(), 220.0f, static_cast<Style>(i % 4));
    end_panel();
    begin_panel("rows", {300.0f, 80.0f}, {.size = {480.0f, 560.0f}});
    begin_scroll(ui, "list", {0.0f, 0.0f});
    for (int i = 0; i < 40; ++i) {
        ImGui::PushID(i);
        label(ui, "Luz · día " + std::to_string(i + 1));
        progress_bar(static_cast<float>(i % 10) / 10.0f, {300.0f, 16.0f});
        ImGui::PopID();
    }
    end_scroll();
    end_panel();
    begin_panel("icons", {820.0f, 80.0f}, {.size = {420.0f, 560.0f}});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 o = ImGui::GetCursorScreenPos();
    for (int i = 0; i < 48; ++i) {
        draw::Pen pen(dl, {o.x + 30.0f + (i % 6) * 64.0f, o.y + 30.0f + (i / 6) * 64.0f}, 56.0f);
        pen.circle(0, 0, 0.45f, rgb(GOLD));
        pen.polygon({{0.12f, -0.46f},
                     {-0.22f, 0.05f},
                     {0.0f, 0.05f},
                     {-0.12f, 0.46f},
                     {0.22f, -0.08f},
                     {0.0f, -0.08f}},
                    rgb(YELLOW));
        pen.arc(0, 0, 0.3f, 0.2f, 2.9f, rgb(NAVY));
    }
    ImGui::Dummy({380.0f, 520.0f});
    end_panel();
}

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
    for (auto _ : state) {
        ui.begin_frame(1.0f / 60.0f);
        busy_hud(ui);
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
