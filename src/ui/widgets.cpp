/*
 * Builds the HUD's controls from ImGui windows, items and draw lists. A press goes from ImGui's
 * button test through the toolkit's tap check before the caller hears of it, while a scroll area
 * claims the press so that a drag can move its content. Buttons and panels also report back to the
 * toolkit where they lie, as controls and as covers. Panel opacities wait on a stack shared by
 * begin_panel and end_panel, so those calls must nest strictly.
 */
#include "ui/widgets.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstring>
#include <vector>

#include "ui/draw.h"

namespace tevra::ui {
namespace {

struct StyleColors {
    std::uint32_t base, hover, active, ink;
};

// Navy leaves the switch and takes the return below it, which also serves as the fallback for a
// value outside the enum.
StyleColors colors_of(Style s) {
    switch (s) {
        case Style::Gold:
            return {GOLD, 0xf7d06f, 0xd9a83a, GOLD_INK};
        case Style::Green:
            return {CHIP_GOOD, 0x3bb26e, 0x27864f, TEXT};
        case Style::Red:
            return {CHIP_BAD, 0xcc4e46, 0x9a3630, TEXT};
        case Style::Navy:
            break;
    }
    return {NAVY2, 0x36427a, 0x222a4d, TEXT};
}

constexpr ImGuiWindowFlags PANEL_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                         ImGuiWindowFlags_NoFocusOnAppearing;

constexpr float WHEEL_STEP = 80.0f;
// A panel fainter than this lets the world through: labels stay visible under it.
constexpr float COVER_ALPHA = 0.5f;

// The background opacity of each panel begun and not yet ended.
std::vector<float>& panel_alphas() {
    // One stack for the whole program, kept between calls; its top belongs to the innermost open
    // panel.
    static std::vector<float> stack;
    return stack;
}

// Breaks a text into lines as the font wraps it at `width` (and at line breaks) and hands
// each line to `line` as a range.
template <typename F>
void wrapped_lines(ImFont* f, float size, const std::string& text, float width, F line) {
    const char* s = text.c_str();
    const char* end = s + text.size();
    while (s < end) {
        // The wrap call wants a scale rather than a size: drawing at 36 with a font loaded at 72
        // gives 0.5.
        const char* brk = f->CalcWordWrapPositionA(size / f->FontSize, s, end, width);
        // ImGui may break after a point or a comma: never inside a number ("2.025").
        if (brk > s && brk < end && (brk[-1] == '.' || brk[-1] == ',') &&
            std::isdigit(static_cast<unsigned char>(brk[0]))) {
            // Goes back to the last space so the number moves down whole: "Cost 2.025" broken
            // after "2." becomes "Cost" and "2.025". Without a space on this line the break stays
            // where it was.
            const char* space = brk;
            while (space > s && *space != ' ') --space;
            if (space > s) brk = space;
        }
        if (brk == s) ++brk;  // a word wider than the box: still make progress
        // The wrap position can lie beyond a line break, so the first one before it ends the line.
        // "a\n\nb" hands out "a", an empty range and "b", which lets blank lines keep their
        // height.
        const char* nl = std::find(s, brk, '\n');
        const char* line_end = nl < brk ? nl : brk;
        line(s, line_end);
        s = nl < brk ? nl + 1 : brk;
        while (s < end && *s == ' ') ++s;
    }
}

// Tells the toolkit where the last item was drawn, under the text it shows ("##" parts off).
void note(Toolkit& ui, const char* label, bool enabled) {
    // An item scrolled out of view is not listed, so tests find only what is on screen.
    if (!ImGui::IsItemVisible()) return;
    const char* end = ImGui::FindRenderedTextEnd(label);
    ImRect r(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    r.ClipWith(ImGui::GetCurrentWindow()->ClipRect);
    // "Buy##3" is noted as "Buy"; "##card" shows no text, so its whole id is noted instead.
    ui.note_control(std::string(label, end == label ? label + std::strlen(label) : end), r.Min,
                    r.Max, enabled);
}

}  // namespace

ImU32 style_color(Style s) {
    return rgb(colors_of(s).base);
}

bool btn(Toolkit& ui, const char* label, const BtnOptions& o) {
    const StyleColors c = colors_of(o.style);
    ImGui::PushFont(ui.font(o.font));
    const ImVec2 text = ImGui::CalcTextSize(label, nullptr, true);
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    // The minimums only ever widen the button: a text 100 wide with a padding of 12 needs 124,
    // whatever smaller min_width was asked for.
    const ImVec2 size{std::max(o.min_width, text.x + pad.x * 2.0f),
                      std::max(o.height, text.y + pad.y * 2.0f)};
    if (o.enabled) {
        ImGui::PushStyleColor(ImGuiCol_Button, rgb(c.base));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, rgb(c.hover));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, rgb(c.active));
        ImGui::PushStyleColor(ImGuiCol_Text, rgb(c.ink));
    } else {
        // Faded towards the panel but opaque: whatever lies behind must not tint it.
        const ImU32 faded_base = toward_navy(c.base, DISABLED_FADE);
        ImGui::PushStyleColor(ImGuiCol_Button, faded_base);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, faded_base);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, faded_base);
        ImGui::PushStyleColor(ImGuiCol_Text, rgb(MUTED));
        // Sets the flag directly because BeginDisabled would also lower the alpha and make the
        // button see-through.
        ImGui::PushItemFlag(ImGuiItemFlags_Disabled, true);
    }
    const bool pressed = ImGui::Button(label, size);
    if (!o.enabled) ImGui::PopItemFlag();
    // Both branches above push exactly four colours; keep them equal or this pop unbalances
    // ImGui's stack.
    ImGui::PopStyleColor(4);
    ImGui::PopFont();
    note(ui, label, o.enabled);
    // The style's alpha includes any FadeScope around the button, so one that is more than half
    // faded no longer covers the world's labels.
    if (ImGui::GetStyle().Alpha >= COVER_ALPHA) cover_item(ui, ImGui::GetStyle().FrameRounding);
    // ImGui reports a press on release over the button even after the finger has travelled, so the
    // toolkit's tap check has the last word.
    if (!pressed || !o.enabled || !ui.tap()) return false;
    ui.clicked.emit();
    return true;
}

