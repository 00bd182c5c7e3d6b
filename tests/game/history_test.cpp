// The city's history: when points are taken, what they hold, how they thin with age, and how
// they travel in the save and the export code.
#include <nlohmann/json.hpp>

#include "data/catalog.h"
#include "game/staging.h"
#include "support/game_fixture.h"

namespace tevra::testing {
namespace {

using json = nlohmann::json;
using HistoryRules = GameTest;

// Tests the recording of city figures over time at two levels. Some tests run a whole game, moving
// the manual clock and calling update, which takes a point once enough time has passed; others
// feed points or JSON straight into a History, with no game at all. Tests of saving let one game
// go out of scope and make another, so that only what was saved can carry over. Times are in
// seconds, and the clock, not the frame length given to update, decides when a point is due.
constexpr double MIN = 60.0, HOUR = 3600.0, DAY = 86400.0;

// Sets only the time and the coins, which is enough to tell points apart in tests that need no
// game.
HistoryPoint point_at(double t, long long coins = 0) {
    HistoryPoint p;
    p.t = t;
    p[Figure::Coins] = coins;
    return p;
}

// A new house south of the town hall's road, on a contract that is due.
int due_house(Game& g, ManualClock& clock) {
    // At (28, 35) the house touches the street at z = 34, which is linked to the hall.
    const int uid = Staging::place(g, "casita", 28, 35, 0, true);
    // 0 is never a building's number, so it can stand for failure; callers check for it before
    // they collect.
    if (!g.start_contract(uid, 0)) return 0;
    // This moves the clock all tests of the fixture read, so times a caller took before this call
    // are already in the past.
    clock.advance(catalog::CONTRACTS[0].secs);
    return uid;
}

TEST_F(HistoryRules, APointEveryQuarterHourAndOnTheFirstFrame) {
    auto g = make();
    EXPECT_TRUE(g->history().empty());
    g->update(0.016);
    ASSERT_EQ(g->history().points().size(), 1u);
    const HistoryPoint first = g->history().points()[0];
    EXPECT_EQ(first.t, clock.unix_now());
    EXPECT_EQ(first[Figure::Coins], g->coins());
    EXPECT_EQ(first[Figure::Lux], g->lux());
    EXPECT_EQ(first[Figure::Population], g->population());
    EXPECT_EQ(first[Figure::Capacity], g->capacity());
    EXPECT_EQ(first[Figure::Happiness], g->happiness());
    EXPECT_EQ(first[Figure::Level], 1);
    EXPECT_EQ(first[Figure::Buildings], static_cast<long long>(g->buildings.size()));
    // Guards the line above, which would also hold if both counts were 0.
    EXPECT_GT(first[Figure::Buildings], 0);
    EXPECT_TRUE(g->is_dirty());

    // 5 + 9 = 14 minutes is one short of the interval, so neither frame adds a point; the next
    // minute completes the 15.
    for (double step : {5 * MIN, 9 * MIN}) {
        clock.advance(step);
        g->update(0.016);
    }
    EXPECT_EQ(g->history().points().size(), 1u);  // 14 minutes
    clock.advance(MIN);
    g->update(0.016);
    ASSERT_EQ(g->history().points().size(), 2u);
    EXPECT_EQ(g->history().points()[1].t - first.t, 15 * MIN);
}

TEST_F(HistoryRules, AStartAfterAPauseRecordsAtOnce) {
    {
        // The inner scope ends the first game before the second is made, leaving only the save to
        // load from.
        auto g = make();
        g->update(0.016);
        ASSERT_TRUE(g->save_game());
    }
    clock.advance(3 * HOUR);
    auto g = make();
    ASSERT_EQ(g->history().points().size(), 1u);
    g->update(0.016);
    // Three hours away give one new point, not twelve: the gap is not filled in afterwards.
    ASSERT_EQ(g->history().points().size(), 2u);
    EXPECT_EQ(g->history().points()[1].t - g->history().points()[0].t, 3 * HOUR);
}

TEST_F(HistoryRules, IncomeIsWhatWasCollectedInTheLastHour) {
    auto g = make();
    const int uid = due_house(*g, clock);
    ASSERT_NE(uid, 0);
    const auto got = g->collect(uid);
    ASSERT_TRUE(got);
    ASSERT_GT(got->coins, 0);
    EXPECT_EQ(g->history_point()[Figure::Income], got->coins);
    // 59 minutes after collecting the coins still count; two more make 61, which is outside the
    // hour.
    clock.advance(59 * MIN);
    EXPECT_EQ(g->history_point()[Figure::Income], got->coins);
    clock.advance(2 * MIN);
    EXPECT_EQ(g->history_point()[Figure::Income], 0);
}

TEST_F(HistoryRules, IncomeOfTheLastHourSurvivesARestart) {
    // Kept outside the scope because the game that earned the coins is gone when the second one is
    // checked.
    long long coins = 0;
    {
        auto g = make();
        const int uid = due_house(*g, clock);
        ASSERT_NE(uid, 0);
        coins = g->collect(uid)->coins;
        ASSERT_TRUE(g->save_game());
    }
    clock.advance(10 * MIN);
    auto g = make();
    EXPECT_EQ(g->history_point()[Figure::Income], coins);
}

TEST_F(HistoryRules, PointsThinWithAge) {
    History h;
    // Rounded down to a whole day, so hours and days from here are exact multiples and the fmod
    // checks below can recognise the first point of each.
    const double start = 1'700'000'000.0 - std::fmod(1'700'000'000.0, DAY);
    const double end = start + 60 * DAY;
    for (double t = start; t <= end; t += 15 * MIN) ASSERT_TRUE(h.add(point_at(t)));
    const auto& pts = h.points();
    EXPECT_EQ(pts.front().t, start);
    EXPECT_EQ(pts.back().t, end);
    int recent = 0, hourly = 0, daily = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double age = end - pts[i].t;
        if (age <= History::KEEP_ALL) {
            ++recent;
            // Spacing is checked only when both neighbours are in the recent range; a pair across
            // the border may be further apart because the older side is thinned.
            if (i > 0 && end - pts[i - 1].t <= History::KEEP_ALL) {
                EXPECT_EQ(pts[i].t - pts[i - 1].t, 15 * MIN);
            }
        } else if (age <= History::KEEP_HOURLY) {
            ++hourly;
            EXPECT_EQ(std::fmod(pts[i].t, HOUR), 0.0) << "the hour's first point stays";
        } else {
            ++daily;
            EXPECT_EQ(std::fmod(pts[i].t, DAY), 0.0) << "the day's first point stays";
        }
    }
    // Two days of 96 quarter hours, plus one because both ends count.
    EXPECT_EQ(recent, 2 * 96 + 1);
    // 30 days less the 2 recent ones are hourly, and the other 30 of the 60 are daily. The
    // tolerance of 1 covers points on a border.
    EXPECT_NEAR(hourly, 28 * 24, 1);
    EXPECT_NEAR(daily, 30, 1);
}

