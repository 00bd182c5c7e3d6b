#pragma once
// Line plots of the city's history drawn with the HUD's own draw lists: round steps up the
// value axis, hours or days along the time axis back from now, the latest value large, and a
// cursor that a finger or the mouse moves along the line to read one point.
#include <imgui.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/history.h"

namespace tevra::ui {

class Toolkit;

// Value axis: evenly spaced round values (1, 2 or 5 times a power of ten, never below one
// since every figure is whole) from at or below lo to at or above hi.
struct ValueTicks {
    double step = 1.0;
    std::vector<double> at;  // ascending, first <= lo, last >= hi
};
ValueTicks value_ticks(double lo, double hi, int most = 5);

// Time axis: marks at whole steps of hours or days back from `now`, labelled "-6 h", "-3 d"
// and "ahora", no more than `most` of them between `from` and `now`.
struct TimeTick {
    double t = 0.0;
    std::string text;
};
std::vector<TimeTick> time_ticks(double from, double now, int most = 6);

// Which points to draw for a plot `columns` wide (indices into pts, in time order): all of
// them when few, else the first, lowest, highest and last of each column, so peaks survive
// and the line costs what the width does.
std::vector<std::size_t> plot_points(std::span<const HistoryPoint> pts, Figure f, double from,
                                     double to, int columns);

// How a figure is written: money grouped, shares in percent, the rest whole.
std::string figure_value(Figure f, long long v);
// The figure's name in the interface language.
std::string figure_title(Figure f);

// One plot of a figure from `from` to `now` in a box at the cursor of the current window.
// `cursor` is the time the reader points at (negative: none); a press or the hovering mouse
// over the plot moves it, and it stays where a finger lifts.
struct PlotBox {
    float width = 430.0f, height = 190.0f;
};
void plot_figure(Toolkit& ui, std::span<const HistoryPoint> pts, Figure f, double from, double now,
                 double& cursor, const PlotBox& box, std::uint32_t color);

}  // namespace tevra::ui
