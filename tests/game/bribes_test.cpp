// The councillor's bribe and the police raid; the vulture fund and expropriation.
#include <algorithm>
#include <functional>

#include "city_fixture.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

// Fixture for the councillor tests, built on the shared city fixture. It counts bribe offers and
// can put up a building whose works are not finished, which is the state accept_bribe needs.
class Bribes : public CityTest {
  protected:
    // Offers heard since the test last zeroed the count. A test that calls fresh() and still wants
    // to count must subscribe again and reset this itself.
    int offers = 0;
    void SetUp() override {
        CityTest::SetUp();
        // The base SetUp has to run first, because the subscription goes through g.
        conns.push_back(g->bribe_offer.connect([this](int) { ++offers; }));
    }
    // A police station whose works have just begun.
    Building& works(int x = 40, int z = 35) {
        // The last argument, false, leaves the station under construction. The uid from
        // Staging::place is looked up to get the stored record, so tests can edit its fields
        // directly and read what the game writes back.
        return *g->get(Staging::place(*g, "comisaria", x, z, 0, false));
    }
};

// The rows sit on both sides of each step: up to 0 Morenetes gives chance 0.75 and a gift of 2, 1
// and 2 keep the chance but halve the gift, and from 3 on the chance drops to 0.3 with no gift. A
// negative balance behaves like zero.
TEST_F(Bribes, OfferChanceAndGiftFollowTheMorenetes) {
    const struct {
        long long lux;
        double chance;
        int gift;
    } cases[] = {{-3, 0.75, 2}, {0, 0.75, 2}, {1, 0.75, 1}, {2, 0.75, 1}, {3, 0.3, 0}, {5, 0.3, 0}};
    for (const auto& c : cases) {
        Staging::lux(*g) = c.lux;
        EXPECT_DOUBLE_EQ(g->bribe_offer_chance(), c.chance) << c.lux;
        EXPECT_EQ(g->bribe_lux(), c.gift) << c.lux;
    }
}

// Measures the offer rate by buying and selling the same plot 2000 times. At rate 0.75 about 1500
// offers are expected, and the tolerance of 0.04 allows 80 either way, roughly four standard
// deviations, so chance alone rarely fails the test.
TEST_F(Bribes, PurchasesBringOffersAtTheirChance) {
    const struct {
        const char* what;
        int level;
        long long lux;
        const char* id;
        double rate;
    } cases[] = {
        {"no Morenetes", 6, 0, "comisaria", 0.75},
        {"five Morenetes", 6, 5, "comisaria", 0.3},
        {"level 3", 3, 0, "chalet", 0.0},
        {"a quick build", 6, 0, "casita", 0.0},  // 8 seconds of works
    };
    constexpr int BUYS = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // The subscription from SetUp is made anew for the city that fresh() sets up, and the
        // count left by the previous row is cleared.
        conns.push_back(g->bribe_offer.connect([this](int) { ++offers; }));
        offers = 0;
        Staging::coins(*g) = 1'000'000'000;
        for (int i = 0; i < BUYS; ++i) {
            Staging::level(*g) = c.level;  // the purchase's experience may raise them
            // The chance depends on the Morenetes held, so they are pinned before every purchase,
            // together with level and experience. Otherwise later rounds could be measured under
            // different conditions from the first.
            Staging::lux(*g) = c.lux;
            Staging::xp(*g) = 0;
            const int uid = g->buy(c.id, 28, 36, 0);
            ASSERT_NE(uid, 0);
            // Selling frees the plot, so the next round can buy on the same tile.
            ASSERT_TRUE(g->sell(uid));
        }
        EXPECT_NEAR(offers / static_cast<double>(BUYS), c.rate, 0.04);
    }
}

TEST_F(Bribes, TheOfferComesAfterThePurchaseIsAnnounced) {
    // A chance of 1.0 makes the offer certain, so one purchase is enough to check the order of
    // signals.
    Staging::bribe_chance(*g) = 1.0;
    std::vector<std::string> order;
    auto c1 = g->goal_changed.connect([&] { order.push_back("goal"); });
    auto c2 = g->bribe_offer.connect([&](int uid) {
        order.push_back("offer");
        // The handler dereferences the record, so the building must already be stored and under
        // construction when the offer is raised.
        EXPECT_EQ(g->state_of(*g->get(uid)), BuildingState::Building);
    });
    Staging::level(*g) = 4;
    ASSERT_NE(g->buy("comisaria", 28, 36, 0), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"goal", "offer"}));
}