// The id doubles as the name under which the control is noted. Both sides of `size` must be
// non-zero, as ImGui asserts on an empty invisible button.
bool tapped(Toolkit& ui, const char* id, ImVec2 size, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const bool pressed = ImGui::InvisibleButton(id, size);
    ImGui::EndDisabled();
    note(ui, id, enabled);
    return pressed && enabled && ui.tap();
}

void begin_panel(const char* id, ImVec2 pos, const PanelOptions& o) {
    ImGuiWindowFlags flags = PANEL_FLAGS;
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always, o.pivot);
    // Both sides must be given; with just one set, the panel fits its content as if neither were.
    if (o.size.x > 0.0f && o.size.y > 0.0f)
        ImGui::SetNextWindowSize(o.size, ImGuiCond_Always);
    else
        flags |= ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::SetNextWindowBgAlpha(o.alpha);
    ImGui::Begin(id, nullptr, flags);
    // Repeated on each frame, so among front windows the one begun last lies on top: dimmer first,
    // then its dialog.
    if (o.front) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    panel_alphas().push_back(o.alpha);
}

void end_panel() {
    std::vector<float>& alphas = panel_alphas();
    const float alpha = alphas.empty() ? 0.0f : alphas.back();
    if (!alphas.empty()) alphas.pop_back();
    auto* ui = static_cast<Toolkit*>(ImGui::GetIO().UserData);
    // Must come before End(), while the panel is still the current window. It needs the Toolkit in
    // ImGui's UserData; with null there the panel simply adds no cover.
    if (ui && alpha >= COVER_ALPHA) cover_window(*ui);
    ImGui::End();
}

void cover_window(Toolkit& ui) {
    const ImGuiWindow* w = ImGui::GetCurrentWindow();
    // ImGui hides an auto-sized window on its first frame while measuring it, so its size is not
    // yet worth reporting.
    if (w->Hidden || w->SkipItems) return;
    ui.add_cover(w->Pos, {w->Pos.x + w->Size.x, w->Pos.y + w->Size.y}, w->WindowRounding);
}

