/*
 * Turns the selected building's game state into a text-and-button view, draws it as a bottom panel
 * and carries out the pressed button. read_info gathers title, details, status, colour, buttons
 * and a key from Game without changing it. refresh stores that view but swaps the live button row
 * when the key differs from the last one. draw shows the stored view and passes a hit to press,
 * which calls the game, the city or a confirmation dialog and in most cases refreshes. uid_ ties
 * these together: 0 means hidden, and refresh and draw then return at once.
 */
#include "ui/info_panel.h"

#include <imgui_internal.h>

#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "game/squatters.h"

namespace tevra::ui {
namespace {

// Rounds to the nearest whole percent instead of truncating: 0.29 * 100 is slightly under 29 in
// binary and a plain cast would show 28.
int pct(double v) {
    return static_cast<int>(std::lround(v * 100.0));
}

// The separator goes before the new text, not after it, so the result has no blank first or last
// line whichever facts are present.
void line(std::string& out, const std::string& s) {
    if (!out.empty()) out += "\n";
    out += s;
}

bool is_town_hall(const catalog::Item& it) {
    return it.id == "ayuntamiento";
}

bool can_upgrade(const catalog::Item& it) {
    return catalog::upgradable(it) && !is_town_hall(it);
}

// Appends one fact per line in a fixed order: the category's own line first, then modifiers,
// production, special buildings, consumption and the next upgrade. Each test stands by itself
// after the category chain, so one building can collect several lines.
std::string details_of(const Game& g, const Building& b, const catalog::Item& it, Refusal reason) {
    std::string d;
    const Category cat = it.cat;
    // Built for every category, but added to the text just for Deco and Landmark. trn chooses
    // singular or plural from the radius, while strf fills in both numbers.
    const std::string deco = strf(trn("+%d%% de ingresos a lo que esté a %d casilla",
                                      "+%d%% de ingresos a lo que esté a %d casillas", it.radius),
                                  pct(it.bonus), it.radius);
    if (cat == Category::House) {
        line(d, strf(trn("%d habitante · se alquila con contratos",
                         "%d habitantes · se alquila con contratos", g.residents_of(b)),
                     g.residents_of(b)));
    } else if (cat == Category::Business) {
        line(d, strf(trn("Necesita %s habitante y una calle al lado",
                         "Necesita %s habitantes y una calle al lado", it.pop),
                     Game::fmt(it.pop)));
    } else if (cat == Category::Camp) {
        // A camp's bonus is taken to be negative and the sentence already says "Quita", so the
        // sign is flipped: -0.15 reads as 15%.
        line(d,
             strf(trn("Quita un %d%% de ingresos a lo que esté a %d casilla y trae delincuencia",
                      "Quita un %d%% de ingresos a lo que esté a %d casillas y trae delincuencia",
                      it.radius),
                  -pct(it.bonus), it.radius));
    } else if (cat == Category::Community && g.capacity_of(b) > 0) {
        // A Community building without capacity matches no other branch here, so it gets no
        // category line at all.
        line(d, strf(trn("Da plaza para %d habitante más", "Da plazas para %d habitantes más",
                         g.capacity_of(b)),
                     g.capacity_of(b)));
    } else if (cat == Category::Deco) {
        line(d, deco);
    } else if (cat == Category::Landmark) {
        line(d,
             strf(tr("Turistas: %s cada %s"), Game::fmt(g.income_of(b)), Game::fmt_dur(it.cycle)));
        line(d, deco);
    }
    // The sign picks the wording and the loss is printed as a positive number. Exactly zero adds
    // no line.
    if (cat == Category::House || cat == Category::Business || cat == Category::Landmark) {
        const double bonus = g.bonus_of(b);
        if (bonus > 0.0)
            line(d, strf(tr("Bonus por decoración: +%d%%"), pct(bonus)));
        else if (bonus < 0.0)
            line(d, strf(tr("La contaminación le quita un %d%%"), -pct(bonus)));
    }
    // Camps are left out because their category line has already stated the same loss and radius.
    if (it.bonus < 0.0 && cat != Category::Camp)
        line(d, strf(trn("Contamina: -%d%% a lo que esté a %d casilla",
                         "Contamina: -%d%% a lo que esté a %d casillas", it.radius),
                     -pct(it.bonus), it.radius));
    // Every upgrade level adds a quarter of the base amount, without compounding: at level 2 the
    // factor is 1.5, so a base of 10 kW is shown as 15.
    const double grow = 1.0 + 0.25 * b.up;
    if (it.power > 0.0)
        line(d, strf(tr("Produce %d kW de luz limpia (según el sol)"),
                     static_cast<int>(std::lround(it.power * grow))));
    if (it.water > 0.0)
        line(d, strf(tr("Recoge %d m³ de agua de lluvia (más cuando llueve)"),
                     static_cast<int>(std::lround(it.water * grow))));
    if (it.guard > 0)
        line(d, strf(trn("Vigila la urbanización: no entran ocupas en las casas a %d casilla",
                         "Vigila la urbanización: no entran ocupas en las casas a %d casillas",
                         it.guard),
                     it.guard));
    // The income loss is derived from the crime level, up to 30% at a level of 1.0: a crime of 0.5
    // prints 50% crime and 15% less income.
    if (cat == Category::House || cat == Category::Business) {
        const double crime = g.crime_of(b);
        if (crime > 0.0)
            line(d, strf(tr("Delincuencia en la zona: %d %% (ingresos -%d %%). Pon una comisaría "
                            "cerca."),
                         pct(crime), static_cast<int>(std::lround(crime * 30.0))));
    }
    // The distances for this id and for "carcel" are literals in the text, not read from the
    // catalogue item, so they have to be kept equal to the game's rule by hand.
    if (it.id == "comisaria")
        line(d, strf(trn("Baja la delincuencia a %d casilla", "Baja la delincuencia a %d casillas",
                         10),
                     10));
    if (it.id == "juzgados") line(d, tr("Los juicios contra ocupas tardan la mitad"));
    if (it.id == "carcel")
        line(d, strf(trn("Hay menos ocupas y menos delincuencia a %d casilla",
                         "Hay menos ocupas y menos delincuencia a %d casillas", 16),
                     16));
    // Either use being above zero prints both amounts, so a building that needs just one of them
    // shows "0" for the other.
    const double pw = catalog::power_use(it), wt = catalog::water_use(it);
    if (pw > 0.0 || wt > 0.0)
        line(d, strf(tr("Gasta %s kW de luz y %s m³ de agua"), short_amount(pw), short_amount(wt)));
    // Uses the same upgrade and level test as the Upgrade button, so the explanation appears
    // beside a button that is disabled for that reason.
    if (can_upgrade(it) && b.up < catalog::MAX_UPGRADE && reason)
        line(d, strf(tr("Siguiente mejora: %s"), reason.message()));
    return d;
}

// A ladder of early returns, one per state, where the first match wins. A state without a branch,
// such as Done, yields an empty string, and draw then leaves the status line out.
std::string status_of(const Game& g, const Building& b, const catalog::Item& it, BuildingState st) {
    const std::string income = Game::fmt(g.income_of(b));
    const std::string left = Game::fmt_dur(g.seconds_left(b));
    if (st == BuildingState::Building) return strf(tr("En obras: %s"), left);
    // Has to come before the general Ready case: a landmark's payment is announced without a
    // deadline, while other buildings show the grace time left.
    if (st == BuildingState::Ready && it.cat == Category::Landmark)
        return strf(
            trn("¡Listo para cobrar %s moneda!", "¡Listo para cobrar %s monedas!", g.income_of(b)),
            income);
    if (st == BuildingState::Ready)
        return strf(tr("¡Cobra %s antes de %s!"), income, Game::fmt_dur(g.grace_left(b)));
    if (st == BuildingState::Waiting) return strf(tr("Próxima visita de turistas en %s"), left);
    if (st == BuildingState::Idle) return tr("Sin contrato: elige uno");
    if (st == BuildingState::Working) {
        // The lookup may find no contract; the name is then left blank and the time and income are
        // still shown.
        const catalog::Contract* c = contract_at(b.contract);
        return strf(tr("%s: termina en %s"), c ? tr(c->name) : "", left) + "\n" +
               strf(trn("Al terminar cobrarás %s moneda", "Al terminar cobrarás %s monedas",
                        g.income_of(b)),
                    income);
    }
    if (st == BuildingState::Expired)
        return strf(trn("Contrato caducado: cobra %s moneda y firma otro",
                        "Contrato caducado: cobra %s monedas y firma otro", g.income_of(b)),
                    income);
    if (st == BuildingState::NoRoad) return tr("Sin calle: pon una carretera al lado");
    if (st == BuildingState::NoLink)
        return tr("No conectado con el ayuntamiento: su calle no llega hasta él");
    if (st == BuildingState::NoWater) return tr("Sin agua: tiene que tocar un río");
    // The damage kind only changes the wording; an unknown kind falls back to the general message.
    if (st == BuildingState::Damaged) {
        if (b.damage_kind == "cobre")
            return tr("Han robado el cobre: no funciona hasta que lo repares");
        if (b.damage_kind == "placas")
            return tr("Han robado las placas: no da luz hasta que lo repares");
        return tr("Dañado: no da dinero hasta que lo repares");
    }
    if (st == BuildingState::Squatted) {
        std::string s;
        // Time left above zero is what marks an eviction as running. An empty evict_how counts as
        // "juicio", the same fallback buttons_of uses.
        if (g.evict_left(b) > 0.0) {
            const Eviction* e = find_eviction(b.evict_how.empty() ? "juicio" : b.evict_how);
            s = strf(tr("%s: se van en %s"), e ? tr(e->name) : "", Game::fmt_dur(g.evict_left(b)));
        } else if (g.is_camp(b)) {
            s = tr("Campamento: desalójalo con un juicio o con Desokupa");
        } else {
            s = tr("Ocupada: no da dinero hasta que la desalojes");
        }
        // Adds a second line under whichever squat message was chosen above.
        if (is_humble(it.id)) {
            // A squat_at of zero means no start time is known, so the elapsed time counts as zero
            // and the whole BOOM_AFTER span is shown as remaining.
            const double since = b.squat_at > 0.0 ? g.now() - b.squat_at : 0.0;
            s += "\n";
            // Testing the limit first means the subtraction below runs just while time remains, so
            // the countdown is never zero or negative.
            s += since >= BOOM_AFTER
                     ? std::string(tr("¡Peligro de explosión por la instalación de los ocupas!"))
                     : strf(tr("Si siguen dentro más de un día, la instalación puede explotar "
                               "(faltan %s)."),
                            Game::fmt_dur(BOOM_AFTER - since));
        }
        return s;
    }
    // Splits on the same fund_left test that decides the Expropriate button, so the text and the
    // button change together.
    if (st == BuildingState::Fund) {
        if (g.fund_left(b) > 0.0)
            return strf(tr("Es de un fondo buitre: podrás expropiarlo en %s"),
                        Game::fmt_dur(g.fund_left(b)));
        return tr("Han pasado 10 años: ya puedes expropiarlo");
    }
    return "";
}

// Red is the fallback for the states that stop a building, such as Damaged, Squatted or a missing
// road, link or water. A state added later turns red too unless it is listed here.
std::uint32_t status_color(BuildingState st) {
    if (st == BuildingState::Ready || st == BuildingState::Expired) return GOLD;
    if (st == BuildingState::Working || st == BuildingState::Waiting) return GREEN;
    if (st == BuildingState::Idle || st == BuildingState::Building || st == BuildingState::Done)
        return TEXT;
    if (st == BuildingState::Fund) return YELLOW;
    return RED;
}

// Push order is the order on screen. The tests are independent, so a state's own action is
// followed by the general ones: speed up, upgrade, move and sell. Prices are read here together
// with the enabled flags, so a label and its flag agree.
std::vector<InfoButton> buttons_of(const Game& g, const Building& b, const catalog::Item& it,
                                   BuildingState st, Refusal reason) {
    std::vector<InfoButton> out;
    const int uid = b.uid;
    if (st == BuildingState::Ready || st == BuildingState::Expired)
        out.push_back({tr("Cobrar"), Style::Gold, true, InfoAction::Collect});
    if (st == BuildingState::Idle)
        out.push_back({tr("Contratos"), Style::Gold, true, InfoAction::Contracts});
    if (st == BuildingState::Working)
        out.push_back({tr("Cancelar contrato"), Style::Red, true, InfoAction::Cancel});
    if (st == BuildingState::Damaged) {
        const long long cost = g.repair_cost(uid);
        // Having exactly the price is enough; the button is still listed when coins are short, but
        // disabled.
        out.push_back({strf(tr("Reparar (%s)"), Game::fmt(cost)), Style::Gold, g.coins() >= cost,
                       InfoAction::Repair});
    }
    if (st == BuildingState::Squatted) {
        const bool running = g.evict_left(b) > 0.0;
        const std::string how = b.evict_how.empty() ? "juicio" : b.evict_how;
        // The trial is offered just while no eviction runs. Desokupa stays on offer during a
        // trial, so the player can switch to it, and disappears once it is itself the method
        // running.
        if (!running) {
            const long long cost = g.evict_cost(uid, "juicio");
            out.push_back({strf(tr("Juicio (%s · %s)"), Game::fmt(cost),
                                Game::fmt_dur(g.evict_secs("juicio"))),
                           Style::Gold, g.coins() >= cost, InfoAction::Trial});
        }
        if (!running || how != "desokupa") {
            const long long cost = g.evict_cost(uid, "desokupa");
            const Eviction* e = find_eviction("desokupa");
            out.push_back(
                {strf(tr("Desokupa (%s · %s)"), Game::fmt(cost), Game::fmt_dur(e ? e->secs : 0.0)),
                 Style::Red, g.coins() >= cost, InfoAction::Desokupa});
        }
    }
    if (st == BuildingState::Fund && g.fund_left(b) <= 0.0) {
        const long long cost = g.expropriate_cost(uid);
        out.push_back({strf(tr("Expropiar (%s)"), Game::fmt(cost)), Style::Gold, g.coins() >= cost,
                       InfoAction::Expropriate});
    }
    // A cost of zero or less means there is nothing to speed up and gives no button. The cast
    // matches the %d in the label, which expects an int.
    if (const long long lux = g.speed_up_cost(uid); lux > 0)
        out.push_back({strf(trn("Acelerar (%d Moreneta)", "Acelerar (%d Morenetes)", lux),
                            static_cast<int>(lux)),
                       Style::Green, true, InfoAction::SpeedUp});
    // At the top level the button disappears; below it a refusal merely disables it, and
    // details_of prints the cause.
    if (can_upgrade(it) && b.up < catalog::MAX_UPGRADE)
        out.push_back({strf(tr("Mejorar (%s)"), Game::fmt(g.upgrade_cost(uid))), Style::Green,
                       reason.allowed(), InfoAction::Upgrade});
    // The state and the building's own flag are both checked, so a fund's building cannot be moved
    // or sold even while it reports some other state.
    const bool fund = st == BuildingState::Fund || b.fund, camp = g.is_camp(b);
    if (!fund && !camp) out.push_back({tr("Mover"), Style::Navy, true, InfoAction::Move});
    // A unique item can still be moved, but has no Sell button.
    if (!it.unique && !fund && !camp)
        out.push_back({tr("Vender"), Style::Red, g.can_sell(uid), InfoAction::Sell});
    return out;
}

}  // namespace

std::string short_amount(double v) {
    const double whole = std::round(v);
    // Within 0.05 of a whole number the decimal is dropped, which also avoids a "3,0": 2.96 gives
    // "3", while 2.94 gives "2,9".
    if (std::abs(v - whole) <= 0.05) return std::to_string(static_cast<long long>(whole));
    std::string s = strf("%.1f", v);
    // The number is formatted with a point, so it is replaced by the decimal comma the Spanish
    // texts use.
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// The uid 0 is never looked up. The details, status and buttons are all derived from one state and
// one refusal read here, so they cannot disagree within a view.
std::optional<InfoView> read_info(const Game& g, int uid) {
    const Building* b = uid ? g.get(uid) : nullptr;
    if (!b) return std::nullopt;
    const catalog::Item& it = b->item();
    InfoView v;
    v.state = g.state_of(*b);
    v.title = tr(it.name);
    if (b->up > 0) v.title += "   " + strf(tr("Mejora %d/%d"), b->up, catalog::MAX_UPGRADE);
    // Items that cannot be upgraded get a default Refusal instead of asking the game for a reason.
    const Refusal reason = can_upgrade(it) ? g.upgrade_block_reason(uid) : Refusal{};
    v.details = details_of(g, *b, it, reason);
    v.status = status_of(g, *b, it, v.state);
    v.status_color = status_color(v.state);
    const bool running = g.evict_left(*b) > 0.0;
    // Joins the values that should trigger a new button row. Coins are in it because they enable
    // or disable paid actions; the last digit flips when a fund's time runs out, since the state
    // stays Fund while Expropriate becomes available. The seconds left are not in it, so a ticking
    // countdown alone does not rebuild the row.
    v.key = std::string(state_name(v.state)) + "|" + std::to_string(g.speed_up_cost(uid)) + "|" +
            std::to_string(g.lux()) + "|" + std::to_string(g.coins()) + "|" + reason.message() +
            "|" + (running ? b->evict_how : "") + "|" + (g.fund_left(*b) <= 0.0 ? "1" : "0");
    v.buttons = buttons_of(g, *b, it, v.state, reason);
    return v;
}

// Clearing the key forces refresh to take the new buttons, because a real key contains separators
// and is never empty. Zeroing the body height makes the first upright frame lay the new building
// out whole instead of using the previous one's size.
void InfoPanel::show(int uid) {
    uid_ = uid;
    body_need_ = 0.0f;
    state_key_.clear();
    buttons_.clear();
    if (uid_ != 0) refresh();
}

void InfoPanel::refresh() {
    if (uid_ == 0) return;
    std::optional<InfoView> v = read_info(game_, uid_);
    // The building no longer exists, so the city is deselected and the panel closes itself; view_
    // keeps its old contents, which draw no longer shows.
    if (!v) {
        city_.interaction().select(0);
        uid_ = 0;
        return;
    }
    // Texts and colour are replaced on every call so countdowns move, whereas buttons_ below waits
    // for a changed key.
    view_ = std::move(*v);
    if (view_.key != state_key_) {
        state_key_ = view_.key;
        buttons_ = view_.buttons;
    }
}

// Works on a copy of uid_, so the whole action keeps to one building. The closing refresh shows
// the outcome straight away and closes the panel if the building is gone.
void InfoPanel::press(InfoAction a) {
    Game& g = game_;
    const int uid = uid_;
    switch (a) {
        case InfoAction::Collect:
            city_.collect(uid);
            break;
        case InfoAction::Contracts:
            show_contracts_(uid);
            break;
        case InfoAction::Cancel:
            // This merely opens the dialog, so the refresh after the switch still sees the
            // contract; the dialog's own callback refreshes again after cancelling.
            ask_cancel();
            break;
        case InfoAction::Repair:
            g.repair(uid);
            break;
        case InfoAction::Trial:
            g.start_eviction(uid, "juicio");
            break;
        case InfoAction::Desokupa:
            g.start_eviction(uid, "desokupa");
            break;
        case InfoAction::Expropriate:
            g.expropriate(uid);
            break;
        case InfoAction::SpeedUp:
            g.speed_up(uid);
            break;
        case InfoAction::Upgrade:
            g.upgrade(uid);
            break;
        // Control passes to the city's move mode, so the panel is not re-read here.
        case InfoAction::Move:
            city_.interaction().start_move(uid);
            return;
        // Nothing has changed until the dialog is confirmed, and its callback does the refresh.
        case InfoAction::Sell:
            ask_sell();
            return;
    }
    refresh();
}

void InfoPanel::ask_cancel() {
    const Building* b = game_.get(uid_);
    if (!b) return;
    std::string text = strf(trn("¿Cancelar el contrato de %s? Perderás lo que lleva generado (%s "
                                "moneda al terminar) y quedará libre para firmar otro.",
                                "¿Cancelar el contrato de %s? Perderás lo que lleva generado (%s "
                                "monedas al terminar) y quedará libre para firmar otro.",
                                game_.income_of(*b)),
                            tr(b->item().name), Game::fmt(game_.income_of(*b)));
    // Businesses get an extra sentence, because cancelling also loses the money invested.
    if (b->item().cat == Category::Business)
        text += std::string(" ") + tr("La inversión no se devuelve.");
    // The uid is copied so that confirming acts on the building the question named, even if the
    // selection has changed since. The callback also holds `this`, so the panel must outlive the
    // dialog.
    const int uid = uid_;
    host_.dialog(tr("Cancelar contrato"), text,
                 {{tr("Cancelar contrato"),
                   [this, uid] {
                       game_.cancel_contract(uid);
                       refresh();
                   },
                   Style::Red},
                  {tr("Seguir"), {}, Style::Navy}});
}

void InfoPanel::ask_sell() {
    const Building* b = game_.get(uid_);
    if (!b) return;
    // Copied for the same reason as in ask_cancel. The refresh after the sale closes the panel
    // when the sold building was still the selected one.
    const int uid = uid_;
    host_.dialog(
        tr("Vender"),
        strf(trn("¿Vender %s por %s moneda?", "¿Vender %s por %s monedas?", game_.sell_value(uid)),
             tr(b->item().name), Game::fmt(game_.sell_value(uid))),
        {{tr("Vender"),
          [this, uid] {
              game_.sell(uid);
              refresh();
          },
          Style::Red},
         {tr("Cancelar"), {}, Style::Navy}});
}

void InfoPanel::draw() {
    if (uid_ == 0) return;
    Toolkit& ui = ui_;
    const ImVec2 vp = ui.viewport();
    // Between the goal panel's column and the main buttons' column; upright, across the
    // screen above the bottom bar.
    const FrameLayout& l = host_.layout();
    // Leaves 280 free on both sides: a window 1280 wide gives a panel of 720, and from 1420 up it
    // stays at 860.
    const float w = l.portrait ? l.right - l.left : std::min(860.0f, vp.x - 2.0f * 280.0f);
    // Takes off the horizontal window padding set below, 16 on each side.
    const float inner = w - 32.0f;
    const float close = l.portrait ? BTN_H : 44.0f;
    // This is the bottom centre of the panel, matching the pivot passed to begin_panel, so taller
    // content grows upwards.
    const ImVec2 at = l.portrait ? ImVec2{(l.left + l.right) * 0.5f, l.bar_top - 8.0f}
                                 : ImVec2{vp.x * 0.5f, vp.y - host_.inset_bottom() - 12.0f};
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {16.0f, 14.0f});
    begin_panel("##info", at, {.pivot = {0.5f, 1.0f}});
    // An invisible item of full width keeps the panel from shrinking to its text.
    ImGui::Dummy({inner, 0.0f});
    const ImVec2 top = ImGui::GetCursorPos();
    label(ui, view_.title, GOLD, Font::Title);
    // The red X that deselects, in the top right corner.
    ImGui::SetCursorPos({top.x + inner - close, top.y - 4.0f});
    if (btn(ui, "X##info_close", {.min_width = close, .style = Style::Red, .height = close}))
        city_.interaction().select(0);
    // Must directly follow the button, as ImGui's item rectangle refers to the last item
    // submitted.
    close_box_ = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
    ImGui::SetCursorPos({top.x, top.y + close});
    // Upright, a body taller than the room under the top bar scrolls.
    const float room = l.bar_top - 8.0f - (l.head_end + 8.0f) - 28.0f - close - 4.0f;
    // It is laid out whole first (a panel that scrolled from its first frame would jump as
    // it learnt its height, moving the buttons from under a finger).
    const bool scroll = l.portrait && body_need_ > room;
    const float body_y0 = ImGui::GetCursorPosY();
    if (scroll) begin_scroll(ui, "##info_body", {inner + 14.0f, room});
    if (!view_.status.empty())
        label_wrapped(ui, view_.status, inner, view_.status_color, Font::Bold);
    if (!view_.details.empty()) label_wrapped(ui, view_.details, inner, MUTED, Font::Small);
    ImGui::Dummy({0.0f, 4.0f});
    boxes_.clear();
    const float right = ImGui::GetCursorScreenPos().x + inner;
    const std::vector<InfoButton> row = buttons_;  // a press may rebuild the row
    // Upright, two buttons to a row, each half the panel (a long label takes a whole row).
    const float half = (inner - 10.0f) * 0.5f;
    bool second = false;  // the next button goes in the right half
    for (std::size_t i = 0; i < row.size(); ++i) {
        const InfoButton& b = row[i];
        // The part after "##" is not displayed; the index keeps the ids distinct even if two
        // labels were equal.
        const std::string id = b.label + "##info" + std::to_string(i);
        const float bw = ImGui::CalcTextSize(b.label.c_str()).x + 40.0f;
        float min_w = 120.0f;
        // Labels are measured in the bold font to see whether they fit half the width. With short,
        // short, long, short, the first two share a row, the long one takes its own and the last
        // starts a new left half.
        if (l.portrait) {
            ImGui::PushFont(ui.font(Font::Bold));
            const bool wide = ImGui::CalcTextSize(b.label.c_str()).x + 36.0f > half;
            ImGui::PopFont();
            if (second && !wide) ImGui::SameLine(0.0f, 10.0f);
            min_w = wide ? inner : half;
            second = !wide && !second;
        } else if (i > 0) {
            ImGui::SameLine(0.0f, 10.0f);
            // SameLine has already moved the cursor, so its position tells whether the button
            // would cross the right edge; if so, NewLine undoes it and wraps.
            if (ImGui::GetCursorScreenPos().x + std::max(bw, 120.0f) > right) ImGui::NewLine();
        }
        const bool hit = btn(ui, id.c_str(), min_w, b.style, b.enabled);
        // Recorded before press runs, because the action may submit other items and change what
        // counts as the last one.
        boxes_.push_back({ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
        if (hit) press(b.action);
    }
    if (scroll) {
        // While scrolling, the current window is the scroll area, so this must be read before
        // end_scroll. Both positions move with the scroll, so their difference is the full content
        // height.
        const ImGuiWindow* body = ImGui::GetCurrentWindow();
        body_need_ = body->DC.CursorMaxPos.y - body->DC.CursorStartPos.y;
        end_scroll();
    } else {
        // The cursor already stands one item spacing below the last button, so that gap is taken
        // off to get the body's real height.
        body_need_ = ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y - body_y0;
    }
    end_panel();
    ImGui::PopStyleVar();
}

}  // namespace tevra::ui
