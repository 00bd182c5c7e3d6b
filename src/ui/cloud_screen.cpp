/*
 * Takes the player through the cloud account in dialogs: saving, loading, signing up, signing in,
 * unlinking and deleting. A button or the keypad leads to the next step, the last step hands a
 * request to Cloud, and the reply comes back through a callback that shows a toast or another
 * dialog. Those callbacks are built by guarded() or load_done(), which check alive_ first because
 * this object may be destroyed before an answer arrives. An open keypad is owned by its dialog's
 * body and only watched by pad_, so typed keys and the drawn pad work on the same digits.
 */
#include "ui/cloud_screen.h"

#include <algorithm>
#include <filesystem>

#include "core/format.h"
#include "core/tr.h"

namespace tevra::ui {

namespace {

// Wrap width for the centred texts, and also the width against which the button rows are centred,
// so both share one middle axis.
constexpr float BODY_W = 560.0f;

// DialogBody is also built from plain text, as in the unlinked branch of show(). Taking a
// std::function here makes a lambda convert to the drawing kind without spelling the type out at
// each call.
DialogBody control(std::function<void(Toolkit&)> f) {
    return DialogBody(std::move(f));
}

void centred(Toolkit& ui, const std::string& s, std::uint32_t color, Font f) {
    label_wrapped(ui, s, BODY_W, color, f, true);
}

}  // namespace

// ---- The cloud screen --------------------------------------------------------------------

void CloudScreens::show(bool swap) {
    // The linked state is read once, when the dialog is built, and picks both the body and the
    // buttons. The linked body is a function, so its lines are worked out again on each draw,
    // while the unlinked one is fixed text.
    const Cloud& c = cloud_;
    std::vector<DialogButton> buttons;
    DialogBody b;
    if (c.linked()) {
        b = control([this](Toolkit& ui) { body(ui); });
        buttons = {{tr("Guardar ahora"),
                    [this] {
                        connecting();
                        // The false flag marks an ordinary save. If the reply carries the code
                        // "newer", after_save() opens the conflict dialog, whose second button
                        // repeats the upload with true.
                        cloud_.upload(false,
                                      guarded([this](const Cloud::Reply& r) { after_save(r); }));
                    },
                    Style::Gold},
                   {tr("Cargar de la nube"),
                    [this] {
                        // Loading overwrites the city on this device, so a second dialog asks
                        // first. The download goes through load_done() rather than guarded(),
                        // because a loaded city has to be followed up even when this object is
                        // gone.
                        host_.dialog(tr("Cargar de la nube"),
                                     tr("Se reemplazará la ciudad de este dispositivo por la de la "
                                        "nube. ¿Seguro?"),
                                     {{tr("Cargar"),
                                       [this] {
                                           connecting();
                                           cloud_.download(load_done());
                                       },
                                       Style::Gold},
                                      {tr("Cancelar"), {}, Style::Navy}});
                    },
                    Style::Green},
                   {tr("Cerrar"), {}, Style::Navy}};
    } else {
        b =
            tr("Guarda tu partida en el servidor de Zorvane para seguir jugando en otro "
               "dispositivo: el móvil o la web. Solo necesitas un ID (te lo damos) y un PIN de "
               "números (lo eliges tú).");
        buttons = {{tr("Crear cuenta"), [this] { create(); }, Style::Gold},
                   {tr("Entrar"), [this] { enter(); }, Style::Green},
                   {tr("Cerrar"), {}, Style::Navy}};
    }
    // Both branches above only fill the body and the buttons, so the choice between replacing the
    // visible dialog and opening a new one is made once, here.
    if (swap)
        host_.swap_dialog(tr("Partida en la nube"), std::move(b), std::move(buttons));
    else
        host_.dialog(tr("Partida en la nube"), std::move(b), std::move(buttons));
}

std::string CloudScreens::saved_line(const Cloud& c, const Game& g) {
    // Zero or below means no save has reached the cloud yet. Without this test the age would be
    // counted from time zero and come out absurdly long. Otherwise the age is server time minus
    // synced_at, so 10000 against 9100 gives 900 to fmt_ago().
    if (c.synced_at <= 0) return tr("Aún no se ha guardado");
    return strf(tr("Guardada en la nube hace %s"),
                fmt_ago(g.server_time() - static_cast<double>(c.synced_at)));
}

std::string CloudScreens::waiting_line(const Cloud& c) {
    if (!c.claim_waiting()) return "";
    const std::string& why = c.claim_error();
    // No error yet and the code "red" get the same text, since both mean waiting for the server
    // and need nothing from the player. Any other code has stopped automatic saving and asks for a
    // new sign-in.
    if (why.empty() || why == "red")
        return tr(
            "El guardado automático espera a conectar con el servidor: se vuelve a "
            "intentar solo.");
    return strf(tr("El guardado automático está parado: %s. Entra otra vez con tu ID y tu PIN."),
                Cloud::error_text(why));
}

void CloudScreens::body(Toolkit& ui) {
    Cloud& c = cloud_;
    Game& g = game_;
    centred(ui, tr("Tu cuenta"), MUTED, Font::Body);
    centred(ui, c.pretty_id(), GOLD, Font::Big);
    centred(ui, saved_line(c, g), TEXT, Font::Body);
    // An empty line means there is nothing to report, so no blank row is drawn for it.
    if (const std::string w = waiting_line(c); !w.empty()) centred(ui, w, WARN, Font::Small);
    if (!c.pin_lost().empty()) pin_lost(ui);
    ImGui::Dummy({0.0f, 8.0f});
    centred(ui,
            tr("Se guarda sola poco después de cada cambio y al salir. Para seguir en otro "
               "dispositivo (el móvil o la web): Menú → Partida en la nube → Entrar, con este ID "
               "y tu PIN."),
            MUTED, Font::Small);
    ImGui::Dummy({0.0f, 8.0f});
    // The row centred: each button as wide as its label needs, 160 at least.
    constexpr float W = 160.0f;
    const char* labels[3] = {tr("Copiar ID"), tr("Desvincular"), tr("Borrar de la nube")};
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    float row = 2.0f * gap;
    // CalcTextSize measures with the current font, so the bold one is pushed while the labels are
    // measured and popped before anything is drawn.
    ImGui::PushFont(ui.font(Font::Bold));
    for (const char* l : labels)
        row += std::max(W, ImGui::CalcTextSize(l).x + 2.0f * ImGui::GetStyle().FramePadding.x);
    ImGui::PopFont();
    // With three buttons at the 160 minimum and a gap of 8 the row is 496 wide, so it starts (560
    // - 496) / 2 = 32 further right. Long translations can make the row wider than BODY_W; the max
    // with zero then keeps it at the left edge instead of pushing it outside.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (BODY_W - row) * 0.5f));
    if (btn(ui, labels[0], W)) {
        ui_.set_clipboard(c.id);
        host_.toast(tr("ID copiado"));
    }
    ImGui::SameLine();
    // ask_unlink() closes the dialog whose body is running at this moment, so the call is deferred
    // instead of made in the middle of the draw. The delete button below does the same.
    if (btn(ui, labels[1], W, Style::Red)) host_.later([this] { ask_unlink(); });
    ImGui::SameLine();
    if (btn(ui, labels[2], W, Style::Red)) host_.later([this] { ask_delete(); });
}

// The stored PIN could not be read: the account stays linked, but nothing reaches the cloud
// until the player types the PIN again.
void CloudScreens::pin_lost(Toolkit& ui) {
    // pin_lost() on the cloud gives the path where the damaged file was put aside. Only the file
    // name is shown, as the full path would be too long for the sentence.
    const std::string kept = std::filesystem::path(cloud_.pin_lost()).filename().string();
    ImGui::Dummy({0.0f, 8.0f});
    centred(ui,
            strf(tr("No se ha podido leer el PIN guardado: el archivo estaba dañado y se ha "
                    "apartado como %s. Vuelve a escribir tu PIN para seguir guardando en la "
                    "nube."),
                 kept),
            WARN, Font::Body);
    ImGui::Dummy({0.0f, 4.0f});
    constexpr float W = 260.0f;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (BODY_W - W) * 0.5f));
    if (btn(ui, tr("Escribir el PIN"), W, Style::Gold)) host_.later([this] { retype_pin(); });
}

