// The goal chain, claiming goals, the daily reward and the city's happiness.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/catalog.h"
#include "fake_director.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

using catalog::goal;

// ---- Goals -------------------------------------------------------------------------------

struct GeneratedCase {
    int index;
    std::string_view kind;
    long long n, coins;
    int xp;
    const char* text;  // filled in
};

class GeneratedGoal : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedGoal, FollowsTheLevelSteps) {
    const GeneratedCase& c = GetParam();
    const catalog::Goal g = goal(c.index);
    EXPECT_EQ(goal_kind_name(g.kind), c.kind);
    EXPECT_EQ(g.n, c.n);
    EXPECT_EQ(g.coins, c.coins);
    EXPECT_EQ(g.xp, c.xp);
    EXPECT_EQ(Game::goal_text(g), c.text);
}

// Indexes 27 to 30 and the last two, 131 and 132. In the population, upgrades and happiness rows
// the xp is the coins over 200, as in 96000 / 200 = 480, while the level and final rows give none.
// The text writes thousands with a point.
INSTANTIATE_TEST_SUITE_P(
    Chain, GeneratedGoal,
    ::testing::Values(
        GeneratedCase{27, "count", 1, 500000, 6000, "Termina la Sagrada Família"},
        GeneratedCase{28, "level", 24, 120000, 0, "Llega al nivel 24"},
        GeneratedCase{29, "pop", 3880, 96000, 480, "Alcanza 3.880 habitantes"},
        GeneratedCase{30, "upgrades", 4, 144000, 720, "Suma 4 mejoras en tus edificios"},
        GeneratedCase{131, "happy", 80, 495000, 2475, "Mantén la felicidad en 80 o más"},
        GeneratedCase{132, "sagrada", 5, 50000000, 0, "Termina la Sagrada Família del todo"}));

TEST(GoalChain, EndsAfterTheCathedral) {
    EXPECT_EQ(catalog::GOAL_FINAL, 132);
    // An index off either end gives an empty goal, so callers can test empty() and need no range
    // check.
    EXPECT_TRUE(goal(133).empty());
    EXPECT_TRUE(goal(-1).empty());
}

class GoalsTest : public RulesTest {};

TEST_F(GoalsTest, ProgressByKind) {
    g().stats["rent"] = 4;
    const int cathedral = Staging::place(g(), "sagrada_familia", 24, 24, 0, false);
    // These 3 serve two rows: the upgrades summed over the city, to which the starting town adds
    // none, and the cathedral's own progress.
    g().get(cathedral)->up = 3;
    // The plain numbers are those of the starting town: level 1, 8 residents, 23 roads and 2500
    // coins.
    const std::pair<catalog::Goal, long long> cases[] = {
        {{.kind = catalog::GoalKind::Count, .id = "casita"}, 1},
        {{.kind = catalog::GoalKind::Count, .id = "sagrada_familia"},
         1},  // under construction counts
        {{.kind = catalog::GoalKind::Stat, .id = "rent"}, 4},
        {{.kind = catalog::GoalKind::Stat, .id = "contracts"}, 0},
        {{.kind = catalog::GoalKind::Level}, 1},
        {{.kind = catalog::GoalKind::Pop}, 8},
        {{.kind = catalog::GoalKind::Roads}, 23},
        {{.kind = catalog::GoalKind::Chunks}, 0},
        {{.kind = catalog::GoalKind::Coins}, 2500},
        {{.kind = catalog::GoalKind::Upgrades}, 3},
        {{.kind = catalog::GoalKind::Happy}, g().happiness()},
        {{.kind = catalog::GoalKind::Sagrada}, 3},
        {{.kind = catalog::GoalKind::None}, 0},
    };
    for (const auto& [gl, want] : cases)
        EXPECT_EQ(g().goal_progress(gl), want) << gl.kind << " " << gl.id;
}

