#pragma once
// Pieces the HUD frame draws in both of its layouts (hud_draw.cpp, hud_portrait.cpp).
#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/icon.h"
#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"

namespace tevra::ui::hud_pieces {

inline constexpr float MARGIN = 10.0f;
inline constexpr float TOP_H = 78.0f;  // the top bar, a 58 px button and its padding
inline constexpr float ROW_GAP = 8.0f;
inline constexpr float PILL_H = 44.0f;
inline constexpr ImU32 WELL = IM_COL32(0x0f, 0x13, 0x28, 0xd0);  // the dark bed of pills and bars

// A press area drawn by hand: a navy pill with hover and press tints; true on a tap, which
// then plays the click.
inline bool pill_button(Toolkit& ui, const char* id, ImVec2 size) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = tapped(ui, id, size);
    const ImU32 bg = ImGui::IsItemActive()    ? rgb(0x222a4d, 0.95f)
                     : ImGui::IsItemHovered() ? rgb(0x36427a, 0.95f)
                                              : rgb(NAVY, PANEL_ALPHA);
    draw::rect(ImGui::GetWindowDrawList(), at, {at.x + size.x, at.y + size.y}, bg, 12.0f);
    ui.add_cover(at, {at.x + size.x, at.y + size.y}, 12.0f);
    if (pressed) ui.clicked.emit();
    return pressed;
}

// Lays out a row of (icon, text) pieces from `at`, vertically centred on a line `h` high;
// returns the width. With dl null it only measures.
struct Piece {
    std::string icon;
    std::string text;
    std::uint32_t color = TEXT;
    Font font = Font::Bold;
    float icon_side = 28.0f;
};

inline float pieces(Toolkit& ui, ImDrawList* dl, ImVec2 at, float h, const std::vector<Piece>& ps) {
    float x = at.x;
    for (const Piece& p : ps) {
        if (!p.icon.empty()) {
            if (dl) draw_icon(dl, p.icon, {x, at.y + (h - p.icon_side) * 0.5f}, p.icon_side);
            x += p.icon_side + 6.0f;
        }
        if (!p.text.empty()) {
            ImFont* f = ui.font(p.font);
            const float fs = ui.font_size(p.font);
            const ImVec2 t = f->CalcTextSizeA(fs, 1e6f, 0.0f, p.text.c_str());
            if (dl)
                dl->AddText(f, fs, {x, at.y + (h - t.y) * 0.5f}, ImGui::GetColorU32(rgb(p.color)),
                            p.text.c_str());
            x += t.x + 12.0f;
        }
    }
    return x - at.x - 6.0f;
}

// A window of buttons alone, sized to them, with `pivot` of it at `at`; pair with End.
inline void begin_bare(const char* id, ImVec2 at, ImVec2 pivot) {
    ImGui::SetNextWindowPos(at, ImGuiCond_Always, pivot);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_AlwaysAutoResize);
}

// The current window's box.
inline Box window_box() {
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    return {p, {p.x + s.x, p.y + s.y}};
}

// The level badge: the star `side` wide at `at` with the level written on it.
inline void level_badge(Toolkit& ui, ImDrawList* dl, ImVec2 at, float side, int level) {
    draw_icon(dl, "xp", at, side);
    const std::string lvl = std::to_string(level);
    ImFont* bold = ui.font(Font::Bold);
    const float fs = ui.font_size(level >= 100 ? Font::Small : Font::Bold);
    const ImVec2 ts = bold->CalcTextSizeA(fs, 1e6f, 0.0f, lvl.c_str());
    draw::text_outlined(dl, bold, fs,
                        {at.x + (side - ts.x) * 0.5f, at.y + (side - ts.y) * 0.5f + 2.0f},
                        rgb(GOLD_INK), rgb(0xffe58a, 0.6f), lvl.c_str(), 1.0f);
}

}  // namespace tevra::ui::hud_pieces
