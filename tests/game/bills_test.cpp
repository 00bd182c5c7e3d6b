// Supplies, running costs, bills and their payment, and the 24-hour skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/catalog.h"
#include "fake_director.h"
#include "game/staging.h"
#include "rules_fixture.h"

namespace tevra::testing {
namespace {

// Checks the money side of the rules: what the buildings supply and need, what that costs per
// hour, how costs become bills, and how bills are paid or a day is skipped. Tests set up a town
// through Staging, move a fake clock and call the game directly. charge_bills() issues a batch
// once at least 1200 seconds have passed since the stat "bill_at", so its first call only sets
// that mark. The supply is cached, so a direct change to a building needs Staging::edited() or
// half a second on the clock to show.
class BillsTest : public DirectorRulesTest {
  protected:
    // Producers on the starting town's road: solar panels north-east of the house and a
    // reservoir west of it on a one-tile river.
    void add_producers() {
        panels = Staging::place(g(), "placas_solares", 38, 35, 0, true);
        // The river tile is there before the reservoir, which lies beside it and is then checked
        // to be working.
        g().water.insert({25, 36});
        reservoir = Staging::place(g(), "embalse", 26, 35, 0, true);
        ASSERT_TRUE(g().works(*g().get(panels)));
        ASSERT_TRUE(g().works(*g().get(reservoir)));
    }
    // A pending bill issued now.
    Bill& add_bill(long long id, long long amount) {
        const double t = g().now();
        // The 0.0 is the time of payment and marks the bill as pending; false means it carries no
        // surcharge yet. The reference returned below is good only until the list of bills
        // changes.
        Staging::bills(g()).push_back({id, "luz", amount, t, t + BILL_DUE, 0.0, false});
        return Staging::bills(g()).back();
    }
    // Starts the bill clock now, so the next charge issues nothing new.
    void restart_bill_clock() { g().stats["bill_at"] = g().now(); }
    long long amount_of(const std::string& kind) {
        long long sum = 0;
        // Paid and pending bills both count, so a test sees what was issued even if some of it has
        // been settled.
        for (const Bill& b : g().bills())
            if (b.kind == kind) sum += b.amount;
        return sum;
    }

