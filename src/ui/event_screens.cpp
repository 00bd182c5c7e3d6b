// What the city announces: the welcome sequence, level-ups, city events and bribe offers.
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "data/weather_events.h"
#include "ui/screens.h"
#include "world/building_views.h"

namespace tevra::ui {

namespace {

// Rounds to the nearest whole number, where a bare cast would cut down: 0.29 * 100.0 is
// 28.999999999999996 in double, which lround makes 29 and a cast would make 28.
int percent(double v) {
    return static_cast<int>(std::lround(v * 100.0));
}

}  // namespace

// Turns rows into a dialog body that is drawn by a function instead of being plain text. The rows
// are moved into the closure, so the body owns its strings and can be drawn long after the
// caller's vector is gone.
DialogBody Screens::lines(std::vector<Line> rows) {
    return DialogBody(std::function<void(Toolkit&)>([rows = std::move(rows)](Toolkit& ui) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The gap goes before each row but the first, so the body has no empty space at its
            // top or bottom.
            if (i) ImGui::Dummy({0.0f, 6.0f});
            label_wrapped(ui, rows[i].text, Dialogs::TEXT_W, rows[i].color, Font::Body, true);
        }
    }));
}

// Runs once the HUD has drawn its first frame. The order is the order of the requests to the host:
// trouble from the last session, the tutorial, the daily prize, then the account offer. Several
// can apply in one start, and none of them depends on the answer to another.
void Screens::welcome() {
    Game& g = game_;
    if (app_.crash_report && !app_.crash_report().empty()) crash_report();
    if (g.set_aside()) damaged_save(*g.set_aside());
    if (!g.stats.contains("tutorial")) {
        // Set before the dialogs are answered, and kept in the game's stats with the game marked
        // as changed, so a player who leaves halfway through doesn't get the tutorial again.
        g.stats["tutorial"] = true;
        g.mark_dirty();
        host_.advisor_say("ivarn", tr("¡Bienvenido!"),
                          tr("Soy Ivarn, el arquitecto. Te ayudaré a convertir este pueblo en una "
                             "gran ciudad... y a terminar la Sagrada Família."),
                          "happy");
        host_.advisor_say(
            "ivarn", tr("Alquileres"),
            tr("Las casas se alquilan con contratos: toca una casa y elige uno. Cuando "
               "salga una moneda encima, tócala para cobrar. Si tardas, el contrato "
               "caduca y el edificio se queda parado hasta que cobres."));
        host_.advisor_say(
            "ivarn", tr("Construir"),
            tr("Pulsa Construir para comprar edificios. Los negocios necesitan "
               "habitantes y una calle al lado, y la comunidad da plazas para más "
               "vecinos. Las decoraciones suben los ingresos de lo que tienen cerca."));
        host_.advisor_say(
            "lidra", tr("Asesores"),
            tr("Yo soy Lidra, la economista. Te avisaré del tiempo, de las crisis y de "
               "los terremotos. Pulsa Asesores cuando quieras un consejo."),
            "happy");
    }
    // An empty optional means there is no prize to announce now.
    if (const std::optional<DailyReward> d = g.check_daily()) daily_reward(*d);
    // Putting the offer off is remembered on the Cloud object and not here, so a Screens rebuilt
    // over the same Cloud stays quiet too. Until the city is linked or the player picks the last
    // button, each welcome makes the offer again.
    if (!cloud_.linked() && !cloud_.offer_put_off) {
        host_.advisor_say(
            "lidra", tr("Tu cuenta"),
            tr("Tu ciudad se guarda en la nube para que no se pierda y puedas seguir en el móvil o "
               "en la web. Crea tu cuenta con un PIN de números o entra con la que ya tienes."),
            "happy", {},
            {{tr("Crear cuenta"), [this] { cloud_screens_.create(); }, Style::Gold},
             {tr("Ya tengo cuenta"), [this] { cloud_screens_.enter(); }, Style::Green},
             {tr("Más tarde"), [this] { cloud_.offer_put_off = true; }, Style::Navy, true}});
    }
}

