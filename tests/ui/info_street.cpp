#include "info_street.h"

#include <cmath>

#include "director/director.h"
#include "game/staging.h"

namespace tevra::ui {

void InfoStreet::lay_out(Game& g, ManualClock& clock) {
    constexpr int Z = 44;  // the street the buildings face
    const auto wait = [&](double s) { clock.advance(s); };
    constexpr double SETTLE = 300.0, WORKS = 20000.0, EXPIRE = 500.0, READY = 200.0;
    const double fund_wait = catalog::FUND.years * YEAR_SECS + 60.0;
    // The waits below end on the same hour of a game day as they start, so the street is
    // seen in the start town's morning light.
    const double waits = SETTLE + WORKS + fund_wait + EXPIRE + READY;
    wait(Director::DAY_SECS - std::fmod(waits, Director::DAY_SECS));
    const auto north = [&](const char* id, int x) { return g.buy(id, x, Z - 2, 0); };
    const auto south = [&](const char* id, int x) { return g.buy(id, x, Z + 1, 2); };
    Staging::coins(g) = 1'000'000'000;
    Staging::level(g) = 99;
    // Joined to the end of the start town's side street, and a stub that reaches no town hall.
    for (int z = 41; z < Z; ++z) g.place_road({35, z});
    for (int x = 25; x <= 46; ++x) g.place_road({x, Z});
    g.place_road({25, 35});
    g.place_road({26, 35});
    g.buy("universidad", 38, 35, 0);
    wait(SETTLE);
    g.buy("apartamentos", 24, 24, 0);
    working = north("casita", 25);
    ready = north("casita", 27);
    expired = north("casita", 29);
    idle = north("casita", 31);
    damaged = north("casita", 37);
    copper = north("casita", 39);
    squatted = north("casita", 41);
    evicting = north("casita", 43);
    fund = south("casita", 25);
    fund_free = south("casita", 27);
    business = south("cafeteria", 29);
    landmark = south("casa_vicens", 32);
    nolink = g.buy("casita", 25, 36, 0);
    noroad = g.buy("casita", 28, 37, 0);
    wait(WORKS);  // every works done, the landmark's too
    g.sell_to_fund(fund_free, 1000);
    wait(fund_wait);
    g.sell_to_fund(fund, 1000);
    g.start_contract(expired, 0);
    wait(EXPIRE);
    g.start_contract(ready, 0);
    wait(READY);
    g.start_contract(working, 1);
    g.damage(damaged);
    g.steal(copper, "cobre");
    g.squat(squatted);
    g.squat(evicting);
    g.start_eviction(evicting, "desokupa");
    for (const Building& b : g.buildings)
        if (b.id == "ayuntamiento") town_hall = b.uid;
    Staging::coins(g) = 50'000;
}

}  // namespace tevra::ui