    int panels = 0, reservoir = 0;
};

// ---- Supply ----------------------------------------------------------------------------

struct WeatherCase {
    const char* weather;
    double power, water;  // panels x sun + reservoir's 40; reservoir's 150 x rain
};

class SupplyWeather : public BillsTest, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(SupplyWeather, SolarFollowsTheSunRainFillsTheReservoir) {
    add_producers();
    director.weather_id = weather_from_name(GetParam().weather).value();
    const Supply s = g().supply();
    EXPECT_DOUBLE_EQ(s.power, GetParam().power);
    EXPECT_DOUBLE_EQ(s.water, GetParam().water);
}

// The reservoir gives 40 power in each case, and only its water follows the rain: 150 x 0.5 = 75
// in heat, 150 x 2 = 300 in a storm. The panels go the other way, from 19.5 in heat down to 6 in a
// storm.
INSTANTIATE_TEST_SUITE_P(Weathers, SupplyWeather,
                         ::testing::Values(WeatherCase{"calor", 19.5 + 40, 75},
                                           WeatherCase{"tormenta", 6 + 40, 300},
                                           WeatherCase{"sol", 18 + 40, 120},
                                           WeatherCase{"niebla", 9 + 40, 150},
                                           WeatherCase{"nubes", 10.5 + 40, 150}));

TEST_F(BillsTest, SupplyWithoutDirectorIsSunny) {
    add_producers();
    g().director = nullptr;
    EXPECT_DOUBLE_EQ(g().supply().power, 18 + 40);
}

TEST_F(BillsTest, ProducersThatDoNotWorkGiveNothingAndUpgradesAddAQuarter) {
    add_producers();
    g().get(reservoir)->damaged = true;
    // The damage is written straight into the building, so the cached balance has to be dropped
    // before the reservoir's 40 disappears.
    Staging::edited(g());
    EXPECT_DOUBLE_EQ(g().supply().power, 18);
    // Each upgrade adds a quarter of the base output: 18 x (1 + 2 x 0.25) = 27.
    g().get(panels)->up = 2;
    Staging::edited(g());
    EXPECT_DOUBLE_EQ(g().supply().power, 18 * 1.5);
    // These two tiles are the panels' link to the road; without them they give nothing, upgraded
    // or not.
    g().roads.erase({38, 34});
    g().roads.erase({39, 34});
    Staging::edited(g());
    EXPECT_DOUBLE_EQ(g().supply().power, 0);
}

TEST_F(BillsTest, NeedsCountBuiltBuildingsOnlyWhateverTheirState) {
    const Supply before = g().supply();
    const int house = Staging::place(g(), "casita", 40, 35, 0, false);  // under construction
    Staging::edited(g());
    EXPECT_EQ(g().supply(), before);
    // The house is finished by the clock alone, which also lets the cached balance lapse. Damage
    // and three upgrades then leave its needs at the plain catalog values.
    clock.advance(catalog::item("casita").build);
    g().get(house)->damaged = true;
    g().get(house)->up = 3;
    const Supply after = g().supply();
    EXPECT_DOUBLE_EQ(after.power_need, before.power_need + catalog::power_use("casita"));
    EXPECT_DOUBLE_EQ(after.water_need, before.water_need + catalog::water_use("casita"));
}

TEST_F(BillsTest, SupplyIsKeptForHalfASecondUnlessLayoutOrWeatherChange) {
    add_producers();
    const Supply first = g().supply();
    g().get(panels)->damaged = true;  // not announced: the cached balance stands
    EXPECT_EQ(g().supply(), first);
    director.weather_id = WeatherId::Storm;
    // The change of weather forces a new count, which now also notices the damaged panels: only
    // the reservoir's 40 is left.
    EXPECT_DOUBLE_EQ(g().supply().power, 40);
    g().get(panels)->damaged = false;
    // Half a second is already enough for a new count, so the repaired panels add their storm
    // output: 6 + 40.
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(g().supply().power, 46);
}

// ---- Costs and tax ----------------------------------------------------------------------

TEST_F(BillsTest, RunningCostsOfTheStartingTown) {
    // Hall (16 tiles of community) and one house; the trees cost nothing.
    const double power_need = 16 * 0.5 + 8 * 0.08, water_need = 16 * 0.4 + 8 * 0.1;
    // The needs come to 8 + 0.64 = 8.64 power and 6.4 + 0.8 = 7.2 water. They are asserted first
    // because the costs below are built on them.
    ASSERT_DOUBLE_EQ(g().supply().power_need, power_need);
    ASSERT_DOUBLE_EQ(g().supply().water_need, water_need);
    const HourlyCosts c = g().costs_per_hour();
    EXPECT_NEAR(c.luz, power_need * 5 * 1.15, 1e-9);
    EXPECT_NEAR(c.agua, water_need * 4 * 1.15, 1e-9);
    EXPECT_NEAR(c.mantenimiento, 0.003 * 390, 1e-9);
    EXPECT_NEAR(c.servicios, 0.05 * 8, 1e-9);
    // The hourly figure covers power and water only: 49.68 + 33.12 = 82.8, rounded to 83. With
    // maintenance (1.17) and services (0.4) it would be 84.
    EXPECT_EQ(g().bill_per_hour(), std::llround(power_need * 5 * 1.15 + water_need * 4 * 1.15));
}

TEST_F(BillsTest, MaintenanceLeavesOutFundsDecorationAndCamps) {
    const double before = g().costs_per_hour().mantenimiento;
    Staging::place(g(), "campamento", 40, 40, 0, true);
    Staging::place(g(), "arbol", 45, 45, 0, true);
    const int school = Staging::place(g(), "escuela", 24, 40, 0, false);
    const double school_value = 1500 * 2.0;  // at upgrade 2
    g().get(school)->up = 2;
    // The school counts while still under construction: 0.003 x 3000 = 9 coins an hour, in
    // maintenance and again in services. The camp and the tree add nothing.
    EXPECT_NEAR(g().costs_per_hour().mantenimiento, before + 0.003 * school_value, 1e-6);
    EXPECT_NEAR(g().costs_per_hour().servicios, 0.05 * 8 + 0.003 * school_value, 1e-6);
    g().get(school)->fund = true;
    EXPECT_NEAR(g().costs_per_hour().mantenimiento, before, 1e-9);
}

TEST_F(BillsTest, TaxRateByLevel) {
    // The rate rises by 0.006 a level up to level 5 and by 0.012 from there, as 0.08 + 5 x 0.012 =
    // 0.14 at level 10 shows. Level 28 would reach 0.356, so the cap of 0.35 already applies.
    const std::pair<int, double> cases[] = {{1, 0.056}, {5, 0.08},  {10, 0.14},
                                            {20, 0.26}, {28, 0.35}, {100, 0.35}};
    for (const auto& [lvl, rate] : cases) {
        Staging::level(g()) = lvl;
        EXPECT_NEAR(g().tax_rate(), rate, 1e-12) << "level " << lvl;
    }
}

// ---- Issuing ------------------------------------------------------------------------------

TEST_F(BillsTest, FirstChargeOnlyStartsTheBillClock) {
    EXPECT_EQ(g().charge_bills(), 0);
    EXPECT_DOUBLE_EQ(g().stat("bill_at"), g().now());
    EXPECT_TRUE(g().bills().empty());
    // Starting the clock leaves a whole day of 1200 seconds to go; 1199 later one second remains
    // and still nothing is issued.
    EXPECT_DOUBLE_EQ(g().bill_left(), BILL_SECS);
    clock.advance(1199);
    EXPECT_EQ(g().charge_bills(), 0);
    EXPECT_DOUBLE_EQ(g().bill_left(), 1);
}

struct AbsenceCase {
    double away;        // seconds since the bill clock started
    double billed_for;  // hours of running costs in the batch
};

class Absence : public BillsTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(Absence, OneBatchForEveryDayMissedUpToThirtySix) {
    const double start = g().now();
    // This first call starts the bill clock; without it the charge after the absence would only do
    // that and issue nothing.
    g().charge_bills();
    Staging::count(g(), "income_acc", 1000);
    const HourlyCosts c = g().costs_per_hour();
    clock.advance(GetParam().away + 100);  // part of a day left over
    events.clear();
    const long long issued = g().charge_bills();
    const double h = GetParam().billed_for;
    EXPECT_EQ(amount_of("luz"), std::llround(c.luz * h));
    EXPECT_EQ(amount_of("agua"), std::llround(c.agua * h));
    EXPECT_EQ(amount_of("mantenimiento"), std::llround(c.mantenimiento * h));
    EXPECT_EQ(amount_of("servicios"), std::llround(c.servicios * h));
    EXPECT_EQ(amount_of("impuestos"), 56);  // 5.6 % of the income, whatever the span
    // The taxed income is cleared with the batch, so the next one can't tax it again.
    EXPECT_EQ(g().stat("income_acc"), 0);
    long long total = 0;
    for (const Bill& b : g().bills()) {
        total += b.amount;
        EXPECT_DOUBLE_EQ(b.at, g().now());
        EXPECT_DOUBLE_EQ(b.due, g().now() + 3600);
        EXPECT_EQ(b.paid, 0);
    }
    EXPECT_EQ(issued, total);
    // Ids count up from 1 through the stat "bill_seq", so in a town with no earlier bills the last
    // id equals the number of bills.
    EXPECT_EQ(g().bills().back().id, static_cast<long long>(g().bills().size()));
    EXPECT_EQ(g().stat("bill_seq"), static_cast<double>(g().bills().size()));
    // The clock keeps its phase: the leftover 100 s count towards the next day.
    EXPECT_DOUBLE_EQ(g().stat("bill_at"), start + std::floor(GetParam().away / 1200) * 1200);
    EXPECT_DOUBLE_EQ(g().bill_left(), 1100);
    EXPECT_EQ(toasts, std::vector<std::string>{
                          strf("Nuevas facturas en el archivador: %s monedas", fmt(total))});
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "goal"}));
    EXPECT_TRUE(g().is_dirty());
}

