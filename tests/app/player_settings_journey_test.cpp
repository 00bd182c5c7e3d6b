// What a player keeps an eye on and sets up, in the real game off-screen: the city's history
// after a day of play on the statistics screen.
#include <gtest/gtest.h>

#include "core/tr.h"
#include "player.h"
#include "ui/hud.h"
#include "ui/screens.h"

using namespace tevra;
using namespace tevra::testkit;

TEST(PlayerSettingsJourney, ADayOfPlayShowsOnTheStatistics) {
    Player p;
    ASSERT_TRUE(p.start());
    p.skip_welcome();
    Game& g = p.game();
    ASSERT_EQ(g.history.points().size(), 1u);  // the first frame's point
    const double start = g.history.points().front().t;

    // A day passes with the game running: a point every quarter of an hour.
    g.coins += 5000;
    p.wait(86'400.0, 300.0);
    const auto& pts = g.history.points();
    ASSERT_GE(pts.size(), 96u);
    EXPECT_LE(pts.size(), 98u);
    EXPECT_GE(pts.back().t, start + 86'400.0 - 900.0);

    ASSERT_TRUE(p.press(tr("Asesores")));
    ASSERT_TRUE(p.press_dialog(tr("Estadísticas")));
    p.frames(10);
    ASSERT_EQ(p.hud().dialogs().title(), tr("Estadísticas"));
    EXPECT_TRUE(p.control(tr("24 h")));
    ASSERT_TRUE(p.press(tr("7 días")));
    EXPECT_EQ(p.hud().screens().stats().range(), ui::StatsScreen::Range::Week);
    ASSERT_TRUE(p.press(tr("24 h")));

    // The mouse over the coins plot reads the point under it: the middle of the last day.
    const auto* plot = p.control("plot_coins");
    ASSERT_TRUE(plot);
    const auto at = p.control_px("plot_coins");
    ASSERT_TRUE(at);
    p.mouse_move(*at);
    p.frames(3);
    const double cursor = p.hud().screens().stats().cursor();
    ASSERT_GT(cursor, 0.0);
    EXPECT_NEAR(cursor, g.now() - 43'200.0, 3 * 3600.0);
}
