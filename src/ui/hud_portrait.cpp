// The HUD frame on a window taller than wide: the top bar in two rows, the goal folded to one
// line that a tap opens, and the main buttons as a bar along the bottom with "Construir" in
// its middle. Every control keeps the finger's size (Toolkit::TAP_SCALE) and the safe area.
#include <imgui_internal.h>

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "ui/hud.h"
#include "ui/hud_pieces.h"
#include "ui/screens.h"
#include "ui/shop.h"

namespace tevra::ui {
using namespace hud_pieces;
namespace {

constexpr float BAR_GAP = 6.0f;      // between the bottom bar's buttons and rows
constexpr float PILL_ROW_H = 44.0f;  // the figures under the level, drawn only
constexpr float TOP_PAD = 10.0f;
constexpr float PORTRAIT_TOP_H = TOP_PAD * 2.0f + BTN_H + ROW_GAP + PILL_ROW_H;

// The label's lines when it is set in font f within `width`: one line, or two split at the
// space nearest the middle; empty when neither fits.
std::vector<std::string> fit_lines(ImFont* f, float fs, const std::string& text, float width) {
    auto w = [&](const std::string& s) { return f->CalcTextSizeA(fs, 1e6f, 0.0f, s.c_str()).x; };
    if (w(text) <= width) return {text};
    std::size_t best = std::string::npos;
    float best_w = 1e9f;
    for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1)) {
        const float wide = std::max(w(text.substr(0, i)), w(text.substr(i + 1)));
        if (wide < best_w) best_w = wide, best = i;
    }
    if (best == std::string::npos || best_w > width) return {};
    return {text.substr(0, best), text.substr(best + 1)};
}

// A button of the bottom bar: a fixed box whose label goes on one line or two, in the bold
// font when it fits and the small one otherwise. True on an accepted tap.
bool bar_button(Toolkit& ui, const std::string& label, const std::string& id, ImVec2 size,
                Style style, bool enabled = true, Font font = Font::Bold, bool fallback = true) {
    const ImVec2 a = ImGui::GetCursorScreenPos(), b{a.x + size.x, a.y + size.y};
    const bool hit = tapped(ui, (label + "##" + id).c_str(), size, enabled);
    const bool held = ImGui::IsItemActive(), hover = ImGui::IsItemHovered();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImU32 bg = style_color(style);
    if (!enabled)
        bg = toward_navy(style == Style::Gold    ? GOLD
                         : style == Style::Green ? CHIP_GOOD
                         : style == Style::Red   ? CHIP_BAD
                                                 : NAVY2,
                         DISABLED_FADE);
    const float rounding = ImGui::GetStyle().FrameRounding;
    draw::rect(dl, a, b, bg, rounding);
    if (enabled && (held || hover))
        draw::rect(dl, a, b, held ? IM_COL32(0, 0, 0, 40) : IM_COL32(255, 255, 255, 28), rounding);
    ui.add_cover(a, b, rounding);
    const std::uint32_t ink = !enabled ? MUTED : style == Style::Gold ? GOLD_INK : TEXT;
    const float room = size.x - 16.0f;
    Font used = font;
    std::vector<std::string> lines = fit_lines(ui.font(font), ui.font_size(font), label, room);
    if (fallback &&
        (lines.empty() || (lines.size() > 1 && size.y < BTN_H + 10.0f && font != Font::Small))) {
        std::vector<std::string> small =
            fit_lines(ui.font(Font::Small), ui.font_size(Font::Small), label, room);
        if (!small.empty() && (lines.empty() || small.size() < lines.size() ||
                               small.size() * ui.font_size(Font::Small) <= size.y - 8.0f))
            lines = small, used = Font::Small;
    }
    if (lines.empty()) lines = {label}, used = Font::Small;  // clipped at the box
    ImFont* f = ui.font(used);
    const float fs = ui.font_size(used), line_h = fs * 1.1f;
    float y = a.y + (size.y - line_h * static_cast<float>(lines.size())) * 0.5f;
    dl->PushClipRect(a, b, true);
    for (const std::string& l : lines) {
        const float w = f->CalcTextSizeA(fs, 1e6f, 0.0f, l.c_str()).x;
        dl->AddText(f, fs, {a.x + (size.x - w) * 0.5f, y + (line_h - fs) * 0.5f}, rgb(ink),
                    l.c_str());
        y += line_h;
    }
    dl->PopClipRect();
    if (hit) ui.clicked.emit();
    return hit;
}

