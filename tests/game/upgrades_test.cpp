// Upgrades, damage and repairs.
#include <functional>

#include "city_fixture.h"

namespace tevra::testing {
namespace {

using Upgrades = CityTest;

// Just below the road row, so a building placed here is linked and can earn.
constexpr Tile LINKED{28, 35};

// The price grows by its first step with each upgrade already made: 1000, 2000, up to 5000 for the
// casita. The director's multiplier is applied to that, and the result is rounded to tens.
TEST_F(Upgrades, Costs) {
    FakeDirector d;
    const struct {
        const char* id;
        int up;
        double cost_mult;
        long long cost;
    } cases[] = {
        {"casita", 0, 1.0, 1000},    {"casita", 1, 1.0, 2000},        {"casita", 2, 1.0, 3000},
        {"casita", 3, 1.0, 4000},    {"casita", 4, 1.0, 5000},        {"casita", 0, 0.75, 750},
        {"casita", 0, 0.7777, 780},  // 777.7 to tens
        {"mansion", 0, 1.0, 180000}, {"casa_vicens", 0, 1.0, 237500},
    };
    g->director = &d;
    for (const auto& c : cases) {
        fresh();
        // fresh() has replaced the city, so the director has to be attached again or its
        // multiplier would not count.
        g->director = &d;
        d.cost = c.cost_mult;
        Building& b = place(c.id, LINKED.x, LINKED.z);
        b.up = c.up;
        EXPECT_EQ(g->upgrade_cost(b.uid), c.cost) << c.id << " " << c.up << " " << c.cost_mult;
    }
    // An unknown building has no price and gives 0.
    EXPECT_EQ(g->upgrade_cost(999), 0);
}

// The works take half the item's own building time, multiplied by the number of the upgrade, and
// are held between 10 s and 172800 s (two days). The cathedral's third upgrade would take 58710 x
// 3 = 176130 s, so it is cut to the upper limit.
TEST_F(Upgrades, WorksLast) {
    const struct {
        const char* id;
        int up_before;
        double secs;
    } cases[] = {
        {"casita", 0, 10},              // 8 x 0.5 = 4, at least 10
        {"mansion", 0, 990},            // 1980 x 0.5
        {"mansion", 3, 3960},           // 1980 x 0.5 x 4
        {"sagrada_familia", 0, 58710},  // 117420 x 0.5
        {"sagrada_familia", 2, 172800},
        {"sagrada_familia", 4, 172800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.up_before));
        fresh();
        // Level and coins are set far above need, so a refusal cannot get in the way of the
        // durations.
        Staging::level(*g) = 100;
        Staging::coins(*g) = 1'000'000'000;
        Building& b = place(c.id, LINKED.x, LINKED.z);
        b.up = c.up_before;
        ASSERT_TRUE(g->upgrade(b.uid));
        EXPECT_EQ(b.up, c.up_before + 1);
        // The works are recorded by moving built_at into the future, and the building counts as
        // under construction until then.
        EXPECT_DOUBLE_EQ(b.built_at, clock.unix_now() + c.secs);
        EXPECT_EQ(g->state_of(b), BuildingState::Building);
    }
}

// The contract ends after 180 s, so at 200 s the income is waiting to be collected. Upgrading pays
// the price and throws that income away together with the contract.
TEST_F(Upgrades, UpgradingAReadyHouseDropsItsIncome) {
    Building& b = place("casita", LINKED.x, LINKED.z);
    ASSERT_TRUE(g->start_contract(b.uid, 0));
    clock.advance(200);
    // Set by hand, so the check below shows that the upgrade clears it.
    b.skipped = true;
    ASSERT_EQ(g->state_of(b), BuildingState::Ready);
    const long long coins = g->coins(), xp = g->xp();
    clear_log();
    ASSERT_TRUE(g->upgrade(b.uid));
    // Exactly the price is missing: the waiting income was not paid out on the way.
    EXPECT_EQ(g->coins(), coins - 1000);
    EXPECT_EQ(g->xp(), xp + 5);  // the item's 5 x the new level 1
    EXPECT_EQ(b.contract, -1);
    EXPECT_EQ(b.ready_at, 0.0);
    EXPECT_FALSE(b.skipped);
    EXPECT_EQ(g->stat("upgrades"), 1);
    EXPECT_EQ(g->total_upgrades(), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed " + std::to_string(b.uid), "stats", "goal"}));
    // The casita's works take the minimum of 10 s. The house then comes back idle, with no trace
    // of the old contract, and earns 30% more.
    clock.advance(10);
    EXPECT_EQ(g->state_of(b), BuildingState::Idle);
    EXPECT_EQ(g->income_of(b, 0), 35);  // 27 x 1.3
}

// A landmark earns by its cycle and not by contracts. The 100 s already waited are lost: the new
// cycle is counted from the end of the works, so none of it runs while they last.
TEST_F(Upgrades, ALandmarkRestartsItsCycleAfterTheWorks) {
    const auto& it = catalog::item("casa_vicens");
    Building& lm = place("casa_vicens", LINKED.x, LINKED.z);
    clock.advance(100);
    ASSERT_TRUE(g->upgrade(lm.uid));
    EXPECT_DOUBLE_EQ(lm.ready_at, lm.built_at + it.cycle);
    // On the very second of built_at the works count as finished, with the full cycle still ahead.
    clock.set(lm.built_at);
    EXPECT_EQ(g->state_of(lm), BuildingState::Waiting);
    EXPECT_DOUBLE_EQ(g->seconds_left(lm), it.cycle);
}

// Each row spoils one condition and expects the same text from upgrade_block_reason and from the
// toast that upgrade shows. The level and coin rows stop one short of the limit: 9 of 10, 39 of
// 40, 999 of 1000.
TEST_F(Upgrades, Refusals) {
    const struct {
        const char* what;
        const char* id;
        std::function<void(Building&)> setup;
        const char* reason;
    } cases[] = {
        {"deco", "banco", [](Building&) {}, "?"},
        {"hall", "", [](Building&) {}, "?"},
        {"maxed", "casita", [](Building& b) { b.up = 5; }, "Mejorado al máximo"},
        {"works", "casita", [this](Building& b) { b.built_at = clock.unix_now() + 1; },
         "Está en obras"},
        {"fund", "casita", [](Building& b) { b.fund = true; }, "Es de un fondo buitre"},
        {"damaged", "casita", [](Building& b) { b.damaged = true; }, "Primero hay que repararlo"},
        {"squatted", "casita", [](Building& b) { b.squat = true; },
         "Primero hay que desalojar a los ocupas"},
        {"level", "casita", [this](Building&) { Staging::level(*g) = 9; }, "Necesitas nivel 10"},
        {"cathedral level", "sagrada_familia", [this](Building&) { Staging::level(*g) = 39; },
         "Necesitas nivel 40"},
        {"coins", "casita", [this](Building&) { Staging::coins(*g) = 999; },
         "No tienes monedas suficientes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // An empty id stands for the hall, which is already in the town as building 1.
        Building& b = *c.id ? place(c.id, LINKED.x, LINKED.z) : *g->get(1);
        c.setup(b);
        EXPECT_EQ(g->upgrade_block_reason(b.uid).message(), c.reason);
        clear_log();
        // Taken after the setup, so it shows that the refusal itself changes nothing.
        const auto before = snapshot();
        EXPECT_FALSE(g->upgrade(b.uid));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.reason});
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    }
    // A building that does not exist gets a reason of its own, not an allowed answer.
    EXPECT_EQ(g->upgrade_block_reason(999), Refusal{Reason::Never});
    Staging::level(*g) = 10;
    // Exactly at both limits, level 10 and 1000 coins, the upgrade is allowed.
    Staging::coins(*g) = 1000;
    EXPECT_TRUE(g->upgrade_block_reason(place("casita", 30, 35).uid).allowed());
}

// A repair costs 15% of the item's price, or more after a theft: 20% for "cobre" and 40% for
// "placas". Another kind falls back to 15%. The result is rounded to tens with halves going up, so
// 225 becomes 230.
TEST_F(Upgrades, RepairCosts) {
    const struct {
        const char* id;
        const char* kind;
        long long cost;
    } cases[] = {
        {"casita", "", 230},                // 1500 x 0.15 = 225
        {"sagrada_familia", "", 1762500},   // 11750000 x 0.15
        {"parque_solar", "cobre", 5200},    // 26000 x 0.2
        {"parque_solar", "placas", 10400},  // 26000 x 0.4
        {"placas_solares", "cobre", 900},   // level 3: 4500 x 0.2
        {"parque_solar", "rayo", 3900},     // not a theft: the usual share
    };
    for (const auto& c : cases) {
        Building& b = place(c.id, 40, 40);
        b.damaged = true;
        b.damage_kind = c.kind;
        EXPECT_EQ(g->repair_cost(b.uid), c.cost) << c.id << " " << c.kind;
        // The rows share one town, so the building has to go before the next can stand on the same
        // spot.
        drop(b.uid);
    }
    EXPECT_EQ(g->repair_cost(999), 0);
}

// Follows a landmark from waiting income through damage to repair. Damaging is silent here, with
// no toast or sound, and works once: a second call on the same building is refused.
TEST_F(Upgrades, DamageAndRepair) {
    Building& lm = place("casa_vicens", LINKED.x, LINKED.z);
    clock.advance(catalog::item("casa_vicens").cycle + 5);  // income waiting
    clear_log();
    ASSERT_TRUE(g->damage(lm.uid));
    EXPECT_TRUE(lm.damaged);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(events.front(), "changed " + std::to_string(lm.uid));
    EXPECT_FALSE(g->damage(lm.uid));
    EXPECT_FALSE(g->damage(999));
    EXPECT_EQ(g->state_of(lm), BuildingState::Damaged);

    // Set by hand, to show that the repair clears the kind too. It also raises the price, so the
    // cost is read after it.
    lm.damage_kind = "cobre";
    const long long cost = g->repair_cost(lm.uid);
    Staging::coins(*g) = cost - 1;
    clear_log();
    const auto before = snapshot();
    EXPECT_FALSE(g->repair(lm.uid));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(toasts(), std::vector<std::string>{"No tienes monedas suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});

    // Exactly the cost is enough and leaves 0 coins.
    Staging::coins(*g) = cost;
    clear_log();
    ASSERT_TRUE(g->repair(lm.uid));
    EXPECT_EQ(g->coins(), 0);
    EXPECT_FALSE(lm.damaged);
    EXPECT_TRUE(lm.damage_kind.empty());
    EXPECT_DOUBLE_EQ(lm.ready_at, clock.unix_now() + 10);  // the waiting income comes 10 s on
    EXPECT_EQ(g->stat("repairs"), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});
    // The building is whole again, so there is nothing to repair.
    EXPECT_FALSE(g->repair(lm.uid));
}

}  // namespace
}  // namespace tevra::testing
