// Local crime around humble housing and camps, held down by police sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "game/footprint.h"
#include "game/game.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

// Starts every test on an empty map, as buildings of the starting town could add crime or police
// to the figures. The base setup has to run first, since it provides the game that is cleared.
class Crime : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        clear_buildings();
    }
};

struct Placed {
    const char* id;
    int x, z;
    // False leaves the building under construction.
    bool instant = true;
};

struct CrimeCase {
    const char* name;
    std::vector<Placed> layout;  // the first one is measured
    double crime;
};

TEST_F(Crime, LocalCrimeByLayout) {
    // Casitas and humble flats weigh 1 and camps 2, the measured house included. Crime is (weight
    // - 1) x 0.25 less the police in reach, never below 0. In the jail row two casitas and a camp
    // weigh 4, so 0.75 - 0.4 leaves 0.35. Distances are gaps between footprints: a casita at x 10
    // ends at 11, so one at 18 has gap 7, beyond the reach of 6.
    const CrimeCase cases[] = {
        {"lone casita", {{"casita", 10, 10}}, 0.0},
        {"two touching casitas", {{"casita", 10, 10}, {"casita", 12, 10}}, 0.25},
        {"touching at a corner only", {{"casita", 10, 10}, {"casita", 12, 12}}, 0.25},
        {"three within reach", {{"casita", 10, 10}, {"casita", 16, 10}, {"casita", 10, 17}}, 0.5},
        {"one just out of reach (gap 7)", {{"casita", 10, 10}, {"casita", 18, 10}}, 0.0},
        {"humble flats count like casitas", {{"pisos_humildes", 10, 10}, {"casita", 14, 10}}, 0.25},
        {"camp beside a house", {{"casita", 10, 10}, {"campamento", 12, 10}}, 0.5},
        {"booth clears two casitas",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"caseta_seguridad", 10, 15}},
         0.0},
        {"booth under construction already counts",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"caseta_seguridad", 10, 15, false}},
         0.0},
        {"booth out of reach",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"caseta_seguridad", 10, 18}},
         0.25},
        {"police station cancels up to a half",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"casita", 10, 12}, {"comisaria", 20, 10}},
         0.0},
        {"police station under construction",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"casita", 10, 12}, {"comisaria", 20, 10, false}},
         0.0},
        {"jail reaches far",
         {{"casita", 10, 10}, {"casita", 12, 10}, {"campamento", 10, 12}, {"carcel", 27, 10}},
         0.35},
        {"casitas under construction breed crime",
         {{"casita", 10, 10, false}, {"casita", 12, 10, false}},
         0.25},
        {"a non-humble house is no source", {{"casita", 10, 10}, {"chalet", 12, 10}}, 0.0},
    };
    for (const CrimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_buildings();
        std::vector<int> uids;
        for (const Placed& p : c.layout)
            uids.push_back(Staging::place(g(), p.id, p.x, p.z, 0, p.instant));
        // Compared with a tolerance, as results such as 0.75 - 0.4 are not exact in binary.
        EXPECT_NEAR(g().crime_of(*g().get(uids[0])), c.crime, 1e-9);
    }
}

TEST_F(Crime, ThreeCasitasEachSeeTheSameCrime) {
    const int a = Staging::place(g(), "casita", 10, 10, 0, true);
    const int b = Staging::place(g(), "casita", 12, 10, 0, true);
    const int c = Staging::place(g(), "casita", 14, 10, 0, true);
    // The outer two are 14 - 11 = 3 apart, well within reach, so each house sees a weight of 3 and
    // (3 - 1) x 0.25 = 0.5.
    for (int uid : {a, b, c}) EXPECT_DOUBLE_EQ(g().crime_of(*g().get(uid)), 0.5);
    EXPECT_DOUBLE_EQ(g().crime_level(), 0.5);
}

TEST_F(Crime, CityAverageCountsOnlyHouses) {
    // With no houses to average over, the level is 0.
    EXPECT_DOUBLE_EQ(g().crime_level(), 0.0);
    Staging::place(g(), "campamento", 10, 10, 0, true);
    EXPECT_DOUBLE_EQ(g().crime_level(), 0.0);        // a camp is no house
    Staging::place(g(), "casita", 13, 10, 0, true);  // 1 + 2: 0.5
    Staging::place(g(), "casita", 40, 40, 0, true);  // alone: 0
    // The mean over the two houses, (0.5 + 0) / 2. The camp raises the first figure but is not
    // averaged in.
    EXPECT_DOUBLE_EQ(g().crime_level(), 0.25);
}

TEST_F(Crime, CandidateWithoutUidIsMeasuredButNotCached) {
    const int a = Staging::place(g(), "casita", 10, 10, 0, true);
    Staging::place(g(), "casita", 12, 10, 0, true);
    // The candidate is not on the map, so it does not count itself: weight 2.
    EXPECT_DOUBLE_EQ(g().crime_of(candidate("chalet", 10, 12)), 0.25);
    // Nothing was kept under uid 0: a candidate out of reach gets its own answer.
    EXPECT_DOUBLE_EQ(g().crime_of(candidate("chalet", 40, 40)), 0.0);
    // The stored house reads its own value, asked twice (the second from the cache).
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(a)), 0.25);
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(a)), 0.25);
}

