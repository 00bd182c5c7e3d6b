/*
 * Puts up a dialog of cheat buttons and, with a renderer, a breakdown of the frame's drawing cost.
 * show() gives the host a callback to body(), which runs at each draw and rebuilds the labels and
 * buttons from the current state. Button presses go to the host through later() and change the
 * game or the director from there; only the layer measurement starts straight from body().
 */
#include "ui/debug_panel.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/format.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "render/renderer.h"

namespace tevra::ui {

namespace {

constexpr float KEY_W = 196.0f;  // narrowest cell of the grid
constexpr int COLUMNS = 3;

// Places the i-th button of a grid.
void grid_cell(int i) {
    // Cells 0, 3 and 6 start a row and the others continue one, so a grid begins on a fresh line.
    if (i % COLUMNS) ImGui::SameLine();
}

std::string event_name(const char* id) {
    // An id the catalogue lacks is shown as it stands, so its button still has a label.
    const catalog::Event* e = catalog::find_event(id);
    return e ? tr(e->name) : id;
}

void heading(Toolkit& ui, const char* text) {
    ImGui::Dummy({0.0f, 4.0f});
    // Translates here, so callers pass the source text marked with N_.
    label(ui, tr(text), GOLD, Font::Bold);
}

}  // namespace

std::vector<std::string> DebugPanel::frame_lines(const render::FrameStats& s,
                                                 const render::LayerTimes& t) {
    // Indexed by the same layer number as s.layers and t.ms, so the order must follow theirs. A
    // layer added without a name would still compile and leave a null pointer at the end.
    static constexpr const char* NAMES[render::LAYER_COUNT] = {
        N_("Terreno y mar"), N_("Árboles y decoración"), N_("Edificios"),
        N_("Calles y ríos"), N_("Tráfico y barcos"),     N_("Etiquetas"),
        N_("Otros")};
    std::vector<std::string> out;
    for (int i = 0; i < render::LAYER_COUNT; ++i) {
        const render::LayerStats& l = s.layers[static_cast<std::size_t>(i)];
        std::string line = strf(
            tr("%s: triángulos %s, dibujos %d; sombra: triángulos %s, dibujos %d"), tr(NAMES[i]),
            Game::fmt(l.triangles), l.draws, Game::fmt(l.shadow_triangles), l.shadow_draws);
        if (t.rounds > 0) line += strf(" · %.1f ms", t.ms[static_cast<std::size_t>(i)]);
        out.push_back(std::move(line));
    }
    std::string total = strf(
        tr("Total: triángulos %s, dibujos %d; sombra: triángulos %s, dibujos %d"),
        Game::fmt(s.triangles), s.draw_calls, Game::fmt(s.shadow_triangles), s.shadow_draw_calls);
    if (t.rounds > 0) total += strf(" · %.1f ms", t.frame_ms);
    out.push_back(std::move(total));
    out.push_back(strf(tr("Pasadas de pantalla: %d"), s.screen_passes));
    return out;
}

void DebugPanel::show() {
    if (!game_.platform().debug_build) return;
    // The callback holds this panel's address, so the panel must outlive the dialog.
    host_.swap_dialog(tr("Modo DEBUG"),
                      DialogBody(std::function<void(Toolkit&)>([this](Toolkit& ui) { body(ui); })),
                      {{tr("Cerrar"), {}, Style::Gold}});
}

std::string DebugPanel::status() const {
    const Game& g = game_;
    return strf(tr("Monedas %s · Morenetes %d · Saltos %s · Nivel %d"), Game::fmt(g.coins()),
                static_cast<int>(g.lux()),
                g.debug_skips ? std::string("∞") : std::to_string(g.skips()), g.level());
}

void DebugPanel::body(Toolkit& ui) {
    label(ui, status(), MUTED, Font::Small);
    ImGui::Dummy({0.0f, 4.0f});
    // Every cell as wide as the widest label, so the grid stays even in every language.
    const std::vector<Action> rows = actions();
    std::vector<std::string> names;
    for (const Action& a : rows) names.push_back(a.label);
    for (const char* id : EVENTS) names.push_back(event_name(id));
    for (const catalog::Weather& w : catalog::WEATHER) names.emplace_back(tr(w.name));
    float cell = KEY_W;
    // CalcTextSize measures in the font on top of the stack, so bold is pushed first. A widest
    // label of 200 with a padding of 8 a side makes every cell 216; one of 150 leaves them at 196.
    ImGui::PushFont(ui.font(Font::Bold));
    for (const std::string& n : names)
        cell = std::max(cell,
                        ImGui::CalcTextSize(n.c_str()).x + 2.0f * ImGui::GetStyle().FramePadding.x);
    ImGui::PopFont();

    for (std::size_t i = 0; i < rows.size(); ++i) {
        grid_cell(static_cast<int>(i));
        ImGui::PushID(static_cast<int>(i));
        if (btn(ui, rows[i].label.c_str(), cell)) host_.later(rows[i].run);
        ImGui::PopID();
    }

    heading(ui, N_("Lanzar evento"));
    for (int i = 0; i < 8; ++i) {
        grid_cell(i);
        if (!btn(ui, (event_name(EVENTS[i]) + "##event").c_str(), cell)) continue;
        // The closure owns its copy of the id. It closes the panel before the event starts,
        // whereas picking a weather does not close it.
        const std::string id = EVENTS[i];
        host_.later([this, id] {
            host_.close_dialog();
            director_.trigger(id);
        });
    }

    heading(ui, N_("Tiempo"));
    for (std::size_t i = 0; i < catalog::WEATHER.size(); ++i) {
        const catalog::Weather& w = catalog::WEATHER[i];
        grid_cell(static_cast<int>(i));
        // ImGui hides what follows ## but counts it in the id, so an event and a weather of the
        // same name stay separate buttons.
        if (!btn(ui, (std::string(tr(w.name)) + "##weather").c_str(), cell)) continue;
        const WeatherId id = w.id;
        host_.later([this, id] { director_.set_weather(id, WEATHER_SECS); });
    }

    // Without a renderer the section is left out. The button is drawn before measuring() is tested
    // again, so it stays visible during a run while presses on it are ignored.
    if (render::Renderer* r = renderer_) {
        heading(ui, N_("Fotograma"));
        for (const std::string& line : frame_lines(r->stats(), r->layer_times()))
            label(ui, line, MUTED, Font::Small);
        // Each layer's time is what a frame loses without it: a few rounds of frames drawn
        // with one layer left out, so the world flickers for a moment.
        if (btn(ui, r->measuring() ? tr("Midiendo...") : tr("Medir tiempos"), cell) &&
            !r->measuring())
            r->measure_layers(MEASURE_ROUNDS);
    }
}

std::vector<DebugPanel::Action> DebugPanel::actions() {
    // Capturing g by reference reaches the Game behind game_, not this local name, so the stored
    // actions may run after this call returns.
    Game& g = game_;
    return {
        {tr("+10.000 monedas"), [&g] { g.debug_coins(10000); }},
        {tr("+1.000.000 monedas"), [&g] { g.debug_coins(1000000); }},
        {tr("+100 Morenetes"), [&g] { g.debug_lux(100); }},
        {tr("+3 saltos"), [&g] { g.debug_add_skips(3); }},
        {g.debug_skips ? tr("Saltos ilimitados: sí") : tr("Saltos ilimitados: no"),
         [this, &g] {
             g.debug_skips = !g.debug_skips;
             g.mark_dirty();
             host_.refresh_top();
         }},
        {tr("Saltar 24 h"), [&g] { g.skip_day(); }},
        {tr("Subir 1 nivel"), [&g] { g.debug_level_up(); }},
        {tr("Terminar obras y contratos"), [&g] { g.debug_finish_all(); }},
        {tr("Reparar y desalojar todo"), [&g] { g.debug_repair_all(); }},
    };
}

}  // namespace tevra::ui
