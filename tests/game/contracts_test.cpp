// Contracts and income: the figures collections pay, the contract timeline, area signing,
// cancelling and speeding timers up.
#include "city_fixture.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

using Contracts = CityTest;

// South of the town hall's road row: every 2 x 2 here is linked.
constexpr Tile LINKED{28, 35};

TEST_F(Contracts, IncomeFiguresAndExperience) {
    // The cost column fits a tenth of the income, rounded to the nearest coin: 78 gives 8 and
    // 23587 gives 2359. Houses sign for free.
    const struct {
        const char* id;
        int idx;
        long long income, cost, xp;
    } cases[] = {
        {"casita", 0, 27, 0, 1},    {"casita", 2, 360, 0, 3},          {"casita", 9, 10886, 0, 18},
        {"cafeteria", 0, 78, 8, 2}, {"cafeteria", 9, 23587, 2359, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " contract " + std::to_string(c.idx));
        // Each row needs its own town, because the counters checked at the end must hold exactly
        // one collection.
        fresh();
        Building& b = place(c.id, LINKED.x, LINKED.z);
        EXPECT_EQ(g->state_of(b), BuildingState::Idle);
        EXPECT_EQ(g->income_of(b, c.idx), c.income);
        EXPECT_EQ(g->item_income(c.id, c.idx), c.income);  // what the shop's card says
        EXPECT_EQ(g->income_of(b), 0);                     // no contract yet
        EXPECT_EQ(g->contract_cost(b, c.idx), c.cost);

        const long long coins = g->coins();
        ASSERT_TRUE(g->start_contract(b.uid, c.idx));
        // The cost leaves the purse at signing, and the income arrives only at collecting.
        EXPECT_EQ(g->coins(), coins - c.cost);
        EXPECT_EQ(g->income_of(b), c.income);
        // Landing on the exact second is enough: the contract is ready at secs, not just after it.
        clock.advance(catalog::CONTRACTS[c.idx].secs);
        const auto got = g->collect(b.uid);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->coins, c.income);
        EXPECT_EQ(got->xp, c.xp);
        EXPECT_EQ(g->coins(), coins - c.cost + c.income);
        EXPECT_EQ(g->state_of(b), BuildingState::Idle);
        // Houses and businesses are counted under different names. The id is wrapped in a string
        // because comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(g->stat(std::string(c.id) == "casita" ? "rent" : "profits"), 1);
        EXPECT_EQ(g->stat("income_acc"), c.income);
    }
}

TEST_F(Contracts, DirectorFactorsScaleIncomeAndExperience) {
    FakeDirector d;
    d.income = 0.5;
    d.xp = 1.5;
    g->director = &d;
    Building& b = place("casita", LINKED.x, LINKED.z);
    ASSERT_TRUE(g->start_contract(b.uid, 9));
    clock.advance(catalog::CONTRACTS[9].secs);
    const auto got = g->collect(b.uid);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->coins, 5443);  // 10886.4 x 0.5
    EXPECT_EQ(got->xp, 27);       // 18 x 1.5
}

TEST_F(Contracts, TimelineWorkingReadyExpired) {
    // The first and the last contract of the table; index 10 is already out of range.
    for (int idx : {0, 9}) {
        SCOPED_TRACE(idx);
        fresh();
        Building& b = place("casita", LINKED.x, LINKED.z);
        const double t = clock.unix_now();
        ASSERT_TRUE(g->start_contract(b.uid, idx));
        const auto& row = catalog::CONTRACTS[idx];
        // Both ends of the grace period belong to Ready: it begins at exactly secs with all the
        // grace left, and still holds at secs + grace with none. Only the 0.01 beyond expires it.
        // grace_left is also 0 while working, so a zero alone does not mean expired.
        const struct {
            double at;
            BuildingState state;
            double grace_left;
        } steps[] = {
            {0.0, BuildingState::Working, 0.0},
            {row.secs - 0.5, BuildingState::Working, 0.0},
            {double(row.secs), BuildingState::Ready, double(row.grace)},
            {row.secs + row.grace - 1.0, BuildingState::Ready, 1.0},
            {double(row.secs + row.grace), BuildingState::Ready, 0.0},
            {row.secs + row.grace + 0.01, BuildingState::Expired, 0.0},
        };
        for (const auto& s : steps) {
            // Nothing updates the game between steps: the state is worked out from the clock
            // whenever it is asked for. Times are set from t, so the steps do not add up.
            clock.set(t + s.at);
            EXPECT_EQ(g->state_of(b), s.state) << s.at;
            EXPECT_DOUBLE_EQ(g->grace_left(b), s.grace_left) << s.at;
        }
        EXPECT_DOUBLE_EQ(g->seconds_left(b), 0.0);
        // An expired contract still pays in full, and is counted.
        const long long due = g->income_of(b);
        // The amount due has to be read before this call, since collecting ends the contract and
        // income_of gives 0 without one.
        const auto got = g->collect(b.uid);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->coins, due);
        EXPECT_EQ(g->stat("expired"), 1);
    }
}

