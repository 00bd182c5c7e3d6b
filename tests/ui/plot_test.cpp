// The statistics plots' arithmetic: round steps up the value axis, hours and days back from
// now along the time axis, and the points kept when a long history meets a narrow plot.
#include "ui/plot.h"

#include <gtest/gtest.h>

#include "core/tr.h"

namespace tevra::ui {
namespace {

constexpr double HOUR = 3600.0, DAY = 86400.0;

// Marks are multiples of the step and reach past both ends of the range: with a step of 2000,
// -1500 to 2500 is covered from -2000 to 4000. A range without width still gets two marks, so 8 to
// 8 gives 8 and 9.
TEST(PlotAxes, ValueStepsAreRoundAndCoverTheRange) {
    const struct {
        double lo, hi;
        double step, first, last;
    } cases[] = {
        {0, 100, 50, 0, 100},
        {140'000, 199'000, 20'000, 140'000, 200'000},
        {34, 36, 1, 34, 36},
        {8, 8, 1, 8, 9},
        {0, 0, 1, 0, 1},
        {0, 2'340'000, 1'000'000, 0, 3'000'000},
        {-1500, 2500, 2000, -2000, 4000},
        {7, 8, 1, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
        const ValueTicks t = value_ticks(c.lo, c.hi, 4);
        EXPECT_EQ(t.step, c.step);
        ASSERT_FALSE(t.at.empty());
        EXPECT_EQ(t.at.front(), c.first);
        EXPECT_EQ(t.at.back(), c.last);
        EXPECT_LE(t.at.size(), 5u);
        // Exact comparison of doubles holds here because the marks in the table are whole numbers.
        for (std::size_t i = 1; i < t.at.size(); ++i) EXPECT_EQ(t.at[i] - t.at[i - 1], t.step);
    }
}

TEST(PlotAxes, TimeMarksCountBackFromNowInHoursOrDays) {
    set_locale("es");
    // Not a whole hour (923 seconds past one), so marks snapped to the clock instead of counted
    // from now would fail the exact checks below.
    const double now = 1'700'000'123.0;
    const auto day = time_ticks(now - DAY, now, 6);
    ASSERT_EQ(day.size(), 5u);
    EXPECT_EQ(day.front().text, "-24 h");
    EXPECT_EQ(day[1].text, "-18 h");
    EXPECT_EQ(day.back().text, "ahora");
    EXPECT_EQ(day.back().t, now);
    const auto week = time_ticks(now - 7 * DAY, now, 6);
    // Seven days is not a multiple of the two-day step, so the oldest mark is six days back,
    // inside the range, and not at its edge.
    ASSERT_EQ(week.size(), 4u);
    EXPECT_EQ(week.front().text, "-6 d");
    EXPECT_EQ(week.front().t, now - 6 * DAY);
    const auto years = time_ticks(now - 900 * DAY, now, 6);
    EXPECT_LE(years.size(), 6u);
    EXPECT_EQ(years.back().text, "ahora");
    EXPECT_TRUE(time_ticks(now, now, 6).empty());
}

TEST(PlotLine, ANarrowPlotKeepsEachColumnsExtremes) {
    std::vector<HistoryPoint> pts;
    for (int i = 0; i < 1500; ++i) {
        HistoryPoint p;
        p.t = i * 900.0;
        // Two outliers stand in a sawtooth of 0 to 9; plain sampling of every fifteenth point or
        // so could miss either one.
        p[Figure::Coins] = i == 777 ? 1'000'000 : i == 300 ? -5 : i % 10;
        pts.push_back(p);
    }
    const double to = pts.back().t;
    const auto all = plot_points(pts, Figure::Coins, 0.0, to, 2000);
    EXPECT_EQ(all.size(), pts.size());  // room for every point
    // The result holds indices into the history, not points. 1500 points on 100 columns is about
    // 15 to a column, so most must go.
    const auto few = plot_points(pts, Figure::Coins, 0.0, to, 100);
    EXPECT_LE(few.size(), 4u * 101u);
    EXPECT_TRUE(std::is_sorted(few.begin(), few.end()));
    // Both end points must stay, or the drawn line would stop short of the plot's edges.
    EXPECT_EQ(few.front(), 0u);
    EXPECT_EQ(few.back(), pts.size() - 1);
    EXPECT_NE(std::find(few.begin(), few.end(), 777u), few.end()) << "the peak survives";
    EXPECT_NE(std::find(few.begin(), few.end(), 300u), few.end()) << "the trough survives";
    EXPECT_TRUE(plot_points({}, Figure::Coins, 0.0, to, 100).empty());
}

TEST(PlotLine, SharesInPercentMoneyGrouped) {
    EXPECT_EQ(figure_value(Figure::Happiness, 76), "76 %");
    EXPECT_EQ(figure_value(Figure::Coins, 1234567), "1.234.567");
    EXPECT_EQ(figure_value(Figure::Level, 7), "7");
}

}  // namespace
}  // namespace tevra::ui
