/*
 * Draws a sample screen of the toolkit's widgets with fixed values: buttons, a scrolling list with
 * progress bars, and vector shapes with colour swatches and fade steps. draw_showcase() paints the
 * background, places the three panels side by side from one shared left edge and draws the toast
 * last. Nothing here reads the game, and the results of the buttons are ignored.
 */
#include "ui/showcase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format.h"
#include "core/tr.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/widgets.h"

namespace tevra::ui {
namespace {

constexpr float PI = 3.14159265f;

void heading(Toolkit& ui, const char* text) {
    // Translates here, so callers pass the key marked with N_ and not text that has already been
    // through tr().
    label(ui, tr(text), GOLD, Font::Title);
}

void buttons_panel(Toolkit& ui, float left) {
    // The panels cover 40 to 400, 430 to 850 and 880 to 1240 from `left`, which leaves 30 px
    // between them and 40 px at both ends. Changing one width means moving the panels to its
    // right.
    begin_panel("buttons", {left + 40.0f, 150.0f}, {.size = {360.0f, 500.0f}});
    heading(ui, N_("Botones"));
    btn(ui, tr("Construir"),
        {.min_width = 320.0f, .style = Style::Gold, .height = 76.0f, .font = Font::Title});
    btn(ui, tr("Asesores"), 320.0f);
    btn(ui, tr("Firmar en zona"), 320.0f, Style::Green);
    btn(ui, tr("Cancelar"), 320.0f, Style::Red);
    // Same style as the green button above but with the last argument false, so the two states can
    // be compared.
    btn(ui, tr("Pagar"), 320.0f, Style::Green, false);
    ImGui::Spacing();
    label_wrapped(ui, tr("Un toque pulsa; si el dedo se mueve más de 14 px, desplaza."), 320.0f,
                  MUTED, Font::Small, true);
    end_panel();
}

void bar_row(Toolkit& ui, const char* name, float value, std::uint32_t color) {
    label(ui, tr(name), TEXT, Font::Small);
    // A fixed offset, so the bars line up in a column whatever the length of the translated name.
    ImGui::SameLine(150.0f);
    progress_bar(value, {130.0f, 18.0f}, rgb(color));
    ImGui::SameLine();
    // Rounding matters because 0.45f is slightly under 0.45: times 100 it is 44.999999, and
    // cutting it off would show 44 %.
    label(ui, strf("%d %%", round_i(value * 100.0)), MUTED, Font::Small);
}

void goal_and_bars(Toolkit& ui) {
    ImGui::Spacing();
    label(ui, tr("OBJETIVO"), SKY, Font::Bold);
    // The fraction and the text are separate literals that agree by hand, 1240 / 2000 = 0.62, so
    // change them together.
    progress_bar(0.62f, {372.0f, 30.0f}, rgb(GOLD),
                 strf(tr("%s / %s XP"), fmt(1240), fmt(2000)).c_str());
    ImGui::Spacing();
    bar_row(ui, N_("Felicidad"), 0.78f, GREEN);
    bar_row(ui, N_("Delincuencia"), 0.45f, GOLD);
    bar_row(ui, N_("Paro"), 0.66f, RED);
}

void bill_row(Toolkit& ui, int i) {
    static const char* const KINDS[] = {N_("Luz"), N_("Agua"), N_("Mantenimiento"), N_("Servicios"),
                                        N_("Hacienda (IRPF)")};
    static const std::uint32_t COLORS[] = {YELLOW, 0x3d8bff, 0xaeb6d0, XP_BLUE, GOLD};
    // Each row has a button with the same label; the pushed index gives them different ids.
    ImGui::PushID(i);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // Drawing takes no layout space, so the Dummy below reserves 28 by 58 px, with the disc's
    // centre at its middle.
    draw::circle(ImGui::GetWindowDrawList(), {p.x + 14.0f, p.y + 29.0f}, 12.0f, rgb(COLORS[i % 5]));
    ImGui::Dummy({28.0f, 58.0f});
    ImGui::SameLine();
    ImGui::BeginGroup();
    // Names and colours repeat after five rows: row 7 takes entry 2 of both tables. The two tables
    // need five entries each.
    label(ui, strf("%s · %s", tr(KINDS[i % 5]), strf(tr("día %d"), i + 1)), TEXT, Font::Body);
    label(ui, fmt(180 + 45 * i), GOLD, Font::Bold);
    ImGui::EndGroup();
    // Places the button 100 px, its own width, before the right end of the content, whatever the
    // text on the left measures.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 100.0f);
    // Rows 2, 5 and 8 get false, so the list mixes both button states.
    btn(ui, tr("Pagar"), 100.0f, Style::Green, i % 3 != 2);
    ImGui::PopID();
}

void scroll_panel(Toolkit& ui, float left) {
    begin_panel("list", {left + 430.0f, 150.0f}, {.size = {420.0f, 500.0f}});
    heading(ui, N_("Archivador"));
    begin_scroll(ui, "bills", {0.0f, 230.0f});
    // Nine rows of at least 58 px come to over 522 px in a 230 px view, so the list has to scroll.
    for (int i = 0; i < 9; ++i) bill_row(ui, i);
    end_scroll();
    goal_and_bars(ui);
    end_panel();
}

void shapes(ImDrawList* dl, ImVec2 o) {
    // Shapes sit on a 100 px grid, and each Pen takes coordinates as fractions of s around its own
    // centre, with y growing downwards. A radius of 0.42 is thus about 35 px, and neighbours don't
    // touch.
    const float s = 84.0f;
    // Coin: a gold disc, a darker ring and a bar.
    draw::Pen coin(dl, {o.x + 50.0f, o.y + 50.0f}, s);
    coin.circle(0, 0, 0.42f, rgb(GOLD));
    coin.ring(0, 0, 0.32f, rgb(0xd9a441));
    coin.rect(-0.06f, -0.18f, 0.06f, 0.18f, rgb(0xd9a441), 0.04f);
    // Star: a concave ten-point polygon.
    draw::Pen star(dl, {o.x + 150.0f, o.y + 50.0f}, s);
    ImVec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up, with even points on the outer radius and odd ones
        // on the inner. Point 0 is (0, -0.45) and point 1 about (0.11, -0.15).
        const float a = -PI / 2 + i * PI / 5, r = (i % 2 ? 0.19f : 0.45f);
        pts[i] = star.at(std::cos(a) * r, std::sin(a) * r);
    }
    draw::polygon(dl, pts, rgb(XP_BLUE));
    // Lightning bolt: six points, concave.
    draw::Pen bolt(dl, {o.x + 250.0f, o.y + 50.0f}, s);
    bolt.polygon({{0.12f, -0.46f},
                  {-0.22f, 0.05f},
                  {0.0f, 0.05f},
                  {-0.12f, 0.46f},
                  {0.22f, -0.08f},
                  {0.0f, -0.08f}},
                 rgb(YELLOW));
    // Happy face: disc, dot eyes and a smiling arc.
    draw::Pen face(dl, {o.x + 50.0f, o.y + 150.0f}, s);
    face.circle(0, 0, 0.45f, rgb(0xffcf40));
    face.circle(-0.15f, -0.1f, 0.05f, rgb(0x2a2140));
    face.circle(0.15f, -0.1f, 0.05f, rgb(0x2a2140));
    // The arc runs from 27 to 153 degrees. With y downwards, 90 degrees is the bottom, so the
    // mouth curves into a smile.
    face.arc(0, 0.02f, 0.24f, 0.15f * PI, 0.85f * PI, rgb(0x2a2140));
    // Population bust: head disc and a five-point shoulder polygon.
    draw::Pen pop(dl, {o.x + 150.0f, o.y + 150.0f}, s);
    pop.circle(0, -0.18f, 0.18f, rgb(XP_BLUE));
    pop.polygon({{-0.34f, 0.42f}, {-0.26f, 0.06f}, {0, 0}, {0.26f, 0.06f}, {0.34f, 0.42f}},
                rgb(XP_BLUE));
    // Folder: rounded boxes.
    draw::Pen folder(dl, {o.x + 250.0f, o.y + 150.0f}, s);
    // Drawn from back to front: tab, back cover, paper, front cover. The front goes last because
    // it has to hide the paper's lower part, from -0.06 to 0.1.
    folder.rect(-0.42f, -0.3f, -0.05f, -0.16f, rgb(0xd9a441), 0.05f);
    folder.rect(-0.42f, -0.22f, 0.42f, 0.34f, rgb(GOLD), 0.06f);
    folder.rect(-0.3f, -0.34f, 0.3f, 0.1f, rgb(TEXT), 0.02f);
    folder.rect(-0.42f, -0.06f, 0.42f, 0.36f, rgb(0xe0aa3a), 0.06f);
    // A polyline chart and a pie of the day.
    draw::Pen chart(dl, {o.x + 50.0f, o.y + 250.0f}, s);
    chart.polyline({{-0.4f, 0.3f}, {-0.2f, 0.05f}, {0.0f, 0.15f}, {0.2f, -0.2f}, {0.4f, -0.35f}},
                   rgb(GREEN));
    draw::Pen pie(dl, {o.x + 150.0f, o.y + 250.0f}, s);
    pie.ring(0, 0, 0.4f, rgb(NAVY2));
    // From straight up to 0.9 PI is a sweep of 1.4 PI, or 70 % of the circle.
    draw::sector(dl, pie.at(0, 0), pie.len(0.34f), -PI / 2, PI * 0.9f, rgb(RED));
    draw::Pen drop(dl, {o.x + 250.0f, o.y + 250.0f}, s);
    drop.polygon({{0, -0.42f}, {0.26f, 0.05f}, {-0.26f, 0.05f}}, rgb(0x3d8bff));
    // The disc is about 0.25 wide to each side at the triangle's base, close to its 0.26 corners,
    // so the two shapes read as one drop.
    drop.circle(0, 0.14f, 0.27f, rgb(0x3d8bff));
}

void shapes_panel(Toolkit& ui, float left) {
    begin_panel("shapes", {left + 880.0f, 150.0f}, {.size = {360.0f, 500.0f}});
    heading(ui, N_("Formas"));
    const ImVec2 o = ImGui::GetCursorScreenPos();
    shapes(ImGui::GetWindowDrawList(), o);
    // The shapes went straight to the draw list, so their three rows of 100 px are reserved here;
    // otherwise the swatches would be laid out on top of them.
    ImGui::Dummy({300.0f, 300.0f});
    // The palette, one swatch per colour.
    static const std::uint32_t SWATCHES[] = {NAVY, NAVY2, GOLD, TEXT, MUTED, GREEN, RED};
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    for (int i = 0; i < 7; ++i) {
        // A step of 46 px leaves 8 px between swatches 38 px wide.
        const ImVec2 a{p.x + i * 46.0f, p.y + 8.0f};
        draw::rect(dl, a, {a.x + 38.0f, a.y + 38.0f}, rgb(SWATCHES[i]), 8.0f);
        draw::rect(dl, a, {a.x + 38.0f, a.y + 38.0f}, rgb(TEXT, 0.25f), 8.0f, 1.0f);
    }
    ImGui::Dummy({300.0f, 44.0f});
    // A pop-in caught at four moments of its fade: opacity and scale rise together.
    const ImVec2 q = ImGui::GetCursorScreenPos();
    for (int i = 0; i < 4; ++i) {
        // A new tween is made and advanced by a fixed time every frame, so the picture stands
        // still. The four times are 0.04, 0.10, 0.16 and 0.22.
        Tween t;
        t.start(0.0f, 1.0f, 0.3f, 0.0f, Ease::OutCubic);
        t.update(0.06f * (i + 1) - 0.02f);
        const ImVec2 c{q.x + 40.0f + i * 80.0f, q.y + 36.0f};
        // Lives until the end of the loop body, so it must come before the two shapes and covers
        // this coin alone. At a tween value of 0.5 the scale is 0.4 + 0.3 = 0.7.
        FadeScope fade(t.value(), 0.4f + 0.6f * t.value(), c);
        draw::Pen(dl, c, 70.0f).circle(0, 0, 0.45f, rgb(GOLD));
        draw::Pen(dl, c, 70.0f).ring(0, 0, 0.32f, rgb(0xd9a441));
    }
    end_panel();
}

}  // namespace

void draw_showcase(Toolkit& ui, Toast& toast) {
    // Shown again as soon as it has gone, so the sample keeps a toast on screen.
    if (!toast.visible()) toast.show(tr("Han pasado 24 horas"));
    // The corner colours go clockwise from the top left, so equal pairs make a purely vertical
    // gradient. The background list lies behind all the panels.
    ImGui::GetBackgroundDrawList()->AddRectFilledMultiColor(
        {0, 0}, ui.viewport(), rgb(0x6fa8d6), rgb(0x6fa8d6), rgb(0xcfe4ea), rgb(0xcfe4ea));
    // Three panels 1200 wide in all, centred on wide screens.
    const float left = std::max(0.0f, (ui.viewport().x - 1280.0f) * 0.5f);
    // A viewport 1920 wide gives a left edge of 320; at 1280 or less it is 0, and the panels may
    // then run off the right side.
    buttons_panel(ui, left);
    scroll_panel(ui, left);
    shapes_panel(ui, left);
    toast.draw(ui, 50.0f);
}

}  // namespace tevra::ui