// Five hours are 18000 / 1200 = 15 game days, billed in full as 5 hours. Two real days are 144
// game days, cut to 36, and 36 x 1200 / 3600 = 12 hours.
INSTANTIATE_TEST_SUITE_P(Returns, Absence,
                         ::testing::Values(AbsenceCase{5 * 3600.0, 5.0},
                                           AbsenceCase{2 * 86400.0, 12.0},
                                           AbsenceCase{1200.0, 1200.0 / 3600}));

TEST_F(BillsTest, NothingToBillIssuesNothing) {
    clear_buildings();
    g().charge_bills();
    clock.advance(3 * 1200);
    EXPECT_EQ(g().charge_bills(), 0);
    EXPECT_TRUE(g().bills().empty());
    EXPECT_TRUE(toasts.empty());
    // The clock moves past the three empty days, so they aren't billed later, when there is
    // something to charge for.
    EXPECT_DOUBLE_EQ(g().stat("bill_at"), g().now());
}

// ---- Overdue bills -------------------------------------------------------------------------

TEST_F(BillsTest, OverdueBillIsTakenWithTheSurchargeWhenAffordable) {
    Staging::coins(g()) = 1000;
    add_bill(1, 100);
    clock.advance(3600);
    // An hour is three game days, so without this the charge would add new bills and hide what
    // happens to the old one.
    restart_bill_clock();
    g().charge_bills();
    EXPECT_EQ(g().pending_bills().size(), 1u) << "not overdue at its due time";
    clock.advance(1);
    restart_bill_clock();
    g().charge_bills();
    ASSERT_TRUE(g().pending_bills().empty());
    const Bill& b = g().bills().front();
    // The surcharge is a fifth: 100 becomes 120, which is also what leaves the purse (1000 - 120 =
    // 880) and enters the "bills" stat.
    EXPECT_EQ(b.amount, 120);
    EXPECT_TRUE(b.late);
    EXPECT_DOUBLE_EQ(b.paid, g().now());
    EXPECT_EQ(g().coins(), 880);
    EXPECT_EQ(g().stat("bills"), 120);
    EXPECT_EQ(toasts.back(), "Facturas vencidas cobradas con recargo: -120 monedas");
}