// A chevron pointing down (closed) or up (open), centred on `c`.
void chevron(ImDrawList* dl, ImVec2 c, bool up, ImU32 col) {
    const float s = up ? -7.0f : 7.0f;
    const ImVec2 pts[] = {
        {c.x - 9.0f, c.y - s * 0.5f}, {c.x, c.y + s * 0.5f}, {c.x + 9.0f, c.y - s * 0.5f}};
    dl->AddPolyline(pts, 3, col, ImDrawFlags_None, 3.0f);
}

}  // namespace

void Hud::lay_out() {
    const ImVec2 vp = env_.ui.viewport();
    Layout& l = layout_;
    l.portrait = Toolkit::portrait(vp);
    l.left = inset_l_ + MARGIN;
    l.right = vp.x - inset_r_ - MARGIN;
    l.top = inset_t_ + MARGIN;
    l.bottom = vp.y - inset_b_ - MARGIN;
    l.head_end = l.top + (l.portrait ? PORTRAIT_TOP_H : TOP_H) + ROW_GAP + BTN_H;
    l.bar_top = l.bottom;
    if (!l.portrait || building_) return;
    // The bar: "Construir" between its neighbours; above it the other buttons (not while the
    // shop's sheet or the info panel needs the room) and the collect-all button when
    // anything is ready.
    float h = BUILD_H;
    if (!shop_->open() && !screens_->info_open()) {
        h += BAR_GAP + BTN_H;
        if (collect_n_ > 0) h += BAR_GAP + BTN_H;
    }
    l.bar_top = l.bottom - h;
}

void Hud::draw_top_bar_portrait() {
    Toolkit& ui = env_.ui;
    const float left = layout_.left, right = layout_.right;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {12.0f, TOP_PAD});
    begin_panel("##top", {left, layout_.top},
                {.size = {right - left, PORTRAIT_TOP_H}, .alpha = 0.9f});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 o = ImGui::GetCursorScreenPos();
    const float inner = right - left - 24.0f;

    // First row: the level badge, the XP bar as wide as the room, and "Menú".
    const float star = BTN_H;
    level_badge(ui, dl, o, star, top_.level);
    ImGui::Dummy({star, BTN_H});
    remember("level");
    ImGui::PushFont(ui.font(Font::Bold));
    const float menu_w = std::max(100.0f, ImGui::CalcTextSize(tr("Menú")).x + 36.0f);
    ImGui::PopFont();
    const float bar_w = std::max(80.0f, inner - star - 10.0f - menu_w - 14.0f);
    ImGui::SameLine(0.0f, 10.0f);
    ImGui::BeginGroup();
    ImGui::Dummy({1.0f, 2.0f});
    label(ui, strf(tr("Nivel %d"), top_.level), GOLD, Font::Small);
    ImGui::PushFont(ui.font(Font::Small));
    progress_bar(top_.xp_fraction, {bar_w, 22.0f}, rgb(XP_BLUE), top_.xp_caption.c_str());
    ImGui::PopFont();
    remember("xp");
    ImGui::EndGroup();
    ImGui::SameLine(inner - menu_w + 12.0f);
    ImGui::SetCursorScreenPos({o.x + inner - menu_w, o.y});
    if (btn(ui, tr("Menú"), menu_w)) show_settings();
    remember("menu");

    // Second row: the four figures sharing the width, in the small font when the bold one
    // does not fit them all.
    const std::vector<std::pair<std::string, Piece>> pills = {
        {"coins", {"coin", top_.coins, GOLD}},
        {"lux", {"lux", top_.lux, TEXT}},
        {"pop", {"pop", top_.pop, top_.pop_color}},
        {"worth", {"worth", top_.worth, TEXT}},
    };
    constexpr float GAP = 8.0f;
    auto natural = [&](Font f, float icon) {
        std::vector<float> ws;
        for (const auto& [name, p] : pills) {
            Piece q = p;
            q.font = f, q.icon_side = icon;
            ws.push_back(pieces(ui, nullptr, {}, PILL_ROW_H, {q}) + 24.0f);
        }
        return ws;
    };
    Font pf = Font::Bold;
    float icon = 28.0f;
    std::vector<float> ws = natural(pf, icon);
    auto sum = [&] {
        float t = GAP * 3.0f;
        for (const float w : ws) t += w;
        return t;
    };
    if (sum() > inner) pf = Font::Small, icon = 24.0f, ws = natural(pf, icon);
    // What is left over is shared out, so the pills span the row.
    const float extra = std::max(0.0f, (inner - sum()) / 4.0f);
    float x = o.x;
    const float y = o.y + BTN_H + ROW_GAP;
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const float w = ws[i] + extra;
        const ImVec2 a{x, y}, b{x + w, y + PILL_ROW_H};
        draw::rect(dl, a, b, WELL, PILL_ROW_H * 0.5f);
        Piece q = pills[i].second;
        q.font = pf, q.icon_side = icon;
        const float cw = pieces(ui, nullptr, {}, PILL_ROW_H, {q});
        dl->PushClipRect(a, b, true);
        pieces(ui, dl, {a.x + std::max(10.0f, (w - cw) * 0.5f), a.y}, PILL_ROW_H, {q});
        dl->PopClipRect();
        boxes_.emplace_back(pills[i].first, Box{a, b});
        x += w + GAP;
    }
    ImGui::SetCursorScreenPos({o.x, y});
    ImGui::Dummy({inner, PILL_ROW_H});
    end_panel();
    ImGui::PopStyleVar();
    second_row_y_ = layout_.top + PORTRAIT_TOP_H + ROW_GAP;
}