void CloudScreens::retype_pin() {
    // The cloud dialog is closed before the keypad opens, so the pad does not have to share the
    // screen with it or wait behind it.
    host_.close_dialog();
    ask_pin(tr("PIN de la nube"), tr("Escribe el PIN de tu cuenta."),
            [this](const std::string& pin) {
                connecting();
                cloud_.retype_pin(pin, guarded([this](const Cloud::Reply& r) {
                                      // A reply without an "ok" field counts as a failure, because
                                      // the default is false. The other reply handlers here follow
                                      // the same rule.
                                      if (r.value("ok", false))
                                          host_.toast(tr("PIN guardado"));
                                      else
                                          error(Cloud::error_text(r.value("error", std::string())));
                                  }));
            });
}

void CloudScreens::ask_unlink() {
    host_.close_dialog();
    host_.dialog(tr("Desvincular"),
                 tr("Este dispositivo dejará de guardar en la nube. La partida de la nube no se "
                    "borra: puedes volver a entrar con tu ID y tu PIN."),
                 {{tr("Desvincular"), [this] { cloud_.unlink(); }, Style::Red},
                  {tr("Cancelar"), {}, Style::Navy}});
}

void CloudScreens::ask_delete() {
    host_.close_dialog();
    // The account id is written into the question so the player can see which account is about to
    // go. The city on this device is left alone, whatever the server answers.
    host_.dialog(tr("Borrar de la nube"),
                 strf(tr("Se borrará la cuenta %s y su partida del servidor. La de este "
                         "dispositivo no se toca. ¿Seguro?"),
                      cloud_.pretty_id()),
                 {{tr("Borrar"),
                   [this] {
                       cloud_.delete_remote(guarded([this](const Cloud::Reply& r) {
                           if (r.value("ok", false))
                               host_.toast(tr("Cuenta borrada de la nube"));
                           else
                               error(Cloud::error_text(r.value("error", std::string())));
                       }));
                   },
                   Style::Red},
                  {tr("Cancelar"), {}, Style::Navy}});
}