TEST_F(BillsTest, UnaffordableOverdueBillWaitsForTheMoney) {
    // One coin short of the 120 due with the surcharge, though enough for the face amount of 100.
    Staging::coins(g()) = 119;
    add_bill(1, 100);
    clock.advance(3601);
    restart_bill_clock();
    g().charge_bills();
    EXPECT_EQ(g().coins(), 119);
    EXPECT_EQ(g().overdue_count(), 1);
    // The bill keeps its face amount while it waits; the surcharge is added only when the money is
    // taken.
    EXPECT_EQ(g().pending_total(), 100);
    EXPECT_TRUE(toasts.empty());
    Staging::coins(g()) = 120;
    g().charge_bills();
    EXPECT_EQ(g().coins(), 0);
    EXPECT_EQ(g().overdue_count(), 0);
}

// ---- Paying ------------------------------------------------------------------------------

TEST_F(BillsTest, PayBillAtFaceAmount) {
    Staging::coins(g()) = 500;
    add_bill(7, 300);
    // An unknown id is refused silently, with no message, unlike a lack of coins.
    EXPECT_FALSE(g().pay_bill(8));
    EXPECT_TRUE(toasts.empty());
    audio.plays.clear();
    EXPECT_TRUE(g().pay_bill(7));
    EXPECT_EQ(g().coins(), 200);
    EXPECT_FALSE(g().bills().front().late);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_FALSE(g().pay_bill(7)) << "already paid";
}

TEST_F(BillsTest, PayBillWithoutTheCoinsIsRefused) {
    Staging::coins(g()) = 299;
    add_bill(1, 300);
    const auto before = g().bills();
    audio.plays.clear();
    EXPECT_FALSE(g().pay_bill(1));
    EXPECT_EQ(toasts, std::vector<std::string>{"No tienes monedas suficientes"});
    EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    EXPECT_EQ(g().coins(), 299);
    // A refused payment must leave the bills exactly as they were, with no payment time and no
    // surcharge.
    EXPECT_EQ(g().bills(), before);
}

