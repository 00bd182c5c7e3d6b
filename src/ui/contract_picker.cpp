/*
 * Draws the contract choices as a grid of cards and turns a press into an action, either for one
 * building or for a whole area of the city. Each frame the dialog body reads fresh cards from the
 * game, draws them and gets back the index of the pressed one. The body does not act on it
 * directly but stores the action in pending_, which after_frame() runs once drawing is over.
 * Picking for an area hands the contract to the interaction mode, and the result comes back
 * through on_area_signed() as a toast.
 */
#include "ui/contract_picker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "ui/draw.h"
#include "ui/palette.h"

namespace tevra::ui {
namespace {

constexpr std::array<std::uint32_t, 10> COLORS{0xf9a03f, 0xf25f5c, 0xc06bd6, 0x7b6cf6, 0x3fa7d6,
                                               0x2ec4b6, 0x5bba6f, 0xe9c46a, 0xe76f51, 0xd62859};
constexpr int COLUMNS = 5;
constexpr float CARD_W = 168.0f, CARD_H = 140.0f, GAP = 10.0f;

// Five columns, fewer on a screen too narrow for them (a phone held upright).
int columns(const Toolkit& ui) {
    const float room = Dialogs::widest_body(ui.viewport().x);
    // One gap is added to the room because n cards have only n - 1 gaps between them. A room of
    // 880 gives 890 / 178 = 5 columns, while 360 gives 370 / 178, cut to 2. The clamp keeps two
    // columns even where they do not quite fit.
    return std::clamp(static_cast<int>((room + GAP) / (CARD_W + GAP)), 2, COLUMNS);
}

float grid_w(const Toolkit& ui) {
    const int n = columns(ui);
    return static_cast<float>(n) * CARD_W + static_cast<float>(n - 1) * GAP;
}

std::uint32_t lighten(std::uint32_t c, float by) {
    auto ch = [&](int shift) {
        const float v = static_cast<float>((c >> shift) & 0xff);
        return static_cast<std::uint32_t>(v + (255.0f - v) * by) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

}  // namespace

std::uint32_t contract_color(std::size_t idx) {
    // The colours repeat when there are more contracts than entries, so index 12 takes entry 2.
    return COLORS[idx % COLORS.size()];
}

std::vector<ContractCard> read_cards(const Game& g, const Building* b) {
    std::vector<ContractCard> out;
    for (std::size_t i = 0; i < catalog::CONTRACTS.size(); ++i) {
        const catalog::Contract& c = catalog::CONTRACTS[i];
        ContractCard card;
        card.name = tr(c.name);
        card.color = contract_color(i);
        // With a building the card shows its income, cost and grace time. Without one these depend
        // on the houses that get touched, so they stay empty, and contract_cards() takes the empty
        // income as the sign for its two-line layout.
        if (b) {
            const int idx = static_cast<int>(i);
            card.income = "+" + Game::fmt(g.income_of(*b, idx));
            // A contract without a cost shows no investment line and keeps the card's default
            // enabled state. A cost equal to the coins in hand is still affordable.
            if (const long long cost = g.contract_cost(*b, idx); cost > 0) {
                card.invest = strf(tr("Inversión %s"), Game::fmt(cost));
                card.invest_color = cost > g.coins() ? RED : MUTED;
                card.enabled = cost <= g.coins();
            }
            // A tenth of the building's own XP is added in whole numbers, so a contract with 5 XP
            // on a building with 47 shows 5 + 4 = 9.
            card.xp = strf(tr("+%d XP · %s %s"), c.xp + b->item().xp / 10, tr("gracia"),
                           Game::fmt_dur(static_cast<double>(c.grace)));
        } else {
            card.xp = strf(tr("+%d XP"), c.xp);
        }
        out.push_back(std::move(card));
    }
    return out;
}

// Returns the index of the card pressed in this frame, or -1. The index matches the order of the
// contract catalogue, as read_cards() adds one card per contract.
int contract_cards(Toolkit& ui, const std::vector<ContractCard>& cards) {
    int picked = -1;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Centred in a body wider than the grid (a panel as wide as an upright screen).
    const float spare = std::max(0.0f, ImGui::GetContentRegionAvail().x - grid_w(ui));
    const ImVec2 origin{ImGui::GetCursorScreenPos().x + std::floor(spare * 0.5f),
                        ImGui::GetCursorScreenPos().y};
    const int cols = columns(ui);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ContractCard& c = cards[i];
        // Cards fill row by row: with five columns, card 7 lands in column 2 of row 1, both
        // counted from zero.
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        const ImVec2 p{origin.x + static_cast<float>(col) * (CARD_W + GAP),
                       origin.y + static_cast<float>(row) * (CARD_H + GAP)};
        ImGui::SetCursorScreenPos(p);
        // The buttons share the label "##card", so the index is pushed as an id to keep them
        // apart.
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginDisabled(!c.enabled);
        // Cards take a plain press: no sound and no drag check.
        if (ImGui::InvisibleButton("##card", {CARD_W, CARD_H}) && c.enabled)
            picked = static_cast<int>(i);
        ImGui::EndDisabled();
        ui.note_control(c.name, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), c.enabled);
        const bool hot = c.enabled && ImGui::IsItemHovered();
        ImGui::PopID();
        const float fade = c.enabled ? 1.0f : 0.45f;
        const ImVec2 q{p.x + CARD_W, p.y + CARD_H};
        draw::rect(dl, p, q, rgb(hot ? NAVY2 : 0x232b4d, fade), 12.0f);
        dl->AddRect(p, q, rgb(c.color, fade), 12.0f, 0, hot ? 4.0f : 3.0f);
        const auto centred = [&](const std::string& s, float y, std::uint32_t col, Font f) {
            if (s.empty()) return;
            ImFont* font = ui.font(f);
            // One line each: a long text shrinks to fit the card instead of wrapping.
            float size = ui.font_size(f);
            ImVec2 ts = font->CalcTextSizeA(size, 1e6f, 0.0f, s.c_str());
            if (ts.x > CARD_W - 14.0f) {
                // A text 200 wide at size 20 shrinks to 20 * 154 / 200 = 15.4. It is measured
                // again because the centring below needs the new width.
                size *= (CARD_W - 14.0f) / ts.x;
                ts = font->CalcTextSizeA(size, 1e6f, 0.0f, s.c_str());
            }
            dl->AddText(font, size, {p.x + (CARD_W - ts.x) * 0.5f, y}, rgb(col, fade), s.c_str());
        };
        const bool area = c.income.empty();
        centred(c.name, p.y + (area ? 34.0f : 14.0f), lighten(c.color, 0.25f), Font::Title);
        centred(c.income, p.y + 50.0f, GOLD, Font::Title);
        centred(c.invest, p.y + 84.0f, c.invest_color, Font::Small);
        centred(c.xp, p.y + (area ? 78.0f : 108.0f), XP_BLUE, Font::Small);
    }
    // Rounds up, so 12 cards in five columns take (12 + 4) / 5 = 3 rows.
    const int rows = (static_cast<int>(cards.size()) + cols - 1) / cols;
    ImGui::SetCursorScreenPos({origin.x - std::floor(spare * 0.5f), origin.y});
    // The cards were placed at absolute positions, so this dummy reserves the whole grid, 3 * 150
    // - 10 = 440 high for three rows, and whatever follows starts below it.
    ImGui::Dummy({grid_w(ui) + spare, static_cast<float>(rows) * (CARD_H + GAP) - GAP});
    return picked;
}

void ContractPicker::show_contracts(int uid) {
    const Building* b = game_.get(uid);
    if (!b) return;
    auto body = [this, uid](Toolkit& ui) {
        // The building is looked up by uid on each draw, as it may be gone while the dialog is
        // open and a kept pointer would dangle.
        const Building* now = game_.get(uid);
        if (!now) return;
        const int i = contract_cards(ui, read_cards(game_, now));
        label_wrapped(ui,
                      tr("Cuanto más largo, menos rinde por minuto. Si no cobras dentro del "
                         "periodo de gracia, el contrato caduca: lo ganado no se pierde, pero el "
                         "edificio deja de trabajar hasta que cobres."),
                      grid_w(ui), MUTED, Font::Small, true);
        // Closing the dialog here would destroy the body while it is still running, so the work
        // waits for after_frame(). It captures plain values, not the building.
        if (i >= 0)
            pending_ = [this, uid, i] {
                host_.close_dialog();
                game_.start_contract(uid, i);
                host_.refresh_info();
            };
    };
    host_.dialog(tr(b->item().name), DialogBody(std::function<void(Toolkit&)>(body)),
                 {{tr("Firmar en zona"), [this] { ask_area_contract(); }, Style::Green},
                  {tr("Cerrar"), {}, Style::Navy}});
}

void ContractPicker::ask_area_contract() {
    host_.close_panels();
    auto body = [this](Toolkit& ui) {
        label_wrapped(
            ui,
            strf(trn("Elige el contrato y toca la ciudad: se firma en todas las casas y negocios "
                     "libres del cuadrado (%d x %d casilla) y se cobra lo que esté listo.",
                     "Elige el contrato y toca la ciudad: se firma en todas las casas y negocios "
                     "libres del cuadrado (%d x %d casillas) y se cobra lo que esté listo.",
                     catalog::CONTRACT_AREA),
                 catalog::CONTRACT_AREA, catalog::CONTRACT_AREA),
            grid_w(ui), TEXT, Font::Body, true);
        ImGui::Dummy({0.0f, 6.0f});
        // No building is passed, so the cards show only name and XP, and coins do not disable
        // them.
        const int i = contract_cards(ui, read_cards(game_, nullptr));
        if (i >= 0)
            pending_ = [this, i] {
                host_.close_dialog();
                modes_.start_area_contract(i);
            };
    };
    host_.dialog(tr("Firmar en zona"), DialogBody(std::function<void(Toolkit&)>(body)),
                 {{tr("Cerrar"), {}, Style::Navy}});
}

std::string ContractPicker::area_toast(const AreaSigning& r) {
    std::vector<std::string> parts;
    if (r.signed_count > 0)
        parts.push_back(strf(trn("%d contrato firmado", "%d contratos firmados", r.signed_count),
                             r.signed_count));
    if (r.coins > 0) parts.push_back(strf(tr("cobrado +%s"), Game::fmt(r.coins)));
    if (r.poor) parts.emplace_back(tr("no te llega para invertir en todos los negocios"));
    // Nothing signed, nothing collected and no lack of coins means the area had nothing to offer.
    // Otherwise the parts are joined with commas, as in "3 contratos firmados, cobrado +500".
    if (parts.empty()) return tr("Aquí no hay nada libre para firmar");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

void ContractPicker::on_area_signed(const AreaSigning& r) {
    host_.toast(area_toast(r));
}

void ContractPicker::after_frame() {
    if (!pending_) return;
    // The action is moved out and the member cleared before the call, so an action that sets a new
    // pending_ does not have it wiped. A moved-from std::function is not sure to be empty, hence
    // the explicit reset.
    std::function<void()> run = std::move(pending_);
    pending_ = nullptr;
    run();
}

}  // namespace tevra::ui
