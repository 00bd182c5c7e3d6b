// The settings every player sets on their own device (device.cfg, never the city's save):
// the interface size, the music and effects volumes, less motion and colours safe for
// red-green colour blindness; and the way into photo mode.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "ui/draw.h"
#include "ui/settings_screen.h"

namespace tevra::ui {

namespace {

constexpr float ROW_H = 52.0f;

// A percentage slider a finger or the mouse drags: a bar with a knob, its value beside the
// name. A press on it moves the knob rather than scrolling the settings.
bool percent_slider(Toolkit& ui, const char* id, const std::string& name, int& value, int lo,
                    int hi, int step, float width) {
    ImGui::PushID(id);
    const ImVec2 o = ImGui::GetCursorScreenPos();
    ImGui::InvisibleButton("slider", {width, ROW_H});
    const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        ui.claim_drag(ImGui::GetID("slider"));
    const bool held = ImGui::IsItemActive();
    ImGui::PopID();
    ui.note_control(id, o, {o.x + width, o.y + ROW_H}, true);

    ImDrawList* dl = ImGui::GetWindowDrawList();
    const std::string text = strf("%s: %d %%", name, value);
    ImFont* f = ui.font(Font::Bold);
    const float fs = ui.font_size(Font::Bold);
    const float name_w = std::min(width * 0.5f, 300.0f);
    dl->AddText(f, fs, {o.x, o.y + (ROW_H - fs) * 0.5f}, rgb(TEXT), text.c_str());
    const float x0 = o.x + name_w + 14.0f, x1 = o.x + width - 14.0f, cy = o.y + ROW_H * 0.5f;
    const float frac = static_cast<float>(value - lo) / static_cast<float>(hi - lo);
    draw::rect(dl, {x0, cy - 5.0f}, {x1, cy + 5.0f}, rgb(0x0f1328), 5.0f);
    draw::rect(dl, {x0, cy - 5.0f}, {x0 + (x1 - x0) * frac, cy + 5.0f}, rgb(GOLD), 5.0f);
    draw::circle(dl, {x0 + (x1 - x0) * frac, cy}, 14.0f, rgb(held ? GOLD : TEXT));
    draw::circle(dl, {x0 + (x1 - x0) * frac, cy}, 14.0f, rgb(NAVY2), 2.0f);
    if (!held) return false;
    const float at = std::clamp((ImGui::GetIO().MousePos.x - x0) / (x1 - x0), 0.0f, 1.0f);
    const int v =
        std::clamp(lo + static_cast<int>(std::lround(at * (hi - lo) / step)) * step, lo, hi);
    if (v == value) return false;
    value = v;
    return true;
}

}  // namespace

void SettingsScreen::player_rows(Toolkit& ui, float half_w, float full_w) {
    Game& g = game_;
    DevicePrefs& p = g.prefs;

    // The interface size steps by a tenth; the HUD follows on the next frame.
    const float step_w = 74.0f;
    if (btn(ui, "-##ui_size", step_w, Style::Navy, p.ui_size > UI_SIZE_MIN))
        set_ui_size(p.ui_size - 10);
    ImGui::SameLine();
    const std::string size = strf(tr("Tamaño de la interfaz: %d %%"), p.ui_size);
    const float mid_w = full_w - 2.0f * (step_w + ImGui::GetStyle().ItemSpacing.x);
    // The size itself, pressed, goes back to the usual 100 %.
    if (btn(ui, (size + "##ui_size_label").c_str(), mid_w)) set_ui_size(100);
    ImGui::SameLine();
    if (btn(ui, "+##ui_size", step_w, Style::Navy, p.ui_size < UI_SIZE_MAX))
        set_ui_size(p.ui_size + 10);

    bool volumes =
        percent_slider(ui, "music_volume", tr("Música"), p.music_volume, 0, 100, 5, full_w);
    volumes =
        percent_slider(ui, "effects_volume", tr("Efectos"), p.effects_volume, 0, 100, 5, full_w) ||
        volumes;
    if (volumes) {
        g.apply_volumes();
        g.save_device();
    }

    if (btn(ui, p.reduce_motion ? tr("Menos movimiento: sí") : tr("Menos movimiento: no"), half_w,
            p.reduce_motion ? Style::Green : Style::Navy)) {
        p.reduce_motion = !p.reduce_motion;
        g.save_device();
    }
    ImGui::SameLine();
    if (btn(ui, p.safe_colours ? tr("Colores seguros: sí") : tr("Colores seguros: no"), half_w,
            p.safe_colours ? Style::Green : Style::Navy)) {
        p.safe_colours = !p.safe_colours;
        g.save_device();
        city_.refresh_all_views();
    }
}

void SettingsScreen::set_ui_size(int percent) {
    Game& g = game_;
    g.prefs.ui_size = std::clamp(percent, UI_SIZE_MIN, UI_SIZE_MAX);
    g.save_device();
}

}  // namespace tevra::ui
