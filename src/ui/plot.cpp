/*
 * Turns a series of history points into a drawn plot with axes and a readable cursor. The helpers
 * that pick value ticks, time ticks and the points worth drawing do no drawing themselves;
 * plot_figure() calls them and maps their results to pixels through two small lambdas. The
 * outermost ticks, not the data, set the vertical scale, so the ticks must be computed before
 * anything is placed by value. Points must arrive in ascending time order, because the latest
 * value is read from the back and the cursor finds its point by binary search. The cursor belongs
 * to the caller and carries over from one frame to the next.
 */
#include "ui/plot.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/tr.h"
#include "ui/draw.h"
#include "ui/palette.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"

namespace tevra::ui {

namespace {

constexpr double HOUR = 3600.0, DAY = 86400.0;
constexpr float AXIS_W = 64.0f;  // value labels left of the plot
constexpr float HEAD_H = 44.0f;  // name and latest value
constexpr float TIME_H = 24.0f;  // time labels under the plot

// An axis label: whole below ten thousand, else thousands or millions with one decimal.
std::string axis_value(double v) {
    // The size test ignores the sign, but the division keeps it, so negative values get the same
    // units.
    const double a = std::fabs(v);
    const auto with_unit = [v](double div, const char* unit) {
        const double x = v / div;
        // A quotient within 0.05 of a whole number drops its decimal: 20000 reads "20 k" and 12500
        // reads "12,5 k". The point is then replaced by a decimal comma.
        std::string s =
            std::fabs(x - std::round(x)) < 0.05 ? strf("%d", std::llround(x)) : strf("%.1f", x);
        std::replace(s.begin(), s.end(), '.', ',');
        return s + " " + unit;
    };
    if (a >= 1e9) return with_unit(1e9, "G");
    if (a >= 1e6) return with_unit(1e6, "M");
    if (a >= 1e4) return with_unit(1e3, "k");
    return tevra::fmt(std::llround(v));
}

// Figures written in percent; their plots cover at least 0 to 100, so their scale does not jump
// with small changes.
bool is_share(Figure f) {
    return f == Figure::Happiness || f == Figure::Crime || f == Figure::Power || f == Figure::Water;
}

}  // namespace

ValueTicks value_ticks(double lo, double hi, int most) {
    ValueTicks out;
    // Bad input falls back to a range at zero. The two ticks or more that result keep the caller's
    // first and last apart, which its division relies on.
    if (!(std::isfinite(lo) && std::isfinite(hi))) lo = hi = 0.0;
    if (hi < lo) std::swap(lo, hi);
    most = std::max(2, most);
    // At least 1, so a flat series still gives the logarithm below a positive argument.
    const double span = std::max(hi - lo, 1.0);
    // The smallest round step that spans the range in at most `most` intervals.
    double step = std::pow(10.0, std::floor(std::log10(span / most)));
    for (;;) {
        for (double m : {1.0, 2.0, 5.0}) {
            const double s = std::max(1.0, step * m);
            // For 0 to 100 with most 4 the search starts at 10: steps of 10 and 20 need 10 and 5
            // intervals, 50 needs 2 and is taken, giving 0, 50, 100. A step as wide as the span
            // needs two intervals at most, so the loop ends.
            if ((std::ceil(hi / s) - std::floor(lo / s)) <= most || s >= span) {
                out.step = s;
                const double first = std::floor(lo / s) * s;
                double last = std::ceil(hi / s) * s;
                // A flat value lying on a step would give a single tick; 7 to 7 becomes 7 and 8.
                if (last <= first) last = first + s;
                // The half step of slack keeps the last tick when repeated addition lands slightly
                // above it.
                for (double v = first; v <= last + s * 0.5; v += s) out.at.push_back(v);
                return out;
            }
        }
        step *= 10.0;
    }
}

std::vector<TimeTick> time_ticks(double from, double now, int most) {
    std::vector<TimeTick> out;
    const double span = now - from;
    // Written as a negation so that NaN is rejected along with empty and reversed ranges.
    if (!(span > 0.0) || !std::isfinite(span)) return out;
    most = std::max(2, most);
    static constexpr double STEPS[] = {HOUR,     2 * HOUR, 3 * HOUR,  6 * HOUR, 12 * HOUR,
                                       DAY,      2 * DAY,  7 * DAY,   14 * DAY, 30 * DAY,
                                       60 * DAY, 90 * DAY, 180 * DAY, 365 * DAY};
    // Starts from the longest step, which stays in force when no entry is long enough; the
    // doubling below then widens it until the marks fit.
    double step = STEPS[std::size(STEPS) - 1];
    // Compared with most - 1 because n intervals have n + 1 marks. For 24 hours and most 6, a step
    // of 3 h gives 8 intervals, too many; 6 h gives 4, hence five marks.
    for (double s : STEPS)
        if (span / s <= most - 1) {
            step = s;
            break;
        }
    while (span / step > most - 1) step *= 2.0;
    // The second of slack keeps a mark that falls on the start of the range despite rounding.
    for (int k = 0; now - k * step >= from - 1.0; ++k) {
        const double ago = k * step;
        std::string text;
        if (k == 0)
            text = tr("ahora");
        else if (step < DAY)
            text = strf(tr("-%d h"), static_cast<int>(std::lround(ago / HOUR)));
        else
            text = strf(tr("-%d d"), static_cast<int>(std::lround(ago / DAY)));
        out.push_back({now - ago, std::move(text)});
    }
    // Marks were built backwards from now; callers get them oldest first.
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<std::size_t> plot_points(std::span<const HistoryPoint> pts, Figure f, double from,
                                     double to, int columns) {
    std::vector<std::size_t> out;
    if (pts.empty()) return out;
    columns = std::max(1, columns);
    // Small series skip the thinning, and so does an empty or reversed range, which would make the
    // column width zero or negative.
    if (pts.size() <= static_cast<std::size_t>(2 * columns) || !(to > from)) {
        out.resize(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) out[i] = i;
        return out;
    }
    const double per = (to - from) / columns;
    std::size_t i = 0;
    while (i < pts.size()) {
        // floor, unlike a plain cast, puts points just before the start in column -1 instead of
        // mixing them into column 0.
        const auto col = static_cast<long long>(std::floor((pts[i].t - from) / per));
        std::size_t j = i, lo = i, hi = i;
        while (j < pts.size() &&
               static_cast<long long>(std::floor((pts[j].t - from) / per)) == col) {
            // Strict comparisons keep the earliest of equal extremes.
            if (pts[j][f] < pts[lo][f]) lo = j;
            if (pts[j][f] > pts[hi][f]) hi = j;
            ++j;
        }
        const std::size_t last = j - 1;
        // The candidates are offered in ascending order and an index not above the last one is
        // skipped, so the result has no duplicates. A run from 10 to 13 with its low at 12 and
        // high at 10 gives 10, 12, 13.
        for (std::size_t k : {i, std::min(lo, hi), std::max(lo, hi), last})
            if (out.empty() || out.back() < k) out.push_back(k);
        i = j;
    }
    return out;
}

std::string figure_value(Figure f, long long v) {
    if (is_share(f)) return strf("%d %%", v);
    return tevra::fmt(v);
}

std::string figure_title(Figure f) {
    switch (f) {
        case Figure::Coins:
            return tr("Monedas");
        case Figure::Lux:
            return tr("Morenetes");
        case Figure::Population:
            return tr("Habitantes");
        case Figure::Capacity:
            return tr("Plazas para vecinos");
        case Figure::Income:
            return tr("Cobrado en la última hora");
        case Figure::Happiness:
            return tr("Felicidad");
        case Figure::Crime:
            return tr("Delincuencia");
        case Figure::Level:
            return tr("Nivel");
        case Figure::Xp:
            return tr("Experiencia");
        case Figure::Buildings:
            return tr("Edificios");
        case Figure::Power:
            return tr("Luz propia");
        case Figure::Water:
            return tr("Agua propia");
    }
    return {};
}

void plot_figure(Toolkit& ui, std::span<const HistoryPoint> pts, Figure f, double from, double now,
                 double& cursor, const PlotBox& box, std::uint32_t color) {
    const ImVec2 o = ImGui::GetCursorScreenPos();
    // Keeps the button's id distinct between plots of different figures in one window.
    ImGui::PushID(static_cast<int>(f));
    ImGui::InvisibleButton("plot", {box.width, box.height});
    const bool seen = ImGui::IsItemVisible();
    const bool hovered = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    // A press on the plot moves the cursor rather than scrolling the dialog.
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        ui.claim_drag(ImGui::GetID("plot"));
    const bool held = ImGui::IsItemActive();
    ImGui::PopID();
    if (!seen) return;  // scrolled away: nothing to draw

    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImFont* body = ui.font(Font::Bold);
    ImFont* big = ui.font(Font::Big);
    ImFont* small = ui.font(Font::Small);
    const float body_s = ui.font_size(Font::Bold), big_s = ui.font_size(Font::Big),
                small_s = ui.font_size(Font::Small);
    draw::rect(dl, o, {o.x + box.width, o.y + box.height}, rgb(0x0f1328, 0.75f), 10.0f);

    // The name, and the latest value written large.
    const std::string name = figure_title(f);
    dl->AddText(body, body_s, {o.x + 12.0f, o.y + 12.0f}, rgb(TEXT), name.c_str());
    const std::string latest = pts.empty() ? std::string("—") : figure_value(f, pts.back()[f]);
    const ImVec2 lsz = big->CalcTextSizeA(big_s, 1e9f, 0.0f, latest.c_str());
    dl->AddText(big, big_s, {o.x + box.width - 12.0f - lsz.x, o.y + 4.0f}, rgb(color),
                latest.c_str());

    // A box of 430 by 190 leaves 352 by 122 for the line. Below 20 pixels either way only the name
    // and latest value are shown.
    const ImVec2 p0{o.x + AXIS_W, o.y + HEAD_H};
    const ImVec2 p1{o.x + box.width - 14.0f, o.y + box.height - TIME_H};
    if (p1.x - p0.x < 20.0f || p1.y - p0.y < 20.0f) return;
    // Keeps at least one second between the ends, so x_of() never divides by zero.
    const double t0 = std::min(from, now - 1.0);
    const auto x_of = [&](double t) {
        return p0.x + static_cast<float>((t - t0) / (now - t0)) * (p1.x - p0.x);
    };

    double lo = 0.0, hi = 0.0;
    if (!pts.empty()) {
        lo = hi = static_cast<double>(pts.front()[f]);
        for (const HistoryPoint& p : pts) {
            lo = std::min(lo, static_cast<double>(p[f]));
            hi = std::max(hi, static_cast<double>(p[f]));
        }
    }
    if (is_share(f)) lo = std::min(lo, 0.0), hi = std::max(hi, 100.0);
    // From 400 to 1000 the axis starts at zero; from 900 to 1000 it starts at 900, so the changes
    // remain visible.
    if (lo > 0.0 && lo < hi * 0.5) lo = 0.0;  // a figure far from zero keeps its detail
    const ValueTicks ticks = value_ticks(lo, hi, 4);
    const double v0 = ticks.at.front(), v1 = ticks.at.back();
    const auto y_of = [&](double v) {
        return p1.y - static_cast<float>((v - v0) / (v1 - v0)) * (p1.y - p0.y);
    };

    for (double v : ticks.at) {
        const float y = y_of(v);
        draw::line(dl, {p0.x, y}, {p1.x, y}, rgb(NAVY2, 0.9f), 1.0f);
        const std::string s = axis_value(v);
        const ImVec2 sz = small->CalcTextSizeA(small_s, 1e9f, 0.0f, s.c_str());
        dl->AddText(small, small_s, {p0.x - 8.0f - sz.x, y - sz.y * 0.5f}, rgb(MUTED), s.c_str());
    }
    const int most_times = std::max(2, static_cast<int>((p1.x - p0.x) / 70.0f));
    for (const TimeTick& tt : time_ticks(t0, now, most_times)) {
        const float x = x_of(tt.t);
        draw::line(dl, {x, p1.y}, {x, p1.y + 4.0f}, rgb(MUTED), 1.0f);
        const ImVec2 sz = small->CalcTextSizeA(small_s, 1e9f, 0.0f, tt.text.c_str());
        // "ahora" would be centred on the right edge and run out of the box; clamping lets labels
        // pass that edge by 12 pixels, inside the 14 left free there.
        const float left = std::clamp(x - sz.x * 0.5f, p0.x - 20.0f, p1.x + 12.0f - sz.x);
        dl->AddText(small, small_s, {left, p1.y + 4.0f}, rgb(MUTED), tt.text.c_str());
    }

    if (pts.empty()) {
        const char* none = tr("Aún sin datos");
        const ImVec2 sz = small->CalcTextSizeA(small_s, 1e9f, 0.0f, none);
        dl->AddText(small, small_s, {(p0.x + p1.x - sz.x) * 0.5f, (p0.y + p1.y - sz.y) * 0.5f},
                    rgb(MUTED), none);
        // Everything below relies on at least one point.
        return;
    }

    // The line over a faint area down to the axis.
    const auto idx = plot_points(pts, f, t0, now, static_cast<int>(p1.x - p0.x));
    std::vector<ImVec2> line;
    line.reserve(idx.size());
    for (std::size_t i : idx)
        line.push_back({x_of(pts[i].t), y_of(static_cast<double>(pts[i][f]))});
    // Points older than the start map left of the plot, and clipping cuts their segments at its
    // edge.
    dl->PushClipRect(p0, {p1.x + 1.0f, p1.y + 1.0f}, true);
    if (line.size() >= 2) {
        // Without anti-aliasing the quads meet without seams.
        const ImU32 fill = rgb(color, 0.16f);
        const ImDrawListFlags flags = dl->Flags;
        dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const ImVec2 a = line[i - 1], b = line[i];
            // Two points on the same pixel column enclose no area, so only the outline joins them.
            if (b.x > a.x) dl->AddQuadFilled(a, b, {b.x, p1.y}, {a.x, p1.y}, fill);
        }
        // The draw list is shared with the rest of the window, so its flags are put back.
        dl->Flags = flags;
        dl->AddPolyline(line.data(), static_cast<int>(line.size()), rgb(color), 0, 2.5f);
    } else {
        draw::circle(dl, line[0], 4.0f, rgb(color));
    }
    dl->PopClipRect();

    // The reader's cursor: the pointer moves it while it presses the plot or, for a mouse,
    // hovers it; a finger leaves it where it lifted.
    const ImVec2 m = ImGui::GetIO().MousePos;
    // ImGui reports a missing pointer at a huge negative position, which the last test rejects.
    // Positions over the value labels clamp to the start of the range.
    if ((held || (hovered && ui.taps().last() != Gesture::Drag)) && m.x >= o.x) {
        const float fx = std::clamp((m.x - p0.x) / (p1.x - p0.x), 0.0f, 1.0f);
        cursor = t0 + fx * (now - t0);
    }
    if (cursor < 0.0) return;
    const auto it = std::lower_bound(pts.begin(), pts.end(), cursor,
                                     [](const HistoryPoint& p, double t) { return p.t < t; });
    std::size_t k = static_cast<std::size_t>(it - pts.begin());
    // Picks the nearer neighbour, the later one on a tie: with points at 100 and 200, a cursor at
    // 140 reads 100 and one at 150 reads 200. Past the end it reads the last point.
    if (k == pts.size() || (k > 0 && cursor - pts[k - 1].t < pts[k].t - cursor)) k = k ? k - 1 : 0;
    const HistoryPoint& p = pts[k];
    const ImVec2 at{x_of(p.t), y_of(static_cast<double>(p[f]))};
    draw::line(dl, {at.x, p0.y}, {at.x, p1.y}, rgb(TEXT, 0.6f), 1.5f);
    draw::circle(dl, at, 6.0f, rgb(NAVY));
    draw::circle(dl, at, 6.0f, rgb(color), 2.5f);
    const double ago = now - p.t;
    const std::string when =
        ago < 60.0 ? std::string(tr("ahora")) : strf(tr("hace %s"), tevra::fmt_dur(ago));
    const std::string read = figure_value(f, p[f]) + " · " + when;
    const ImVec2 sz = small->CalcTextSizeA(small_s, 1e9f, 0.0f, read.c_str());
    const float bx = std::clamp(at.x - sz.x * 0.5f - 8.0f, p0.x, p1.x - sz.x - 16.0f);
    // The readout sits at the top unless the marker is close to it, then moves to the bottom so as
    // not to cover the point.
    const float by = at.y - p0.y > sz.y + 18.0f ? p0.y + 2.0f : p1.y - sz.y - 10.0f;
    draw::rect(dl, {bx, by}, {bx + sz.x + 16.0f, by + sz.y + 6.0f}, rgb(NAVY, 0.95f), 6.0f);
    draw::rect(dl, {bx, by}, {bx + sz.x + 16.0f, by + sz.y + 6.0f}, rgb(color, 0.8f), 6.0f, 1.5f);
    dl->AddText(small, small_s, {bx + 8.0f, by + 3.0f}, rgb(TEXT), read.c_str());
}

}  // namespace tevra::ui