TEST_F(Contracts, StatesInTheirOrder) {
    g->roads.insert({26, 40});  // a stray road, not linked to the hall
    Staging::edited(*g);
    const Building& hall = *g->get(1);
    EXPECT_EQ(g->state_of(hall), BuildingState::Done);  // the hall needs no road
    // No road touches this house, so it reads NoRoad. The next one touches the stray tile (26,
    // 40), which leads nowhere, and reads NoLink.
    EXPECT_EQ(g->state_of(place("casita", 25, 44)), BuildingState::NoRoad);
    EXPECT_EQ(g->state_of(place("casita", 26, 41)), BuildingState::NoLink);
    EXPECT_EQ(g->state_of(place("alquiler_motos", 36, 35)), BuildingState::NoWater);
    // A decoration is done even though it stands far from any road.
    EXPECT_EQ(g->state_of(place("banco", 45, 45)), BuildingState::Done);

    Building& lm = place("casa_vicens", 40, 35);
    // A landmark needs no contract: its first cycle is already running once it is built, and it is
    // ready after exactly one cycle.
    EXPECT_EQ(g->state_of(lm), BuildingState::Waiting);
    clock.advance(catalog::item("casa_vicens").cycle);
    EXPECT_EQ(g->state_of(lm), BuildingState::Ready);

    Building& h = place("casita", 30, 35);
    // Each row clears the strongest flag of the row before, so the state moves one step down the
    // order. When several conditions hold at once, the earlier one in this table wins.
    const struct {
        bool building, fund, damaged, squat;
        BuildingState state;
    } cases[] = {
        {true, true, true, true, BuildingState::Building},
        {false, true, true, true, BuildingState::Fund},
        {false, false, true, true, BuildingState::Damaged},
        {false, false, false, true, BuildingState::Squatted},
        {false, false, false, false, BuildingState::Idle},
    };
    for (const auto& c : cases) {
        // A building is under construction as long as built_at lies in the future.
        h.built_at = c.building ? clock.unix_now() + 5 : clock.unix_now() - 5;
        h.fund = c.fund;
        h.damaged = c.damaged;
        h.squat = c.squat;
        EXPECT_EQ(g->state_of(h), c.state);
    }
    EXPECT_TRUE(g->is_built(h));
}

