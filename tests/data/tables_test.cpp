/*
 * Pins the catalog's tables to literal figures, so a change to balance, spelling or row order has
 * to be made here as well. Formulas such as the level cost and the generated goals are sampled at
 * chosen points, while id lists and name pairs are compared whole. Tables are also checked against
 * each other: ids named by goals and thefts must exist in the item catalog, and each weather needs
 * its supply factors. The tests use no fixture, keep no state between them and can run in any
 * order.
 */
#include "data/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/catalog.h"
#include "data/goals.h"
#include "data/weather_events.h"

namespace tevra::catalog {
namespace {

// Levels 20 and 21 sit side by side to pin the curve there: that step adds only 900, from 13182 to
// 14082, while levels 21 to 30 add over 2100 each on average.
TEST(Levels, ExperienceToNextLevel) {
    const std::vector<std::pair<int, int>> cases{{1, 60},     {2, 208},     {5, 1087},
                                                 {10, 3785},  {20, 13182},  {21, 14082},
                                                 {30, 33331}, {50, 101971}, {99, 341307}};
    for (const auto& [level, xp] : cases) EXPECT_EQ(xp_to_next(level), xp) << level;
}

TEST(Levels, UpgradeUnlockLevels) {
    struct Case {
        const char* id;
        std::array<int, 5> levels;
    };
    // The second row shows the cap: steps of five from 83 would put the fifth upgrade at 103, but
    // it unlocks at 100.
    for (const Case& c : std::vector<Case>{{"casita", {10, 15, 20, 25, 30}},
                                           {"pavellons_guell", {83, 88, 93, 98, 100}},
                                           {"sagrada_familia", {40, 55, 70, 85, 100}}}) {
        // Upgrades count from 1 and the array from 0. The array has five slots, so a larger
        // MAX_UPGRADE needs more expected levels in each row.
        for (int up = 1; up <= MAX_UPGRADE; ++up)
            EXPECT_EQ(upgrade_level(c.id, up), c.levels[up - 1]) << c.id << " " << up;
    }
}

// The contract table reproduces the income and signing figures the economy is tuned to.
TEST(Contracts, TableGivesTheTunedIncomes) {
    const Item& casita = item("casita");
    const Item& cafe = item("cafeteria");
    // Rent per second times the contract's length and rate, rounded once at the end. The cast
    // comes before the division, so the fraction of a coin per second is kept.
    auto rent = [&](int c) {
        return std::llround(double(casita.rent) / casita.cycle * CONTRACTS[c].secs *
                            CONTRACTS[c].rate);
    };
    // Same sum for a business, with brate in place of rate. A share of BUSINESS_INVEST comes to
    // about a tenth of the full figure: 8 of 78, and 2359 of 23587.
    auto profit = [&](int c, double share) {
        return std::llround(double(cafe.base) / 300 * CONTRACTS[c].secs * CONTRACTS[c].brate *
                            share);
    };
    EXPECT_EQ(rent(0), 27);
    EXPECT_EQ(rent(2), 360);
    EXPECT_EQ(rent(9), 10886);
    EXPECT_EQ(profit(0, 1.0), 78);
    EXPECT_EQ(profit(0, BUSINESS_INVEST), 8);
    EXPECT_EQ(profit(9, 1.0), 23587);
    EXPECT_EQ(profit(9, BUSINESS_INVEST), 2359);
    EXPECT_EQ(CONTRACTS[0].xp + casita.xp / 10, 1);
    EXPECT_EQ(CONTRACTS[9].xp, 18);
    // Compares addresses, not contents: both names must be one object, so that an edit to the
    // table reaches rents and businesses alike.
    EXPECT_EQ(&RENT_CONTRACTS, &CONTRACTS);
    // Rows must run strictly from short to long, with both rates falling, so a longer contract
    // pays less per second even though its total is higher (27 for row 0, 10886 for row 9).
    for (std::size_t i = 1; i < CONTRACTS.size(); ++i) {
        EXPECT_GT(CONTRACTS[i].secs, CONTRACTS[i - 1].secs);
        EXPECT_LT(CONTRACTS[i].rate, CONTRACTS[i - 1].rate);
        EXPECT_LT(CONTRACTS[i].brate, CONTRACTS[i - 1].brate);
    }
    // Every old index maps into today's table.
    for (int c : OLD_RENT_CONTRACT) EXPECT_LT(c, static_cast<int>(CONTRACTS.size()));
    for (int c : OLD_BUSINESS_CONTRACT) EXPECT_LT(c, static_cast<int>(CONTRACTS.size()));
}

TEST(Goals, ChainOfFixedAndGeneratedGoals) {
    EXPECT_EQ(goal(0).id, "casita");
    EXPECT_EQ(goal(27).id, "sagrada_familia");
    EXPECT_FALSE(goal(27).fmt);

    struct Case {
        int i;
        std::string_view kind;
        long long n, coins;
        int xp;
    };
    // From 28 on the kinds repeat every four goals: 130 is 102 places further, 102 % 4 = 2, so it
    // is "upgrades" like goal 30. Where xp is given it is coins / 200, as in 96000 / 200 = 480;
    // the level and sagrada rows give none.
    for (const Case& c : std::vector<Case>{{28, "level", 24, 120000, 0},
                                           {29, "pop", 3880, 96000, 480},
                                           {30, "upgrades", 4, 144000, 720},
                                           {31, "happy", 55, 120000, 600},
                                           {32, "level", 27, 135000, 0},
                                           {130, "upgrades", 79, 594000, 2970},
                                           {131, "happy", 80, 495000, 2475},
                                           {132, "sagrada", 5, 50000000, 0}}) {
        const Goal g = goal(c.i);
        SCOPED_TRACE(c.i);
        EXPECT_EQ(goal_kind_name(g.kind), c.kind);
        EXPECT_EQ(g.n, c.n);
        EXPECT_EQ(g.coins, c.coins);
        EXPECT_EQ(g.xp, c.xp);
        // The flag goes with a placeholder in the text: goal 28 has a %d to fill in, the final
        // goal has none.
        EXPECT_EQ(g.fmt, c.i != GOAL_FINAL);
    }
    // The texts are C strings, so STREQ compares their characters; EXPECT_EQ would compare
    // pointers.
    EXPECT_STREQ(goal(28).text, "Llega al nivel %d");
    EXPECT_STREQ(goal(132).text, "Termina la Sagrada Família del todo");
    EXPECT_EQ(GOAL_FINAL, 132);
    // Indexes on either side of the chain give an empty goal rather than an error, so callers can
    // test empty() to see that the chain is over.
    EXPECT_TRUE(goal(133).empty());
    EXPECT_TRUE(goal(-1).empty());
    for (int i = 0; i < GOAL_COUNT; ++i) EXPECT_FALSE(goal(i).empty()) << i;
    for (const Goal& g : GOALS) {
        // For a Count goal the id names the item to be counted, so a misspelt id would leave a
        // goal that cannot be met.
        if (g.kind == GoalKind::Count) {
            EXPECT_TRUE(exists(g.id)) << g.id;
        }
    }
}

TEST(Weather, TableAndFactors) {
    std::vector<std::string_view> ids;
    for (const Weather& w : WEATHER) ids.push_back(weather_name(w.id));
    EXPECT_EQ(ids, (std::vector<std::string_view>{"sol", "nubes", "lluvia", "tormenta", "calor",
                                                  "nieve", "niebla"}));
    EXPECT_DOUBLE_EQ(weather_row(WeatherId::Heat).income.of(Category::Landmark), 1.3);
    EXPECT_DOUBLE_EQ(weather_row(WeatherId::Heat).income.of(Category::House), 0.9);
    EXPECT_DOUBLE_EQ(weather_row(WeatherId::Heat).income.of(Category::Business), 1.0);
    EXPECT_DOUBLE_EQ(weather_row(WeatherId::Snow).season[0], 0.8);
    // Each weather has a factor in both supply tables.
    for (const Weather& w : WEATHER) {
        // Exactly one row: a duplicate fails as well as a gap. A gap would be easy to miss in
        // play, because weather_factor answers 1.0 for a weather that is not listed.
        EXPECT_EQ(std::count_if(SOLAR_WEATHER.begin(), SOLAR_WEATHER.end(),
                                [&](const WeatherFactor& f) { return f.weather == w.id; }),
                  1);
        EXPECT_EQ(std::count_if(RAIN_WEATHER.begin(), RAIN_WEATHER.end(),
                                [&](const WeatherFactor& f) { return f.weather == w.id; }),
                  1);
    }
    EXPECT_DOUBLE_EQ(weather_factor(SOLAR_WEATHER, WeatherId::Heat) * item("placas_solares").power,
                     19.5);
    EXPECT_DOUBLE_EQ(weather_factor(SOLAR_WEATHER, WeatherId::Storm) * item("placas_solares").power,
                     6.0);
    EXPECT_DOUBLE_EQ(weather_factor(RAIN_WEATHER, WeatherId::Storm) * item("embalse").water, 300.0);
    EXPECT_DOUBLE_EQ(weather_factor(SHORT_WEATHER, WeatherId::Heat), 1.0);  // not listed
    EXPECT_DOUBLE_EQ(weather_factor(SHORT_WEATHER, WeatherId::Storm), 0.4);
    EXPECT_DOUBLE_EQ(weather_factor(SHORT_WEATHER, WeatherId::Sun), 1.0);
}

// The text names that saves, logs and pictures use, and the way back from them.
TEST(Weather, NamesRoundTrip) {
    const struct {
        WeatherId w;
        std::string_view name;
    } cases[] = {{WeatherId::Sun, "sol"},     {WeatherId::Clouds, "nubes"},
                 {WeatherId::Rain, "lluvia"}, {WeatherId::Storm, "tormenta"},
                 {WeatherId::Heat, "calor"},  {WeatherId::Snow, "nieve"},
                 {WeatherId::Fog, "niebla"}};
    // A weather added to the name table stops this from compiling until it gets a case here.
    static_assert(std::size(cases) == WEATHER_NAMES.size());
    for (const auto& c : cases) {
        EXPECT_EQ(weather_name(c.w), c.name);
        EXPECT_EQ(weather_from_name(c.name), c.w) << c.name;
    }
    // Names must match exactly: a capital letter or a trailing space is not forgiven, and the
    // result is nullopt instead of a default weather.
    for (std::string_view bad : {"", "granizo", "Sol", "sol "})
        EXPECT_EQ(weather_from_name(bad), std::nullopt) << bad;
}

TEST(Goals, KindNamesRoundTrip) {
    const struct {
        GoalKind k;
        std::string_view name;
    } cases[] = {{GoalKind::Count, "count"}, {GoalKind::Stat, "stat"},
                 {GoalKind::Roads, "roads"}, {GoalKind::Level, "level"},
                 {GoalKind::Pop, "pop"},     {GoalKind::Chunks, "chunks"},
                 {GoalKind::Coins, "coins"}, {GoalKind::Upgrades, "upgrades"},
                 {GoalKind::Happy, "happy"}, {GoalKind::Sagrada, "sagrada"}};
    // Going both ways also catches two kinds that share a name, since the way back could return
    // only one of them.
    for (const auto& c : cases) {
        EXPECT_EQ(goal_kind_name(c.k), c.name);
        EXPECT_EQ(goal_kind_from_name(c.name), c.k) << c.name;
    }
    EXPECT_EQ(goal_kind_from_name(""), std::nullopt);  // the empty goal has no name to read
    EXPECT_EQ(goal_kind_from_name("whatever"), std::nullopt);
}

TEST(Paint, NamesAreThePaintedItems) {
    const struct {
        Paint p;
        std::string_view id;
    } cases[] = {{Paint::Road, "carretera"}, {Paint::River, "rio"}, {Paint::Wall, "muro"}};
    // A paint's name is the id of the item it paints, so one string serves for both lookups.
    for (const auto& c : cases) {
        EXPECT_EQ(paint_name(c.p), c.id);
        EXPECT_EQ(paint_from_name(c.id), c.p) << c.id;
        EXPECT_TRUE(is_paint(c.id)) << c.id;
    }
    // Every painted item has its kind, and nothing else has one.
    for (const Item& it : ITEMS())
        EXPECT_EQ(paint_from_name(it.id).has_value(), is_paint(it.id)) << it.id;
}

TEST(Events, TableOrderAndFactors) {
    std::vector<std::string_view> ids;
    for (const Event& e : EVENTS) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string_view>{"crisis", "terremoto", "incendio", "boom",
                                                  "fiesta", "ocupas", "inversor", "robo", "atraco",
                                                  "explosion", "fondo", "cobre", "placas",
                                                  "campamento", "anticorrupcion"}));
    // find_event returns null for an unknown id, as "nope" shows below, so these dereferences rely
    // on the ids listed above.
    const Event& crisis = *find_event("crisis");
    EXPECT_DOUBLE_EQ(crisis.income.of(Category::House), 0.6);
    EXPECT_DOUBLE_EQ(crisis.cost, 0.75);
    EXPECT_DOUBLE_EQ(crisis.sell, 0.5);
    EXPECT_EQ(crisis.secs, 1200);
    const Event& boom = *find_event("boom");
    EXPECT_DOUBLE_EQ(boom.income.of(Category::Landmark), 2.0);
    EXPECT_DOUBLE_EQ(boom.income.of(Category::Business), 1.25);
    EXPECT_TRUE(boom.good);
    EXPECT_DOUBLE_EQ(find_event("fiesta")->xp, 1.5);
    // An event is drawn only from its own level up, so 999 keeps these two out of the draw for an
    // ordinary city. They can still be started by id through the director's trigger.
    EXPECT_EQ(find_event("explosion")->level, 999);
    EXPECT_EQ(find_event("anticorrupcion")->level, 999);
    EXPECT_EQ(find_event("nope"), nullptr);
    for (const Event& e : EVENTS) EXPECT_STRNE(e.text, "") << e.id;
}