void Screens::daily_reward(const DailyReward& d) {
    // The plural form follows the coins, not the day, because the coins are the noun that changes:
    // day 3 with 1 coin still needs the singular sentence.
    std::string text =
        strf(trn("Día %d seguido: +%s moneda.", "Día %d seguido: +%s monedas.", d.coins), d.day,
             Game::fmt(d.coins)) +
        " ";
    text += d.lux > 0 ? strf(trn("¡Y +%d Moreneta por la semana completa!",
                                 "¡Y +%d Morenetes por la semana completa!", d.lux),
                             static_cast<int>(d.lux))
                      : tr("Vuelve mañana para mejorar el premio; el 7.º día hay Morenetes.");
    host_.advisor_say("lidra", tr("Premio diario"), text, "happy");
}

void Screens::crash_report() {
    const AppLinks& env = app_;
    // Capturing env by reference is fine although it is a local name: it is itself a reference, so
    // the closure refers to app_ and not to this call's stack.
    auto dismiss = [&env] {
        if (env.dismiss_report) env.dismiss_report();
    };
    host_.dialog(tr("Cierre inesperado"),
                 tr("La última vez el juego se cerró de golpe. He guardado un informe: cópialo y "
                    "mándaselo al desarrollador para que lo arregle."),
                 {{tr("Copiar informe"),
                   [this, &env, dismiss] {
                       // The text is read before dismiss() runs, since after that call the report
                       // may no longer be there to copy.
                       if (env.crash_report) ui_.set_clipboard(env.crash_report());
                       dismiss();
                       host_.toast(tr("Informe copiado"));
                   },
                   Style::Gold},
                  {tr("Ahora no"), dismiss, Style::Navy, true}});
}

// Told until the player answers, so a scene rebuilt before then tells it again.
void Screens::damaged_save(const SetAside& kept) {
    const std::string text =
        kept.partial
            ? strf(tr("Una parte de tu partida estaba dañada y se ha quitado; el resto se ha "
                      "cargado. La partida tal como estaba se ha guardado aparte en %s."),
                   kept.path)
            : strf(tr("Tu partida estaba dañada y no se ha podido abrir, así que empiezas un "
                      "pueblo nuevo. La partida dañada se ha guardado aparte en %s."),
                   kept.path);
    // The buttons run after this method has returned, and forgetting the record may end what
    // `kept` refers to, so they work on a copy of the path.
    const std::string path = kept.path;
    host_.dialog(tr("Partida dañada"), text,
                 {{tr("Copiar ruta"),
                   [this, path] {
                       ui_.set_clipboard(path);
                       // Both buttons forget the record, which is what stops welcome() from
                       // telling it again. Copying the path counts as an answer.
                       game_.forget_set_aside();
                       host_.toast(tr("Ruta copiada"));
                   },
                   Style::Navy},
                  {tr("Entendido"), [this] { game_.forget_set_aside(); }, Style::Gold}});
}

// Reached from Game's level_up signal through Hud::connect. It only reports: the rows describe the
// reward, the state of the 24 h skip and the new items, and nothing is granted here.
void Screens::level_up(int level, const std::vector<std::string>& unlocked) {
    Game& g = game_;
    std::vector<Line> rows;
    // The amount is 200 coins per level, so level 7 shows 1400. It is written out here for the
    // text alone, so a change to the reward rule has to be made here as well.
    rows.push_back({strf(trn("Premio: +1 Moreneta y %s moneda", "Premio: +1 Moreneta y %s monedas",
                             200LL * level),
                         Game::fmt(200LL * level)),
                    TEXT});
    std::string skip;
    // The order of the cases matters. A skip granted by this very level may already bring the
    // stock up to SKIP_MAX, and testing the stock first would then hide the good news behind the
    // reminder to use it. Progress is shown when neither case holds.
    if (g.last_skip_grant() != 0)
        skip = tr("¡Nuevo salto de 24 h!");
    else if (g.skips() >= catalog::SKIP_MAX)
        skip = tr("Ya tienes un salto de 24 h guardado: úsalo para ir llenando el siguiente.");
    else
        skip = strf(tr("Próximo salto de 24 h: %d %% (+%d %%)"), percent(g.skip_progress()),
                    percent(g.last_skip_gain()));
    rows.push_back({skip, XP_BLUE});
    if (!unlocked.empty()) {
        std::string names;
        for (const std::string& id : unlocked) {
            if (!names.empty()) names += ", ";
            names += tr(catalog::item(id).name);
        }
        rows.push_back({strf(tr("Nuevo en la tienda o mejoras disponibles: %s"), names), GREEN});
    }
    host_.dialog(strf(tr("¡Nivel %d!"), level), lines(std::move(rows)),
                 {{tr("¡Genial!"), {}, Style::Gold}});
}