void cover_item(Toolkit& ui, float rounding) {
    if (!ImGui::IsItemVisible()) return;
    ImRect r(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    r.ClipWith(ImGui::GetCurrentWindow()->ClipRect);
    ui.add_cover(r.Min, r.Max, rounding);
}

void dimmer(Toolkit& ui, const char* id, float alpha) {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ui.viewport());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    // A navy veil: what it dims keeps its hue (a black one turns the gold olive).
    ImGui::PushStyleColor(ImGuiCol_WindowBg, rgb(NAVY, 0.55f * std::clamp(alpha, 0.0f, 1.0f)));
    // The flags leave input on, so this empty window takes the pointer from what lies beneath.
    // Focus must not raise it, or a press on the veil could bring it over the dialog.
    ImGui::Begin(id, nullptr, PANEL_FLAGS | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
}

void begin_scroll(Toolkit& ui, const char* id, ImVec2 size, Axis axis) {
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoNav;
    if (axis == Axis::Horizontal) flags |= ImGuiWindowFlags_HorizontalScrollbar;
    ImGui::BeginChild(id, size, false, flags);
    const ImGuiID me = ImGui::GetCurrentWindow()->ID;
    // Children begin after their parents, so the innermost area under the press claims last.
    // A sideways row is always drag-aware; a vertical body only when it is taller than its
    // room, so the buttons of a short dialog take no drag check.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        // The scroll range comes from the content measured on the previous frame, since this
        // frame's items are not submitted yet.
        const bool scrolls = axis == Axis::Horizontal || ImGui::GetScrollMaxY() > 0.0f;
        ui.claim_drag(me, !scrolls                   ? Toolkit::DragAxis::None
                          : axis == Axis::Horizontal ? Toolkit::DragAxis::X
                                                     : Toolkit::DragAxis::Y);
    }
    // A wheel has one axis; a sideways row takes it as sideways motion.
    const float wheel = ImGui::GetIO().MouseWheel;
    if (axis == Axis::Horizontal && wheel != 0.0f && ImGui::IsWindowHovered())
        ImGui::SetScrollX(ImGui::GetScrollX() - wheel * WHEEL_STEP);
    // Only the area that claimed the press moves. The child window is open on this early return
    // too, so end_scroll() is still due.
    if (!ui.drag_owner(me)) return;
    const ImVec2 d = ui.drag_delta();
    // Subtracting makes the content follow the finger: 30 units to the left is d.x = -30 and
    // raises the scroll by 30.
    if (axis == Axis::Horizontal && d.x != 0.0f) ImGui::SetScrollX(ImGui::GetScrollX() - d.x);
    if (axis == Axis::Vertical && d.y != 0.0f) ImGui::SetScrollY(ImGui::GetScrollY() - d.y);
}

void end_scroll() {
    ImGui::EndChild();
}

void progress_bar(float fraction, ImVec2 size, ImU32 fill, const char* overlay) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // Reserves the room in the layout; the position is read first because this call moves the
    // cursor.
    ImGui::Dummy(size);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float r = size.y * 0.5f;
    const ImVec2 end{p.x + size.x, p.y + size.y};
    draw::rect(dl, p, end, rgb(0x0f1328), r);
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    // Zero leaves the track empty. On a 200 x 20 bar, 0.05 would be 10 wide and is drawn 20 wide.
    if (f > 0.0f) {
        // Never thinner than its own rounding, so a small value still reads as a pill.
        const float w = std::max(size.y, size.x * f);
        draw::rect(dl, p, {p.x + w, end.y}, fill, r);
    }
    draw::rect(dl, p, end, rgb(NAVY2), r, 1.5f);
    if (overlay && *overlay) {
        const ImVec2 t = ImGui::CalcTextSize(overlay);
        draw::text_outlined(dl, ImGui::GetFont(), ImGui::GetFontSize(),
                            {p.x + (size.x - t.x) * 0.5f, p.y + (size.y - t.y) * 0.5f}, rgb(TEXT),
                            rgb(0x0b0e1c, 0.9f), overlay, 1.5f);
    }
}