TEST_F(BillsTest, PayAllSkipsWhatItCannotCover) {
    Staging::coins(g()) = 300;
    add_bill(1, 500);
    add_bill(2, 200);
    add_bill(3, 150);
    events.clear();
    // Bills are tried in order with the coins still left: 500 is more than 300 and is passed over,
    // 200 is paid, and the remaining 100 can't cover 150.
    EXPECT_EQ(g().pay_all_bills(), 1);
    EXPECT_EQ(g().coins(), 100);
    ASSERT_EQ(g().pending_bills().size(), 2u);
    EXPECT_EQ(g().pending_bills()[0].id, 1);
    EXPECT_EQ(g().pending_bills()[1].id, 3);
    EXPECT_EQ(g().paid_bills().front().id, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"stats", "goal"}));
    Staging::coins(g()) = 0;
    events.clear();
    EXPECT_EQ(g().pay_all_bills(), 0);
    // Listeners are told only when something was paid.
    EXPECT_TRUE(events.empty());
}

TEST_F(BillsTest, ArchiveKeepsTheLastFortyPaidAndEveryPendingBill) {
    Staging::coins(g()) = 1'000'000;
    for (int i = 1; i <= 45; ++i) add_bill(i, 10);
    Staging::bills(g())[2].amount = 2'000'000;  // one the coins cannot cover stays
    // Bill 3 stays pending, so 44 are paid. The archive keeps the newest 40 of them, ids 45 down
    // to 6, and drops 1, 2, 4 and 5; the pending one is kept on top of that, which makes 41.
    EXPECT_EQ(g().pay_all_bills(), 44);
    EXPECT_EQ(g().bills().size(), 41u);
    EXPECT_EQ(g().paid_bills().size(), 40u);
    EXPECT_EQ(g().paid_bills().front().id, 45);
    EXPECT_EQ(g().paid_bills().back().id, 6);
    EXPECT_EQ(g().pending_bills().front().id, 3);
    // The total paid covers the bills dropped from the archive too: 44 x 10.
    EXPECT_EQ(g().stat("bills"), 440);
}

// ---- Day skips ---------------------------------------------------------------------------

TEST_F(BillsTest, SkipRefusals) {
    Staging::skips(g()) = 0;
    EXPECT_FALSE(g().skip_day());
    Staging::skips(g()) = 1;
    Staging::lux(g()) = 0;
    // Taken before the second refusal, to show that a skip without the currency uses up nothing,
    // not even the skip itself.
    const auto before = g().save_data();
    EXPECT_FALSE(g().skip_day());
    EXPECT_EQ(toasts, (std::vector<std::string>{"No te quedan saltos de 24 h",
                                                "No tienes Morenetes suficientes"}));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"error", "error"}));
    EXPECT_EQ(g().save_data(), before);
}