// ---- Creating an account and signing in ---------------------------------------------------

void CloudScreens::create() {
    ask_pin(tr("PIN de la nube"),
            tr("Elige un PIN para tu cuenta. Te hará falta para entrar en otro dispositivo."),
            [this](const std::string& pin) {
                connecting();
                cloud_.create(
                    pin, guarded([this](const Cloud::Reply& r) {
                        if (!r.value("ok", false)) {
                            error(Cloud::error_text(r.value("error", std::string())));
                            return;
                        }
                        // The id is known only from the reply. The formatted text is copied into
                        // the body lambda, because that body is drawn long after the reply object
                        // has gone.
                        const std::string id = cloud_.pretty_id(r.value("id", std::string()));
                        host_.dialog(tr("¡Partida en la nube!"), control([id](Toolkit& ui) {
                                         centred(ui, id, GOLD, Font::Big);
                                         ImGui::Dummy({0.0f, 6.0f});
                                         centred(
                                             ui,
                                             tr("Este es tu ID. Apúntalo junto a tu PIN: con los "
                                                "dos puedes seguir la partida en el móvil o en la "
                                                "web."),
                                             TEXT, Font::Body);
                                     }),
                                     {{tr("Entendido"), {}, Style::Gold}});
                    }));
            });
}

void CloudScreens::enter() {
    // Two keypads and a confirmation run in a chain: the id pad's callback opens the PIN pad,
    // whose callback opens the question, and only its gold button sends the login. The id and the
    // PIN travel by value in the lambdas, since each pad and its digits go away once its dialog
    // closes. Cancelling at any step drops them with nothing sent. The id pad uses the same
    // minimum and maximum length and shows its digits unmasked.
    ask_pin(
        tr("Tu ID"), tr("Escribe el ID de 9 números de tu cuenta."),
        [this](const std::string& id) {
            ask_pin(tr("PIN de la nube"), tr("Ahora tu PIN."), [this, id](const std::string& pin) {
                host_.dialog(tr("Entrar"),
                             tr("Se reemplazará la ciudad de este dispositivo por la de tu "
                                "cuenta. ¿Seguro?"),
                             {{tr("Entrar"),
                               [this, id, pin] {
                                   connecting();
                                   cloud_.login(id, pin, load_done());
                               },
                               Style::Gold},
                              {tr("Cancelar"), {}, Style::Navy}});
            });
        },
        Keypad::ID_LEN, Keypad::ID_LEN, false);
}