TEST_F(GoalsTest, ClaimingPaysAndMovesOnButNeverByItself) {
    // Forget the sounds of the set-up, so the empty list below shows that a refused claim is
    // silent.
    audio.plays.clear();
    EXPECT_FALSE(g().goal_done());
    EXPECT_FALSE(g().claim_goal());
    EXPECT_TRUE(audio.plays.empty());
    ASSERT_NE(g().buy("casita", 38, 35, 0), 0);  // still being built: it counts
    EXPECT_TRUE(g().goal_done());
    // Done but not yet claimed: the index waits for claim_goal.
    EXPECT_EQ(g().goal_index(), 0);
    // Read after the purchase, so its price does not mix with the reward.
    const long long coins = g().coins(), xp = g().xp();
    events.clear();
    audio.plays.clear();
    ASSERT_TRUE(g().claim_goal());
    EXPECT_EQ(g().goal_index(), 1);
    EXPECT_EQ(g().coins(), coins + 150);
    EXPECT_EQ(g().xp(), xp + 10);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "goal"}));
    EXPECT_EQ(g().current_goal().id, "rent");
}

TEST_F(GoalsTest, NoGoalPastTheEnd) {
    // The index is set straight past the chain; the empty goal found there is neither done nor
    // claimable.
    Staging::goal_index(g()) = catalog::GOAL_COUNT;
    EXPECT_TRUE(g().current_goal().empty());
    EXPECT_FALSE(g().goal_done());
    EXPECT_FALSE(g().claim_goal());
}

// ---- Daily reward --------------------------------------------------------------------------

TEST_F(GoalsTest, SevenDayStreak) {
    // Each day adds a quarter of the first day's 300, brought to a multiple of ten: 375 becomes
    // 380, 525 becomes 530, 675 becomes 680. Day 7 pays 750 and 3 lux, and the eighth check is day
    // 1 again.
    const long long pay[] = {300, 380, 450, 530, 600, 680, 750, 300};
    for (int i = 0; i < 8; ++i) {
        const long long coins = g().coins(), lux = g().lux();
        const auto r = g().check_daily();
        ASSERT_TRUE(r) << "day " << i + 1;
        EXPECT_EQ(r->day, i % 7 + 1);
        EXPECT_EQ(r->coins, pay[i]);
        EXPECT_EQ(r->lux, i == 6 ? 3 : 0);
        EXPECT_EQ(g().coins(), coins + pay[i]);
        EXPECT_EQ(g().lux(), lux + r->lux);
        EXPECT_EQ(g().stat_text("daily_date"), g().today());
        clock.advance(86400);
    }
}

TEST_F(GoalsTest, DailyOncePerUtcDate) {
    ASSERT_TRUE(g().check_daily());
    const long long coins = g().coins();
    events.clear();
    // Rounds the time down to midnight UTC and adds a day less one second: 100000 gives 86400 +
    // 86399 = 172799.
    clock.set(std::floor(clock.unix_now() / 86400) * 86400 + 86399);  // last second of the day
    EXPECT_FALSE(g().check_daily());
    EXPECT_EQ(g().coins(), coins);
    EXPECT_TRUE(events.empty());
    // One second is enough: the date decides, not the time since the last reward.
    clock.advance(1);
    EXPECT_EQ(g().check_daily()->day, 2);
}

TEST_F(GoalsTest, MissedDayStartsTheStreakAgain) {
    g().check_daily();
    clock.advance(86400);
    EXPECT_EQ(g().check_daily()->day, 2);
    // Two days on skips one date, which ends the streak although it had reached day 2.
    clock.advance(2 * 86400);
    const auto r = g().check_daily();
    EXPECT_EQ(r->day, 1);
    EXPECT_EQ(r->coins, 300);
    EXPECT_EQ(g().stat("daily_streak"), 1);
}

TEST_F(GoalsTest, DailyFollowsTheServerClock) {
    Staging::level(g()) = 4;
    g().check_daily();
    // The test clock does not move; the offset alone brings the next date.
    g().set_server_offset(86400);
    const auto r = g().check_daily();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->day, 2);
    EXPECT_EQ(r->coins, 1500);  // 300 x 4 x 1.25
}

// ---- Happiness ------------------------------------------------------------------------------

using HappinessTest = DirectorRulesTest;

