// The city on demand: the bills archive, the power and water balance and the advisors with
// the city's indicators.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "ui/hud_model.h"
#include "ui/icon.h"
#include "ui/portrait.h"
#include "ui/screens.h"

namespace tevra::ui {

namespace {

constexpr float ROW_W = 560.0f;
// The advisors' indicators: the bars (name, bar, percentage) and the facts beside them.
constexpr float BARS_W = 460.0f, FACTS_W = 440.0f, COLUMN_GAP = 36.0f;
// 936 in all; advisors() compares this with the widest dialog body to choose one column or two.
constexpr float INDICATORS_W = BARS_W + COLUMN_GAP + FACTS_W;

int percent(double v) {
    return static_cast<int>(std::lround(v * 100.0));
}

// Bills carry their kind as a fixed Spanish id, not as display text; a kind without its own icon
// gets the coin.
std::string bill_icon(const std::string& kind) {
    if (kind == "luz") return "power";
    if (kind == "agua") return "water";
    if (kind == "mantenimiento") return "worth";
    if (kind == "servicios") return "cap";
    return "coin";
}

std::string bill_name(const std::string& kind) {
    for (const BillKind& k : BILL_KINDS)
        if (k.id == kind) return tr(k.name);
    // A kind missing from the table shows its raw id rather than an empty title.
    return kind;
}

double share(double have, double need) {
    // No need counts as fully covered, which also avoids dividing by zero. A surplus is capped: 30
    // for 20 gives 1, while 15 for 20 gives 0.75.
    return need <= 0.0 ? 1.0 : std::min(1.0, have / need);
}

void right_aligned(Toolkit& ui, const std::string& text, std::uint32_t color, float right) {
    ImGui::SameLine();
    // The width is measured in the bold font that label() is told to use below; another font would
    // shift the right edge.
    ImGui::PushFont(ui.font(Font::Bold));
    const float w = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::PopFont();
    // A text too wide for its place starts right after the previous item instead of running back
    // over it.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), right - w));
    label(ui, text, color, Font::Bold);
}

}  // namespace

std::vector<BillRow> bill_rows(const Game& g, const std::vector<Bill>& bills, bool pending) {
    std::vector<BillRow> out;
    const double start = g.stat("start_at");
    // Read once, so every row is judged against the same moment.
    const double now = g.now();
    for (const Bill& b : bills) {
        BillRow r;
        r.id = b.id;
        r.icon = bill_icon(b.kind);
        // Days count from 1: a bill dated two and a half BILL_SECS after the start truncates to 2
        // and shows day 3. Without a recorded start each bill shows day 1.
        const int day = start > 0.0 ? static_cast<int>((b.at - start) / BILL_SECS) + 1 : 1;
        r.title = strf("%s · %s", bill_name(b.kind), strf(tr("día %d"), day));
        r.amount = Game::fmt(b.amount);
        // Rows outside the pending list count as settled even when paid holds no time. Red here
        // means paid with a surcharge; for an unpaid bill it means the due time has been reached.
        if (b.paid > 0.0 || !pending) {
            r.status = b.late ? tr("con recargo") : tr("pagada");
            r.status_color = b.late ? RED : GREEN;
        } else if (now >= b.due) {
            r.status = tr("vencida");
            r.status_color = RED;
        } else {
            r.status = strf(tr("vence en %s"), Game::fmt_dur(b.due - now));
            r.status_color = MUTED;
        }
        // Each bill is checked against the whole balance: with 100 coins, two bills of 80 both
        // offer payment, and the second is disabled once the first has been paid and the rows are
        // rebuilt.
        r.payable = pending && g.coins() >= b.amount;
        out.push_back(std::move(r));
    }
    return out;
}

SuppliesView read_supplies(const Game& g) {
    SuppliesView v;
    // The hourly cost alone decides the words, the mood and the colour of the bill line; the two
    // shares below only feed the bars.
    const long long hourly = g.bill_per_hour();
    const bool free = hourly <= 0;
    v.words =
        free ? tr("Toda tu luz y tu agua son renovables: no pagas factura y la gente está más "
                  "contenta.")
             : tr("Lo que no cubren las placas solares y los depósitos de agua de lluvia se compra "
                  "a la red y llega en una factura cada día de juego (20 minutos). Con sol las "
                  "placas dan más; con lluvia, los depósitos.");
    v.mood = free ? "happy" : "ok";
    const Supply s = g.supply();
    v.power_share = share(s.power, s.power_need);
    v.water_share = share(s.water, s.water_need);
    v.power_line = strf(tr("Luz: producen %s kW, gastas %s kW"), short_amount(s.power),
                        short_amount(s.power_need));
    v.water_line = strf(tr("Agua: recoges %s m³, gastas %s m³"), short_amount(s.water),
                        short_amount(s.water_need));
    // The raw number picks singular or plural, while the text shows its formatted form.
    v.bill_line = strf(trn("Luz y agua: %s moneda por hora · próximas facturas en %s",
                           "Luz y agua: %s monedas por hora · próximas facturas en %s", hourly),
                       Game::fmt(hourly), Game::fmt_dur(g.bill_left()));
    v.bill_color = free ? GREEN : TEXT;
    return v;
}

std::uint32_t Screens::bar_color(double value, bool good_high, bool safe) {
    const std::uint32_t good = safe ? SAFE_GOOD : GREEN, bad = safe ? SAFE_BAD : RED;
    // The two directions have different middle bands: 0.38 is bad where high is good, but still
    // gold where low is good, because that side turns good only below 0.35.
    if (good_high) return value >= 0.6 ? good : value < 0.4 ? bad : GOLD;
    return value >= 0.6 ? bad : value < 0.35 ? good : GOLD;
}

void Screens::bar_row(Toolkit& ui, const std::string& name, double value, bool good_high,
                      bool safe) {
    constexpr float NAME_W = 215.0f, BAR_W = 165.0f, BAR_H = 16.0f;
    // Callers may pass more than 1, so both the bar and its percentage stop at 100.
    const double v = std::clamp(value, 0.0, 1.0);
    // Kept because the bar is nudged down to sit centred on the text, and the percentage must
    // return to the line's own height.
    const float y = ImGui::GetCursorPosY();
    const float line = ui.font_size(Font::Body);
    label(ui, name, TEXT, Font::Body);
    ImGui::SameLine(NAME_W);
    ImGui::SetCursorPosY(y + (line - BAR_H) * 0.5f + 2.0f);
    const std::uint32_t c = bar_color(v, good_high, safe);
    progress_bar(static_cast<float>(v), {BAR_W, BAR_H}, rgb(c));
    ImGui::SameLine(NAME_W + BAR_W + 12.0f);
    ImGui::SetCursorPosY(y);
    // With safe colours a mark says good or bad too: a star, nothing, or a warning sign.
    std::string mark;
    // The mark is read off the chosen colour, so it follows the same thresholds as the bar.
    if (safe) mark = c == SAFE_GOOD ? "  ★" : c == SAFE_BAD ? "  ⚠" : "";
    label(ui, strf("%d %%", percent(v)) + mark, MUTED, Font::Body);
    ImGui::Dummy({0.0f, 2.0f});
}

void Screens::archive() {
    host_.dialog(
        tr("Archivador"),
        DialogBody(std::function<void(Toolkit&)>([this](Toolkit& ui) { archive_body(ui); })),
        {{tr("Cerrar"), {}, Style::Navy}});
}

void Screens::archive_body(Toolkit& ui) {
    Game& g = game_;
    const std::vector<Bill> pending = g.pending_bills();
    // Taken before the tab buttons are drawn, so both are coloured for the same tab even if one is
    // pressed in this frame.
    const bool on_pending = archive_tab_ == ArchiveTab::Pending;
    if (btn(ui, strf(tr("Pendientes (%d)"), static_cast<int>(pending.size())).c_str(), 200.0f,
            on_pending ? Style::Gold : Style::Navy))
        archive_tab_ = ArchiveTab::Pending;
    host_.remember("archive_pending");
    ImGui::SameLine();
    if (btn(ui, tr("Pagadas"), 200.0f, on_pending ? Style::Navy : Style::Gold))
        archive_tab_ = ArchiveTab::Paid;
    host_.remember("archive_paid");
    ImGui::Dummy({0.0f, 4.0f});
    const HourlyCosts c = g.costs_per_hour();
    // Costs come as fractions and are rounded to whole coins for the text.
    auto coins = [](double v) { return Game::fmt(std::llround(v)); };
    label_wrapped(ui,
                  strf(tr("Cada día de juego (20 min) llegan las facturas. Tienes una hora para "
                          "pagarlas; después se cobran solas con un %d %% de recargo. Ahora gastas "
                          "por hora: luz %s, agua %s, mantenimiento %s y servicios %s."),
                       percent(BILL_LATE), coins(c.luz), coins(c.agua), coins(c.mantenimiento),
                       coins(c.servicios)) +
                      " " +
                      strf(tr("Hacienda se lleva un %d %% de lo que cobras (sube con el nivel)."),
                           percent(g.tax_rate())),
                  ROW_W, MUTED, Font::Small);
    ImGui::Dummy({0.0f, 6.0f});

    // Chosen after the tab buttons, so a press changes the list in the same frame. It is a copy,
    // so paying a bill inside the loop cannot disturb the iteration.
    const std::vector<Bill> bills = archive_tab_ == ArchiveTab::Pending ? pending : g.paid_bills();
    if (bills.empty())
        label(ui,
              archive_tab_ == ArchiveTab::Pending ? tr("No hay facturas pendientes.")
                                                  : tr("Aún no has pagado ninguna factura."),
              MUTED, Font::Body);
    bool paid = false;
    const float left = ImGui::GetCursorPosX();
    const bool on_pending_tab = archive_tab_ == ArchiveTab::Pending;
    for (const BillRow& r : bill_rows(g, bills, on_pending_tab)) {
        // Every row has a button with the same label; the bill's id keeps their ImGui ids apart.
        ImGui::PushID(static_cast<int>(r.id));
        Icon{r.icon, 34.0f}.show();
        ImGui::SameLine();
        ImGui::BeginGroup();
        label(ui, r.title, TEXT, Font::Bold);
        label(ui, r.status, r.status_color, Font::Small);
        ImGui::EndGroup();
        // On the pending tab the amount ends at 430, leaving 12 before the button, which runs from
        // 442 to 560. Paid rows have no button and use the full width.
        const float right = left + (on_pending_tab ? ROW_W - 130.0f : ROW_W);
        right_aligned(ui, r.amount, GOLD, right);
        if (on_pending_tab) {
            ImGui::SameLine(left + ROW_W - 118.0f);
            // The payment stands before the || so that it is always made; with paid first, an
            // earlier success would skip the call.
            if (btn(ui, tr("Pagar"), {118.0f, Style::Green, r.payable, 44.0f}))
                paid = g.pay_bill(r.id) || paid;
            host_.remember("pay_" + std::to_string(r.id));
        }
        ImGui::Separator();
        ImGui::PopID();
    }
    if (archive_tab_ == ArchiveTab::Pending && !pending.empty()) {
        ImGui::Dummy({0.0f, 4.0f});
        const long long total = g.pending_total();
        // Offered only when the coins cover the whole sum; with fewer, single bills can still be
        // paid above.
        if (btn(ui, strf(tr("Pagar todo (%s)"), Game::fmt(total)).c_str(), ROW_W, Style::Gold,
                g.coins() >= total))
            paid = g.pay_all_bills() > 0 || paid;
        host_.remember("pay_all");
    }
    // One refresh after all payments, and none when nothing was paid.
    if (paid) host_.refresh_top();
}

void Screens::supplies() {
    // The words and mood are fixed when the advisor opens. The function below reads the supplies
    // again on each run, so the bars and the bill line follow the game.
    const SuppliesView v = read_supplies(game_);
    auto rows = [this](Toolkit& ui) {
        const SuppliesView v = read_supplies(game_);
        const bool safe = game_.prefs.safe_colours;
        ImGui::Dummy({0.0f, 6.0f});
        bar_row(ui, tr("Luz renovable"), v.power_share, true, safe);
        label(ui, v.power_line, MUTED, Font::Small);
        bar_row(ui, tr("Agua de lluvia"), v.water_share, true, safe);
        label(ui, v.water_line, MUTED, Font::Small);
        label_wrapped(ui, v.bill_line, 440.0f, v.bill_color, Font::Body);
    };
    host_.advisor_say("lidra", tr("Luz y agua"), v.words, v.mood, rows);
}

void Screens::indicators(Toolkit& ui, bool two_columns) {
    Game& g = game_;
    Director& d = director_;
    const bool safe = g.prefs.safe_colours;
    ImGui::Dummy({0.0f, 6.0f});
    // Grouping makes the whole stack of bars one item, so SameLine can set the facts beside it
    // rather than beside the last bar.
    ImGui::BeginGroup();
    // Happiness runs to 100 and is scaled down to the bar's range of 0 to 1.
    bar_row(ui, tr("Felicidad"), d.happiness() / 100.0, true, safe);
    bar_row(ui, tr("Burbuja inmobiliaria"), d.bubble, false, safe);
    bar_row(ui, tr("Riesgo de terremoto"), d.seismic_risk(), false, safe);
    // A protection of 0.6 fills the bar, so 0.3 shows as 50 %.
    bar_row(ui, tr("Protección"), d.protection() / 0.6, true, safe);
    bar_row(ui, tr("Delincuencia"), g.crime_total(), false, safe);
    // Has no height, but holds the group at 460 or more, so the facts column does not shift with
    // the text in the bars.
    ImGui::Dummy({BARS_W, 0.0f});
    ImGui::EndGroup();
    // Side by side the bars and the facts fit a 720-pixel screen whatever the advice says.
    if (two_columns)
        ImGui::SameLine(0.0f, COLUMN_GAP);
    else
        ImGui::Dummy({0.0f, 4.0f});
    ImGui::BeginGroup();
    // The wealth warning takes up space only while money in hand is adding to crime.
    if (const double w = g.wealth_crime(); w > 0.0) {
        label_wrapped(ui,
                      strf(trn("Por tener mucho dinero en mano: +%d %% (por encima de %s moneda). "
                               "Policía: frena un %d %%.",
                               "Por tener mucho dinero en mano: +%d %% (por encima de %s monedas). "
                               "Policía: frena un %d %%.",
                               g.wealth_threshold()),
                           percent(w), Game::fmt(g.wealth_threshold()), percent(g.wealth_guard())),
                      FACTS_W, WARN, Font::Small);
        ImGui::Dummy({0.0f, 4.0f});
    }
    label(ui, strf(tr("Estado de ánimo: %s"), Director::mood_name(d.mood())), TEXT, Font::Body);
    auto weather_label = [](WeatherId w) { return std::string(tr(catalog::weather_row(w).name)); };
    // The time left is held at zero for the moment when a change is due but the weather has not
    // switched yet.
    std::string weather = strf(tr("Tiempo: %s · después: %s (%s)"), weather_label(d.weather()),
                               weather_label(d.weather_next),
                               Game::fmt_dur(std::max(0.0, d.weather_until - g.now())));
    // Real weather must be both switched on and in effect for the note to appear.
    if (d.real_enabled && d.real_weather)
        weather += std::string(" ") + tr("(tiempo real de Barcelona)");
    label_wrapped(ui, weather, FACTS_W, TEXT, Font::Body);
    label(ui,
          strf(trn("Patrimonio: %s moneda", "Patrimonio: %s monedas", g.net_worth()),
               Game::fmt(g.net_worth())),
          GOLD, Font::Body);
    label_wrapped(ui, strf(tr("Año %d de tu ciudad (un año de juego dura una hora)"), g.year()),
                  FACTS_W, MUTED, Font::Small);
    ImGui::EndGroup();
}

void Screens::advisors() {
    std::string text;
    // Built once when the dialog opens, so the advice and the mood stay still while the indicators
    // below are read live.
    for (const std::string& line : director_.advice()) {
        if (!text.empty()) text += "\n";
        // A second line of the same advice (what opens a building) stands under its words.
        std::string indented = line;
        // The search resumes 4 further on, past the line break and the three spaces just inserted:
        // in "a\nb" the break is at 1 and the next search starts at 5, on the "b".
        for (std::size_t at = indented.find('\n'); at != std::string::npos;
             at = indented.find('\n', at + 4))
            indented.insert(at + 1, "   ");
        text += "• " + indented;
    }
    const std::string mood = director_.happiness() >= 50 ? "ok" : "worried";
    // The indicators run under the portrait and the words, across the whole dialog: in two
    // columns where the screen is wide enough, else one under the other.
    auto body = [this, text, mood](Toolkit& ui) {
        // Decided on each run, so resizing or turning the screen switches the layout. In two
        // columns the words widen to fill 936 less the portrait's side and an 18 gap.
        const bool two = Dialogs::widest_body(ui.viewport().x) >= INDICATORS_W;
        const float words_w = two ? INDICATORS_W - ADVISOR_SIDE - 18.0f : ADVISOR_WORDS_W;
        advisor_words(ui, "lidra", mood, text, words_w);
        indicators(ui, two);
    };
    host_.dialog(tr("Asesores"), DialogBody(std::function<void(Toolkit&)>(body)),
                 {{tr("Estadísticas"), [this] { stats_.show(); }, Style::Green},
                  {tr("Entendido"), {}, Style::Gold}});
}

}  // namespace tevra::ui