TEST_F(HistoryRules, YearsOfPlayStayUnderTheCapAndKeepTheFirstDay) {
    History h;
    const double start = 1'600'000'000.0;
    double t = start;
    // Five years of a point every hour.
    for (int i = 0; i < 5 * 365 * 24; ++i, t += HOUR) ASSERT_TRUE(h.add(point_at(t, i)));
    EXPECT_LE(h.points().size(), History::MAX_POINTS);
    EXPECT_EQ(h.points().front().t, start);
    EXPECT_EQ(h.points().back().t, t - HOUR);
    // The loop leaves t one hour past the last point, so a window of 48 hours back from t holds
    // the points from t - 48 h to t - 1 h.
    EXPECT_EQ(h.since(t - History::KEEP_ALL).size(), 48u);
}

TEST_F(HistoryRules, AnEarlierTimeIsRefused) {
    History h;
    ASSERT_TRUE(h.add(point_at(1000.0)));
    // An equal time is refused too, so times in the list strictly increase.
    EXPECT_FALSE(h.add(point_at(1000.0)));
    EXPECT_FALSE(h.add(point_at(500.0)));
    EXPECT_EQ(h.points().size(), 1u);
    EXPECT_FALSE(h.due(1000.0 + 899.0));
    EXPECT_TRUE(h.due(1000.0 + 900.0));
}