void Hud::draw_goal_portrait() {
    if (!goal_.visible) return;
    Toolkit& ui = env_.ui;
    const float left = layout_.left, right = layout_.right, w = right - left;
    const float y = layout_.head_end + ROW_GAP;
    constexpr float PAD = 12.0f;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8.0f, 6.0f});
    begin_panel("##goal", {left, y}, {.size = {w, 0.0f}, .alpha = 0.9f});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The line: the heading, the goal cut to the room and the progress; a tap opens or folds.
    const ImVec2 a = ImGui::GetCursorScreenPos();
    const float claim_w = goal_.claimable && !goal_open_
                              ? std::max(120.0f, ui.font(Font::Bold)
                                                         ->CalcTextSizeA(ui.font_size(Font::Bold),
                                                                         1e6f, 0.0f, tr("¡Cobrar!"))
                                                         .x +
                                                     36.0f)
                              : 0.0f;
    const float line_w = w - (claim_w > 0.0f ? claim_w + 6.0f : 0.0f);
    if (tapped(ui, "##goal_line", {line_w, BTN_H})) {
        ui.clicked.emit();
        goal_open_ = !goal_open_;
    }
    remember("goal_line");
    if (ImGui::IsItemHovered())
        draw::rect(dl, a, {a.x + line_w, a.y + BTN_H}, IM_COL32(255, 255, 255, 18), 12.0f);
    ImFont* bold = ui.font(Font::Bold);
    ImFont* body = ui.font(Font::Body);
    ImFont* small = ui.font(Font::Small);
    const float bfs = ui.font_size(Font::Bold), tfs = ui.font_size(Font::Body);
    const float sfs = ui.font_size(Font::Small);
    const char* head = tr("OBJETIVO");
    const float head_w = bold->CalcTextSizeA(bfs, 1e6f, 0.0f, head).x;
    dl->AddText(bold, bfs, {a.x + PAD, a.y + (BTN_H - bfs) * 0.5f}, rgb(SKY), head);
    chevron(dl, {a.x + line_w - 22.0f, a.y + BTN_H * 0.5f}, goal_open_, rgb(MUTED));
    const float prog_w = small->CalcTextSizeA(sfs, 1e6f, 0.0f, goal_.progress.c_str()).x;
    const float text_x = a.x + PAD + head_w + 12.0f;
    const float text_end = a.x + line_w - 44.0f - (goal_open_ ? 0.0f : prog_w + 10.0f);
    if (!goal_open_) {
        dl->AddText(small, sfs, {text_end + 10.0f, a.y + (BTN_H - sfs) * 0.5f}, rgb(GOLD),
                    goal_.progress.c_str());
        // The goal itself, cut with an ellipsis at its room.
        std::string t = goal_.text;
        std::replace(t.begin(), t.end(), '\n', ' ');
        const float room = text_end - text_x;
        if (body->CalcTextSizeA(tfs, 1e6f, 0.0f, t.c_str()).x > room) {
            while (!t.empty() && body->CalcTextSizeA(tfs, 1e6f, 0.0f, (t + "…").c_str()).x > room) {
                t.pop_back();
                while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xc0) == 0x80)
                    t.pop_back();  // never half a UTF-8 character
                if (!t.empty() && (static_cast<unsigned char>(t.back()) & 0x80)) t.pop_back();
            }
            while (!t.empty() && t.back() == ' ') t.pop_back();
            t += "…";
        }
        if (room > 20.0f)
            dl->AddText(body, tfs, {text_x, a.y + (BTN_H - tfs) * 0.5f}, rgb(TEXT), t.c_str());
    }
    if (claim_w > 0.0f) {
        ImGui::SameLine(0.0f, 6.0f);
        if (btn(ui, tr("¡Cobrar!"), claim_w, Style::Gold)) env_.game.claim_goal();
        remember("claim");
    }
    if (goal_open_) {
        // The whole panel under its line.
        const float inner = w - 2.0f * PAD;
        ImGui::Indent(PAD);
        label_wrapped(ui, goal_.text, inner, TEXT, Font::Body);
        ImGui::Dummy({inner, 2.0f});
        progress_bar(goal_.fraction, {inner, 8.0f}, rgb(goal_.claimable ? GREEN : SKY));
        label(ui, goal_.progress, GOLD, Font::Small);
        remember("goal");
        if (goal_.claimable) {
            if (btn(ui, tr("¡Cobrar!"), inner, Style::Gold)) env_.game.claim_goal();
            remember("claim");
        }
        ImGui::Dummy({inner, PAD - 6.0f});
        ImGui::Unindent(PAD);
    }
    goal_box_ = window_box();
    goal_bottom_ = goal_box_.max.y;
    end_panel();
    ImGui::PopStyleVar(2);
}