TEST_F(Contracts, SigningAnnouncesAndRefuses) {
    Building& cafe = place("cafeteria", LINKED.x, LINKED.z);
    EXPECT_FALSE(g->start_contract(cafe.uid, 10));
    EXPECT_FALSE(g->start_contract(999, 0));
    Staging::coins(*g) = 7;
    const auto before = snapshot();
    EXPECT_FALSE(g->start_contract(cafe.uid, 0));  // costs 8
    EXPECT_EQ(snapshot(), before);
    // The log has not been cleared since the two bad calls above, so one toast and one error sound
    // also show that a wrong index and an unknown uid are refused in silence.
    EXPECT_EQ(toasts(), std::vector<std::string>{"No tienes monedas suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});

    // Exactly the price is enough, and the balance may drop to 0.
    Staging::coins(*g) = 8;
    clear_log();
    ASSERT_TRUE(g->start_contract(cafe.uid, 0));
    const std::string uid = std::to_string(cafe.uid);
    EXPECT_EQ(events, (std::vector<std::string>{"changed " + uid, "stats", "goal"}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    EXPECT_EQ(g->coins(), 0);
    EXPECT_EQ(g->stat("contracts"), 1);
    EXPECT_DOUBLE_EQ(cafe.ready_at, clock.unix_now() + 180);
    // Already working: silent.
    clear_log();
    // The purse is empty by now, yet no toast about coins appears: the running contract is noticed
    // before the price is.
    EXPECT_FALSE(g->start_contract(cafe.uid, 0));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Contracts, CancelOnlyWhileWorkingWithoutRefund) {
    Building& cafe = place("cafeteria", LINKED.x, LINKED.z);
    EXPECT_FALSE(g->cancel_contract(cafe.uid));  // idle
    ASSERT_TRUE(g->start_contract(cafe.uid, 9));
    // Set by hand to show that cancelling clears it. Left on, it would halve the experience of the
    // next contract.
    cafe.skipped = true;
    const long long coins = g->coins();
    clear_log();
    ASSERT_TRUE(g->cancel_contract(cafe.uid));
    // The signing cost of 2359 is not given back.
    EXPECT_EQ(g->coins(), coins);
    EXPECT_EQ(g->state_of(cafe), BuildingState::Idle);
    EXPECT_FALSE(cafe.skipped);
    EXPECT_EQ(cafe.ready_at, 0.0);
    EXPECT_EQ(g->stat("cancelled"), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"pop"});

    ASSERT_TRUE(g->start_contract(cafe.uid, 0));
    clock.advance(180);
    EXPECT_FALSE(g->cancel_contract(cafe.uid));  // ready: only collecting remains
}

TEST_F(Contracts, SkippedContractHalvesExperience) {
    Building& b = place("casita", LINKED.x, LINKED.z);
    ASSERT_TRUE(g->start_contract(b.uid, 9));
    b.skipped = true;
    clock.advance(catalog::CONTRACTS[9].secs);
    // Half of the 18 that this contract gives otherwise. Collecting also clears the mark, so it
    // weighs on one contract only.
    EXPECT_EQ(g->collect(b.uid)->xp, 9);
    EXPECT_FALSE(b.skipped);
}

TEST_F(Contracts, CollectNothingChangesNothing) {
    Building& b = place("casita", LINKED.x, LINKED.z);
    const auto before = snapshot();
    EXPECT_FALSE(g->collect(b.uid));
    ASSERT_TRUE(g->start_contract(b.uid, 0));
    const auto working = snapshot();
    EXPECT_FALSE(g->collect(b.uid));
    EXPECT_FALSE(g->collect(12345));
    EXPECT_EQ(snapshot(), working);
    // Shows that a signed contract does appear in the snapshot; otherwise the equality above would
    // prove little.
    EXPECT_NE(before, working);
}

TEST_F(Contracts, LandmarkCyclesFromCollection) {
    Building& lm = place("casa_vicens", LINKED.x, LINKED.z);
    const auto& it = catalog::item("casa_vicens");
    clock.advance(it.cycle + 500);  // landmarks never expire
    EXPECT_EQ(g->collectable(), std::vector<int>{lm.uid});
    clear_log();
    const auto got = g->collect(lm.uid, true);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->coins, it.rent);
    EXPECT_EQ(got->xp, it.xp / 20);
    // The next cycle starts at the collection, not when the last one ended, so the 500 seconds of
    // waiting are not made up.
    EXPECT_DOUBLE_EQ(lm.ready_at, clock.unix_now() + it.cycle);
    EXPECT_EQ(g->state_of(lm), BuildingState::Waiting);
    EXPECT_EQ(g->stat("tourists"), 1);
    EXPECT_EQ(g->stat("collects"), 1);
    EXPECT_TRUE(sounds().empty());  // quiet
    EXPECT_EQ(g->grace_left(lm), 0.0);
}

TEST_F(Contracts, AreaSigningCollectsAndSignsAgain) {
    Building& ready = place("casita", 28, 35);
    Building& working = place("casita", 30, 35);
    Building& idle = place("cafeteria", 32, 35);
    Building& outside = place("casita", 40, 35);
    ASSERT_TRUE(g->start_contract(ready.uid, 0));
    clock.advance(200);
    // Signed only after the clock has moved past the first house's 180 seconds, so that this
    // contract is still running when the area is signed.
    ASSERT_TRUE(g->start_contract(working.uid, 2));
    const double working_until = working.ready_at;
    const long long due = g->income_of(ready);
    const long long coins = g->coins();
    clear_log();

    const AreaSigning res = g->sign_area({30, 36}, 1);  // x 27..32, z 33..38
    EXPECT_EQ(res.signed_count, 2);
    // The running house is passed over. The cafeteria counts although only its west column, x 32,
    // lies inside the square.
    EXPECT_EQ(res.uids, (std::vector<int>{ready.uid, idle.uid}));
    // res.coins is what was collected. The cafeteria's signing cost is not taken off here and
    // shows only in the balance below.
    EXPECT_EQ(res.coins, due);
    EXPECT_EQ(res.xp, 1);
    EXPECT_FALSE(res.poor);
    EXPECT_EQ(g->state_of(ready), BuildingState::Working);
    EXPECT_EQ(ready.contract, 1);
    EXPECT_DOUBLE_EQ(ready.ready_at, clock.unix_now() + 1800);
    EXPECT_DOUBLE_EQ(working.ready_at, working_until);
    EXPECT_EQ(g->state_of(outside), BuildingState::Idle);
    EXPECT_EQ(g->coins(), coins + due - g->contract_cost(idle, 1));
    EXPECT_EQ(g->stat("area_signs"), 1);
    // One sound for the whole area, although one building was collected and two were signed.
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(events.back(), "goal");
}

TEST_F(Contracts, AreaSigningShortOfCoins) {
    Building& house = place("casita", 28, 35);
    place("cafeteria", 30, 35);
    Staging::coins(*g) = 0;
    clear_log();
    const AreaSigning res = g->sign_area({30, 36}, 0);
    // poor reports that a building went unsigned for want of coins. It does not stop the others
    // from signing.
    EXPECT_TRUE(res.poor);
    EXPECT_EQ(res.uids, std::vector<int>{house.uid});  // houses sign for free
    // With nothing collected the sound is a click, where the test above, which did collect, hears
    // cash.
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});

    // Nothing to do: no sound, no announcement, no counter.
    clear_log();
    // The house is working now and the cafeteria still cannot pay, so no building is left to sign.
    const AreaSigning none = g->sign_area({30, 36}, 0);
    EXPECT_EQ(none.signed_count, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(g->stat("area_signs"), 1);
    EXPECT_EQ(g->sign_area({30, 36}, -1).signed_count, 0);
}

TEST_F(Contracts, AreaUidsOverlapTheSquare) {
    // The square around (30, 30) spans x 27..32 and z 27..32.
    const int corner = place("casita", 26, 26).uid;  // overlaps at (27, 27) only
    const int far = place("cafeteria", 32, 32).uid;  // overlaps at (32, 32) only
    place("casita", 33, 27);                         // just east of it
    place("casita", 27, 25);                         // just north of it
    place("banco", 28, 28);                          // inside, but signs nothing
    // The square is 6 tiles wide and reaches 3 before its centre tile but only 2 after it. The two
    // casitas left out each miss it by a single tile.
    EXPECT_EQ(g->area_uids({30, 30}), (std::vector<int>{corner, far}));
}

TEST_F(Contracts, SpeedUpCosts) {
    Building& b = place("casita", LINKED.x, LINKED.z);
    EXPECT_EQ(g->speed_up_cost(b.uid), 0);  // idle
    EXPECT_FALSE(g->speed_up(b.uid));
    ASSERT_TRUE(g->start_contract(b.uid, 9));
    const double end = b.ready_at;
    // One Morenete for each half hour begun: 1800 seconds cost 1, 1801 cost 2, and 86400 / 1800 =
    // 48. The rows set the clock backwards, which works because the cost comes from ready_at and
    // the present time.
    const struct {
        double left;
        long long cost;
    } cases[] = {{1, 1}, {1800, 1}, {1801, 2}, {86400, 48}, {259200, 144}};
    for (const auto& c : cases) {
        clock.set(end - c.left);
        EXPECT_EQ(g->speed_up_cost(b.uid), c.cost) << c.left;
    }
    // 1801 seconds cost 2, one more than the player holds.
    clock.set(end - 1801);
    Staging::lux(*g) = 1;
    const auto before = snapshot();
    clear_log();
    EXPECT_FALSE(g->speed_up(b.uid));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(toasts(), std::vector<std::string>{"No tienes Morenetes suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});

    Staging::lux(*g) = 5;
    clear_log();
    ASSERT_TRUE(g->speed_up(b.uid));
    EXPECT_EQ(g->lux(), 3);
    EXPECT_EQ(g->state_of(b), BuildingState::Ready);
    // The whole grace is left, so it runs from the moment of speeding up and not from the old end.
    EXPECT_DOUBLE_EQ(g->grace_left(b), catalog::CONTRACTS[9].grace);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_EQ(events.front(), "changed " + std::to_string(b.uid));
}

TEST_F(Contracts, SpeedingUpALandmarkFinishesOnlyItsWorks) {
    const auto& it = catalog::item("casa_vicens");
    Building& lm = *g->get(Staging::place(*g, "casa_vicens", LINKED.x, LINKED.z, 0, false));
    clock.advance(100);
    // Adding 1799 before dividing by 1800 rounds up to whole half hours, the same rule as for
    // contracts.
    EXPECT_EQ(g->speed_up_cost(lm.uid), (it.build - 100 + 1799) / 1800);
    ASSERT_TRUE(g->speed_up(lm.uid));
    EXPECT_EQ(g->state_of(lm), BuildingState::Waiting);
    // Ending the works starts a full cycle from now. The time saved on the works is not credited
    // to it.
    EXPECT_DOUBLE_EQ(g->seconds_left(lm), it.cycle);
    EXPECT_EQ(g->speed_up_cost(lm.uid), 2);  // the cycle is a second timer
}

}  // namespace
}  // namespace tevra::testing