TEST_F(HistoryRules, SurvivesTheSaveAndTheExportCode) {
    json saved_history;
    std::string code;
    {
        auto g = make();
        // 300 points at 15 minutes span almost 75 hours, past the two days kept in full, so the
        // round trip also covers a thinned history.
        for (int i = 0; i < 300; ++i) {
            Staging::coins(*g) = 2500 + 37 * i;
            Staging::xp(*g) = 11 * i;
            g->update(0.016);
            clock.advance(15 * MIN);
        }
        ASSERT_TRUE(g->save_game());
        saved_history = g->save_data()["history"];
        code = g->export_code("1234");
    }
    auto g = make();
    const auto& pts = g->history().points();
    ASSERT_FALSE(pts.empty());
    EXPECT_EQ(g->save_data()["history"], saved_history);
    EXPECT_EQ(pts.back()[Figure::Coins], 2500 + 37 * 299);
    EXPECT_EQ(pts.back()[Figure::Xp], 11 * 299);
    EXPECT_TRUE(broken_files().empty());

    // Emptying the history first proves that the import brings it back from the code alone.
    g->new_game();
    EXPECT_TRUE(g->history().empty());
    ASSERT_EQ(g->import_code(code, "1234").message(), "");
    EXPECT_EQ(g->save_data()["history"], saved_history);
}

TEST_F(HistoryRules, ASaveWithoutHistoryLoadsAsBefore) {
    {
        auto g = make();
        json d = g->save_data();
        ASSERT_FALSE(d.contains("history"));  // nothing recorded yet, nothing written
        write_save(d.dump());
    }
    auto g = make();
    EXPECT_TRUE(g->history().empty());
    EXPECT_TRUE(broken_files().empty());
    EXPECT_FALSE(g->buildings.empty());
}

TEST_F(HistoryRules, DamagedColumnsAreSkippedAndTheRestKept) {
    struct Case {
        const char* what;
        json history;
        std::size_t points;
        long long last_coins;
    };
    // Columns hold a first value and then differences: coins 5, 1, 1 end at 7. Out of order, the
    // times run 1000, 1900, 1000, 2800; the third point is dropped, but its coin step still
    // counts, so the last shows 4. A column whose sum overflows reads as 0.
    const Case cases[] = {
        {"sound", {{"t", {1000, 900, 900}}, {"coins", {5, 1, 1}}}, 3, 7},
        {"a column of text", {{"t", {1000, 900}}, {"coins", {"x", 1}}}, 2, 0},
        {"a short column keeps its last value", {{"t", {1000, 900, 900}}, {"coins", {5}}}, 3, 5},
        {"times out of order", {{"t", {1000, 900, -900, 1800}}, {"coins", {1, 1, 1, 1}}}, 3, 4},
        {"no times", {{"coins", {1}}}, 0, 0},
        {"not an object", json::array({1, 2}), 0, 0},
        {"overflowing sums",
         {{"t", {1000, 900}},
          {"coins", {9'000'000'000'000'000'000LL, 9'000'000'000'000'000'000LL}}},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        History h;
        const int problems = h.from_json(c.history);
        // The row's text decides whether problems are expected, so renaming either of these two
        // rows means changing it here as well.
        EXPECT_EQ(problems > 0, std::string(c.what) != "sound" &&
                                    std::string(c.what) != "a short column keeps its last value");
        ASSERT_EQ(h.points().size(), c.points);
        // An empty history has no last point to read.
        if (c.points > 0) {
            EXPECT_EQ(h.points().back()[Figure::Coins], c.last_coins);
        }
    }
}

}  // namespace
}  // namespace tevra::testing