TEST(Risks, TheftTargetsAndWealthFloor) {
    for (const Theft& t : THEFTS)
        for (std::string_view id : t.targets) EXPECT_TRUE(exists(id)) << id;
    // ASSERT ends the test here on null, before the next line dereferences the result.
    ASSERT_NE(find_theft("cobre"), nullptr);
    EXPECT_TRUE(find_theft("cobre")->targets_item("metro"));
    EXPECT_FALSE(find_theft("placas")->targets_item("metro"));
    EXPECT_DOUBLE_EQ(find_theft("placas")->repair, 0.4);
    EXPECT_EQ(find_theft("oro"), nullptr);
    // The threshold floor the wealth rules are tuned to.
    EXPECT_EQ(static_cast<long long>(WEALTH.floor * std::pow(6, WEALTH.floor_pow)), 43952);
    // The casts drop the fraction. Two points fix both the scale and the exponent: 2500 and 1.6
    // fit, as 2500 * 10^1.6 = 99526.8 is cut to 99526.
    EXPECT_EQ(static_cast<long long>(WEALTH.floor * std::pow(10, WEALTH.floor_pow)), 99526);
    EXPECT_EQ(static_cast<long long>(BRIBE.fine * 2000), 6000);
}

}  // namespace
}  // namespace tevra::catalog
