// Buying, moving, selling, walls and net worth.
#include <algorithm>
#include <cmath>
#include <functional>

#include "city_fixture.h"
#include "game/staging.h"

namespace tevra::testing {
namespace {

using Buildings = CityTest;

TEST_F(Buildings, BuyPaysStoresAndAnnouncesInOrder) {
    const auto& it = catalog::item("casita");
    const long long coins = g->coins(), xp = g->xp();
    const int uid = g->next_uid();
    bool seen = false;
    // Runs inside buy(), at the moment building_added fires. Listeners may rely on the price being
    // paid, the experience given and the tiles taken by then, while "stats" has yet to come. The
    // ASSERT leaves only the lambda, so the flag is needed to show that it ran at all.
    auto c = g->building_added.connect([&](int added) {
        seen = true;
        const Building* b = g->get(added);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(g->coins(), coins - it.cost);
        EXPECT_EQ(g->xp(), xp + it.xp);
        // The far corner of the 2 x 2 placed at (28, 35), so the whole footprint is registered and
        // not just its origin.
        EXPECT_EQ(g->building_at({29, 36}), added);
        EXPECT_EQ(std::count(events.begin(), events.end(), "stats"), 0);
    });
    EXPECT_EQ(g->buy("casita", 28, 35, 0), uid);
    EXPECT_TRUE(seen);
    EXPECT_EQ(events, (std::vector<std::string>{"added " + std::to_string(uid), "stats", "goal"}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});
    const Building& b = *g->get(uid);
    // built_at holds the moment the works end, not the moment of purchase.
    EXPECT_DOUBLE_EQ(b.built_at, clock.unix_now() + it.build);
    EXPECT_EQ(g->state_of(b), BuildingState::Building);
    EXPECT_TRUE(g->is_dirty());
}

TEST_F(Buildings, BuyPaysMorenetesAndTheScaledPrice) {
    FakeDirector d;
    d.cost = 0.75;
    g->director = &d;
    const long long coins = g->coins(), lux = g->lux();
    EXPECT_EQ(g->price_of("casita"), 293);  // 292.5, half away from zero
    // price_of speaks of coins only. The mansion is paid in Morenetes, so it gives 0 here.
    EXPECT_EQ(g->price_of("mansion"), 0);
    ASSERT_NE(g->buy("mansion", 28, 35, 0), 0);
    // The 0.75 factor does not touch Morenete prices: the full 25 go.
    EXPECT_EQ(g->lux(), lux - 25);
    EXPECT_EQ(g->coins(), coins);
    // Decorations stand at once.
    const int bench = g->buy("banco", 40, 40, 0);
    ASSERT_NE(bench, 0);
    EXPECT_TRUE(g->is_built(*g->get(bench)));
}

TEST_F(Buildings, BuyRefusals) {
    // The fixture's rich, level 60 player passes the checks a row does not aim at. 389 coins is
    // one short of the casita's 390, 24 Morenetes one short of the mansion's 25, and dropping uid
    // 1 removes the hall and its service places. The level row also lacks the 20 residents, so it
    // pins the level check ahead of the population check.
    const struct {
        const char* what;
        std::function<void()> setup;
        const char* id;
        Tile at;
        const char* toast;
    } cases[] = {
        {"unknown", [] {}, "nada", {28, 35}, "?"},
        {"level", [this] { Staging::level(*g) = 1; }, "cafeteria", {28, 35}, "Necesitas nivel 2"},
        {"unique",
         [this] { place("casa_vicens", 40, 40); },
         "casa_vicens",
         {28, 36},
         "Ya tienes este monumento"},
        {"coins",
         [this] { Staging::coins(*g) = 389; },
         "casita",
         {28, 35},
         "No tienes monedas suficientes"},
        {"lux",
         [this] { Staging::lux(*g) = 24; },
         "mansion",
         {28, 35},
         "No tienes Morenetes suficientes"},
        {"services",
         [this] { drop(1); },
         "casita",
         {28, 35},
         "Faltan servicios: construye edificios de comunidad"},
        {"population", [] {}, "cafeteria", {28, 35}, "Necesitas 20 habitantes"},
        {"no room", [] {}, "casita", {28, 34}, "No cabe aquí"},
        {"locked", [] {}, "casita", {48, 35}, "No cabe aquí"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.setup();
        // Cleared after the setup, so that only what buy() itself says and plays is counted.
        clear_log();
        const auto before = snapshot();
        EXPECT_EQ(g->buy(c.id, c.at.x, c.at.z, 0), 0);
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
        // The toast is the one event: a refusal sends neither "stats" nor "goal".
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(Buildings, MoveKeepsTimersAndRefusesSilently) {
    Building& b = place("casita", 28, 35);
    ASSERT_TRUE(g->start_contract(b.uid, 2));
    const double ready = b.ready_at;
    clear_log();
    // The old tiles span x 28..29 and the new ones 29..30, so the room check must leave out the
    // tiles the building itself holds.
    ASSERT_TRUE(g->move_building(b.uid, 29, 35, 1));  // onto its own tiles
    EXPECT_EQ(std::tuple(b.x, b.z, b.rot), std::tuple(29, 35, 1));
    EXPECT_EQ(b.contract, 2);
    EXPECT_DOUBLE_EQ(b.ready_at, ready);
    EXPECT_EQ(g->building_at({28, 35}), 0);
    EXPECT_EQ(g->building_at({30, 36}), b.uid);
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed " + std::to_string(b.uid), "stats", "goal"}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"build"});

    Building& camp = place("campamento", 40, 40);
    Building& held = place("casita", 25, 25);
    held.fund = true;
    // The first target is on the road row. The camp and the fund's house are refused for what they
    // are, and 999 names no building.
    for (auto [uid, at] : {std::pair{b.uid, Tile{28, 34}}, std::pair{camp.uid, Tile{25, 40}},
                           std::pair{held.uid, Tile{25, 28}}, std::pair{999, Tile{25, 28}}}) {
        clear_log();
        const auto before = snapshot();
        EXPECT_FALSE(g->move_building(uid, at.x, at.z, 0)) << uid;
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    }
}

TEST_F(Buildings, MovingABoothRecomputesItsRoad) {
    // East tile on the road row: the road was there first and stays.
    const int booth = g->buy("caseta_seguridad", 27, 34, 0);
    ASSERT_NE(booth, 0);
    // had_road records whether the tile east of the booth, here (28, 34), was road before the
    // booth came. It decides whether that road goes when the booth goes.
    EXPECT_TRUE(g->get(booth)->had_road);
    ASSERT_TRUE(g->move_building(booth, 25, 30, 0));
    EXPECT_TRUE(g->roads.count({28, 34}));  // not the booth's to take
    // East of the new place, (26, 30) was bare, so the booth lays that road itself and takes it
    // away when sold.
    EXPECT_FALSE(g->get(booth)->had_road);
    EXPECT_TRUE(g->roads.count({26, 30}));
    ASSERT_TRUE(g->sell(booth));
    EXPECT_FALSE(g->roads.count({26, 30}));
}

TEST_F(Buildings, SellValues) {
    FakeDirector d;
    Building& house = place("casita", 28, 35);
    // The values fit a quarter of the 390 price with the fraction dropped: 97.5 gives 97.
    // Squatting halves it to 48.75, and a director factor of 0.5 halves that again to 24.375,
    // which pays 24.
    const struct {
        double sell;
        bool squat;
        long long value;
    } cases[] = {{1.0, false, 97}, {1.0, true, 48}, {0.5, false, 48}, {0.5, true, 24}};
    g->director = &d;
    for (const auto& c : cases) {
        d.sell = c.sell;
        house.squat = c.squat;
        EXPECT_EQ(g->sell_value(house.uid), c.value) << c.sell << c.squat;
    }
    EXPECT_EQ(g->sell_value(999), 0);
    const long long coins = g->coins();
    clear_log();
    bool gone = false;
    // By the time building_removed fires the uid no longer resolves, so a listener cannot look the
    // building up any more.
    auto conn = g->building_removed.connect([&](int uid) { gone = !g->get(uid); });
    ASSERT_TRUE(g->sell(house.uid));
    EXPECT_TRUE(gone);
    // The last row of the table still applies: squatted, and a factor of 0.5.
    EXPECT_EQ(g->coins(), coins + 24);
    EXPECT_EQ(sounds(), std::vector<std::string>{"cash"});
    EXPECT_EQ(g->building_at({28, 35}), 0);
}

TEST_F(Buildings, WhatCannotBeSold) {
    Building& lm = place("casa_vicens", 40, 35);
    Building& held = place("casita", 28, 35);
    held.fund = true;
    Building& camp = place("campamento", 25, 40);
    // The town hall, a monument, a house held by the fund, a camp and an unknown uid. Each is
    // refused with the error sound but no toast.
    for (int uid : {1, lm.uid, held.uid, camp.uid, 999}) {
        clear_log();
        EXPECT_FALSE(g->can_sell(uid)) << uid;
        EXPECT_FALSE(g->sell(uid)) << uid;
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(sounds(), std::vector<std::string>{"error"});
    }
    // Under construction it may go.
    const int fresh_uid = g->buy("casita", 30, 35, 0);
    EXPECT_TRUE(g->sell(fresh_uid));
}

TEST_F(Buildings, SellingAServiceNeedsCapacityLeft) {
    Building& school = place("escuela", 28, 35);  // 100 places; the hall has 120
    ASSERT_EQ(g->capacity(), 220);
    for (int z = 25; z <= 31; z += 2) place("pisos_humildes", 24, z);  // 4 x 30 people
    ASSERT_EQ(g->population(), 120);
    // Without the school 220 - 100 = 120 places remain for 120 people, which is just enough. The
    // casita below brings more residents and tips the balance.
    EXPECT_TRUE(g->can_sell(school.uid));
    place("casita", 26, 25);
    EXPECT_FALSE(g->can_sell(school.uid));
    EXPECT_FALSE(g->sell(school.uid));
    // An unlinked school serves nobody, so it may always go.
    g->roads.erase({28, 34});
    g->roads.erase({29, 34});
    g->roads.erase({30, 34});
    // The road set was changed directly, so the game has to be told before it is asked about links
    // again.
    Staging::edited(*g);
    EXPECT_TRUE(g->can_sell(school.uid));
}

TEST_F(Buildings, Walls) {
    FakeDirector d;
    g->director = &d;
    // A road tile, the town hall and locked land. Unlike buy(), place_wall turns down a bad tile
    // without toast or sound.
    for (Tile t : {Tile{28, 34}, Tile{34, 30}, Tile{48, 30}}) {
        clear_log();
        EXPECT_FALSE(g->place_wall(t));
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(sounds().empty());
    }
    const long long coins = g->coins();
    ASSERT_TRUE(g->place_wall({25, 25}));
    const int wall = g->building_at({25, 25});
    EXPECT_EQ(g->get(wall)->id, "muro");
    EXPECT_EQ(g->coins(), coins - 100);
    EXPECT_EQ(events.front(), "added " + std::to_string(wall));

    // The level rule does show its toast, even though a bad tile is refused in silence.
    Staging::level(*g) = 2;  // walls need level 3, like buying them
    clear_log();
    EXPECT_FALSE(g->place_wall({25, 26}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Necesitas nivel 3"});

    EXPECT_FALSE(g->remove_wall({26, 26}));
    EXPECT_FALSE(g->remove_wall({34, 30}));  // the hall is no wall
    // The refund follows the price at removal, not what was paid: the wall cost 100 and gives back
    // 75 under a factor of 0.75.
    d.cost = 0.75;
    clear_log();
    ASSERT_TRUE(g->remove_wall({25, 25}));
    EXPECT_EQ(g->coins(), coins - 100 + 75);
    EXPECT_EQ(g->get(wall), nullptr);
    EXPECT_EQ(g->building_at({25, 25}), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"pop"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"removed " + std::to_string(wall), "stats", "goal"}));
}

TEST_F(Buildings, NetWorth) {
    Staging::coins(*g) = 1000;
    Staging::lux(*g) = 2;
    g->water.insert({45, 45});
    Staging::unlocked(*g).insert({4, 2});
    Staging::unlocked(*g).insert({4, 3});
    place("casita", 28, 35).up = 2;          // 390 x 2
    place("casita", 30, 35).damaged = true;  // 390 / 2
    place("mansion", 40, 35);                // 25 Morenetes
    place("casita", 25, 25).fund = true;     // not the player's
    place("campamento", 25, 40);             // not the player's
    // The first extra chunk counts 10000 and the second 10000 x 2^2.6, about 70629 together.
    // Morenetes count 1000 coins each, so the 2 in hand add 2000 and the mansion 25000. The final
    // cast drops the fraction.
    const double chunks = 10000.0 + 10000.0 * std::pow(2.0, 2.6);
    const double expect = 1000 + 2000 + 23 * 20 + 150 + 780 + 195 + 25000 + chunks;
    EXPECT_EQ(g->net_worth(), static_cast<long long>(expect));
}

}  // namespace
}  // namespace tevra::testing