void label(Toolkit& ui, const std::string& text, std::uint32_t color, Font font) {
    ImGui::PushFont(ui.font(font));
    ImGui::PushStyleColor(ImGuiCol_Text, rgb(color));
    // Unformatted, so a percent sign in the text is printed as it stands.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void label_wrapped(Toolkit& ui, const std::string& text, float width, std::uint32_t color,
                   Font font, bool centred) {
    ImGui::PushFont(ui.font(font));
    ImGui::PushStyleColor(ImGuiCol_Text, rgb(color));
    if (!centred) {
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        ImGui::PopTextWrapPos();
    } else {
        // Break into lines as the font would, then centre each line in the width.
        const float x0 = ImGui::GetCursorPosX();
        wrapped_lines(ImGui::GetFont(), ImGui::GetFontSize(), text, width,
                      [&](const char* b, const char* e) {
                          const float w = ImGui::CalcTextSize(b, e).x;
                          ImGui::SetCursorPosX(x0 + std::max(0.0f, (width - w) * 0.5f));
                          ImGui::TextUnformatted(b, e);
                      });
    }
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

// Works on the draw list of the window current here and remembers where its vertices end, so
// earlier content stays unscaled. Alpha multiplies with the surrounding one: 0.5 inside 0.5 gives
// 0.25.
FadeScope::FadeScope(float alpha, float scale, ImVec2 pivot)
    : dl_(ImGui::GetWindowDrawList()),
      vtx_start_(dl_->VtxBuffer.Size),
      scale_(scale),
      pivot_(pivot) {
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha,
                        std::clamp(alpha, 0.0f, 1.0f) * ImGui::GetStyle().Alpha);
}

FadeScope::~FadeScope() {
    ImGui::PopStyleVar();
    if (scale_ == 1.0f) return;
    // Goes by index because the buffer may have been reallocated as it grew. With the pivot at 100
    // and a scale of 0.9, x = 200 moves to 190. Only vertices move; ImGui's hit areas stay where
    // they were laid out.
    for (int i = vtx_start_; i < dl_->VtxBuffer.Size; ++i) {
        ImVec2& p = dl_->VtxBuffer[i].pos;
        p = {pivot_.x + (p.x - pivot_.x) * scale_, pivot_.y + (p.y - pivot_.y) * scale_};
    }
}

void Toast::show(std::string text) {
    text_ = std::move(text);
    fade_.show();
}

// Uses the same wrapping, default width and 1.15 line height as draw(); change them together or
// the measured box no longer matches the text.
ImVec2 Toast::size(Toolkit& ui, float max_width) const {
    ImFont* f = ui.font(Font::Big);
    const float fs = ui.font_size(Font::Big);
    const float max_w = max_width > 0.0f ? max_width : ui.viewport().x * 0.86f;
    ImVec2 out{0.0f, 0.0f};
    wrapped_lines(f, fs, text_, max_w, [&](const char* b, const char* e) {
        out.x = std::max(out.x, f->CalcTextSizeA(fs, FLT_MAX, 0.0f, b, e).x);
        out.y += fs * 1.15f;
    });
    return out;
}

void Toast::draw(Toolkit& ui, float top, float max_width, float centre_x) const {
    if (!visible() || text_.empty()) return;
    ImFont* f = ui.font(Font::Big);
    const float size = ui.font_size(Font::Big);
    const float max_w = max_width > 0.0f ? max_width : ui.viewport().x * 0.86f;
    const float cx = centre_x >= 0.0f ? centre_x : ui.viewport().x * 0.5f;
    // The foreground list lies above all windows and belongs to none, so the toast cannot catch a
    // press.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float a = alpha();
    // Wrapped to stay on screen, every line centred; an outline by offsets under each.
    constexpr float W = 2.5f;
    const ImVec2 offsets[] = {{-W, 0}, {W, 0}, {0, -W}, {0, W}, {-W, -W}, {W, W}, {-W, W}, {W, -W}};
    float y = top;
    wrapped_lines(f, size, text_, max_w, [&](const char* b, const char* e) {
        const float w = f->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
        const ImVec2 pos{cx - w * 0.5f, y};
        // Eight shifted dark copies go down before the text itself, and their opacity follows the
        // same fade.
        for (const ImVec2& o : offsets)
            dl->AddText(f, size, {pos.x + o.x, pos.y + o.y}, rgb(0x0b0e1c, 0.85f * a), b, e);
        dl->AddText(f, size, pos, rgb(TEXT, a), b, e);
        y += size * 1.15f;
    });
}

}  // namespace tevra::ui
