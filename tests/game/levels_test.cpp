// Experience, level rewards, the unlock list and the day-skip progress.
#include <gtest/gtest.h>

#include "data/catalog.h"
#include "data/tables.h"
#include "game/game.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

using Levels = RulesTest;

TEST_F(Levels, ExperienceNeededGrowsAlongTheCurve) {
    const std::pair<int, long long> table[] = {{1, 60},     {2, 208},     {5, 1087},
                                               {10, 3785},  {20, 13182},  {21, 14082},
                                               {30, 33331}, {50, 101971}, {99, 341307}};
    for (const auto& [lvl, need] : table) {
        Staging::level(g()) = lvl;
        EXPECT_EQ(g().xp_needed(), need) << "level " << lvl;
    }
    Staging::level(g()) = 99;
    EXPECT_FALSE(g().max_level());
    Staging::level(g()) = 100;
    EXPECT_TRUE(g().max_level());
}

TEST_F(Levels, FirstLevelUpPaysAndListsTheNewItems) {
    const long long coins = g().coins(), lux = g().lux();
    g().add_xp(60);
    EXPECT_EQ(g().level(), 2);
    EXPECT_EQ(g().xp(), 0);
    EXPECT_EQ(g().lux(), lux + 1);
    EXPECT_EQ(g().coins(), coins + 400);
    ASSERT_EQ(level_ups.size(), 1u);
    EXPECT_EQ(level_ups[0].first, 2);
    const auto& ids = level_ups[0].second;
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], "bungalow");
    EXPECT_EQ(ids[1], "cafeteria");
    EXPECT_EQ(ids[2], "escuela");
    // Only items of level 2, in catalogue order: nothing on the map upgrades at level 2.
    std::vector<std::string> expected;
    for (const auto& it : catalog::ITEMS())
        if (it.level == 2) expected.push_back(it.id);
    EXPECT_EQ(ids, expected);
    // add_xp leaves the announcement to its callers.
    EXPECT_EQ(events, (std::vector<std::string>{"level 2"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"levelup"}));
    EXPECT_TRUE(g().is_dirty());
}

TEST_F(Levels, LargeGainRaisesSeveralLevelsEachWithItsReward) {
    const long long coins = g().coins();
    std::vector<std::pair<int, long long>> seen;  // level and coins as each listener saw them
    auto c = g().level_up.connect([&](int l, const std::vector<std::string>&) {
        seen.push_back({l, g().coins()});
    });
    g().add_xp(300);
    EXPECT_EQ(g().level(), 3);
    EXPECT_EQ(g().xp(), 32);
    EXPECT_EQ(g().lux(), START_LUX + 2);
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, long long>>{{2, coins + 400}, {3, coins + 400 + 600}}));
}

TEST_F(Levels, NothingHappensForNoGainOrAtTheTop) {
    g().add_xp(0);
    g().add_xp(-5);
    EXPECT_EQ(g().xp(), 0);
    Staging::level(g()) = 100;
    g().add_xp(1000);
    EXPECT_EQ(g().xp(), 0);
    EXPECT_TRUE(level_ups.empty());
}

TEST_F(Levels, ReachingTheTopDropsTheRest) {
    Staging::level(g()) = 99;
    g().add_xp(341307 + 5000);
    EXPECT_EQ(g().level(), 100);
    EXPECT_EQ(g().xp(), 0);
    ASSERT_EQ(level_ups.size(), 1u);
}

TEST_F(Levels, UnlockListAddsUpgradesOfBuildingsOnTheMap) {
    // The starting casita (level 1) opens its first upgrade at level 10.
    Staging::level(g()) = 9;
    g().add_xp(g().xp_needed());
    ASSERT_EQ(level_ups.size(), 1u);
    const auto& ids = level_ups[0].second;
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), "casita");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "casita"), 1);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) EXPECT_EQ(catalog::item(ids[i]).level, 10);
}

TEST_F(Levels, TownHallIsListedAtLevel99) {
    Staging::level(g()) = 98;
    g().add_xp(g().xp_needed());
    ASSERT_EQ(level_ups.size(), 1u);
    const auto& ids = level_ups[0].second;
    EXPECT_NE(std::find(ids.begin(), ids.end(), "ayuntamiento"), ids.end());
}

TEST_F(Levels, UpgradeLevels) {
    EXPECT_EQ(catalog::upgrade_level("sagrada_familia", 1), 40);
    EXPECT_EQ(catalog::upgrade_level("sagrada_familia", 5), 100);
    EXPECT_EQ(catalog::upgrade_level("casita", 1), 10);
    EXPECT_EQ(catalog::upgrade_level("casita", 5), 30);
}

// One level-up from `from` after `took` seconds, holding `coins` once the reward is paid.
struct SkipCase {
    int from;
    double took;
    long long coins_after;
    double progress_before;
    int skips_before;
    double gain;
    double progress_after;
    int skips_after;
    int granted;
};

TEST_F(Levels, SkipProgressPerLevelUp) {
    const SkipCase cases[] = {
        // Three hours to level 10, 30000 coins: damped to half.
        {9, 3 * 3600.0, 30000, 0.0, 0, 0.5, 0.5, 0, 0},
        // Within half an hour and penniless: a quarter at most.
        {4, 20 * 60.0, 0, 0.0, 0, 0.25, 0.25, 0, 0},
        // Between 30 minutes and 2 hours.
        {4, 3600.0, 0, 0.1, 0, 0.6, 0.7, 0, 0},
        // A full bar stores a skip and keeps the rest.
        {4, 7200.0, 0, 0.9, 0, 1.0, 0.9, 1, 1},
        // With a skip stored the bar waits full.
        {4, 7200.0, 0, 0.9, 1, 1.0, 1.0, 1, 0},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " took " << c.took);
        Staging::level(g()) = c.from;
        Staging::xp(g()) = 0;
        Staging::coins(g()) = c.coins_after - 200LL * (c.from + 1);
        Staging::skips(g()) = c.skips_before;
        g().stats["skip_progress"] = c.progress_before;
        g().stats["level_at"] = g().now() - c.took;
        g().add_xp(g().xp_needed());
        EXPECT_NEAR(g().last_skip_gain(), c.gain, 1e-9);
        EXPECT_NEAR(g().skip_progress(), c.progress_after, 1e-9);
        EXPECT_EQ(g().skips(), c.skips_after);
        EXPECT_EQ(g().last_skip_grant(), c.granted);
        EXPECT_DOUBLE_EQ(g().stat("level_at"), g().now());
    }
}

TEST_F(Levels, SkipGainIgnoresDebtAndIsZeroNeverNegative) {
    Staging::level(g()) = 5;
    Staging::coins(g()) = -100000;
    EXPECT_DOUBLE_EQ(g().skip_gain(7200.0), 1.0);
    EXPECT_DOUBLE_EQ(g().skip_gain(0.0), 0.25);
    g().stats.erase("skip_progress");
    EXPECT_DOUBLE_EQ(g().skip_progress(), 0.0);
}

}  // namespace
}  // namespace tevra::testing
