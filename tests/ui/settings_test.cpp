// The settings, cloud and debug screens over a new game: the keypad's limits, the settings
// acting in place, the language switch keeping the city and the open settings, a new game
// keeping the device settings, the debug panel only in debug builds, and the cloud screens'
// texts when the server cannot be reached.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/tr.h"
#include "game/staging.h"
#include "hud_fixture.h"
#include "render/renderer.h"
#include "ui/debug_panel.h"
#include "ui/keypad.h"
#include "ui/palette.h"
#include "ui/screens.h"
#include "ui/settings_screen.h"

namespace tevra::ui {
namespace {

// Digits past the maximum are dropped, so ten typed into an eight-digit PIN leave 12345678.
// Characters that are not digits are ignored, and going back on an empty entry does nothing: "bb1"
// leaves "1". A masked keypad shows dots, with placeholders only while empty; an unmasked one
// groups digits in threes.
TEST(Keypad, LimitsAndDisplay) {
    struct Case {
        int min_len, max_len;
        bool masked;
        std::string typed;  // 'b' is "⌫", anything else is handed to the key as it is
        std::string digits, display;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {4, 8, true, "", "", "· · · ·", false},
        {4, 8, true, "123", "123", "● ● ●", false},
        {4, 8, true, "1234", "1234", "● ● ● ●", true},
        {4, 8, true, "1234567890", "12345678", "● ● ● ● ● ● ● ●", true},
        {4, 8, true, "12b3", "13", "● ●", false},
        {4, 8, true, "bb1", "1", "●", false},
        {4, 8, true, "1a2-3 4", "1234", "● ● ● ●", true},
        {9, 9, false, "12345678", "12345678", "123 456 78", false},
        {9, 9, false, "1234567890", "123456789", "123 456 789", true},
        {9, 9, false, "4", "4", "4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Keypad k("", c.min_len, c.max_len, c.masked);
        for (char ch : c.typed) ch == 'b' ? k.back() : k.type(ch);
        EXPECT_EQ(k.digits(), c.digits);
        EXPECT_EQ(k.display(), c.display);
        EXPECT_EQ(k.accept(), c.accepted);
        // Read after accept(), as a refused entry leaves the warning on and an accepted one leaves
        // it off.
        EXPECT_EQ(k.warned(), !c.accepted);
    }
}

// The keypad shows its own prompt until an entry is refused, then the requirement takes its place.
// A range of lengths is worded as "at least", a single fixed length as an exact count.
TEST(Keypad, ShortOkAsksForTheLengthInItsOwnWords) {
    Keypad pin("Elige un PIN", Keypad::PIN_MIN, Keypad::PIN_MAX, true);
    EXPECT_EQ(pin.text(), "Elige un PIN");
    EXPECT_FALSE(pin.accept());
    EXPECT_EQ(pin.text(), "El PIN tiene que tener al menos 4 números.");
    Keypad id("Tu ID", Keypad::ID_LEN, Keypad::ID_LEN, false);
    for (char ch : std::string("12345678")) id.type(ch);
    EXPECT_FALSE(id.accept());
    EXPECT_EQ(id.text(), "Tiene que tener 9 números.");
}

// key() returns whether the keypad used the key, so letters and Escape are left to the caller.
// Confirming is reported apart, through the flag.
TEST(Keypad, KeyboardKeys) {
    Keypad k("", 4, 8, true);
    bool ok = false;
    EXPECT_TRUE(k.key(SDLK_7, ok));
    EXPECT_TRUE(k.key(SDLK_KP_3, ok));
    EXPECT_TRUE(k.key(SDLK_KP_0, ok));
    EXPECT_TRUE(k.key(SDLK_BACKSPACE, ok));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(k.key(SDLK_a, ok));
    EXPECT_FALSE(k.key(SDLK_ESCAPE, ok));
    EXPECT_EQ(k.digits(), "73");
    // Only two digits are in, below the minimum of four, and Enter still sets the flag: key() just
    // reports the press, and judging the length is left to accept().
    EXPECT_TRUE(k.key(SDLK_RETURN, ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(k.key(SDLK_KP_ENTER, ok));
    EXPECT_TRUE(ok);
}

class Settings : public HudFixture {
  protected:
    void TearDown() override {
        // The locale is global to the process and some tests here switch to English; without this,
        // later tests that compare Spanish text would fail.
        set_locale("es");
        HudFixture::TearDown();
    }
    // Presses a control of the last frame by the text it shows.
    void press_label(const std::string& text) {
        town_->frames(12);  // past a dialog's fade-in
        for (const Toolkit::Control& c : ui_.controls())
            if (c.label == text) {
                // The press lands on the centre of the first control with that exact text.
                // Returning at once keeps the loop from walking on through a list that the press
                // may have changed.
                press({(c.min.x + c.max.x) * 0.5f, (c.min.y + c.max.y) * 0.5f});
                return;
            }
        ADD_FAILURE() << "no control \"" << text << "\"";
    }
    // Looks at the controls of the last drawn frame and draws none itself, so run frames after a
    // change before asking. The text must match in full.
    bool shows(const std::string& text) const {
        for (const Toolkit::Control& c : ui_.controls())
            if (c.label == text) return true;
        return false;
    }
    // The wheel over the dialog's body.
    void scroll_body(float notches) {
        // The pointer has to be over the body first, since a wheel event carries no target of its
        // own here.
        mouse(SDL_MOUSEMOTION, hud().dialogs().body_box().centre());
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // SDL counts wheel steps in whole numbers, so a fraction of a notch is cut off; negative
        // values scroll down.
        e.wheel.y = static_cast<Sint32>(notches);
        ui_.process_event(e);
        town_->frames(4);
    }
    void open_settings() {
        hud().show_settings();
        town_->frames(12);
    }
    // A file that cannot be opened reads as an empty string, so a search for text in it simply
    // fails.
    std::string file(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

class DebugSettings : public Settings {
  protected:
    HudTownOptions options() override {
        HudTownOptions o;
        // Only this option differs from the plain fixture; it is what makes the debug row appear
        // in the settings.
        o.debug_build = true;
        return o;
    }
};

TEST_F(Settings, EveryRowActsInPlace) {
    open_settings();
    EXPECT_EQ(hud().dialogs().title(), "Tevra");
    for (const char* row : {"Español", "English", "Català", "Sonido: sí", "Día y noche: sí",
                            "Pantalla completa (F11)", "Partida en la nube",
                            "Copiar registro de errores", "Cerrar", "Nueva partida"})
        EXPECT_TRUE(shows(row)) << row;
    // The fixture's default options are not a debug build, so the row must be absent.
    EXPECT_FALSE(shows("Modo DEBUG"));

    press_label("Sonido: sí");
    EXPECT_FALSE(game().sound_on);
    // The sound setting belongs to the save, so changing it has to mark the game as unsaved.
    EXPECT_TRUE(game().is_dirty());
    press_label("Día y noche: sí");
    EXPECT_FALSE(game().daynight);
    EXPECT_TRUE(shows("Sonido: no"));
    EXPECT_TRUE(shows("Día y noche: no"));

    // Quality steps round and goes with the device, not the save.
    for (int i = 0; i < 3; ++i) {
        const int q = game().quality;
        // The row is labelled with the current quality, so it must be looked up anew on each turn.
        // Three presses go full circle, with 2 stepping back to 0.
        press_label(SettingsScreen::quality_name(q));
        EXPECT_EQ(game().quality, (q + 1) % 3);
        EXPECT_NE(file(town_->dir / "device.cfg").find("quality=" + std::to_string((q + 1) % 3)),
                  std::string::npos);
    }

    press_label("Copiar registro de errores");
    EXPECT_EQ(hud().toast_label().text(), "Registro copiado");
    EXPECT_EQ(hud().dialogs().title(), "Tevra");  // still open
}

// The new language has to reach the game, the active translations and the saved file before the
// restart, and the next start is told to reopen the settings. The town counts restarts, which
// shows that exactly one was asked for.
TEST_F(Settings, LanguageChangeSavesAndRestartsIntoTheSettings) {
    open_settings();
    press_label("English");
    EXPECT_EQ(game().locale, "en");
    EXPECT_EQ(current_locale(), "en");
    EXPECT_NE(file(town_->dir / "tevra.json").find("\"locale\":\"en\""), std::string::npos);
    EXPECT_EQ(town_->restarts, 1);
    EXPECT_EQ(town_->next_screen, Screen::Settings);
}

TEST_F(Settings, NewGameResetsEverythingButTheDeviceSettings) {
    Staging::coins(game()) = 99999;
    Staging::level(game()) = 7;
    game().sound_on = false;
    // Adds something a fresh city does not have, so that the building count checked after the
    // reset means something.
    ASSERT_NE(Staging::place(game(), "arbol", ORIGIN.x + 14, ORIGIN.z + 14, 0, true), 0);
    game().quality = 2;
    // Written to the device settings before the reset, so the quality is stored outside the save
    // when the new game begins.
    game().save_device();
    town_->cloud->id = "123456789";
    open_settings();
    press_label("Nueva partida");
    EXPECT_EQ(hud().dialogs().title(), "Nueva partida");
    // The row only opens a question; nothing is erased until this second press.
    press_label("Borrar");
    EXPECT_EQ(game().coins(), START_COINS);
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().buildings.size(), 4u);
    EXPECT_FALSE(town_->cloud->linked());
    EXPECT_EQ(town_->restarts, 1);
    EXPECT_EQ(game().quality, 2);
    EXPECT_FALSE(game().sound_on);  // a setting, not the city
}

TEST_F(Settings, NewGameCanBeCancelled) {
    Staging::coins(game()) = 99999;
    open_settings();
    press_label("Nueva partida");
    press_label("Cancelar");
    EXPECT_EQ(game().coins(), 99999);
    // Cancelling closes the question without bringing the settings back.
    EXPECT_FALSE(hud().dialogs().visible());
}

TEST_F(Settings, ReleaseBuildsHaveNoDebugPanel) {
    open_settings();
    // Called directly, past the missing row: show() itself must refuse in a release build and
    // leave the settings on screen.
    hud().screens().debug().show();
    town_->frames(2);
    EXPECT_EQ(hud().dialogs().title(), "Tevra");
    EXPECT_FALSE(shows("Modo DEBUG"));
}

TEST_F(DebugSettings, DebugPanelReplacesTheSettingsAndStaysOpen) {
    // A dialog opened and closed beforehand must not come back when the panel takes the place of
    // the settings.
    hud().dialog("Detrás", "", {{"Vale"}});
    hud().close_dialog();
    open_settings();
    // The settings are already open, so this one waits in the queue.
    hud().dialog("En cola", "", {{"Vale"}});
    press_label("Modo DEBUG");
    EXPECT_EQ(hud().dialogs().title(), "Modo DEBUG");
    EXPECT_EQ(hud().dialogs().queued(), 1u);  // swapped in, the queue untouched

    const long long coins = game().coins();
    press_label("+10.000 monedas");
    EXPECT_EQ(game().coins(), coins + 10000);
    EXPECT_EQ(hud().dialogs().title(), "Modo DEBUG");
    press_label("Saltos ilimitados: no");
    EXPECT_TRUE(game().debug_skips);
    // Unlimited skips must show outside the panel too: the HUD's skip button swaps its count for
    // the infinity sign.
    EXPECT_EQ(hud().skip_button().label, strf(tr("Saltar 24 h (%s)"), "∞"));
    EXPECT_NE(hud().screens().debug().status().find("Saltos ∞"), std::string::npos);
    press_label("Subir 1 nivel");
    EXPECT_EQ(game().level(), 2);
    EXPECT_EQ(game().xp(), 0);

    // The weather and event rows lie further down the panel, so it is scrolled before they are
    // pressed.
    scroll_body(-30.0f);
    press_label("Lluvia");
    EXPECT_EQ(town_->director->weather(), WeatherId::Rain);
    EXPECT_EQ(hud().dialogs().title(), "Modo DEBUG");
    town_->director->active = true;
    press_label("Fiesta mayor");
    // Unlike the other actions, starting the event makes the panel give way to another dialog.
    EXPECT_NE(hud().dialogs().title(), "Modo DEBUG");
}

TEST(DebugPanelFrame, ALinePerLayerTheTotalsAndTheScreenPasses) {
    render::FrameStats s;
    render::LayerStats& b = s.layers[static_cast<size_t>(render::Layer::Buildings)];
    // In order: draw calls, triangles, shadow draw calls and shadow triangles. The text puts
    // triangles first, so swapped fields would show.
    b = {5, 1234, 3, 2000};
    s.draw_calls = 9;
    // Deliberately not the sum of the layers: the total line must print the frame's own counters,
    // 51.234, and not add up the 1.234 above.
    s.triangles = 51234;
    s.shadow_draw_calls = 3;
    s.shadow_triangles = 2000;
    s.screen_passes = 4;
    render::LayerTimes t;
    // No timing round has finished yet, so the lines must carry no milliseconds.
    std::vector<std::string> lines = DebugPanel::frame_lines(s, t);
    ASSERT_EQ(lines.size(), static_cast<size_t>(render::LAYER_COUNT + 2));
    EXPECT_EQ(lines[2],
              "Edificios: triángulos 1.234, dibujos 5; sombra: triángulos 2.000, dibujos 3");
    EXPECT_EQ(lines[render::LAYER_COUNT],
              "Total: triángulos 51.234, dibujos 9; sombra: triángulos 2.000, dibujos 3");
    EXPECT_EQ(lines.back(), "Pasadas de pantalla: 4");
    // Once measured, each line ends with its time.
    t.rounds = 1;
    t.frame_ms = 31.0;
    t.ms[static_cast<size_t>(render::Layer::Buildings)] = 4.3;
    lines = DebugPanel::frame_lines(s, t);
    EXPECT_EQ(
        lines[2],
        "Edificios: triángulos 1.234, dibujos 5; sombra: triángulos 2.000, dibujos 3 · 4.3 ms");
    // The total takes the whole frame's time, 31.0 ms, and not the sum of the layer times, which
    // would be 4.3.
    EXPECT_TRUE(lines[render::LAYER_COUNT].ends_with(" · 31.0 ms")) << lines[render::LAYER_COUNT];
}

// ---- The cloud screens without a server ---------------------------------------------------

TEST_F(Settings, CloudScreenFromTheSettingsReplacesThem) {
    open_settings();
    press_label("Partida en la nube");
    EXPECT_EQ(hud().dialogs().title(), "Partida en la nube");
    EXPECT_TRUE(shows("Crear cuenta"));
    EXPECT_TRUE(shows("Entrar"));
    // Swapped in for the settings, with nothing left waiting behind it.
    EXPECT_EQ(hud().dialogs().queued(), 0u);
}

TEST_F(Settings, EmptyPinKeepsTheKeypadOpenWithTheRequirementInRed) {
    hud().screens().cloud().show();
    press_label("Crear cuenta");
    EXPECT_EQ(hud().dialogs().title(), "PIN de la nube");
    press_label("OK");
    // This pointer is used again after more keys are pressed, so the refused OK must leave the
    // same keypad open and not build a new one.
    const Keypad* k = hud().screens().cloud().keypad();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->warned());
    EXPECT_EQ(k->text(), "El PIN tiene que tener al menos 4 números.");
    EXPECT_EQ(hud().dialogs().title(), "PIN de la nube");
    // Typed on the keys and on the keyboard alike, never shown.
    press_label("5");
    key(SDLK_1);
    key(SDLK_KP_9);
    key(SDLK_BACKSPACE);
    // 5 from the screen, then 1 and 9 from the keyboard, with the 9 taken back.
    EXPECT_EQ(k->digits(), "51");
    EXPECT_EQ(k->display(), "● ●");
    EXPECT_FALSE(shows("51"));
}

TEST_F(Settings, UnreachableServerIsSaidInWords) {
    hud().screens().cloud().create();
    town_->frames(12);
    // Four digits are the shortest PIN accepted, so Enter goes on to the request, which fails for
    // want of a server.
    for (SDL_Keycode k : {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_RETURN}) key(k);
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "Partida en la nube");
    EXPECT_EQ(hud().dialogs().current().body.text, "No hay conexión con el servidor");
    EXPECT_FALSE(town_->cloud->linked());
}

TEST_F(Settings, SignInAsksIdThenPinThenConfirmation) {
    hud().screens().cloud().enter();
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "Tu ID");
    // SDL's key codes for the digits equal their ASCII characters, so the cast is enough. The
    // tenth digit goes over the ID's length and is dropped.
    for (char c : std::string("1234567890")) key(static_cast<SDL_Keycode>(c));
    const Keypad* id = hud().screens().cloud().keypad();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->display(), "123 456 789");
    key(SDLK_RETURN);
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "PIN de la nube");
    for (SDL_Keycode k : {SDLK_4, SDLK_3, SDLK_2, SDLK_1, SDLK_RETURN}) key(k);
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "Entrar");
    const long long coins = game().coins();
    press_label("Entrar");
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().current().body.text, "No hay conexión con el servidor");
    // A sign-in that fails must leave the local city as it was and the account unlinked.
    EXPECT_EQ(game().coins(), coins);
    EXPECT_FALSE(town_->cloud->linked());
}

