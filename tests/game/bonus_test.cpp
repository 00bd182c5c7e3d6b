// The neighbourhood bonus: reach by Chebyshev gap, clamping, caching and invalidation.
#include <algorithm>

#include "city_fixture.h"
#include "core/random.h"
#include "game/footprint.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

using Bonus = CityTest;

TEST_F(Bonus, ReachIsTheGapBetweenFootprints) {
    // House on x 28..29, z 35..36; flowers reach 2 tiles.
    const struct {
        Tile at;
        int gap;
        bool counts;
    } cases[] = {
        {{30, 35}, 1, true}, {{31, 36}, 2, true},  {{32, 35}, 3, false}, {{31, 38}, 2, true},
        {{26, 33}, 2, true}, {{25, 36}, 3, false}, {{29, 39}, 3, false}, {{31, 39}, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
        fresh();
        Building& house = place("casita", 28, 35);
        const Building& flowers = place("flores", c.at.x, c.at.z);
        EXPECT_EQ(footprint_gap(house, flowers), c.gap);
        EXPECT_DOUBLE_EQ(g->bonus_of(house), c.counts ? 0.03 : 0.0);
        EXPECT_EQ(g->income_of(house, 2), c.counts ? 371 : 360);  // 360 x 1.03 = 370.8
    }
}

TEST_F(Bonus, SumsAndClamps) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, Tile>> sources;
        double bonus;
    } cases[] = {
        {"nothing", {}, 0.0},
        {"two statues", {{"estatua_oro", {30, 35}}, {"estatua_oro", {26, 35}}}, 0.5},
        {"four statues",
         {{"estatua_oro", {30, 35}},
          {"estatua_oro", {26, 35}},
          {"estatua_oro", {28, 37}},
          {"estatua_oro", {28, 32}}},
         0.8},
        {"factories and a camp",
         {{"fabrica_textil", {31, 35}}, {"fabrica_metal", {24, 35}}, {"campamento", {28, 38}}},
         -0.4},
        {"one more factory",
         {{"fabrica_textil", {31, 35}},
          {"fabrica_metal", {24, 35}},
          {"campamento", {28, 38}},
          {"fabrica_metal", {28, 30}}},
         -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        drop(1);  // the hall's corner is in the way of some sources
        Building& house = place("casita", 28, 35);
        for (const auto& [id, at] : c.sources) place(id, at.x, at.z);
        EXPECT_NEAR(g->bonus_of(house), c.bonus, 1e-12);
    }
}

TEST_F(Bonus, EveryStateCountsAndTheHouseIsNoSourceOfItself) {
    Building& statue = place("estatua", 30, 35);
    Building& other = place("estatua", 24, 35);
    other.damaged = true;
    other.built_at = clock.unix_now() + 100;
    EXPECT_DOUBLE_EQ(g->bonus_of(statue), 0.0);  // 5 tiles apart, beyond reach 4
    EXPECT_EQ(footprint_gap(statue, other), 5);
    Building& house = place("casita", 27, 35);
    EXPECT_DOUBLE_EQ(g->bonus_of(house), 0.24);
}

TEST_F(Bonus, LayoutChangesRefreshTheCache) {
    Building& house = place("casita", 28, 35);
    EXPECT_DOUBLE_EQ(g->bonus_of(house), 0.0);
    ASSERT_NE(g->buy("arbol", 30, 35, 0), 0);
    EXPECT_DOUBLE_EQ(g->bonus_of(house), 0.02);
    // A candidate record is worked out afresh and never cached.
    Building ghost;
    ghost.id = "casita";
    ghost.x = 31;
    ghost.z = 36;
    EXPECT_DOUBLE_EQ(g->bonus_of(ghost), 0.02);
    // Nothing was kept under uid 0: a second candidate out of reach gets its own answer.
    ghost.x = 50;
    ghost.z = 50;
    EXPECT_DOUBLE_EQ(g->bonus_of(ghost), 0.0);
    // A copy of a stored record is not the stored record either.
    Building copy = house;
    copy.x = 40;
    EXPECT_DOUBLE_EQ(g->bonus_of(copy), 0.0);
    EXPECT_DOUBLE_EQ(g->bonus_of(house), 0.02);
    const int tree = g->building_at({30, 35});
    ASSERT_TRUE(g->move_building(tree, 40, 40, 0));
    EXPECT_DOUBLE_EQ(g->bonus_of(house), 0.0);
}

// The cache gives exactly what walking every source in map order gives, on random cities
// sparse and dense, and for records the cache cannot place on its tile map (a footprint off
// the map, two buildings on one tile).
TEST_F(Bonus, MatchesWalkingEverySource) {
    std::vector<std::string> ids, small;
    for (const auto& it : catalog::ITEMS()) {
        if (it.cat == Category::Road || it.cat == Category::Water) continue;
        ids.push_back(it.id);
        if (it.sx * it.sz == 1) small.push_back(it.id);
    }
    const struct {
        std::uint64_t seed;
        int tries;
        bool small_only;
    } cities[] = {{7, 600, false}, {11, 1500, false}, {23, 5000, true}};
    for (const auto& c : cities) {
        SCOPED_TRACE(c.seed);
        fresh();
        drop(1);
        for (int cx = 0; cx < CHUNKS; ++cx)
            for (int cz = 0; cz < CHUNKS; ++cz) Staging::unlocked(*g).insert({cx, cz});
        Random rng(c.seed);
        const auto& pool = c.small_only ? small : ids;
        for (int i = 0; i < c.tries; ++i) {
            const auto pick = [&](long long n) { return static_cast<int>(rng.range(0, n - 1)); };
            const std::string& id = pool[static_cast<std::size_t>(pick(std::ssize(pool)))];
            const int x = pick(MAP), z = pick(MAP), rot = pick(4);
            if (g->can_place(id, x, z, rot)) Staging::place(*g, id, x, z, rot, true);
        }
        ASSERT_GT(g->buildings.size(), 150u);
        const int stacked =
            Staging::place(*g, "estatua", 30, 30, 0, true);  // on whatever stands there
        const int outside = Staging::place(*g, "parque", MAP - 1, 10, 0, true);
        ASSERT_NE(stacked, 0);
        ASSERT_NE(outside, 0);
        Staging::edited(*g);
        for (const Building& b : g->buildings) {
            double sum = 0.0;
            for (const Building& s : g->buildings) {
                const auto& it = catalog::item(s.id);
                if (s.uid != b.uid && it.bonus != 0.0 && footprint_gap(b, s) <= it.radius)
                    sum += it.bonus;
            }
            EXPECT_DOUBLE_EQ(g->bonus_of(b), std::clamp(sum, -0.5, 0.8)) << b.id << " " << b.uid;
        }
    }
}

}  // namespace
}  // namespace tevra::testing