// ---- The keypad --------------------------------------------------------------------------

void CloudScreens::ask_pin(const std::string& title, const std::string& text,
                           std::function<void(const std::string&)> on_pin, int min_len, int max_len,
                           bool masked) {
    // The body lambda holds the shared pointer, so the pad lives as long as its dialog. pad_ is
    // weak: once the dialog and any queued OK are gone it expires by itself, and nobody has to
    // reset it.
    auto p = std::make_shared<OpenPad>(
        OpenPad{Keypad(text, min_len, max_len, masked), std::move(on_pin), false});
    pad_ = p;
    host_.dialog(title, control([this, p](Toolkit& ui) {
                     // Set on the first draw, not on creation, because a dialog may have to wait
                     // for its turn. Until then key() must not feed typed digits to a pad the
                     // player cannot see.
                     p->shown = true;
                     if (p->pad.draw(ui)) host_.later([this, p] { ok(p); });
                 }),
                 {{tr("Cancelar"), {}, Style::Navy}});
}

void CloudScreens::ok(const std::shared_ptr<OpenPad>& p) {
    // pad_ follows the newest pad, so a queued OK that belongs to an earlier one does nothing.
    if (pad_.lock() != p) return;  // its dialog has gone meanwhile
    // Digits the pad does not accept give an error sound, and the dialog stays open for another
    // try.
    if (!p->pad.accept()) {
        game_.play(Sound::Error);
        return;
    }
    // Close first, call afterwards: on_pin often opens the next dialog, and closing after it could
    // take that one away. The caller still holds p, so the digits outlive the dialog.
    host_.close_dialog();
    if (p->on_pin) p->on_pin(p->pad.digits());
}

bool CloudScreens::key(SDL_Keycode k) {
    const std::shared_ptr<OpenPad> p = pad_.lock();
    // The key is left to other handlers unless a pad exists, has been drawn and a dialog is up.
    // Enter is queued like a press on OK, so both ways end in ok().
    if (!p || !p->shown || !host_.dialog_shown()) return false;
    bool enter = false;
    if (!p->pad.key(k, enter)) return false;
    if (enter) host_.later([this, p] { ok(p); });
    return true;
}

const Keypad* CloudScreens::keypad() const {
    const std::shared_ptr<OpenPad> p = pad_.lock();
    return p && p->shown && host_.dialog_shown() ? &p->pad : nullptr;
}

// ---- Results -----------------------------------------------------------------------------

Cloud::Callback CloudScreens::guarded(std::function<void(const Cloud::Reply&)> handle) {
    // The callback keeps a weak pointer to alive_, which dies with this object. Once it has
    // expired, `this` must not be touched, so the reply is dropped before anything else happens.
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, handle = std::move(handle)](const Cloud::Reply& r) {
        if (alive.expired()) return;
        answered();
        handle(r);
    };
}

void CloudScreens::connecting() {
    host_.toast(tr("Conectando..."));
}

void CloudScreens::answered() {
    // The text must be the same as in connecting(), because it is what tells end_toast() which
    // toast to end. Change both together.
    host_.end_toast(tr("Conectando..."));
}