TEST_F(Settings, ConflictHasNoWayOutButItsTwoChoices) {
    town_->cloud->id = "123456789";
    town_->cloud->pin = "1234";
    const long long saved_at = static_cast<long long>(game().server_time()) - 300;
    // Emitting the signal by hand stands in for the server's answer. It carries the time of the
    // cloud save, 300 seconds back, which the dialog words as 5 minutes.
    town_->cloud->conflict.emit(saved_at);
    // Five minutes ago, never a time of day.
    EXPECT_NE(hud().dialogs().current().body.text.find("hace 5 min desde"), std::string::npos)
        << hud().dialogs().current().body.text;
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "Partida en la nube");
    EXPECT_TRUE(shows("Cargar la de la nube"));
    EXPECT_TRUE(shows("Quedarme con esta"));
    EXPECT_EQ(hud().dialogs().current().buttons.size(), 2u);
    // Escape must not close this dialog, as that would leave the conflict undecided.
    key(SDLK_ESCAPE);
    EXPECT_EQ(hud().dialogs().title(), "Partida en la nube");
    // Keeping this city uploads it at once; without a server that is said in words.
    press_label("Quedarme con esta");
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().current().body.text, "No hay conexión con el servidor");
}

TEST_F(Settings, UnlinkAsksFirstAndKeepsTheCity) {
    town_->cloud->id = "123456789";
    town_->cloud->pin = "1234";
    const long long coins = game().coins();
    hud().screens().cloud().show();
    town_->frames(12);
    EXPECT_TRUE(shows("Copiar ID"));
    press_label("Desvincular");
    EXPECT_EQ(hud().dialogs().title(), "Desvincular");
    EXPECT_TRUE(town_->cloud->linked());
    // The question's title and its button share the row's text; the first press only opened the
    // question, and this one confirms it.
    press_label("Desvincular");
    EXPECT_FALSE(town_->cloud->linked());
    EXPECT_EQ(game().coins(), coins);
}