TEST_F(HappinessTest, StartingTown) {
    // Capacity 120 for 8 residents: +15 (the cap); 23 roads for 4 buildings: +8 (the cap).
    // The trees stand three tiles from the house, out of their reach.
    ASSERT_EQ(g().bonus_of(*g().get(2)), 0.0);
    ASSERT_EQ(g().crime_level(), 0.0);
    // The base of 50 with both capped terms: 50 + 15 + 8.
    EXPECT_EQ(g().happiness(), 73);
    // A flower box beside the house: 0.03 x 60 = 1.8 more.
    Staging::place(g(), "flores", 34, 36, 0, true);
    // 74.8 is rounded, not cut off.
    EXPECT_EQ(g().happiness(), 75);
}

TEST_F(HappinessTest, Penalties) {
    const int base = g().happiness();
    struct Case {
        const char* what;
        std::function<void(Game&)> change;
        int delta;
    };
    const Case cases[] = {
        {"damaged", [](Game& g) { g.get(3)->damaged = true; }, -6},
        {"squatted house", [](Game& g) { g.get(2)->squat = true; }, -4},
        {"two overdue bills",
         [](Game& g) {
             // Due a second ago, so overdue. Each of the two costs 3.
             Staging::bills(g).push_back({1, "luz", 10, 0, g.now() - 1, 0, false});
             Staging::bills(g).push_back({2, "luz", 10, 0, g.now() - 1, 0, false});
         },
         -6},
        {"overdue bills cap",
         [](Game& g) {
             // Nine would cost 27, but the term stops at 15, which five bills already reach.
             for (int i = 0; i < 9; ++i)
                 Staging::bills(g).push_back({i, "luz", 1, 0, g.now() - 1, 0, false});
         },
         -15},
        {"festival", [this](Game&) { director.mod = 8; }, 8},
        {"storm in a crisis", [this](Game&) { director.mod = -15; }, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same town: the record is taken here and loaded back at the
        // end. The fake director's mod is not part of that record, so it is set back by hand.
        const auto saved = g().save_data();
        c.change(g());
        // The change may have written fields directly, so edited() is called before happiness is
        // read.
        Staging::edited(g());
        EXPECT_EQ(g().happiness(), base + c.delta);
        director.mod = 0;
        ASSERT_TRUE(g().load_data(saved));
    }
}

TEST_F(HappinessTest, FundsAndCampsAndLandmarks) {
    const int base = g().happiness();
    const int camp = Staging::place(g(), "campamento", 24, 24, 0, true);
    g().get(camp)->squat = true;
    const int landmark = Staging::place(g(), "casa_vicens", 40, 40, 0, true);
    // One more building thins the roads term below its cap: 23 roads / 6 buildings x 6 = 23.
    EXPECT_EQ(g().happiness(), base - 5 + 2);
    // Setting fund on the landmark costs 2 more.
    g().get(landmark)->fund = true;
    Staging::edited(g());
    EXPECT_EQ(g().happiness(), base - 5 + 2 - 2);
}

TEST_F(HappinessTest, SuppliedCityGetsFourOnlyWhenPowerIsNeeded) {
    const int base = g().happiness();
    Staging::place(g(), "embalse", 26, 35, 0, true);
    g().water.insert({25, 36});
    Staging::edited(g());
    const Supply s = g().supply();
    // Checked first, so a wrong supply is reported as such and not as a wrong happiness.
    ASSERT_GE(s.power, s.power_need);
    ASSERT_GE(s.water, s.water_need);
    EXPECT_EQ(g().happiness(), base + 4);
    // Producers alone: nothing needs power, so nothing is gained (50 + the roads' 8).
    clear_buildings();
    Staging::place(g(), "embalse", 26, 35, 0, true);
    EXPECT_EQ(g().supply().power_need, 0);
    // No residents are left either, so the capacity term is gone along with the 4 for supply.
    EXPECT_EQ(g().happiness(), 58);
}

TEST_F(HappinessTest, ClampedToHundredAndZero) {
    // 500 is far more than the other terms can offset in either direction.
    director.mod = 500;
    EXPECT_EQ(g().happiness(), 100);
    director.mod = -500;
    EXPECT_EQ(g().happiness(), 0);
}

}  // namespace
}  // namespace tevra::testing
