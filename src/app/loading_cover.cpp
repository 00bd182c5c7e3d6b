/*
 * Draws the game's emblem and the loading cover as ImGui draw commands. The cover and the
 * off-screen picture share draw_emblem, which works in fractions of the side, so one drawing
 * serves any size. LoadingCover holds nothing but elapsed time: update adds to it, pulse_scale
 * turns it into a size, and draw reads that size inside a HUD frame its caller has begun.
 * emblem_picture begins and ends a frame of its own.
 */
#include "app/loading_cover.h"

#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "core/tr.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tevra {

namespace {

constexpr float PI = 3.14159265f;
constexpr std::uint32_t COVER = 0x1d2340;
constexpr std::uint32_t TITLE = 0xf2c14e;
constexpr std::uint32_t TITLE_OUTLINE = 0x0f1428;
constexpr std::uint32_t STATUS = 0xc9d2ea;
constexpr float TITLE_SIZE = 64.0f, TITLE_OUTLINE_W = 5.0f;  // a 10 px outline, 5 each side
constexpr float STATUS_SIZE = 26.0f;
constexpr float GAP = 10.0f;
constexpr float BAR_W = 320.0f, BAR_H = 14.0f;

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with no slope at either end, so the pulse turns round without
// a jerk.
float ease_in_out_sine(float x) {
    return -(std::cos(PI * x) - 1.0f) * 0.5f;
}

// Text centred on x at the top y.
void centred_text(ImDrawList* dl, ImFont* font, float size, float x, float y, ImU32 col,
                  const std::string& text, ImU32 outline = 0, float outline_w = 0.0f) {
    const ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
    const ImVec2 at{x - ext.x * 0.5f, y};
    if (outline_w > 0.0f)
        ui::draw::text_outlined(dl, font, size, at, col, outline, text.c_str(), outline_w);
    else
        dl->AddText(font, size, at, col, text.c_str());
}

}  // namespace

void draw_emblem(ImDrawList* dl, ImVec2 centre, float side) {
    const ui::draw::Pen p(dl, centre, side);
    using ui::rgb;
    p.rect(-0.5f, -0.5f, 0.5f, 0.5f, rgb(0x3d8ee0), 0.18f);
    p.rect(-0.5f, -0.5f, 0.5f, -0.1f, rgb(0x5fa6ea), 0.18f);
    // Square corners carry the light band down to the middle, over most of its rounded lower
    // corners.
    p.rect(-0.5f, -0.2f, 0.5f, 0.0f, rgb(0x5fa6ea));
    p.circle(0.3f, -0.3f, 0.1f, rgb(0xf2c14e));
    // The sea and the beach under the skyline.
    p.rect(-0.5f, 0.14f, 0.5f, 0.5f, rgb(0x2c6f9e), 0.18f);
    // Squares off the sea's upper corners; it stops at 0.3, short of the bottom ones, which start
    // at 0.32 and stay rounded.
    p.rect(-0.5f, 0.14f, 0.5f, 0.3f, rgb(0x2c6f9e));
    p.rect(-0.42f, 0.1f, 0.42f, 0.2f, rgb(0xecd9a6), 0.04f);
    // Four spires of the temple and a block of flats beside them.
    const float spires[][2] = {{-0.22f, -0.22f}, {-0.1f, -0.34f}, {0.02f, -0.34f}, {0.14f, -0.22f}};
    for (const auto& s : spires) {
        const float x = s[0], top = s[1];
        p.polygon({{x - 0.05f, 0.12f},
                   {x - 0.038f, top + 0.12f},
                   {x, top},
                   {x + 0.038f, top + 0.12f},
                   {x + 0.05f, 0.12f}},
                  rgb(0xcdb98a));
        p.circle(x, top + 0.015f, 0.022f, rgb(0xf2c14e));
    }
    // Drawn after the spires to join their feet into one building.
    p.rect(-0.26f, -0.02f, 0.18f, 0.12f, rgb(0xb9a578));
    p.rect(0.22f, -0.08f, 0.36f, 0.12f, rgb(0xe76f51), 0.02f);
    for (int i = 0; i < 3; ++i) {
        const float y = -0.05f + 0.055f * static_cast<float>(i);
        p.rect(0.245f, y, 0.28f, y + 0.03f, rgb(0xffe8a3));
        p.rect(0.30f, y, 0.335f, y + 0.03f, rgb(0xffe8a3));
    }
    // The frame goes last, over the edges of sky and sea. Below a side of 80 the minimum width of
    // 2 takes over, so small icons keep a visible border.
    p.rect(-0.5f, -0.5f, 0.5f, 0.5f, rgb(0x0f1428), 0.18f, std::max(2.0f, 0.025f * side));
}