void CloudScreens::error(const std::string& text) {
    host_.dialog(tr("Partida en la nube"), text, {{tr("Entendido"), {}, Style::Gold}});
}

void CloudScreens::after_save(const Cloud::Reply& r) {
    if (r.value("ok", false)) {
        host_.toast(tr("Partida guardada en la nube"));
        return;
    }
    const std::string code = r.value("error", std::string());
    // "newer" is not shown as an error: the cloud holds a later save, and the player has to choose
    // between the two cities.
    if (code == "newer") {
        conflict(r.value("saved_at", 0LL));
        return;
    }
    error(Cloud::error_text(code));
}

void CloudScreens::after_load(const Cloud::Reply& r) {
    if (!r.value("ok", false)) {
        const std::string text = r.value("text", std::string());
        // A text sent with the reply wins over the general wording for its error code.
        error(text.empty() ? Cloud::error_text(r.value("error", std::string())) : text);
        return;
    }
    loaded(cloud_, app_);
}

void CloudScreens::loaded(Cloud& cloud, const AppLinks& app) {
    if (app.log) app.log("Partida cargada de la nube");
    // The notice is stored in Cloud before the restart, because the restart replaces this HUD and
    // a toast shown here would be lost with it.
    cloud.notice = tr("Partida cargada de la nube");
    if (app.restart) app.restart();
}

Cloud::Callback CloudScreens::load_done() {
    std::weak_ptr<bool> alive = alive_;
    // A copy: the city loaded after this HUD went (a scene restart meanwhile) still needs
    // its scene rebuilt.
    std::shared_ptr<AppLinks> app = std::make_shared<AppLinks>(app_);
    Cloud& cloud = cloud_;
    return [this, alive, app, &cloud](const Cloud::Reply& r) {
        if (!alive.expired()) {
            answered();
            // While this object lives, success and failure both go to after_load(). Afterwards a
            // failure has no screen to appear on and is ignored, but a success still runs loaded()
            // with the copied links. The Cloud is held by reference, so it must outlive the
            // request.
            after_load(r);
        } else if (r.value("ok", false))
            loaded(cloud, *app);
    };
}

void CloudScreens::conflict(long long saved_at) {
    const double ago = game_.server_time() - static_cast<double>(saved_at);
    host_.dialog(tr("Partida en la nube"),
                 strf(tr("En la nube hay una partida más nueva, guardada hace %s desde otro "
                         "dispositivo. ¿Cargarla aquí o quedarte con la de este dispositivo (y "
                         "subirla)?"),
                      fmt_ago(ago)),
                 {{tr("Cargar la de la nube"),
                   [this] {
                       connecting();
                       cloud_.download(load_done());
                   },
                   Style::Gold},
                  {tr("Quedarme con esta"),
                   [this] {
                       // The true flag sets this apart from the plain save: the player has now
                       // seen that the cloud copy is newer and chosen to replace it. The answer
                       // goes through after_save() again.
                       cloud_.upload(true,
                                     guarded([this](const Cloud::Reply& r) { after_save(r); }));
                   },
                   Style::Green}});
}

void CloudScreens::kicked() {
    const AppLinks& env = app_;
    if (env.log) env.log("Cuenta abierta en otro dispositivo");
    // Open dialogs and the current mode are dropped first, so the message stands alone and no
    // half-finished action carries on beneath it.
    host_.clear_dialogs();
    modes_.cancel_mode();
    host_.dialog(tr("Cuenta abierta en otro dispositivo"),
                 tr("Tu partida se ha abierto en otro dispositivo. Para no mezclar las dos, aquí "
                    "se cierra. Vuelve a abrir el juego cuando quieras seguir en este."),
                 {{tr("Salir"),
                   [this] {
                       // The city is saved before quitting, so progress made on this device is
                       // kept. The quit link may be unset and is tested before the call.
                       game_.save_game();
                       if (app_.quit) app_.quit();
                   },
                   Style::Red}});
}

}  // namespace tevra::ui