void Hud::draw_bottom_bar() {
    Toolkit& ui = env_.ui;
    const float left = layout_.left, right = layout_.right, w = right - left;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {BAR_GAP, BAR_GAP});
    begin_bare("##main", {left, layout_.bar_top}, {0.0f, 0.0f});
    if (!shop_->open() && !screens_->info_open()) {
        if (collect_n_ > 0) {
            if (bar_button(ui, strf(tr("Cobrar todo (%d)"), collect_n_), "collect", {w, BTN_H},
                           Style::Gold))
                collect_all();
            remember("collect");
        }
        // The other buttons share a row above the bar, all in one font: the bold one when
        // every label fits it on one line, else the small one (two lines at most).
        const float cell = (w - 3.0f * BAR_GAP) / 4.0f;
        const std::string timers =
            env_.game.show_timers ? tr("Ocultar tiempos") : tr("Ver tiempos");
        const std::string labels[] = {timers, skip_.label, tr("Firmar en zona"), tr("Asesores")};
        Font f = Font::Bold;
        for (const std::string& l : labels)
            if (fit_lines(ui.font(Font::Bold), ui.font_size(Font::Bold), l, cell - 16.0f).size() !=
                1)
                f = Font::Small;
        if (bar_button(ui, timers, "timers", {cell, BTN_H}, Style::Navy, true, f, false))
            toggle_timers();
        remember("timers");
        ImGui::SameLine();
        if (bar_button(ui, skip_.label, "skip", {cell, BTN_H}, Style::Green, skip_.enabled, f,
                       false))
            ask_skip();
        remember("skip");
        ImGui::SameLine();
        if (bar_button(ui, labels[2], "area", {cell, BTN_H}, Style::Green, true, f, false))
            ask_area_contract();
        remember("area");
        ImGui::SameLine();
        if (bar_button(ui, labels[3], "advisors", {cell, BTN_H}, Style::Navy, true, f, false))
            show_advisors();
        remember("advisors");
    }
    // "Construir" in the middle, larger, with the streets and the walk beside it.
    const float build_w = std::clamp(w * 0.4f, 170.0f, 320.0f);
    const float side = (w - build_w - 2.0f * BAR_GAP) * 0.5f;
    if (bar_button(ui, tr("Calles"), "roads", {side, BUILD_H}, Style::Navy)) {
        close_panels();
        env_.city.interaction().start_road();
    }
    remember("roads");
    ImGui::SameLine();
    if (bar_button(ui, tr("Construir"), "build", {build_w, BUILD_H}, Style::Gold, true,
                   Font::Title))
        toggle_shop();
    remember("build");
    ImGui::SameLine();
    if (bar_button(ui, tr("Pasear"), "walk", {side, BUILD_H}, Style::Navy)) {
        close_panels();
        env_.city.interaction().start_walk();
    }
    remember("walk");
    main_box_ = window_box();
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace tevra::ui
