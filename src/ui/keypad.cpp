/*
 * Collects digits from on-screen keys or a physical keyboard and shows them masked or grouped.
 * Both inputs go through type and back, so the length limit and digit check apply equally. draw
 * and key merely report that OK or Enter was pressed; the caller then calls accept, which checks
 * the least length and turns on the warning that draw shows in red.
 */
#include "ui/keypad.h"

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "ui/widgets.h"

namespace tevra::ui {

namespace {

constexpr float KEY_W = 104.0f, KEY_H = 62.0f, GAP = 10.0f;
// Three keys and two gaps make 332; the extra 90 leaves a margin of 45 on each side of the grid
// and gives the text more width.
constexpr float BODY_W = 3.0f * KEY_W + 2.0f * GAP + 90.0f;

void centred(Toolkit& ui, const std::string& s, std::uint32_t color, Font f) {
    ImGui::PushFont(ui.font(f));
    // Measured with the same font the label is drawn in, otherwise the centring would be off. Text
    // wider than the body starts at the left edge instead of moving past it.
    const float w = ImGui::CalcTextSize(s.c_str()).x;
    ImGui::PopFont();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (BODY_W - w) * 0.5f));
    label(ui, s, color, f);
}

}  // namespace

Keypad::Keypad(std::string text, int min_len, int max_len, bool masked)
    : text_(std::move(text)), min_len_(min_len), max_len_(max_len), masked_(masked) {}

void Keypad::type(char digit) {
    if (digit < '0' || digit > '9') return;
    if (static_cast<int>(digits_.size()) >= max_len_) return;
    digits_ += digit;
}

void Keypad::back() {
    if (!digits_.empty()) digits_.pop_back();
}

bool Keypad::accept() {
    if (static_cast<int>(digits_.size()) >= min_len_) return true;
    // The masked wording says "at least" because a PIN may be longer; the other asks for the exact
    // number of digits.
    warning_ =
        masked_ ? strf(trn("El PIN tiene que tener al menos %d número.",
                           "El PIN tiene que tener al menos %d números.", min_len_),
                       min_len_)
                : strf(trn("Tiene que tener %d número.", "Tiene que tener %d números.", min_len_),
                       min_len_);
    warned_ = true;
    return false;
}

bool Keypad::key(SDL_Keycode k, bool& ok) {
    ok = false;
    // SDL's codes for the top-row digits are consecutive, so the offset from SDLK_0 gives the
    // digit.
    if (k >= SDLK_0 && k <= SDLK_9) {
        type(static_cast<char>('0' + (k - SDLK_0)));
        return true;
    }
    // On the number pad the codes run from 1 to 9 with 0 after them, so 0 needs its own case
    // below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
        type(static_cast<char>('1' + (k - SDLK_KP_1)));
        return true;
    }
    switch (k) {
        case SDLK_KP_0:
            type('0');
            return true;
        case SDLK_BACKSPACE:
            back();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Enter is only reported here; the length is not checked until accept is called.
            ok = true;
            return true;
        default:
            return false;
    }
}

// The empty placeholder is four dots whatever the least length. Unmasked, a space goes before
// every third digit after the first: 1234567 becomes "123 456 7".
std::string Keypad::display() const {
    if (digits_.empty()) return "· · · ·";
    std::string out;
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        if (masked_) {
            if (i) out += ' ';
            out += "●";
        } else {
            if (i && i % 3 == 0) out += ' ';
            out += digits_[i];
        }
    }
    return out;
}

bool Keypad::draw(Toolkit& ui) {
    ImGui::Dummy({BODY_W, 0.0f});
    const float left = ImGui::GetCursorPosX();
    label_wrapped(ui, text(), BODY_W, warned_ ? RED : MUTED, Font::Body, true);
    ImGui::Dummy({0.0f, 6.0f});
    centred(ui, display(), GOLD, Font::Big);
    ImGui::Dummy({0.0f, 8.0f});

    static constexpr const char* KEYS[12] = {"1", "2", "3", "4", "5", "6",
                                             "7", "8", "9", "⌫", "0", "OK"};
    bool ok = false;
    const float pad = (BODY_W - (3.0f * KEY_W + 2.0f * GAP)) * 0.5f;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {GAP, GAP});
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 0)
            ImGui::SetCursorPosX(left + pad);
        else
            ImGui::SameLine();
        const std::string k = KEYS[i];
        const Style s = k == "⌫" ? Style::Red : k == "OK" ? Style::Green : Style::Navy;
        if (!btn(ui, k.c_str(),
                 {.min_width = KEY_W, .style = s, .height = KEY_H, .font = Font::Title}))
            continue;
        if (k == "⌫")
            back();
        else if (k == "OK")
            ok = true;
        else
            type(k[0]);
    }
    ImGui::PopStyleVar();
    return ok;
}

}  // namespace tevra::ui