TEST_F(Bribes, CostAndRisk) {
    const struct {
        const char* id;
        long long cost;
    } costs[] = {{"comisaria", 1200}, {"casita", 150}, {"mansion", 5000}};
    for (const auto& c : costs) EXPECT_EQ(g->bribe_cost(place(c.id, 24, 24).uid), c.cost) << c.id;
    EXPECT_EQ(g->bribe_cost(999), 0);

    // The cost loop left a police station standing, so the base risk is read in a fresh city.
    fresh();
    EXPECT_DOUBLE_EQ(g->bribe_risk(), 0.15);
    works(40, 36);
    works(40, 40);
    place("juzgados", 24, 24);
    Staging::place(*g, "carcel", 28, 24, 0, false);  // under construction counts as well
    // Compared with a tolerance because a sum of decimal fractions is not exact in floating point.
    // The capped value below can be compared directly.
    EXPECT_NEAR(g->bribe_risk(), 0.34, 1e-12);
    for (int i = 0; i < 4; ++i) place("carcel", 24, 28 + 4 * i);
    EXPECT_DOUBLE_EQ(g->bribe_risk(), 0.5);
}

// Accepting takes the 1200 coins, moves the end of the works to now and keeps the sum paid in
// b.bribe, on which the fine is later based. The gift is judged by the balance before accepting: 2
// Morenetes earn 1 and end at 3, while 5 earn nothing and show no toast.
TEST_F(Bribes, AcceptingFinishesTheWorksAndMayBringAGift) {
    const struct {
        long long lux;
        int gift;
        std::vector<std::string> toasts;
    } cases[] = {
        {0, 2, {"El concejal te pasa 2 Morenetes por debajo de la mesa"}},
        {2, 1, {"El concejal te pasa 1 Moreneta por debajo de la mesa"}},
        {5, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lux);
        fresh();
        Staging::lux(*g) = c.lux;
        Building& b = works();
        const long long coins = g->coins();
        clear_log();
        ASSERT_TRUE(g->accept_bribe(b.uid));
        EXPECT_EQ(g->coins(), coins - 1200);
        EXPECT_EQ(g->lux(), c.lux + c.gift);
        EXPECT_EQ(g->stat("bribe_lux"), c.gift);
        EXPECT_EQ(g->stat("bribes"), 1);
        EXPECT_EQ(toasts(), c.toasts);
        EXPECT_DOUBLE_EQ(b.built_at, clock.unix_now());
        EXPECT_DOUBLE_EQ(b.bribe, 1200.0);
        EXPECT_EQ(g->state_of(b), BuildingState::Done);
        EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
        EXPECT_EQ(events.back(), "goal");
        EXPECT_TRUE(g->is_dirty());
    }
}

TEST_F(Bribes, ALandmarksFirstCycleKeepsItsLength) {
    Building& b = *g->get(Staging::place(*g, "casa_vicens", 36, 35, 0, false));
    ASSERT_TRUE(g->accept_bribe(b.uid));
    // The first cycle runs its full 3600 seconds from the moment of the bribe, not from when the
    // works would have ended.
    EXPECT_DOUBLE_EQ(b.ready_at, clock.unix_now() + 3600.0);
    EXPECT_EQ(g->state_of(b), BuildingState::Waiting);
}