// The event's own text wins over the catalog's, and an id the catalog doesn't know still gets a
// dialog, with the id as title and a worried face. An offer takes a separate path that needs an
// answer and returns early.
void Screens::event_started(const std::string& id, const EventInfo& info) {
    const catalog::Event* e = catalog::find_event(id);
    std::string text = !info.text.empty() ? info.text : e ? tr(e->text) : "";
    if (info.extra && !info.extra->empty()) text += "\n\n" + *info.extra;
    const std::string title = e ? tr(e->name) : id;
    if (info.offer) {
        text +=
            std::string("\n\n") +
            tr("Es dinero rápido, pero perderás ese alquiler y la gente estará menos contenta.");
        // Copied because the answer comes later, when `info` may be gone. The sale then uses the
        // price the player was shown.
        const int target = info.target;
        const long long price = info.price;
        // The player sees which building the fund wants before answering.
        world::City& city = city_;
        // A building without a view leaves the camera where it is; the offer is still made.
        if (const world::BuildingView* v = city.views().view(target)) city.rig.focus(v->position);
        host_.advisor_say(
            "lidra", title, text, "worried", {},
            {{strf(tr("Vender (%s)"), Game::fmt(price)),
              [this, target, price] { game_.sell_to_fund(target, price); }, Style::Gold},
             {tr("No vender"), {}, Style::Red}});
        return;
    }
    host_.advisor_say("lidra", title, text, e && e->good ? "happy" : "worried");
    host_.refresh_weather();
}

// Shows the offer with its price and its risk; nothing changes unless the player accepts. An
// unknown uid is ignored.
void Screens::bribe(int uid) {
    Game& g = game_;
    const Building* b = g.get(uid);
    if (!b) return;
    // Read once, so the text, the fine and the button all quote the same price.
    const long long cost = g.bribe_cost(uid);
    std::string text = strf(trn("Un concejal de urbanismo te ofrece saltarte la licencia y acabar "
                                "la obra de %s ahora mismo por %s moneda bajo mano.",
                                "Un concejal de urbanismo te ofrece saltarte la licencia y acabar "
                                "la obra de %s ahora mismo por %s monedas bajo mano.",
                                cost),
                            tr(catalog::item(b->id).name), Game::fmt(cost));
    if (const int lux = g.bribe_lux(); lux > 0)
        text +=
            std::string("\n\n") + strf(trn("Además, como vas corto, te pasa %d Moreneta.",
                                           "Además, como vas corto, te pasa %d Morenetes.", lux),
                                       lux);
    // The fine is the price times a factor, with any fraction dropped by the cast. The plural
    // choice and the printed number use the same expression, so they can't disagree.
    text += std::string("\n\n") +
            strf(trn("Riesgo de que te pillen: %d %%. Si te pillan, te expropian el edificio, lo "
                     "derriban y te ponen una multa de %s moneda.",
                     "Riesgo de que te pillen: %d %%. Si te pillan, te expropian el edificio, lo "
                     "derriban y te ponen una multa de %s monedas.",
                     static_cast<long long>(cost * catalog::BRIBE.fine)),
                 percent(g.bribe_risk()),
                 Game::fmt(static_cast<long long>(cost * catalog::BRIBE.fine)));
    host_.dialog(tr("Soborno"), text,
                 {{strf(tr("Aceptar (%s)"), Game::fmt(cost)),
                   [this, uid] {
                       // The closure keeps the uid and not the Building pointer, and looks it up
                       // again, because the building may have gone while the dialog was open.
                       if (game_.get(uid)) game_.accept_bribe(uid);
                   },
                   Style::Red},
                  {tr("Rechazar"), {}, Style::Navy}});
}

}  // namespace tevra::ui
