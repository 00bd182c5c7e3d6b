/*
 * Shows the settings as a dialog whose body reads the current values from the game each time it
 * draws, so a press shows in the labels without reopening anything. Most presses act at once
 * through the small setters below. Those that rebuild the scene or bring up another screen go
 * through the host's queue, because the body is still drawing when the press is seen. Language,
 * sound and day and night belong to the saved game, while graphics quality is kept with the
 * device.
 */
#include "ui/settings_screen.h"

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "ui/photo_mode.h"

namespace tevra::ui {

namespace {

// Two of these and the gap between them make one full-width row, so paired and single buttons
// share the same right edge.
constexpr float HALF_W = 290.0f;

}  // namespace

std::string SettingsScreen::quality_name(int quality) {
    static constexpr const char* NAMES[3] = {N_("Gráficos: baja"), N_("Gráficos: media"),
                                             N_("Gráficos: alta")};
    // Out-of-range values take the nearest label: 7 reads as high, -1 as low. Translating here
    // rather than in the table makes the label follow a change of language.
    return tr(NAMES[std::clamp(quality, 0, 2)]);
}

void SettingsScreen::show() {
    host_.dialog("Tevra",
                 DialogBody(std::function<void(Toolkit&)>([this](Toolkit& ui) { body(ui); })),
                 {{tr("Cerrar"), {}, Style::Gold},
                  {tr("Foto"), [this] { opens_.photo(); }, Style::Green},
                  {tr("Nueva partida"), [this] { ask_new_game(); }, Style::Red}});
}

void SettingsScreen::body(Toolkit& ui) {
    Game& g = game_;
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float full_w = 2.0f * HALF_W + gap;

    // The languages, the current one in gold.
    const float lang_w = (full_w - 2.0f * gap) / 3.0f;
    for (std::size_t i = 0; i < std::size(LANGUAGES); ++i) {
        const Language& l = LANGUAGES[i];
        if (i) ImGui::SameLine();
        // A prefix match, so a locale with a region such as "en_US" still marks "en" as current.
        // Pressing the current language does nothing.
        const bool current = current_locale().rfind(l.code, 0) == 0;
        if (btn(ui, l.name, lang_w, current ? Style::Gold : Style::Navy) && !current) {
            const std::string code = l.code;
            host_.later([this, code] { set_language(code); });
        }
    }

    if (btn(ui, g.sound_on ? tr("Sonido: sí") : tr("Sonido: no"), HALF_W)) flip_sound();
    ImGui::SameLine();
    if (btn(ui, g.daynight ? tr("Día y noche: sí") : tr("Día y noche: no"), HALF_W))
        flip_daynight();

    // Where full screen is not offered, the quality button takes the whole row.
    const bool full_screen = app_.fullscreen;
    if (btn(ui, quality_name(g.quality).c_str(), full_screen ? HALF_W : full_w)) step_quality();
    if (full_screen) {
        ImGui::SameLine();
        if (btn(ui, tr("Pantalla completa (F11)"), HALF_W)) ui_.set_fullscreen(!ui_.fullscreen());
    }

    const Cloud& c = cloud_;
    const std::string cloud = c.linked()
                                  ? std::string(tr("Partida en la nube")) + " · " + c.pretty_id()
                                  : std::string(tr("Partida en la nube"));
    if (btn(ui, cloud.c_str(), full_w, c.linked() ? Style::Green : Style::Navy))
        host_.later([this] { opens_.cloud(); });

    const bool debug = g.platform().debug_build;
    if (debug) {
        if (btn(ui, tr("Modo DEBUG"), HALF_W, Style::Red)) host_.later([this] { opens_.debug(); });
        ImGui::SameLine();
    }
    if (btn(ui, tr("Copiar registro de errores"), debug ? HALF_W : full_w)) {
        const AppLinks& env = app_;
        if (env.session_report) ui_.set_clipboard(env.session_report());
        host_.toast(tr("Registro copiado"));
    }

    player_rows(ui, HALF_W, full_w);

    ImGui::Dummy({0.0f, 6.0f});
    label_wrapped(ui,
                  tr("Toca una casa con moneda para cobrar. Los negocios necesitan un contrato. "
                     "Las decoraciones suben los ingresos de lo que tienen cerca. Con ratón: "
                     "arrastra para mover, rueda para zoom, botón derecho para girar, R gira el "
                     "edificio, T enseña los tiempos."),
                  full_w, MUTED, Font::Small, true);
}

void SettingsScreen::set_language(const std::string& code) {
    Game& g = game_;
    g.locale = code;
    set_locale(code);
    g.mark_dirty();
    // The new locale is saved before the restart is asked for, and the screen to reopen is set
    // before it too.
    g.save_game();
    // The rebuilt HUD opens the settings again, now in the new language.
    if (app_.next_screen) *app_.next_screen = Screen::Settings;
    if (app_.restart) app_.restart();
}

void SettingsScreen::flip_sound() {
    Game& g = game_;
    g.sound_on = !g.sound_on;
    // Comes after the flip, so the music is updated against the new setting.
    g.update_music();
    g.mark_dirty();
}

void SettingsScreen::flip_daynight() {
    Game& g = game_;
    g.daynight = !g.daynight;
    g.mark_dirty();
}

void SettingsScreen::step_quality() {
    Game& g = game_;
    // Clamping first keeps a stray value in the cycle: 2 goes to 0, and so does 7, while -4 counts
    // as 0 and goes to 1.
    g.quality = (std::clamp(g.quality, 0, 2) + 1) % 3;
    g.save_device();
    const glm::vec2 screen = city_.rig.screen;
    city_.apply_quality(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

void SettingsScreen::ask_new_game() {
    host_.dialog(tr("Nueva partida"), tr("Se borrará tu ciudad. ¿Seguro?"),
                 {{tr("Borrar"),
                   [this] {
                       // Nothing is erased until this button is pressed; the reset then comes
                       // before the restart, so the scene is rebuilt on the new town.
                       game_.reset_game();
                       if (app_.restart) app_.restart();
                   },
                   Style::Red},
                  {tr("Cancelar"), {}, Style::Navy}});
}

}  // namespace tevra::ui