TEST_F(Crime, MovedCopyDoesNotPoisonTheCache) {
    const int a = Staging::place(g(), "casita", 10, 10, 0, true);
    Staging::place(g(), "casita", 12, 10, 0, true);
    // The copy keeps the uid of the stored house but stands elsewhere. It is asked first, so a 0
    // wrongly kept under that uid would show in the next check.
    Building ghost = *g().get(a);
    ghost.x = 50;
    EXPECT_DOUBLE_EQ(g().crime_of(ghost), 0.0);
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(a)), 0.25);
}

TEST_F(Crime, LayoutChangeRefreshesTheCache) {
    const int a = Staging::place(g(), "casita", 10, 10, 0, true);
    Staging::place(g(), "casita", 12, 10, 0, true);
    // This read also fills the cache; without it the check after the booth could not catch a stale
    // value.
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(a)), 0.25);
    Staging::place(g(), "caseta_seguridad", 10, 13, 0, true);
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(a)), 0.0);
}

TEST_F(Crime, SourceListKeepsAMarkerWhenThereIsNone) {
    Staging::place(g(), "chalet", 10, 10, 0, true);
    EXPECT_DOUBLE_EQ(g().crime_of(*g().get(g().next_uid() - 1)), 0.0);
    const auto& src = Staging::crime_sources(g());
    ASSERT_EQ(src.size(), 1u);
    // Overlapping footprints already have gap 0, so a negative reach matches no building and the
    // marker adds nothing.
    EXPECT_LT(src[0].reach, 0);
}

// The source index must agree with walking every source one by one, also for rotated
// footprints and sources at the map's edges.
TEST_F(Crime, IndexAgreesWithWalkingEverySource) {
    struct Kind {
        const char* id;
        int reach;
        double weight, police;
    };
    // Written out here so that the expected figures do not come from the code under test. A reach
    // of -1 marks houses that are measured but are no source.
    const Kind kinds[] = {{"casita", 6, 1, 0},     {"pisos_humildes", 6, 1, 0},
                          {"campamento", 6, 2, 0}, {"comisaria", 10, 0, 0.5},
                          {"carcel", 16, 0, 0.4},  {"caseta_seguridad", 5, 0, 0.3},
                          {"chalet", -1, 0, 0},    {"adosados", -1, 0, 0}};
    // A fixed seed gives the same layout on every run, so a failure can be repeated.
    Random rng(5);
    // Origins are drawn up to MAP - 1 without asking for room, so footprints may overlap or run
    // past the edge.
    for (int n = 0; n < 300; ++n) {
        const Kind& k = kinds[rng.range(0, std::size(kinds) - 1)];
        Staging::place(g(), k.id, static_cast<int>(rng.range(0, MAP - 1)),
                       static_cast<int>(rng.range(0, MAP - 1)), static_cast<int>(rng.range(0, 3)),
                       true);
    }
    for (const Building& b : g().buildings) {
        double weight = 0.0, police = 0.0;
        for (const Building& s : g().buildings) {
            const auto k = std::find_if(std::begin(kinds), std::end(kinds),
                                        [&](const Kind& k) { return s.id == k.id; });
            // The building also meets itself here, at gap 0. A casita therefore counts its own
            // weight.
            if (k == std::end(kinds) || footprint_gap(s, b) > k->reach) continue;
            weight += k->weight;
            police += k->police;
        }
        // One casita alone is harmless: a weight below 2 gives 0, and 2 gives the first 0.25.
        // Police is taken off before clamping, so any surplus is lost.
        const double want =
            weight < 2.0 ? 0.0 : std::clamp((weight - 1.0) * 0.25 - police, 0.0, 1.0);
        EXPECT_NEAR(g().crime_of(b), want, 1e-9) << b.id << " at " << b.x << "," << b.z;
    }
}

TEST_F(Crime, GapBetweenFootprints) {
    struct GapCase {
        Building a, b;
        int gap;
    };
    // The gap is the larger of the distances along x and z: 0 when overlapping, 1 when touching,
    // even at a corner. Rotated, adosados fill z 10..12 and touch a casita at 13; unrotated they
    // end at 11, which leaves gap 2.
    const GapCase cases[] = {
        {candidate("casita", 10, 10), candidate("casita", 11, 11), 0},       // overlap
        {candidate("casita", 10, 10), candidate("casita", 12, 10), 1},       // side
        {candidate("casita", 10, 10), candidate("casita", 12, 12), 1},       // corner
        {candidate("casita", 10, 10), candidate("casita", 13, 10), 2},       // one tile between
        {candidate("adosados", 10, 10, 1), candidate("casita", 10, 13), 1},  // rotated 2 x 3
        {candidate("adosados", 10, 10, 0), candidate("casita", 10, 13), 2},  // 3 x 2
    };
    for (const GapCase& c : cases) {
        EXPECT_EQ(footprint_gap(c.a, c.b), c.gap);
        // The order of the two buildings must not matter.
        EXPECT_EQ(footprint_gap(c.b, c.a), c.gap);
    }
}

}  // namespace
}  // namespace tevra::testing
