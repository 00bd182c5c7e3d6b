/*
 * Builds a dialog with three range buttons above a grid of history plots. show() hands the dialog
 * host a callback into body(), which reads the clock once, turns the chosen range into a start
 * time and gives every plot the same points, time span and cursor. The range outlives a closed
 * dialog, while show() and a range change both clear the cursor.
 */
#include "ui/stats_screen.h"

#include <algorithm>

#include "core/tr.h"
#include "ui/plot.h"

namespace tevra::ui {

namespace {

constexpr double DAY = 86400.0;

std::uint32_t figure_color(Figure f) {
    switch (f) {
        case Figure::Coins:
        case Figure::Income:
            return GOLD;
        case Figure::Lux:
            return 0xff8fc0;
        case Figure::Population:
        case Figure::Happiness:
            return GREEN;
        case Figure::Capacity:
        case Figure::Water:
            return SKY;
        case Figure::Crime:
            return RED;
        case Figure::Level:
        case Figure::Xp:
            return XP_BLUE;
        case Figure::Buildings:
            return TEXT;
        case Figure::Power:
            return YELLOW;
    }
    return TEXT;
}

}  // namespace

// The callback keeps a plain pointer to this object, so the screen must outlive the dialog.
void StatsScreen::show() {
    cursor_ = -1.0;
    host_.dialog(tr("Estadísticas"),
                 DialogBody(std::function<void(Toolkit&)>([this](Toolkit& ui) { body(ui); })),
                 {{tr("Cerrar"), {}, Style::Gold}});
}

void StatsScreen::set_range(Range r) {
    range_ = r;
    // The cursor is a moment in time, and one picked in the old range may lie outside the new one.
    cursor_ = -1.0;
}

double StatsScreen::range_from(double now) const {
    switch (range_) {
        case Range::Day:
            return now - DAY;
        case Range::Week:
            return now - 7 * DAY;
        case Range::All:
            break;
    }
    // Takes the front point as the start, but shows at least the last hour so a young history
    // still has some width. With now = 10000, a first point at 9000 gives 6400, and one at 2000
    // gives 2000.
    const auto& pts = game_.history().points();
    return pts.empty() ? now - DAY : std::min(pts.front().t, now - 3600.0);
}

void StatsScreen::body(Toolkit& ui) {
    const Game& g = game_;
    const double now = g.now();
    const float widest = Dialogs::widest_body(ui.viewport().x);
    // Two columns need 2 * 430 + 14 = 874 units. A width of 700 gives one plot of 600, and a width
    // of 500 one of 500.
    const int columns = widest >= 2 * PLOT_W + GAP ? 2 : 1;
    const float plot_w = columns == 2 ? PLOT_W : std::min(widest, 600.0f);
    const float full_w = columns * plot_w + (columns - 1) * GAP;

    struct Tab {
        Range range;
        const char* text;
    };
    const Tab tabs[] = {
        {Range::Day, N_("24 h")}, {Range::Week, N_("7 días")}, {Range::All, N_("Todo")}};
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    const float tab_w = (full_w - 2.0f * gap) / 3.0f;
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        if (i) ImGui::SameLine();
        const bool on = range_ == tabs[i].range;
        // A click changes the range before range_from() runs below, so the plots follow in the
        // same frame.
        if (btn(ui, tr(tabs[i].text), tab_w, on ? Style::Gold : Style::Navy))
            set_range(tabs[i].range);
    }
    ImGui::Dummy({0.0f, 4.0f});

    const double from = range_from(now);
    const auto pts = g.history().since(from);
    const float left = ImGui::GetCursorPosX();
    for (std::size_t i = 0; i < FIGURES.size(); ++i) {
        const int col = static_cast<int>(i % columns);
        // An odd index in two columns stays on the row, at a fixed offset from its left edge.
        if (col > 0) ImGui::SameLine(left + col * (plot_w + GAP));
        plot_figure(ui, pts, FIGURES[i], from, now, cursor_, {plot_w, PLOT_H},
                    figure_color(FIGURES[i]));
        // Tests and the pictures find each plot by its figure's name.
        ui.note_control("plot_" + std::string(figure_name(FIGURES[i])), ImGui::GetItemRectMin(),
                        ImGui::GetItemRectMax(), true);
    }
    ImGui::Dummy({0.0f, 2.0f});
    label_wrapped(ui,
                  tr("Se apunta un punto cada 15 minutos de juego. Toca o pasa el ratón por una "
                     "gráfica para leer un momento."),
                  full_w, MUTED, Font::Small, true);
}

}  // namespace tevra::ui