// A finished building and an unknown uid are refused silently. Only a lack of coins, here one
// short of 1200, brings a toast and the error sound. In all cases the snapshot must stay as it
// was.
TEST_F(Bribes, AcceptRefusals) {
    Building& built = place("comisaria", 40, 36);
    for (int uid : {built.uid, 999}) {
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->accept_bribe(uid));
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(sounds().empty());
    }
    Building& b = works(40, 40);
    Staging::coins(*g) = 1199;
    clear_log();
    const auto before = snapshot();
    EXPECT_FALSE(g->accept_bribe(b.uid));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(toasts(), std::vector<std::string>{"No tienes monedas suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
}

TEST_F(Bribes, ThePoliceStrikeAtTheRiskWithinTheHour) {
    for (int i = 0; i < 7; ++i) place("carcel", 24, 24);  // risk at its cap, 0.5
    Building& b = works();
    constexpr int TRIES = 1000;
    int caught = 0;
    for (int i = 0; i < TRIES; ++i) {
        // Puts the same building back under construction so it can be bribed again. Clearing
        // caught_at lets 0.0 mean that this round went unnoticed.
        b.built_at = clock.unix_now() + 300;
        b.caught_at = 0.0;
        ASSERT_TRUE(g->accept_bribe(b.uid));
        if (b.caught_at == 0.0) continue;
        ++caught;
        // A raid is set between ten minutes and one hour after the bribe.
        EXPECT_GE(b.caught_at, clock.unix_now() + 600.0);
        EXPECT_LE(b.caught_at, clock.unix_now() + 3600.0);
    }
    EXPECT_NEAR(caught / static_cast<double>(TRIES), 0.5, 0.05);
}

TEST_F(Bribes, ACaughtBribeCostsTheBuildingAndAFineBelowZero) {
    Building& b = place("comisaria", 40, 36);
    b.bribe = 2000.0;
    b.caught_at = clock.unix_now() + 100;
    place("casita", 28, 35).bribe = 500.0;  // never to be caught
    // A bribe is listed once its caught_at has been reached, the exact second included: nothing
    // now, the station after 100 seconds. The house has a bribe but no raid time, so it stays off
    // the list.
    EXPECT_TRUE(g->caught_bribes().empty());
    clock.advance(100);
    // Copied because punish_bribe removes the building, after which b must not be used.
    const int uid = b.uid;
    EXPECT_EQ(g->caught_bribes(), std::vector<int>{uid});
    Staging::coins(*g) = 1000;
    clear_log();
    const auto r = g->punish_bribe(uid);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->name, "Comisaría");
    // The fine is three times the bribe, 3 x 2000 = 6000, and is taken in full even when the city
    // holds only 1000, leaving -5000.
    EXPECT_EQ(r->fine, 6000);
    EXPECT_EQ(g->coins(), -5000);
    EXPECT_EQ(g->get(uid), nullptr);
    EXPECT_EQ(g->building_at({40, 36}), 0);
    EXPECT_EQ(g->stat("caught"), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"removed " + std::to_string(uid), "stats", "goal"}));
    EXPECT_TRUE(g->caught_bribes().empty());

    // A building never bribed is not punished.
    const int plain = place("comisaria", 40, 40).uid;
    const auto before = snapshot();
    EXPECT_FALSE(g->punish_bribe(plain).has_value());
    EXPECT_FALSE(g->punish_bribe(999).has_value());
    EXPECT_EQ(snapshot(), before);
}

using Fund = CityTest;