render::Image emblem_picture(ui::Toolkit& ui, int size, bool maskable) {
    render::RenderTarget target;
    if (!ui.ready() || !target.create(size, size)) return {};
    // Must precede begin_frame, so that the viewport read below is the picture's and not the
    // window's.
    ui.set_target_size(size, size);
    ui.begin_frame(0.0f);
    const ImVec2 view = ui.viewport();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    // A rounded square of side s reaches 0.632 s from its centre at its corners: drawn at 0.6
    // of the picture's side it stays inside the safe circle of radius 0.4.
    float side = std::min(view.x, view.y) * 0.96f;
    if (maskable) {
        dl->AddRectFilled({0.0f, 0.0f}, view, ui::rgb(COVER));
        side = std::min(view.x, view.y) * 0.6f;
    }
    draw_emblem(dl, {view.x * 0.5f, view.y * 0.5f}, side);
    // So far the shapes are only recorded; end_frame renders them, so the target has to be bound
    // and cleared first. Zero alpha gives the transparent ground.
    glBindFramebuffer(GL_FRAMEBUFFER, target.output().fbo);
    glViewport(0, 0, size, size);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.end_frame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ui.set_target_size(0, 0);
    return target.read();
}

float LoadingCover::pulse_scale() const {
    // One cycle lasts 1.2 s: at 0.9 s the phase is 1.5, x is 0.5 and the scale 1.025.
    const float phase = std::fmod(t_, 2.0f * PULSE) / PULSE;  // 0-2: out and back
    const float x = phase <= 1.0f ? phase : 2.0f - phase;
    return 1.0f + PULSE_GROW * ease_in_out_sine(x);
}

void LoadingCover::draw(ui::Toolkit& ui, const std::string& status, float progress) const {
    const ImVec2 view = ui.viewport();
    // One window over everything: it draws the cover and takes every press.
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(view);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::rgb(COVER));
    ImGui::Begin("##loading_cover", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    // Repeated each frame, since a window opened later would otherwise lie above the cover.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();

    ImFont* title = ui.font(ui::Font::Cover);
    ImFont* body = ui.font(ui::Font::Body);
    // The column is 354 units high, so in a view 720 high it starts at 183.
    const float column = ICON + GAP + TITLE_SIZE + GAP + STATUS_SIZE + GAP + BAR_H;
    const float cx = view.x * 0.5f;
    float y = (view.y - column) * 0.5f;
    // Only the drawing pulses; the layout keeps the resting ICON size, so the text stays still. At
    // its largest, 231, the emblem reaches 5.5 into the gap of 10.
    draw_emblem(dl, {cx, y + ICON * 0.5f}, ICON * pulse_scale());
    y += ICON + GAP;
    centred_text(dl, title, TITLE_SIZE, cx, y, ui::rgb(TITLE), "Tevra", ui::rgb(TITLE_OUTLINE),
                 TITLE_OUTLINE_W);
    y += TITLE_SIZE + GAP;
    centred_text(dl, body, STATUS_SIZE, cx, y, ui::rgb(STATUS), status);
    y += STATUS_SIZE + GAP;
    ImGui::SetCursorScreenPos({cx - BAR_W * 0.5f, y});
    ui::progress_bar(std::clamp(progress, 0.0f, 1.0f), {BAR_W, BAR_H}, ui::rgb(TITLE));

    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

}  // namespace tevra
