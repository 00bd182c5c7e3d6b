// Hoarded money, heists, explosions of squatters' wiring and thefts from installations.
#include <algorithm>
#include <cmath>
#include <functional>

#include "city_fixture.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

using Wealth = CityTest;

// The hourly sum takes the income a building would bring if kept busy: the casita here has no
// contract and still counts 6 x 60 = 360. One upgrade adds 30%, which gives 468. Squatters do not
// lower the figure, while works, damage, the fund or a missing road bring it to 0.
TEST_F(Wealth, NominalIncomeCountsOnlyEarningBuildings) {
    const struct {
        const char* what;
        std::function<void(Building&)> setup;
        long long per_hour;
    } cases[] = {
        {"working casita", {}, 360},  // 6 coins a minute
        {"upgraded once", [](Building& b) { b.up = 1; }, 468},
        {"under construction", [this](Building& b) { b.built_at = clock.unix_now() + 1; }, 0},
        {"damaged", [](Building& b) { b.damaged = true; }, 0},
        {"held by the fund", [](Building& b) { b.fund = true; }, 0},
        {"squatted still counts", [](Building& b) { b.squat = true; }, 360},
        {"without a road", [this](Building& b) { g->move_building(b.uid, 24, 24, 0); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Building& b = place("casita", 28, 35);
        if (c.setup) c.setup(b);
        EXPECT_EQ(g->income_per_hour(), c.per_hour);
    }
    fresh();
    place("cafeteria", 28, 35);  // 130 per 5 minutes
    place("campamento", 24, 24);
    // 130 coins twelve times an hour are 1560; the camp adds nothing.
    EXPECT_EQ(g->income_per_hour(), 1560);
}

// The floors fit 2500 x level^1.6 cut to whole coins: at level 10 that is 2500 x 39.8107 =
// 99526.8, so 99526. Level 0 is treated as level 1.
TEST_F(Wealth, ThresholdHasALevelFloorAndFollowsIncome) {
    for (auto [lvl, floor] : {std::pair{0, 2500LL}, std::pair{1, 2500LL}, std::pair{6, 43952LL},
                              std::pair{10, 99526LL}, std::pair{100, 3962232LL}}) {
        Staging::level(*g) = lvl;
        EXPECT_EQ(g->wealth_threshold(), floor) << lvl;
    }
    Staging::level(*g) = 6;
    place("casa_vicens", 36, 35).up = 5;  // 19500 an hour x 2.5
    EXPECT_EQ(g->income_per_hour(), 48750);
    // Two hours of income, 2 x 48750, are more than the level 6 floor of 43952, so the income
    // decides.
    EXPECT_EQ(g->wealth_threshold(), 97500);
}

// Below level 6 hoarding brings no crime. From there, each threshold's worth of coins above the
// first adds 0.2, up to 0.6: three times the threshold gives 0.4, and ten times gives no more than
// four.
TEST_F(Wealth, CrimeFromHoardedMoney) {
    const struct {
        int level;
        double ratio;
        double crime;
    } cases[] = {
        {5, 2.0, 0.0}, {6, 1.0, 0.0}, {6, 2.0, 0.2}, {6, 3.0, 0.4}, {6, 4.0, 0.6}, {6, 10.0, 0.6},
    };
    for (const auto& c : cases) {
        Staging::level(*g) = c.level;
        // Coins are set from the threshold of the level just staged, so the level has to come
        // first.
        Staging::coins(*g) =
            static_cast<long long>(c.ratio * static_cast<double>(g->wealth_threshold()));
        EXPECT_NEAR(g->wealth_crime(), c.crime, 1e-9) << c.level << " " << c.ratio;
    }
    // Local crime and wealth crime add up: two touching casitas have 0.25 each.
    place("casita", 28, 35);
    place("casita", 30, 35);
    // The level is still 6 from the last row. The casitas' 0.25 enters once, not twice, and the
    // doubled threshold adds 0.2, which makes 0.45.
    Staging::coins(*g) = 2 * g->wealth_threshold();
    EXPECT_NEAR(g->crime_total(), 0.45, 1e-9);
    // However large the hoard, its part stops at 0.6, so the total is 0.25 + 0.6.
    Staging::coins(*g) = 100 * g->wealth_threshold();
    EXPECT_DOUBLE_EQ(g->crime_total(), 0.85);
}

// Thieves take 8% a day of what lies above the threshold, each day from what the day before left,
// so n days leave 0.92^n of the excess. The days are capped at 6, which is why 36 days cost the
// same as 6.
TEST_F(Wealth, DailyTheftOfTheExcess) {
    Staging::level(*g) = 6;
    const long long threshold = g->wealth_threshold();
    const struct {
        int days;
        double share;
    } cases[] = {
        {1, 0.08}, {2, 1 - 0.92 * 0.92}, {6, 1 - std::pow(0.92, 6)}, {36, 1 - std::pow(0.92, 6)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        Staging::coins(*g) = 2 * threshold;
        // The rows share one city, so the running total has to start from 0 each time.
        g->stats["wealth_stolen"] = 0;
        clear_log();
        // With twice the threshold in hand the excess is one threshold, 43952 at level 6. One day
        // takes 3516.16, rounded to 3520; two days take 6751.03, rounded to 6750.
        const long long want = round_i(threshold * c.share / 10.0) * 10;
        EXPECT_EQ(g->wealth_theft(c.days), want);
        EXPECT_EQ(g->coins(), 2 * threshold - want);
        EXPECT_EQ(g->stat("wealth_stolen"), want);
        EXPECT_EQ(toasts(), std::vector<std::string>{
                                strf("Te han robado %s monedas: tanto dinero en mano atrae a los "
                                     "ladrones. Gástalo o pon comisarías y casetas de seguridad.",
                                     fmt(want))});
        EXPECT_TRUE(g->is_dirty());
    }

    const struct {
        const char* what;
        int level, days;
        // The first two rows hold plenty of coins, so only the level or the number of days can
        // stop the theft. In the last row the coins equal the threshold, which leaves no excess.
        long long coins;
    } none[] = {{"level 5", 5, 1, 10 * threshold},
                {"no days", 6, 0, 10 * threshold},
                {"no excess", 6, 3, threshold}};
    for (const auto& c : none) {
        SCOPED_TRACE(c.what);
        Staging::level(*g) = c.level;
        Staging::coins(*g) = c.coins;
        clear_log();
        const auto before = snapshot();
        EXPECT_EQ(g->wealth_theft(c.days), 0);
        EXPECT_EQ(snapshot(), before);
        // With nothing stolen the player is not told anything either.
        EXPECT_TRUE(events.empty());
    }
}

// Coverage is the share of houses with police near enough, and a booth counts as well as a
// station. The guard is 0.75 of the coverage, so with every house covered a quarter of crime and
// theft remains.
TEST_F(Wealth, PoliceEverywhereCutsCrimeAndTheftsToAQuarter) {
    Staging::level(*g) = 6;
    place("casita", 28, 35);
    place("casita", 44, 35);
    place("comisaria", 24, 38);  // gap 2 to the first house, 18 to the second
    EXPECT_DOUBLE_EQ(g->police_coverage(), 0.5);
    place("caseta_seguridad", 44, 38);  // gap 2 to the second
    EXPECT_DOUBLE_EQ(g->police_coverage(), 1.0);
    EXPECT_DOUBLE_EQ(g->wealth_guard(), 0.75);

    const long long threshold = g->wealth_threshold();
    Staging::coins(*g) = 2 * threshold;
    // 0.2 for twice the threshold, times the remaining quarter.
    EXPECT_NEAR(g->wealth_crime(), 0.05, 1e-9);
    // The daily 8% also shrinks to a quarter, 2%: 879.04 of 43952, rounded to 880.
    EXPECT_EQ(g->wealth_theft(1), round_i(threshold * 0.02 / 10.0) * 10);
}

// With no houses there is nothing to divide by, so coverage is set to 0 and a lone station gives
// no guard against thefts.
TEST_F(Wealth, CoverageWithoutHousesIsNone) {
    place("comisaria", 24, 38);
    EXPECT_DOUBLE_EQ(g->police_coverage(), 0.0);
    EXPECT_DOUBLE_EQ(g->wealth_guard(), 0.0);
}

// A heist takes the given share of the excess in one go. At three times the threshold the excess
// is 87904, and a fifth of it is 17580.8, rounded to 17580. It adds to the same total as the daily
// thefts.
TEST_F(Wealth, HeistTakesAShareOfTheExcess) {
    Staging::level(*g) = 6;
    const long long threshold = g->wealth_threshold();
    Staging::coins(*g) = 3 * threshold;
    clear_log();
    const long long want = round_i(2.0 * threshold * 0.2 / 10.0) * 10;
    EXPECT_EQ(g->heist(0.2), want);
    EXPECT_EQ(g->coins(), 3 * threshold - want);
    EXPECT_EQ(g->stat("wealth_stolen"), want);
    EXPECT_TRUE(toasts().empty());  // the event tells the player
    // Coins equal to the threshold leave no excess, so the larger share of 0.3 still takes
    // nothing.
    Staging::coins(*g) = threshold;
    EXPECT_EQ(g->heist(0.3), 0);
    EXPECT_EQ(g->coins(), threshold);
}

// A squatted casita with four neighbours touching it, listed N1 to N4 in building order.
class Explosions : public CityTest {
  protected:
    // Set anew by build(), because fresh() replaces the city and with it the building this pointed
    // to.
    Building* house = nullptr;
    // Holds uids in the order of placing, west, east, north, south; the order decides whom the
    // fire reaches first.
    std::vector<int> n;

    // Sets the squatted house up by hand as it would be after 25 hours, with its wiring time just
    // past and an eviction still under way, so that explode has all of that to clear.
    void build() {
        fresh();
        house = &place("casita", 28, 26);
        house->squat = true;
        house->squat_at = clock.unix_now() - 90000;
        house->boom_at = clock.unix_now() - 1;
        house->evict_at = clock.unix_now() + 100;
        house->evict_how = "juicio";
        n.clear();
        for (Tile t : {Tile{26, 26}, Tile{30, 26}, Tile{28, 24}, Tile{28, 28}})
            n.push_back(place("casita", t.x, t.z).uid);
        place("arbol", 27, 28);  // touching too, but a tree does not burn
    }
};

// The fire takes the first two neighbours that can burn, in building order. Those held by the fund
// or already damaged do not use up a place, so it moves on to the next two. A fire station keeps
// the fire to the house itself, even while it is being built.
TEST_F(Explosions, FireSpreadsToTwoNeighboursWithoutAFireStation) {
    const struct {
        const char* what;
        std::function<void()> setup;
        std::vector<int> damaged;  // indices into n, after the house itself
    } cases[] = {
        {"no fire station", [] {}, {0, 1}},
        {"fire station under construction",
         [this] { Staging::place(*g, "bomberos", 40, 24, 0, false); },
         {}},
        {"held and damaged neighbours are skipped",
         [this] {
             g->get(n[0])->fund = true;
             g->get(n[1])->damaged = true;
         },
         {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        c.setup();
        clear_log();
        const int uid = house->uid;
        const auto r = g->explode(uid);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->name, "Casita");
        // The house comes first in the result, then the neighbours in order. The events follow the
        // same order, with stats and goal sent once at the end and not once per building.
        std::vector<int> want{uid};
        std::vector<std::string> changed{"changed " + std::to_string(uid)};
        for (int i : c.damaged) {
            want.push_back(n[static_cast<std::size_t>(i)]);
            changed.push_back("changed " + std::to_string(want.back()));
        }
        EXPECT_EQ(r->damaged, want);
        changed.insert(changed.end(), {"stats", "goal"});
        EXPECT_EQ(events, changed);
        for (int other : want) {
            EXPECT_TRUE(g->get(other)->damaged);
            // An empty kind means the repair is charged at the usual share, not at that of a
            // theft.
            EXPECT_TRUE(g->get(other)->damage_kind.empty());
        }
        EXPECT_FALSE(house->squat);
        EXPECT_EQ(house->boom_at, 0.0);
        // The explosion drives the squatters out, so the eviction under way ends with it.
        EXPECT_EQ(house->evict_at, 0.0);
        EXPECT_TRUE(house->evict_how.empty());
        EXPECT_EQ(g->state_of(*house), BuildingState::Damaged);
        EXPECT_EQ(g->stat("explosions"), 1);
    }
    EXPECT_FALSE(g->explode(999).has_value());
}

// due_explosions only reports; the house stays on the list until explode is called. The wiring
// time varies, so the test reads boom_at and sets the clock around it: one second earlier nothing
// is due, on the second itself the house is.
TEST_F(Explosions, DueOnceTheWiringTimeComes) {
    fresh();
    Building& humble = place("casita", 28, 35);
    Building& chalet = place("chalet", 30, 35);
    ASSERT_TRUE(g->squat(humble.uid));
    ASSERT_TRUE(g->squat(chalet.uid));
    clock.set(humble.boom_at - 1);
    EXPECT_TRUE(g->due_explosions().empty());
    clock.set(humble.boom_at);
    EXPECT_EQ(g->due_explosions(), std::vector<int>{humble.uid});
    // However late it gets, the chalet is never due, since its boom_at of 0 means no wiring time
    // at all.
    clock.advance(10 * 86400.0);
    EXPECT_EQ(g->due_explosions(), std::vector<int>{humble.uid});
    ASSERT_TRUE(g->explode(humble.uid));
    EXPECT_TRUE(g->due_explosions().empty());
}

// A solar park on the road row, in reach of thieves unless something stops them.
TEST_F(Wealth, CopperThievesKeepAwayFromPolice) {
    // The station is 3 tiles wide, so at x = 26 it ends at 28, which is 8 from the park at 36 and
    // still in reach. One tile further west the gap is 9 and the thieves come. A station under
    // construction keeps nobody away.
    const struct {
        const char* what;
        std::function<void(Building&)> setup;
        bool candidate;
    } cases[] = {
        {"nothing in the way", {}, true},
        {"police station at gap 8", [this](Building&) { place("comisaria", 26, 35); }, false},
        {"police station at gap 9", [this](Building&) { place("comisaria", 25, 35); }, true},
        {"police station under construction",
         [this](Building&) { Staging::place(*g, "comisaria", 40, 35, 0, false); }, true},
        {"a built booth guards it", [this](Building&) { place("caseta_seguridad", 36, 41); },
         false},
        {"already damaged", [](Building& b) { b.damaged = true; }, false},
        {"under construction", [this](Building& b) { b.built_at = clock.unix_now() + 1; }, false},
        {"without a road", [this](Building& b) { g->move_building(b.uid, 24, 24, 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Building& park = place("parque_solar", 36, 35);
        if (c.setup) c.setup(park);
        const auto cands = g->theft_candidates("cobre");
        // The park is the one possible target in the town, so the whole list can be compared.
        EXPECT_EQ(cands, c.candidate ? std::vector<int>{park.uid} : std::vector<int>{});
    }
    // The tram line can lose "cobre" but has no "placas" to take. A kind the game does not know
    // finds no targets.
    fresh();
    place("tranvia", 36, 35);
    EXPECT_EQ(g->theft_candidates("cobre").size(), 1u);
    EXPECT_TRUE(g->theft_candidates("placas").empty());
    EXPECT_TRUE(g->theft_candidates("oro").empty());
}

// The kind given to steal is kept on the building, and the repair price follows from it.
TEST_F(Wealth, StealDamagesWithItsKind) {
    Building& park = place("parque_solar", 36, 35);
    clear_log();
    ASSERT_TRUE(g->steal(park.uid, "placas"));
    EXPECT_TRUE(park.damaged);
    EXPECT_EQ(park.damage_kind, "placas");
    EXPECT_EQ(g->state_of(park), BuildingState::Damaged);
    EXPECT_EQ(g->repair_cost(park.uid), 10400);  // 26000 x 0.4
    EXPECT_EQ(g->stat("thefts"), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed " + std::to_string(park.uid), "stats", "goal"}));
    // A second, undamaged park, so the refusal of "oro" comes from the unknown kind and not from
    // earlier damage.
    const int other = place("parque_solar", 40, 40).uid;
    const auto before = snapshot();
    EXPECT_FALSE(g->steal(park.uid, "cobre"));  // already damaged
    EXPECT_FALSE(g->steal(other, "oro"));
    EXPECT_FALSE(g->steal(999, "cobre"));
    EXPECT_EQ(snapshot(), before);
}

// A year lasts 3600 s and the count starts at 1. The change comes on the full hour, and ten hours
// after the founding it is year 11.
TEST_F(Wealth, YearsCountFromTheFounding) {
    EXPECT_EQ(g->year(), 1);
    clock.advance(3599);
    EXPECT_EQ(g->year(), 1);
    clock.advance(1);
    EXPECT_EQ(g->year(), 2);
    clock.advance(9 * 3600);
    EXPECT_EQ(g->year(), 11);
}

// The sums kept between changes (income, population, capacity, happiness) against the same
// city loaded afresh, after every kind of change the rules make, the clock's included.
TEST_F(Wealth, CachedCitySumsMatchAFreshCity) {
    place("casita", 28, 35);
    const int school = place("escuela", 36, 35).uid;
    const int cafe = place("cafeteria", 33, 36).uid;
    // The steps capture these by reference: an earlier step fills in the uid that a later one
    // uses, so the order of the table matters.
    int bought = 0, house = 0;
    // Time is changed by itself in several steps, even backwards, because a sum can go stale
    // without a call that changes the city. Going back 59 of the 60 s puts the bought house under
    // construction again, and the sums have to follow.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a house bought", [&] { bought = g->buy("casita", 30, 35, 0); }},
        {"its works finished by the clock", [&] { clock.advance(60); }},
        {"the clock set back into its works", [&] { clock.advance(-59); }},
        {"the clock forward again", [&] { clock.advance(59); }},
        {"a contract signed", [&] { EXPECT_TRUE(g->start_contract(bought, 0)); }},
        {"the contract finished by the clock", [&] { clock.advance(400); }},
        {"upgraded", [&] { EXPECT_TRUE(g->upgrade(bought)); }},
        {"the upgrade finished by the clock", [&] { clock.advance(UPGRADE_MAX_SECS); }},
        {"damaged", [&] { EXPECT_TRUE(g->damage(cafe)); }},
        {"repaired", [&] { EXPECT_TRUE(g->repair(cafe)); }},
        {"the cafe's road taken away",
         [&] {
             // Taking the road away changes what the cafe earns without touching the cafe itself.
             EXPECT_TRUE(g->remove_road({35, 35}));
         }},
        {"squatted", [&] { EXPECT_TRUE(g->squat(bought)); }},
        {"another house placed", [&] { house = place("chalet", 24, 36).uid; }},
        {"sold", [&] { EXPECT_TRUE(g->sell(house)); }},
        {"the school sold", [&] { EXPECT_TRUE(g->sell(school)); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Warm every cache, then change the city.
        g->income_per_hour();
        g->population();
        g->capacity();
        g->happiness();
        s.change();
        // This city has just been loaded and has no sums from before the change, so a difference
        // below means the old one kept a stale value.
        auto fresh = make();
        // The comparisons mean nothing if the load fails, so the test stops here in that case.
        ASSERT_TRUE(fresh->load_data(g->save_data()));
        EXPECT_EQ(g->income_per_hour(), fresh->income_per_hour());
        EXPECT_EQ(g->wealth_threshold(), fresh->wealth_threshold());
        EXPECT_EQ(g->population(), fresh->population());
        EXPECT_EQ(g->capacity(), fresh->capacity());
        EXPECT_EQ(g->happiness(), fresh->happiness());
    }
}

}  // namespace
}  // namespace tevra::testing
