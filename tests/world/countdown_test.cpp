/*
 * Checks the countdown over a building: whether it shows, its text and colour, and its height
 * among the other signs. Each row of a table brings a building into one state through a small
 * helper, sets who may see timers, and gives the time expected from Game; a single test body then
 * refreshes the views and compares. Two more tests cover the fixed heights and stack_signs, which
 * works on plain numbers and needs no town.
 */
#include "views_fixture.h"

namespace tevra::world {
namespace {

// HIDDEN sets neither switch, SELECTED only the one on the view and ALL only the one on the game,
// so each switch is tested alone.
enum class Timers { HIDDEN, SELECTED, ALL };

struct CountdownCase {
    const char* name;
    std::function<int(ViewsTest&)> make;
    Timers timers;
    // The time the countdown shows, or a negative number for none.
    std::function<double(const Game&, const Building&)> left;
    // Most rows expect white; a row names a colour only where the state has its own.
    const char* colour = "#ffffff";
};

class CountdownTest : public ViewsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, ShowsTheTimeOfItsState) {
    const CountdownCase& c = GetParam();
    const int uid = c.make(*this);
    ASSERT_GT(uid, 0);
    game->show_timers = c.timers == Timers::ALL;
    ASSERT_NE(view(uid), nullptr);
    view(uid)->show_timer = c.timers == Timers::SELECTED;
    // The two switches are plain fields, so the label follows them only after a refresh.
    views->refresh_all();
    const render::Node* timer = view(uid)->timer;
    const double left = c.left(*game, *game->get(uid));
    // Zero still counts as a time to show; only a negative value means no countdown. The label of
    // a hidden timer is not checked.
    ASSERT_EQ(timer->visible, left >= 0.0);
    if (left < 0.0) return;
    EXPECT_EQ(timer->label->text, Game::fmt_time(left));
    EXPECT_EQ(timer->label->colour, render::hex(c.colour));
}

// The contract is still running after these 100 s, whereas the one signed in ready() is over
// within its 200 s.
int working(ViewsTest& t) {
    const int uid = t.built();
    t.game->start_contract(uid, 2);
    t.wait(100.0);
    return uid;
}

int ready(ViewsTest& t) {
    const int uid = t.built();
    t.game->start_contract(uid, 0);
    t.wait(200.0);
    return uid;
}

int squatted(ViewsTest& t, const char* how) {
    const int uid = t.built();
    t.game->squat(uid);
    if (*how) t.game->start_eviction(uid, how);
    return uid;
}

int fund_held(ViewsTest& t, double after) {
    const int uid = t.built();
    t.game->sell_to_fund(uid, 1000);
    t.wait(after);
    return uid;
}

double none(const Game&, const Building&) {
    return -1.0;
}
double seconds(const Game& g, const Building& b) {
    return g.seconds_left(b);
}

// The last argument turns each row's name into the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, CountdownTest,
    ::testing::Values(
        // Construction always counts down.
        CountdownCase{"site", [](ViewsTest& t) { return t.north("casita"); }, Timers::HIDDEN,
                      seconds},
        CountdownCase{"working_hidden", working, Timers::HIDDEN, none},
        CountdownCase{"working_all", working, Timers::ALL, seconds},
        CountdownCase{"working_selected", working, Timers::SELECTED, seconds},
        CountdownCase{"ready_hidden", ready, Timers::HIDDEN, none},
        CountdownCase{"ready_grace", ready, Timers::ALL,
                      [](const Game& g, const Building& b) { return g.grace_left(b); }, "#ffb36b"},
        CountdownCase{"landmark_ready",
                      [](ViewsTest& t) {
                          // The wait covers 12000 s of works, a further 3600 s and one second
                          // more. A landmark then shows no countdown, unlike a ready house, which
                          // shows its grace time.
                          const int uid = t.game->buy("casa_vicens", 31, STREET_Z - 3, 0);
                          t.wait(12000.0 + 3600.0 + 1.0);
                          return uid;
                      },
                      Timers::ALL, none},
        CountdownCase{"landmark_waiting",
                      [](ViewsTest& t) {
                          // Only 100 s into the 3600 s that the row above sits out in full, so the
                          // time left is still shown.
                          const int uid = t.game->buy("casa_vicens", 31, STREET_Z - 3, 0);
                          t.wait(12000.0 + 100.0);
                          return uid;
                      },
                      Timers::ALL, seconds},
        CountdownCase{"idle", [](ViewsTest& t) { return t.built(); }, Timers::ALL, none},
        CountdownCase{"desokupa", [](ViewsTest& t) { return squatted(t, "desokupa"); }, Timers::ALL,
                      [](const Game& g, const Building& b) { return g.evict_left(b); }},
        CountdownCase{"squatters_alone", [](ViewsTest& t) { return squatted(t, ""); }, Timers::ALL,
                      none},
        CountdownCase{"vulture_fund", [](ViewsTest& t) { return fund_held(t, 100.0); }, Timers::ALL,
                      [](const Game& g, const Building& b) { return g.fund_left(b); }},
        CountdownCase{
            "fund_years_over",
            [](ViewsTest& t) { return fund_held(t, catalog::FUND.years * YEAR_SECS + 1.0); },
            Timers::ALL, none}),
    [](const ::testing::TestParamInfo<CountdownCase>& i) { return std::string(i.param.name); });

