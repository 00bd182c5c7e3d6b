// The debug panel's shortcuts: a level exactly as in play, everything finished at once, and
// everything mended, camps included.
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

using Debug = RulesTest;

// From 25 points the shortcut adds just what is missing: level 2 is reached with 0 points left
// over, and the usual reward and signal follow.
TEST_F(Debug, LevelUpAddsExactlyTheMissingExperience) {
    Staging::xp(g()) = 25;
    const long long coins = g().coins();
    g().debug_level_up();
    EXPECT_EQ(g().level(), 2);
    EXPECT_EQ(g().xp(), 0);
    EXPECT_EQ(g().coins(), coins + 400);  // the level's own reward
    ASSERT_EQ(level_ups.size(), 1u);
    // At the top level there is nothing to add, so a further call changes neither level nor
    // experience.
    Staging::level(g()) = catalog::MAX_LEVEL;
    Staging::xp(g()) = 0;
    g().debug_level_up();
    EXPECT_EQ(g().level(), catalog::MAX_LEVEL);
    EXPECT_EQ(g().xp(), 0);
}

TEST_F(Debug, CoinsLuxAndSkipsGoBeyondTheirLimits) {
    const long long coins = g().coins(), lux = g().lux();
    g().debug_coins(1'000'000);
    g().debug_lux(100);
    g().debug_add_skips(3);
    g().debug_add_skips(3);
    EXPECT_EQ(g().coins(), coins + 1'000'000);
    EXPECT_EQ(g().lux(), lux + 100);
    // Two grants of 3 add up to 6; the second is not held back by what is already there.
    EXPECT_EQ(g().skips(), 6);
    EXPECT_TRUE(g().is_dirty());
}

TEST_F(Debug, FinishAllEndsWorksContractsAndEvictions) {
    const double t = g().now();
    const int house = Staging::place(g(), "casita", ORIGIN.x + 14, ORIGIN.z + 14, 0, false);
    Building& b = *g().get(house);
    // Work ends in 600 s and the contract in 900 s, so both are pending when the shortcut runs.
    b.built_at = t + 600.0;
    b.contract = 0;
    b.ready_at = t + 900.0;
    const int squatted = Staging::place(g(), "casita", ORIGIN.x + 17, ORIGIN.z + 14, 0, true);
    Building& s = *g().get(squatted);
    s.squat = true;
    s.squat_at = t - 10.0;
    s.evict_at = t + 3600.0;
    s.evict_how = "juicio";
    g().debug_finish_all();
    // Pending times are brought to the present moment, not cleared to zero.
    EXPECT_EQ(g().get(house)->built_at, t);
    EXPECT_EQ(g().get(house)->ready_at, t);
    EXPECT_FALSE(g().get(squatted)->squat);  // the eviction came due and ran
    EXPECT_EQ(sounds().back(), "levelup");
}

TEST_F(Debug, RepairAllClearsDamageSquattersAndCamps) {
    const int house = Staging::place(g(), "casita", ORIGIN.x + 14, ORIGIN.z + 14, 0, true);
    Building& b = *g().get(house);
    b.damaged = true;
    b.damage_kind = "cobre";
    b.squat = true;
    b.evict_at = g().now() + 100.0;
    b.evict_how = "desokupa";
    const int camp = g().spawn_camp();
    g().debug_repair_all();
    // Looked up again, since the camp and the repair have both changed the list of buildings since
    // b was taken.
    const Building& r = *g().get(house);
    EXPECT_FALSE(r.damaged);
    EXPECT_TRUE(r.damage_kind.empty());
    EXPECT_FALSE(r.squat);
    EXPECT_EQ(r.evict_at, 0.0);
    EXPECT_TRUE(r.evict_how.empty());
    // Spawning must have succeeded, or the next check would pass merely because uid 0 belongs to
    // no building.
    ASSERT_NE(camp, 0);
    EXPECT_EQ(g().get(camp), nullptr);
    EXPECT_EQ(g().camp_count(), 0);
}

}  // namespace
}  // namespace tevra::testing
