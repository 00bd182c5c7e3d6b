#pragma once
// The debug panel of debug builds: money, Morenetes, day skips, a level, everything finished
// or mended at once, and any event or weather on demand. Release builds never show it.
#include <functional>
#include <string>
#include <vector>

#include "director/director.h"
#include "game/game.h"
#include "ui/screen_host.h"

namespace tevra::render {
struct FrameStats;
struct LayerTimes;
class Renderer;
}  // namespace tevra::render

namespace tevra::ui {

class Toolkit;

class DebugPanel {
  public:
    // The events it fires, in order.
    static constexpr const char* EVENTS[8] = {"terremoto", "incendio", "crisis",   "boom",
                                              "fiesta",    "ocupas",   "inversor", "fondo"};
    static constexpr double WEATHER_SECS = 900.0;  // a weather from the panel lasts 15 minutes
    static constexpr int MEASURE_ROUNDS = 8;       // rounds of frames behind "Medir tiempos"

    // `renderer` is none when headless.
    DebugPanel(Game& game, Director& director, ScreenHost& host, render::Renderer* renderer)
        : game_(game), director_(director), host_(host), renderer_(renderer) {}

    // Replaces the visible dialog (the settings) at once; nothing outside debug builds.
    void show();
    // "Monedas %s · Morenetes %d · Saltos %s · Nivel %d"
    std::string status() const;
    // The frame's breakdown: a line per layer (triangles and draws in the main pass and the
    // shadow map, and its time once measured), the totals and the screen passes.
    static std::vector<std::string> frame_lines(const render::FrameStats& s,
                                                const render::LayerTimes& t);

  private:
    struct Action {
        std::string label;
        std::function<void()> run;
    };
    void body(Toolkit& ui);
    std::vector<Action> actions();
    Game& game_;
    Director& director_;
    ScreenHost& host_;
    render::Renderer* renderer_;
};

}  // namespace tevra::ui