// The countdown stands clear of the coin and the tag, and low over a site.
TEST_F(ViewsTest, CountdownHeightsLeaveRoomForTheSigns) {
    game->show_timers = true;
    const int ready = north("casita", 28), working = north("casita", 31);
    const int fund = north("casita", 25);
    // Lets the three sites finish, since contracts and the sale to the fund come next.
    wait(10.0);
    game->start_contract(ready, 0);
    game->sell_to_fund(fund, 1000);
    wait(200.0);
    // Signed after the long wait so that it is still running at the refresh; the last house is
    // bought later still and remains a site.
    game->start_contract(working, 2);
    const int fresh = north("casita", 37);
    views->refresh_all();
    const BuildingView& r = *view(ready);
    const BuildingView& w = *view(working);
    const BuildingView& f = *view(fund);
    const BuildingView& s = *view(fresh);
    EXPECT_FLOAT_EQ(s.timer->position.y, 2.6f + 1.2f);
    // Heights start from the building's top plus 1.2. For a height of 3 a working timer sits at
    // 5.2, but a ready one at 6.3, which leaves 1.8 above the coin at 4.5.
    EXPECT_FLOAT_EQ(w.timer->position.y, w.height + 1.2f + 1.0f);
    EXPECT_FLOAT_EQ(r.timer->position.y, r.height + 1.2f + 2.1f);
    EXPECT_FLOAT_EQ(f.timer->position.y, f.height + 1.2f + 2.1f);
    EXPECT_FLOAT_EQ(r.coin->position.y, r.height + 1.2f + 0.3f);
    EXPECT_FLOAT_EQ(f.tag->position.y, f.height + 1.2f + 0.2f);
}

// Signs keep the heights the rules give them until, seen from the camera, one would touch the
// one below; then it rises just clear of it, further the steeper the camera looks down.
TEST(SignStack, RaisesOnlyWhatWouldTouchOnScreen) {
    const std::vector<StackedSign> apart = {{1.0f, 0.2f, 0.2f}, {3.0f, 0.2f, 0.2f}};
    EXPECT_EQ(stack_signs(apart, 0.8f), (std::vector<float>{1.0f, 3.0f}));
    // The gap needed is the lower sign's third value, the upper one's extent and 0.12: 0.5 + 0.6 +
    // 0.12 = 1.22, so the second sign goes from 1.2 to 2.22. At a pitch of 1.05 the gap is divided
    // by the cosine, about 0.498, and becomes about 2.45.
    const std::vector<StackedSign> close = {{1.0f, 0.3f, 0.5f}, {1.2f, 0.6f, 0.6f}};
    const float flat = stack_signs(close, 0.0f)[1], steep = stack_signs(close, 1.05f)[1];
    EXPECT_NEAR(flat - 1.0f, 0.5f + 0.6f + 0.12f, 1e-5f);
    EXPECT_NEAR(steep - 1.0f, (flat - 1.0f) / std::cos(1.05f), 1e-4f);
    // A raised sign pushes the ones above it as well.
    const std::vector<StackedSign> three = {close[0], close[1], {1.5f, 0.1f, 0.1f}};
    // The third sign is measured from the raised place of the second: 2.22 + 0.82 = 3.04, not from
    // its original 1.2.
    const std::vector<float> ys = stack_signs(three, 0.0f);
    EXPECT_FLOAT_EQ(ys[1], flat);
    EXPECT_NEAR(ys[2], flat + 0.6f + 0.1f + 0.12f, 1e-5f);
    EXPECT_TRUE(stack_signs({}, 0.5f).empty());
}

}  // namespace
}  // namespace tevra::world