TEST_F(BillsTest, SkipFinishesWhatADayCoversAndMovesTheRestADayCloser) {
    Staging::skips(g()) = 1;
    Staging::lux(g()) = 5;
    // Starting the bill clock here makes it owe exactly one day when the skip comes, so the test
    // can tell the two charges apart.
    g().charge_bills();
    const double t = g().now(), d = 86400;
    clock.advance(1200);  // the bill clock now owes a day
    const double t2 = g().now();
    const int soon = 2;  // the first house, on a 30-minute contract with 10 minutes left
    g().get(soon)->contract = 1;
    g().get(soon)->ready_at = t2 + 600;
    const int later = Staging::place(g(), "casita", 38, 35, 0, true);
    g().get(later)->contract = 8;  // two days
    g().get(later)->ready_at = t2 + 2 * d;
    const int site = Staging::place(g(), "escuela", 24, 24, 0, false);
    const double site_done = g().get(site)->built_at;
    const int court = Staging::place(g(), "casita", 44, 44, 0, true);
    Building& squatted = *g().get(court);
    squatted.squat = true;
    squatted.evict_how = "juicio";
    squatted.evict_at = t2 + d;  // last day of the court case
    squatted.boom_at = t2 + 3 * d;
    const int bribed = Staging::place(g(), "casita", 40, 24, 0, true);
    g().get(bribed)->caught_at = t2 + 600;
    g().get(bribed)->fund_until = t2 + 36000;
    Staging::count(g(), "income_acc", 1000);
    const HourlyCosts c = g().costs_per_hour();
    audio.plays.clear();
    std::vector<int> changed;
    auto conn = g().building_changed.connect([&](int uid) { changed.push_back(uid); });

    ASSERT_TRUE(g().skip_day());
    EXPECT_EQ(g().skips(), 0);
    EXPECT_EQ(g().lux(), 4);
    EXPECT_EQ(g().stat("skips"), 1);

    const Building& s = *g().get(soon);
    // The contract had 600 seconds left, so it ends now rather than in the past. Only a contract
    // finished by the skip is marked as skipped; the two-day one just moves a day closer.
    EXPECT_DOUBLE_EQ(s.ready_at, t2);
    EXPECT_TRUE(s.skipped);
    EXPECT_EQ(g().state_of(s), BuildingState::Ready);
    EXPECT_DOUBLE_EQ(g().get(later)->ready_at, t2 + d);
    EXPECT_FALSE(g().get(later)->skipped);
    EXPECT_DOUBLE_EQ(g().get(site)->built_at, std::max(t2, site_done - d));
    // The court case's last day is skipped: the squatters are gone at once.
    EXPECT_FALSE(squatted.squat);
    EXPECT_EQ(squatted.evict_at, 0.0);
    // The explosion was still three days off; it is cancelled because the squatters who would
    // cause it have left.
    EXPECT_EQ(squatted.boom_at, 0.0);
    EXPECT_DOUBLE_EQ(g().get(bribed)->caught_at, t2);
    // The time of being caught moves up and stops at the present, but the end of the funding stays
    // where it was.
    EXPECT_DOUBLE_EQ(g().get(bribed)->fund_until, t2 + 36000);
    // A full day of running costs and the tax, while the bill clock stays where it was.
    EXPECT_EQ(amount_of("mantenimiento"), std::llround(c.mantenimiento * 24));
    EXPECT_EQ(amount_of("impuestos"), 56);
    // The skip bills its 24 hours on its own and leaves the clock owing its game day, which a
    // later charge_bills() can still issue.
    EXPECT_DOUBLE_EQ(g().stat("bill_at"), t);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"pop", "levelup"}));
    // The evicted house is reported first, when its squatters leave, and then once more with the
    // rest of the buildings.
    std::vector<int> want_changed{court};
    for (int uid : g().buildings.uids()) want_changed.push_back(uid);
    EXPECT_EQ(changed, want_changed);
    EXPECT_EQ(events.back(), "goal");

    // The skipped contract pays half its experience: (2 + 5 / 10) / 2.
    const auto got = g().collect(soon);
    ASSERT_TRUE(got);
    // Half of 2.5 is 1.25, which comes out as 1. Collecting also clears the mark, so the next
    // contract pays in full.
    EXPECT_EQ(got->xp, 1);
    EXPECT_FALSE(g().get(soon)->skipped);
}

TEST_F(BillsTest, LandmarkCycleMovesUnlessDamaged) {
    clear_buildings();
    Staging::skips(g()) = 1;
    const double t = g().now();
    const int a = Staging::place(g(), "sagrada_familia", 30, 30, 0, true);
    const int b = Staging::place(g(), "casa_vicens", 40, 40, 0, true);
    const double cycle_a = g().get(a)->ready_at - t;
    g().get(b)->damaged = true;
    const double b_ready = g().get(b)->ready_at;
    ASSERT_TRUE(g().skip_day());
    // A landmark's cycle moves a day closer but not into the past. The damaged one keeps its time,
    // and the moved one isn't marked as skipped, since that mark belongs to contracts.
    EXPECT_DOUBLE_EQ(g().get(a)->ready_at, std::max(t, t + cycle_a - 86400));
    EXPECT_DOUBLE_EQ(g().get(b)->ready_at, b_ready);
    EXPECT_FALSE(g().get(a)->skipped);
}

TEST_F(BillsTest, DebugSkipsAreFreeOnlyInDebugBuilds) {
    for (const bool debug : {false, true}) {
        // Both rounds set debug_skips, so the platform's debug flag alone decides. With nothing to
        // spend, the debug skip succeeds and must leave both counters at 0 instead of going
        // negative.
        auto game = make(nullptr, platform(debug));
        Staging::skips(*game) = 0;
        Staging::lux(*game) = 0;
        game->debug_skips = true;
        EXPECT_EQ(game->skip_day(), debug);
        EXPECT_EQ(game->skips(), 0);
        EXPECT_EQ(game->lux(), 0);
    }
}

}  // namespace
}  // namespace tevra::testing