// Each row starts from a house at 28, 35, and its setup changes one thing. The lambdas capture
// this rather than the game, so they act on the city that fresh() has just set up. With contract 0
// the house is ready after 180 seconds and has expired by 481.
TEST_F(Fund, CandidatesAreHousesIdleWorkingOrReady) {
    const struct {
        const char* what;
        const char* id;
        std::function<void(Building&)> setup;
        bool candidate;
    } cases[] = {
        {"idle", "casita", {}, true},
        {"working", "casita", [this](Building& b) { g->start_contract(b.uid, 2); }, true},
        {"ready", "casita",
         [this](Building& b) {
             g->start_contract(b.uid, 0);
             clock.advance(180);
         },
         true},
        {"expired", "casita",
         [this](Building& b) {
             g->start_contract(b.uid, 0);
             clock.advance(481);
         },
         false},
        {"squatted", "casita", [](Building& b) { b.squat = true; }, false},
        {"damaged", "casita", [](Building& b) { b.damaged = true; }, false},
        {"already the fund's", "casita", [](Building& b) { b.fund = true; }, false},
        {"without a road", "casita", [this](Building& b) { g->move_building(b.uid, 24, 24, 0); },
         false},
        {"a business", "cafeteria", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Building& b = place(c.id, 28, 35);
        // Rows with an empty setup hold an empty std::function, and calling one would throw.
        if (c.setup) c.setup(b);
        EXPECT_EQ(g->fund_candidates(), c.candidate ? std::vector<int>{b.uid} : std::vector<int>{});
    }
}

TEST_F(Fund, HouseValueCountsMorenetesAndUpgrades) {
    Building& casita = place("casita", 28, 35);
    casita.up = 2;
    EXPECT_DOUBLE_EQ(g->house_value(casita), 780.0);
    EXPECT_DOUBLE_EQ(g->house_value(place("mansion", 30, 35)), 25000.0);
}

TEST_F(Fund, SellingEndsTheContractForTenYears) {
    Building& b = place("casita", 28, 35);
    ASSERT_TRUE(g->start_contract(b.uid, 2));
    const long long coins = g->coins();
    clear_log();
    ASSERT_TRUE(g->sell_to_fund(b.uid, 1000));
    EXPECT_EQ(g->coins(), coins + 1000);
    EXPECT_TRUE(b.fund);
    EXPECT_DOUBLE_EQ(b.fund_price, 1000.0);
    // Ten years are 36000 seconds on the game clock, so 35900 remain after the 100 seconds below.
    // A building the fund does not own has 0 left.
    EXPECT_DOUBLE_EQ(b.fund_until, clock.unix_now() + 36000.0);
    EXPECT_EQ(b.contract, -1);
    EXPECT_EQ(b.ready_at, 0.0);
    EXPECT_EQ(g->state_of(b), BuildingState::Fund);
    EXPECT_EQ(g->fund_count(), 1);
    EXPECT_EQ(g->stat("funds"), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed " + std::to_string(b.uid), "stats", "goal"}));
    clock.advance(100);
    EXPECT_DOUBLE_EQ(g->fund_left(b), 35900.0);
    EXPECT_DOUBLE_EQ(g->fund_left(*g->get(1)), 0.0);
    EXPECT_TRUE(g->squat_candidates().empty());
}

// sell_to_fund checks the house again instead of relying on the earlier candidate list, since its
// state can change between offer and answer. An unknown uid gets the same toast.
TEST_F(Fund, AStaleOfferIsRefused) {
    Building& b = place("casita", 28, 35);
    ASSERT_TRUE(g->start_contract(b.uid, 2));
    ASSERT_EQ(g->fund_candidates(), std::vector<int>{b.uid});
    ASSERT_TRUE(g->squat(b.uid));  // while the offer waited in its dialog
    for (int uid : {b.uid, 999}) {
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->sell_to_fund(uid, 1000));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(toasts(),
                  std::vector<std::string>{"Ese edificio ya no se puede vender al fondo"});
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    }
}

TEST_F(Fund, ExpropriationAfterTenYears) {
    Building& b = place("casita", 28, 35);
    ASSERT_TRUE(g->sell_to_fund(b.uid, 1000));
    EXPECT_EQ(g->expropriate_cost(b.uid), 390);
    // The rows build on each other, as the clock is not reset: 35999 seconds, then 1 more, reach
    // exactly 36000. The first row has ample coins, so only time can refuse it; the second has
    // waited long enough but is one coin short of 390.
    const struct {
        const char* what;
        double wait;
        long long coins;
        const char* toast;
    } refusals[] = {
        {"too soon", 35999, 1'000'000, "Aún no han pasado 10 años"},
        {"too poor", 1, 389, "No tienes monedas suficientes"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        clock.advance(r.wait);
        Staging::coins(*g) = r.coins;
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->expropriate(b.uid));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(toasts(), std::vector<std::string>{r.toast});
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    }
    // The exact cost is enough and leaves zero. The house returns idle, with the fund's price and
    // term cleared.
    Staging::coins(*g) = 390;
    clear_log();
    ASSERT_TRUE(g->expropriate(b.uid));
    EXPECT_EQ(g->coins(), 0);
    EXPECT_FALSE(b.fund);
    EXPECT_EQ(b.fund_until, 0.0);
    EXPECT_EQ(b.fund_price, 0.0);
    EXPECT_EQ(g->state_of(b), BuildingState::Idle);
    EXPECT_EQ(g->stat("expropriations"), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed " + std::to_string(b.uid), "stats", "goal"}));

    clear_log();
    EXPECT_FALSE(g->expropriate(b.uid));  // no longer the fund's
    EXPECT_FALSE(g->expropriate(999));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace tevra::testing