TEST_F(Settings, KickedCannotBeDismissedAndSavesBeforeLeaving) {
    open_settings();
    hud().dialog("En cola", "", {{"Vale"}});
    // With the old save gone, the file found at the end can only have been written on the way out.
    std::filesystem::remove(town_->dir / "tevra.json");
    town_->cloud->kicked.emit();
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), "Cuenta abierta en otro dispositivo");
    // The dialog that was waiting is dropped, so nothing can follow the notice.
    EXPECT_EQ(hud().dialogs().queued(), 0u);
    EXPECT_EQ(ui_.controls().size() > 0, true);
    key(SDLK_ESCAPE);
    EXPECT_EQ(hud().dialogs().title(), "Cuenta abierta en otro dispositivo");
    press_label("Salir");
    EXPECT_TRUE(town_->quit);
    EXPECT_TRUE(std::filesystem::exists(town_->dir / "tevra.json"));
}

TEST_F(Settings, TheCloudScreenSaysHowLongAgoAndWhenAutomaticSavingWaits) {
    Cloud& c = *town_->cloud;
    EXPECT_EQ(CloudScreens::saved_line(c, game()), "Aún no se ha guardado");
    c.id = "123456789";
    c.pin = "1234";
    // Ages are rounded down: 901 seconds is 15 minutes and one second, and reads as 15 minutes.
    // Two days and 50 seconds below reads as 2 days.
    c.synced_at = static_cast<long long>(game().server_time()) - 901;
    EXPECT_EQ(CloudScreens::saved_line(c, game()), "Guardada en la nube hace 15 min");
    c.synced_at = static_cast<long long>(game().server_time()) - 2 * 86400 - 50;
    EXPECT_EQ(CloudScreens::saved_line(c, game()), "Guardada en la nube hace 2 días");
    // Linked but without its session (the start's claim found no server): said in words.
    c.claim();
    town_->frames(2);
    EXPECT_EQ(c.claim_error(), "red");
    EXPECT_EQ(CloudScreens::waiting_line(c),
              "El guardado automático espera a conectar con el servidor: se vuelve a intentar "
              "solo.");
    // Having a session is enough to silence the waiting line, even after the failed claim.
    c.session = "s";
    EXPECT_EQ(CloudScreens::waiting_line(c), "");
    // The screen draws them, in English too.
    c.session.clear();
    // set_locale() returns the locale now in force, so this stops the test if English could not be
    // loaded.
    ASSERT_EQ(set_locale("en"), "en");
    EXPECT_EQ(CloudScreens::saved_line(c, game()), "Saved to the cloud 2 days ago");
    EXPECT_NE(CloudScreens::waiting_line(c), "");
    EXPECT_EQ(CloudScreens::waiting_line(c).find("guardado"), std::string::npos);
    hud().screens().cloud().show();
    town_->frames(12);
    EXPECT_EQ(hud().dialogs().title(), tr("Partida en la nube"));
}

// Full screen is offered wherever the window can fill the screen: a desktop, and a browser
// that allows it, even though a browser is not a desktop; a phone's app never needs it.
struct Offer {
    bool mobile, fullscreen;
};
class FullScreenOffer : public Settings, public ::testing::WithParamInterface<Offer> {
  protected:
    HudTownOptions options() override {
        HudTownOptions o;
        o.mobile = GetParam().mobile;
        o.fullscreen = GetParam().fullscreen;
        return o;
    }
};

// The row follows the fullscreen option alone, whatever the mobile one says. The cloud row is
// checked first, so a missing full screen row cannot be put down to settings that never opened.
TEST_P(FullScreenOffer, ShowsWhereTheWindowCanFillTheScreen) {
    open_settings();
    EXPECT_TRUE(shows("Partida en la nube"));
    EXPECT_EQ(shows("Pantalla completa (F11)"), GetParam().fullscreen);
}

// A desktop, a phone's browser that allows full screen, and a phone's app, in that order.
INSTANTIATE_TEST_SUITE_P(Platforms, FullScreenOffer,
                         ::testing::Values(Offer{false, true}, Offer{true, true},
                                           Offer{true, false}));

}  // namespace
}  // namespace tevra::ui
